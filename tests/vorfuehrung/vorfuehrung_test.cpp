// The demonstration on the simulated window system: whole games of three
// computers from the menu entry to the next game, ended by a key at every
// phase, with the game folder compared byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "board/hauptfenster.h"
#include "game/text.h"
#include "options/optionen.h"
#include "results/ergebnis.h"
#include "sim/sim_fenstersystem.h"
#include "sim/spielordner.h"
#include "spiel.h"
#include "supergame/superspiel.h"
#include "vorfuehrung/anblick.h"
#include "vorfuehrung/vorfuehrung.h"
#include "zugang/menue.h"

namespace zauber {
namespace {

namespace fs = std::filesystem;

// Every file of the folder with its bytes.
std::map<std::string, std::string> ordner(const std::string& pfad) {
  // Keyed by name, so two folders compare equal whatever order the system lists their entries in.
  std::map<std::string, std::string> aus;
  for (const auto& e : fs::directory_iterator(pfad)) {
    // Binary mode keeps Windows from translating line ends, which could hide a changed byte.
    std::ifstream ein(e.path(), std::ios::binary);
    std::stringstream ss;
    ss << ein.rdbuf();
    aus[e.path().filename().string()] = ss.str();
  }
  return aus;
}

struct Vorfuehrungsspiel {
  // Declaration order matters: sp and v refer into the game reached through t, so t has to be
  // built first.
  sim::SimSpiel t;
  Spiel& sp = *t.spiel;
  Vorfuehrung& v = sp.vorfuehrung;

  explicit Vorfuehrungsspiel(int staerke = 2, bool hinweiszeile = true) {
    // Folder, options and data files have to be in place before starten(). The Spielstand o serves
    // only to produce the text of the options file, and the copies go to bare file names, so they
    // rely on the game folder being the current directory.
    sim::spielordner_anlegen(t);
    Spielstand o;
    standardoptionen(o);
    o.spielername = {"", "Anna", "Bernd", "Carla"};
    o.spielstaerke = static_cast<std::int16_t>(staerke);
    t.datei(optionsdatei, optionen_text(o));
    for (const char* n : {"WOERTER3.dat", "SUPERSP3.DAT", "tafel.hi"})
      fs::copy_file(fs::path(ZAUBER_DATEN) / n, n, fs::copy_options::overwrite_existing);
    if (!hinweiszeile) t.datei("zusatz.opt", "Hinweiszeile=0\r\n");
    sim::starten(t);
    // Start-up counts as finished once the main window shows and form4 does not; only then do the
    // tests' snapshots describe the state a player starts from.
    t.laufen_bis([&] { return sp.form1.sichtbar && !sp.form4.sichtbar; });
  }

  // The entry of the Spiel menu, as a click on it runs it.
  void menue() {
    // The entry is found by its member pointer, not by caption or position. A failed ASSERT leaves
    // only this function and the calling test goes on, so a test that depends on the start checks
    // `laeuft` itself.
    for (const Menue& m : form1_menues())
      for (const Menuepunkt& e : m.punkte)
        if (e.eintrag == &Form1::vorfuehrung) {
          ASSERT_STREQ(m.titel, "&Spiel");
          ASSERT_EQ(sp.form1.vorfuehrung.text, T("&Vorführung"));
          ASSERT_TRUE(sp.form1.vorfuehrung.aktiv);
          t.ereignis([&] { e.handler(sp); });
          return;
        }
    FAIL() << "kein Menüeintrag Vorführung";
  }

