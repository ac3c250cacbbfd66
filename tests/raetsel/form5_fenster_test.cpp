// The window "Eigene Rätsel" in a running program: opened from the menu,
// and what happens to what was typed when it closes.
#include "raetsel/form5_fenster.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "board/hauptfenster.h"
#include "game/text.h"
#include "raetsel/eigene.h"
#include "sim/raetseldateien.h"
#include "sim/sim_fenstersystem.h"
#include "sim/spielordner.h"
#include "spiel.h"

using namespace zauber;
using zauber::sim::SimSpiel;
using zauber::sim::u;

namespace {

// Members are built in this order: `sp` refers into `t`, and `f` into `sp`.
struct ImSpiel : ::testing::Test {
  SimSpiel t;
  Spiel& sp = *t.spiel;
  Form5& f = sp.form5;

  void SetUp() override {
    // The puzzle and category files have to be in place before the program starts and the window
    // is opened.
    sim::spielordner_anlegen(t);
    sim::normaldatei("WOERTER3.dat", {sim::normalraetsel({"MORGENSTUND", "HAT GOLD", "IM MUND"}, "SPRICHWORT")});
    t.datei("kategorien.txt", "SPRICHWORT\nIM GARTEN\n");
    sim::starten(t);
  }
  // Opens the window from the menu and runs `im_fenster` while it is open.
  void oeffnen(std::function<void()> im_fenster) {
    // The input is queued before the menu call because the window is modal: the call comes back
    // only once the window is closed, so the steps must already be waiting.
    t.fs.eingabe(std::move(im_fenster));
    t.ereignis([this] { menue_eigene_raetsel(sp); });
  }
  // Without `neu` the phrase is only in the fields and not yet in the list, which is the state
  // several cases depend on.
  void tippen(bool neu = true) {
    form5_kategorie_geaendert(f, "IM GARTEN");
    form5_satz_geaendert(f, T("DIE ROSEN BLÜHEN"));
    if (neu) form5_neu_klick(f);
  }
  // Looks for the one word without an umlaut, so the encoding of the file does not matter.
  bool gespeichert() { return t.lesen(raetsel::eigene_raetsel_datei).find("ROSEN") != std::string::npos; }
};

}  // namespace

TEST_F(ImSpiel, SchliessenFragtNurNachUngespeichertemUndJaSpeichert) {
  // What the fields show counts as written even before "Neu".
  struct Fall {
    bool tippen, neu, speichern_vorher;
    std::deque<Antwort> antwort;
    bool gefragt, gespeichert;
  } faelle[] = {
      {false, false, false, {}, false, false},
      {true, true, false, {Antwort::ja}, true, true},
      {true, true, false, {Antwort::nein}, true, false},
      {true, true, true, {}, false, true},
      {true, false, false, {Antwort::ja}, true, true},
      {true, false, true, {}, false, true},
  };
  for (const auto& fall : faelle) {
    // Each case starts without an own file; otherwise a phrase saved by an earlier case would
    // count as saved here.
    std::filesystem::remove(raetsel::eigene_raetsel_datei);
    t.fs.meldungen.clear();
    t.fs.antworten = fall.antwort;
    bool offen = false;
    oeffnen([&] {
      // Noted while the window is open, since it is already unloaded when the expectations run.
      offen = f.sichtbar && f.modal;
      if (fall.tippen) tippen(fall.neu);
      if (fall.speichern_vorher) form5_speichern(sp);
      form5_schliessen(sp);
    });
    SCOPED_TRACE(::testing::Message() << fall.tippen << fall.neu << fall.speichern_vorher << fall.antwort.size());
    EXPECT_TRUE(offen);
    EXPECT_FALSE(f.geladen || f.sichtbar);
    EXPECT_EQ(t.fs.meldungen.size(), fall.gefragt ? 1u : 0u);
    if (fall.gefragt) {
      EXPECT_EQ(u(t.fs.meldungen[0].text), "Die Änderungen an den eigenen Rätseln speichern?");
    }
    EXPECT_EQ(gespeichert(), fall.gespeichert);
    if (fall.gespeichert) {
      // First and last occurrence are the same, so the phrase is in the file once. After "Neu" the
      // fields still show what is already in the list, and closing must not add it again.
      EXPECT_EQ(t.lesen(raetsel::eigene_raetsel_datei).find("ROSEN"), t.lesen(raetsel::eigene_raetsel_datei).rfind("ROSEN"))
          << "einmal";
    }
  }
}

TEST_F(ImSpiel, KategorienAusDemSpielordnerWerdenVorgeschlagen) {
  std::vector<std::string> vorschlaege;
  t.fs.antworten = {Antwort::nein};
  oeffnen([&] {
    form5_kategorie_geaendert(f, T("KÜCHE"));
    form5_satz_geaendert(f, T("KAFFEEKANNE AUS GLAS"));
    // Copied before closing. The unsaved phrase makes the window ask, and the prepared "nein"
    // answers that.
    vorschlaege = f.kategorie_vorschlaege;
    form5_schliessen(sp);
  });
  EXPECT_EQ(vorschlaege, (std::vector<std::string>{"IM GARTEN", "SPRICHWORT"}));
}

TEST_F(ImSpiel, EndeBeiOffenemFensterBehaeltDasGeschriebene) {
  oeffnen([&] {
    tippen(/*neu=*/false);
    // Ending the program takes a different path from closing the window: the typed phrase is saved
    // without a question, hence no messages.
    menue_ende(sp);
  });
  EXPECT_TRUE(t.fs.beendet);
  EXPECT_FALSE(f.geladen || f.sichtbar);
  EXPECT_TRUE(gespeichert());
  EXPECT_TRUE(t.fs.meldungen.empty());
}

TEST_F(ImSpiel, MisslungenesSpeichernMeldetUndLaesstDasFensterOffen) {
  // A folder in the file's place: nothing can be written there.
  std::filesystem::create_directory(raetsel::eigene_raetsel_datei);
  bool noch_offen = false;
  t.fs.antworten = {Antwort::ja, Antwort::nein};
  oeffnen([&] {
    tippen();
    form5_speichern(sp);
    form5_schliessen(sp);  // Ja: saving fails again, the window stays
    noch_offen = f.sichtbar && f.raetsel.eintraege().size() == 1;
    form5_schliessen(sp);  // Nein
  });
  EXPECT_TRUE(noch_offen);
  EXPECT_FALSE(f.geladen);
  // Two failed saves and two questions: the direct save reports its failure, closing asks, the
  // save after "ja" fails again, and the second closing asks once more.
  ASSERT_EQ(t.fs.meldungen.size(), 4u);
  EXPECT_TRUE(u(t.fs.meldungen[0].text).starts_with("Die eigenen Rätsel lassen sich nicht speichern: "))
      << u(t.fs.meldungen[0].text);
  EXPECT_TRUE(std::filesystem::is_directory(raetsel::eigene_raetsel_datei));
}