  // A key at the first moment the game waits with `phase` true.
  void taste_wenn(std::function<bool()> phase) {
    // The hook runs whenever the game waits, and the flag lives in the mutable lambda, so a single
    // key is sent. It is set before the key goes out, in case handling the key leads to another
    // wait. The expected true means that the demonstration took the key for itself.
    t.fs.bei_schlafen = [this, phase, gedrueckt = false](double) mutable {
      if (gedrueckt || !phase()) return;
      gedrueckt = true;
      t.fs.eingabe([this] { EXPECT_TRUE(vorfuehrung_unterbrechen(sp)); });
    };
  }
};

TEST(Vorfuehrung, SpieltGanzeSpieleOhneSpurUndEineTasteBeendetSie) {
  Vorfuehrungsspiel g;
  const std::string nach_start = anblick(g.sp);
  const auto vorher = ordner(g.t.verzeichnis);
  ASSERT_TRUE(vorher.count("tafel.hi"));

  // What happens on the way, seen whenever the game waits.
  std::map<std::string, int> gesehen;
  std::string eintippen;  // the entry's texts while the computers type
  g.t.fs.bei_schlafen = [&](double) {
    const Spiel& sp = g.sp;
    if (sp.form1.sichtbar && sp.s.runde >= 1) ++gesehen["runde " + std::to_string(sp.s.runde)];
    if (sp.ergebnis.sichtbar) ++gesehen["ergebnis " + std::to_string(sp.s.ergebnis_art)];
    if (sp.form2.geladen && sp.form2.wahl_laeuft) ++gesehen[bonusrunde_laeuft(sp.form2) ? "bonuswahl" : "wahl"];
    if (sp.form2.geladen && sp.form2.text1.aktiv && !sp.form2.text1.text.empty()) {
      ++gesehen[bonusrunde_laeuft(sp.form2) ? "bonus tippt" : "tippt"];
      if (eintippen.empty() || sp.form2.text1.text.size() != eintippen.size()) eintippen = sp.form2.text1.text;
    }
    if (sp.form2.geladen && sp.form2.hinweis.sichtbar &&
        sp.form2.hinweis.text.starts_with(T("Vorführung: Hier spielt auch ein Computer die Bonusrunde")))
      ++gesehen["bonus gesagt"];
    if (sp.form1.sichtbar && sp.s.runde >= 1 && sp.form1.hinweis.text.starts_with(T("Vorführung – ")) &&
        sp.form1.titel.ends_with(T("Vorführung: eine Taste oder ein Klick beendet sie")))
      ++gesehen["erzaehlt"];
    // The computers' names must stand in for the players' at each wait with a round under way;
    // Anna, Bernd and Carla return only with the end.
    for (int k = 1; k <= 3; ++k)
      if (sp.s.runde >= 1) {
        EXPECT_EQ(sp.s.spielername[static_cast<std::size_t>(k)], "Computer" + std::to_string(k));
      }
  };
  g.menue();
  ASSERT_TRUE(g.v.laeuft);
  std::string erstes_raetsel;
  g.t.laufen_bis([&] {
    // The first puzzle is noted while game 1 runs, because game 2 puts its own into the same
    // fields.
    if (g.v.spiele == 1 && erstes_raetsel.empty()) erstes_raetsel = g.sp.s.umschreibung[1] + g.sp.s.zeile1[1];
    return g.v.spiele == 2;
  }, 4 * 3600);
  ASSERT_EQ(g.v.spiele, 2) << "das nächste Spiel beginnt von selbst";
  EXPECT_NE(g.sp.s.umschreibung[1] + g.sp.s.zeile1[1], erstes_raetsel) << "kein Rätsel zweimal";
  // A phase that was not seen is missing from the map; operator[] then yields 0, so the check
  // fails and names it.
  for (const char* was : {"runde 1", "runde 2", "runde 3", "ergebnis 1", "ergebnis 3", "ergebnis 4", "ergebnis 5",
                          "wahl", "bonuswahl", "tippt", "bonus gesagt", "erzaehlt"})
    EXPECT_GT(gesehen[was], 0) << was;
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(g.t.fs.meldungen.empty()) << sim::u(g.t.fs.meldungen.front().text);
  EXPECT_EQ(g.sp.s.spielnummer, 2) << "innerhalb der Vorführung zählt die Statistik";

  // The hook insists on computer names and would fail once Anna plays again in the new game below.
  g.t.fs.bei_schlafen = nullptr;
  g.t.ereignis([&] { EXPECT_TRUE(vorfuehrung_unterbrechen(g.sp)); });
  EXPECT_FALSE(g.v.laeuft);
  EXPECT_EQ(anblick(g.sp), nach_start);
  EXPECT_EQ(ordner(g.t.verzeichnis), vorher);
  // Ended, keys and clicks are the game's again.
  EXPECT_FALSE(vorfuehrung_unterbrechen(g.sp));
  EXPECT_FALSE(g.v.knopfhand.aktiv || g.v.tipphand.aktiv);
  // A new game started by hand shows that the state is the player's again: the own names are back,
  // and the count begins at 1 without the demonstration's two games.
  g.t.ereignis([&] { menue_neues_spiel(g.sp); });
  EXPECT_EQ(g.sp.s.runde, 1);
  EXPECT_EQ(g.sp.s.spielername[1], "Anna");
  EXPECT_EQ(g.sp.s.spielnummer, 1);
}

TEST(Vorfuehrung, EineTasteInJederPhaseEndetSieSofort) {
  struct Phase {
    const char* name;
    std::function<bool(const Spiel&)> jetzt;
  };
  // Super game and bonus round share form2, so the phases below need this to tell them apart. It
  // asks about the bonus round only while the form is loaded.
  auto bonus = [](const Spiel& sp) { return sp.form2.geladen && bonusrunde_laeuft(sp.form2); };
  const Phase phasen[] = {
      {"Runde 2", [](const Spiel& sp) { return sp.form1.sichtbar && sp.s.runde == 2 && !sp.ergebnis.sichtbar; }},
      {"Dreh", [](const Spiel& sp) { return sp.form1_lokal.dreht; }},
      {"Zwischenergebnis", [](const Spiel& sp) { return sp.ergebnis.sichtbar && sp.s.ergebnis_art == 1; }},
      {"Superspiel, Buchstabenwahl",
       [bonus](const Spiel& sp) { return sp.form2.wahl_laeuft && !bonus(sp) && !sp.form2_lokal.buchstabenwahl.empty(); }},
      {"Superspiel, Tippen",
       [bonus](const Spiel& sp) { return sp.form2.text1.aktiv && !bonus(sp) && !sp.form2.text1.text.empty(); }},
      {"Superspiel, Meldung", [bonus](const Spiel& sp) { return !sp.vorfuehrung.meldung.empty() && !bonus(sp); }},
      {"Bonusrunde, Buchstabenwahl", [bonus](const Spiel& sp) { return sp.form2.wahl_laeuft && bonus(sp); }},
      {"Bonusrunde, Uhr", [bonus](const Spiel& sp) { return sp.form2.text1.aktiv && sp.form2.zeit1.aktiv && bonus(sp); }},
      {"Endergebnis", [](const Spiel& sp) { return sp.ergebnis.sichtbar && sp.s.ergebnis_art == 3; }},
      {"Bestenliste", [](const Spiel& sp) { return sp.ergebnis.sichtbar && sp.s.ergebnis_art == 4; }},
      {"Statistik", [](const Spiel& sp) { return sp.ergebnis.sichtbar && sp.s.ergebnis_art == 5; }},
      {"Pause zwischen den Spielen",
       [](const Spiel& sp) { return sp.vorfuehrung.meldung == T("Gleich beginnt das nächste Spiel"); }},
  };
  for (const Phase& p : phasen) {
    SCOPED_TRACE(p.name);
    Vorfuehrungsspiel g;
    const std::string nach_start = anblick(g.sp);
    const auto vorher = ordner(g.t.verzeichnis);
    bool getroffen = false;
    // getroffen latches: it turns true at the first wait inside the phase, which triggers the key,
    // and stays true for the check after the run. That check tells a demonstration ended in the
    // wanted phase from one that ended some other way.
    g.taste_wenn([&] { return getroffen = getroffen || p.jetzt(g.sp); });
    g.menue();
    g.t.laufen_bis([&] { return !g.v.laeuft; }, 4 * 3600);
    EXPECT_TRUE(getroffen);
    EXPECT_FALSE(g.v.laeuft);
    // Even in the pause after the first game the count is still 1, as the second has not begun.
    EXPECT_EQ(g.v.spiele, 1);
    EXPECT_EQ(anblick(g.sp), nach_start);
    EXPECT_FALSE(g.sp.form2.geladen || g.sp.ergebnis.geladen);
    EXPECT_EQ(ordner(g.t.verzeichnis), vorher);
    EXPECT_TRUE(g.t.fs.meldungen.empty());
    // The program waits for a player, with no timer left running.
    EXPECT_EQ(g.sp.ablauf.naechster_zeitgeber(), nie);
  }
}

TEST(Vorfuehrung, SagtDieBonusrundeAuchBeiAbgeschalteterHinweiszeile) {
  Vorfuehrungsspiel g(3, false);
  // The option has to be off from the start, or the visible hint further down would prove nothing.
  ASSERT_FALSE(g.sp.anzeige.hinweiszeile);
  bool gesagt = false;
  g.t.fs.bei_schlafen = [&](double) {
    const Form2& f = g.sp.form2;
    if (f.geladen && f.wahl_laeuft && bonusrunde_laeuft(f) && f.hinweis.sichtbar &&
        f.hinweis.text.starts_with(T("Vorführung: Hier spielt auch ein Computer die Bonusrunde – Bonusrunde für")))
      gesagt = true;
  };
  g.menue();
  g.t.laufen_bis([&] { return g.v.spiele == 2; }, 4 * 3600);
  EXPECT_TRUE(gesagt);
  g.t.ereignis([&] { vorfuehrung_unterbrechen(g.sp); });
  hinweise_nachfuehren(g.sp);
  EXPECT_FALSE(g.sp.form1.hinweis.sichtbar) << "danach gilt die Einstellung wieder";
}

// Over many seeded demonstration games: the stronger computer solves more
// crosswords, and every strength solves some and runs out of time in some.
TEST(Vorfuehrung, SuperspieleGeloestJeStaerke) {
  std::array<int, 4> geloest{};
  constexpr int spiele = 30;
  for (int staerke = 1; staerke <= 3; ++staerke) {
    Vorfuehrungsspiel g(staerke);
    g.t.fs.bei_schlafen = [&](double) {};
    int gezaehlt = 0;
    bool im_superspiel = false;
    g.t.fs.bei_abgleich = [&] {
      const Spiel& sp = g.sp;
      const bool laeuft = sp.form2.geladen && !bonusrunde_laeuft(sp.form2) && sp.form2.zeit1.aktiv;
      // A crossword ends where its clock stops with form2 still loaded. Readings of off, on, on,
      // off thus count once, at the last one; a reading taken with the bonus round's clock running
      // does not count.
      if (im_superspiel && !laeuft && sp.form2.geladen && !sp.form2.zeit1.aktiv) {
        ++gezaehlt;
        // Whether it was solved is read in that same step, before later play can change gefunden.
        if (sp.form2_lokal.gefunden[5] == 4) ++geloest[static_cast<std::size_t>(staerke)];
      }
      im_superspiel = laeuft;
    };
    g.menue();
    g.t.laufen_bis([&] { return gezaehlt == spiele; }, 40 * 3600);
    ASSERT_EQ(gezaehlt, spiele);
    SCOPED_TRACE("Stärke " + std::to_string(staerke));
    // Of 30 crosswords each strength must solve at least 1 and at most 29. Between strengths only
    // 1 and 3 are compared below, so the result of strength 2 may lie on either side of them.
    EXPECT_GT(geloest[static_cast<std::size_t>(staerke)], 0);
    EXPECT_LT(geloest[static_cast<std::size_t>(staerke)], spiele);
  }
  EXPECT_LT(geloest[1], geloest[3]);
}

}  // namespace
}  // namespace zauber
