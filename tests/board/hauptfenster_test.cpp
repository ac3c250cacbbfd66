/*
 * Runs the main window in a simulated window system and checks its controls, message boxes and
 * sound log after start, reload and exit. Screen width, colour depth and the files in the game
 * folder are set before the start, because loading the window reads them. Input that has to arrive
 * while a call is still waiting, such as the click that closes the info window, is queued before
 * that call. The layout tests gather the controls into named lists, so that one loop can check
 * bounds, overlaps and sizes.
 */
#include "board/hauptfenster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "spiel.h"
#include "game/text.h"
#include "sim/sim_fenstersystem.h"
#include "sim/spielordner.h"

using namespace zauber;
using zauber::sim::SimSpiel;
using zauber::sim::u;

TEST(Hauptfenster, ErsterStartZeigtInfoDannLeeresHauptfenster) {
  SimSpiel t;
  sim::spielordner_anlegen(t);
  Spiel& sp = *t.spiel;
  bool info_vor_hauptfenster = false;
  // Queued first, because it has to run inside programm_starten while the info window is open. The
  // flag keeps what was visible at that moment; after the start both forms have changed.
  t.fs.eingabe([&] {
    info_vor_hauptfenster = sp.form4.sichtbar && !sp.form1.sichtbar;
    info_befehl1_klick(sp);
  });
  programm_starten(sp);
  EXPECT_TRUE(info_vor_hauptfenster);
  const Form1& f = sp.form1;
  EXPECT_TRUE(f.sichtbar);
  EXPECT_TRUE(f.maximiert);
  EXPECT_EQ(u(f.titel), "Zaubertafel für Windows");
  EXPECT_EQ(sp.s.info_gezeigt, 1);
  EXPECT_EQ(sp.s.kleinbild, 0);
  EXPECT_EQ(f.hintergrundbild, "HINTERG.BMP");
  EXPECT_EQ(f.rundenanzeige.text, "Runde 1");
  EXPECT_FALSE(f.drehen.aktiv || f.kaufen.aktiv || f.loesen.aktiv);
  for (const auto& k : f.buchst) EXPECT_FALSE(k.aktiv);
  for (const auto& b : f.bild1) {
    EXPECT_TRUE(b.bild.empty());
    EXPECT_EQ(b.schrift.groesse, 30);
  }
  EXPECT_EQ(f.name_anzeige[0].text, "Spieler");
  EXPECT_EQ(f.name_anzeige[4].text, "Computer1");
  EXPECT_EQ(sp.s.radfarbe[13], rgb(0, 138, 225));
  EXPECT_TRUE(t.fs.meldungen.empty());
  // The log holds each sound command, so a single stop or play during the start would also break
  // this count.
  EXPECT_EQ(t.klang.log.size(), 14u) << "vierzehn Oeffnungen, sonst nichts";
}

namespace {

// e points into the Form1 that was passed in. It shows the current state of the control, not a
// snapshot, and must not outlive the form.
struct Teil {
  std::string name;
  const Element* e;
};

// What the player clicks on, and what the window shows besides.
std::vector<Teil> bedienteile(const Form1& f) {
  // The order is fixed, so index i names the same control in two calls. The reload test relies on
  // that when it compares old and new positions.
  std::vector<Teil> v;
  for (std::size_t i = 0; i < f.bild1.size(); ++i) v.push_back({"Bild1(" + std::to_string(i) + ")", &f.bild1[i]});
  for (std::size_t i = 0; i < f.buchst.size(); ++i) v.push_back({"buchst(" + std::to_string(i) + ")", &f.buchst[i]});
  for (std::size_t i = 0; i < f.vokalfeld.size(); ++i)
    v.push_back({"Vokalfeld(" + std::to_string(i) + ")", &f.vokalfeld[i]});
  v.push_back({"Drehen", &f.drehen});
  v.push_back({"Kaufen", &f.kaufen});
  v.push_back({"Loesen", &f.loesen});
  return v;
}

// Kept apart from the controls because the layout test asks less of these labels: they may reach
// past the right edge, and overlaps among them are not checked.
std::vector<Teil> anzeigen(const Form1& f) {
  std::vector<Teil> v;
  for (std::size_t i = 0; i < f.name_anzeige.size(); ++i)
    v.push_back({"NameAnzeige(" + std::to_string(i) + ")", &f.name_anzeige[i]});
  for (std::size_t i = 0; i < f.punkte_anzeige.size(); ++i)
    v.push_back({"PunkteAnzeige(" + std::to_string(i) + ")", &f.punkte_anzeige[i]});
  for (std::size_t i = 0; i < f.anzeige1.size(); ++i) v.push_back({"Anzeige1(" + std::to_string(i) + ")", &f.anzeige1[i]});
  v.push_back({"Bezeichnung1", &f.bezeichnung1});
  v.push_back({"Rundenanzeige", &f.rundenanzeige});
  v.push_back({"Umschreib", &f.umschreib});
  v.push_back({"Gedreht", &f.gedreht});
  return v;
}

// The comparisons are strict, so rectangles that merely touch do not overlap: with a from 0 to 100
// and b starting at 100, 100 < 100 is false.
bool ueberlappen(const Element& a, const Element& b) {
  return a.links < b.links + b.breite && b.links < a.links + a.breite && a.oben < b.oben + b.hoehe &&
         b.oben < a.oben + a.hoehe;
}

}  // namespace

TEST(Hauptfenster, KleinesLayoutNurBeiGenau640Pixeln) {
  // 639 lies just below 640 and still gets the large layout, so the width is compared for equality
  // and not against a limit.
  for (int breite : {640, 800, 639, 1280}) {
    SCOPED_TRACE(breite);
    SimSpiel t;
    sim::spielordner_anlegen(t);
    // Has to come before the start, since the layout is chosen while the window loads.
    t.fs.breite_pixel = breite;
    sim::starten(t);
    const bool klein = breite == 640;
    EXPECT_EQ(t.spiel->s.kleinbild, klein ? 1 : 0);
    const Form1& f = t.spiel->form1;
    const int b = klein ? form1_breite_klein : form1_breite, h = klein ? form1_hoehe_klein : form1_hoehe;
    const auto teile = bedienteile(f);
    for (const auto& [name, e] : teile) {
      EXPECT_TRUE(e->links >= 0 && e->oben >= 0 && e->links + e->breite <= b && e->oben + e->hoehe <= h)
          << name << " liegt nicht in der Flaeche";
      EXPECT_TRUE(e->breite > 0 && e->hoehe > 0) << name;
    }
    // j starts at i + 1, so each pair is compared once and no control with itself.
    for (std::size_t i = 0; i < teile.size(); ++i)
      for (std::size_t j = i + 1; j < teile.size(); ++j)
        EXPECT_FALSE(ueberlappen(*teile[i].e, *teile[j].e)) << teile[i].name << " und " << teile[j].name;
    // The compact layout moves the labels without narrowing them: their
    // short, left-aligned texts start inside and end before the edge.
    for (const auto& [name, e] : anzeigen(f))
      EXPECT_TRUE(e->links >= 0 && e->oben >= 0 && e->links < b && e->oben + e->hoehe <= h)
          << name << " liegt nicht in der Flaeche";
  }
}

// Loaded again at the game end, the window takes the same layout, and the
// compact one is never wider or taller than the designed one.
TEST(Hauptfenster, NeuGeladenGleichesLayout) {
  // Filled by the 800 pass and compared in the 640 pass, so the large width has to come first in
  // the loop.
  std::vector<Element> entwurf;
  for (int breite : {800, 640}) {
    SCOPED_TRACE(breite);
    SimSpiel t;
    sim::spielordner_anlegen(t);
    t.fs.breite_pixel = breite;
    sim::starten(t);
    Spiel& sp = *t.spiel;
    std::vector<Element> vorher;
    // Copies the elements instead of keeping the pointers, which would show the reloaded form and
    // make the comparison below meaningless.
    for (const auto& [name, e] : bedienteile(sp.form1)) vorher.push_back(*e);
    t.ereignis([&] {
      sp.s.kleinbild = 0;  // as the game end leaves it
      hauptfenster_entladen(sp);
      hauptfenster_laden(sp);
    });
    // The flag was set to 0 before the reload, so a 1 at 640 pixels proves that loading works it
    // out again from the screen width.
    EXPECT_EQ(sp.s.kleinbild, breite == 640 ? 1 : 0);
    const auto teile = bedienteile(sp.form1);
    ASSERT_EQ(teile.size(), vorher.size());
    for (std::size_t i = 0; i < teile.size(); ++i) {
      const Element& e = *teile[i].e;
      EXPECT_TRUE(e.links == vorher[i].links && e.oben == vorher[i].oben && e.breite == vorher[i].breite &&
                  e.hoehe == vorher[i].hoehe)
          << teile[i].name;
      if (!entwurf.empty()) {
        EXPECT_TRUE(e.breite <= entwurf[i].breite && e.hoehe <= entwurf[i].hoehe) << teile[i].name;
      }
    }
    if (entwurf.empty()) entwurf = vorher;
  }
}

TEST(Hauptfenster, WenigerAls10BitKeinHintergrund) {
  // 9 and 10 are the two sides of the limit. -1 counts as less than 10 and gets no background
  // either.
  for (int tiefe : {8, 9, 10, -1}) {
    SimSpiel t;
    sim::spielordner_anlegen(t);
    t.fs.tiefe = tiefe;
    sim::starten(t);
    bool mit = tiefe >= 10;
    EXPECT_EQ(t.spiel->form1.hintergrundbild, mit ? "HINTERG.BMP" : "") << tiefe;
    EXPECT_EQ(t.spiel->s.hintergrundbild, mit ? "HINTERG.BMP" : "") << "auch im Speicher geleert";
  }
}

TEST(Hauptfenster, FehlendesHintergrundbildMeldetFehlerNr1) {
  SimSpiel t;
  sim::spielordner_anlegen(t);
  // Removed after the folder is set up and before the start, so that loading the window is what
  // misses it.
  std::remove("HINTERG.BMP");
  sim::starten(t);
  // Stops the test if there is no message, because the next lines read entry 0.
  ASSERT_EQ(t.fs.meldungen.size(), 1u);
  EXPECT_EQ(t.fs.meldungen[0].titel, "Fehler Nr. 1");
  EXPECT_EQ(u(t.fs.meldungen[0].text), "Datei nicht gefunden (HINTERG.BMP)");
  // The missing picture is reported but does not end the start.
  EXPECT_TRUE(t.spiel->form1.sichtbar);
}

TEST(Hauptfenster, ErneutesLadenZeigtDieInfoNichtNochmal) {
  SimSpiel t;
  sim::spielordner_anlegen(t);
  sim::starten(t);
  Spiel& sp = *t.spiel;
  t.ereignis([&] {
    hauptfenster_entladen(sp);
    hauptfenster_laden(sp);
  });
  EXPECT_FALSE(sp.form4.sichtbar);
  EXPECT_TRUE(sp.form4.geladen) << "fuer die Farbtiefe geladen, aber verborgen";
}

TEST(Hauptfenster, ProgramminfoZeigtDieInfoModal) {
  SimSpiel t;
  sim::spielordner_anlegen(t);
  sim::starten(t);
  Spiel& sp = *t.spiel;
  bool gezeigt = false;
  t.fs.eingabe([&] {
    gezeigt = sp.form4.sichtbar && sp.form4.modal;
    info_befehl1_klick(sp);
  });
  // Cleared first, so that the 1 checked below can only come from this call.
  sp.form1_lokal.zeiger_weg = 0;
  t.ereignis([&] { menue_programminfo(sp); });
  EXPECT_TRUE(gezeigt);
  EXPECT_EQ(sp.form1_lokal.zeiger_weg, 1) << "die Aktivierung danach nimmt den Zeiger weg";
}

TEST(Hauptfenster, EndeSchliesstDieToeneUndSpeichertNichts) {
  SimSpiel t;
  sim::spielordner_anlegen(t);
  sim::starten(t);
  Spiel& sp = *t.spiel;
  std::string optionen = t.lesen("zauber.opt");
  // Changes an option in memory. If the exit saved, the file would differ from the text read
  // before.
  sp.s.spielername[1] = "Neu";
  // Drops the commands from the start, so that the log then holds just what the exit sends.
  t.klang.log.clear();
  // Fires at time 5 into the wait below. The condition of that wait is never true, so only the end
  // of the program can leave it.
  t.fs.eingabe([&] { menue_ende(sp); }, 5);
  t.ereignis([&] { sp.ablauf.warten_bis([] { return false; }); });
  EXPECT_TRUE(t.fs.beendet);
  ASSERT_EQ(t.klang.log.size(), 9u);
  EXPECT_EQ(t.klang.log.front(), "close keinkonsonantmehr");
  EXPECT_EQ(t.klang.log.back(), "close jubel");
  EXPECT_EQ(t.lesen("zauber.opt"), optionen);
  EXPECT_TRUE(t.fs.meldungen.empty()) << "keine Frage";
}

TEST(Hauptfenster, GroesseUnter3000TwipsNimmtDenZeigerWeg) {
  SimSpiel t;
  Spiel& sp = *t.spiel;
  // Each call is judged by zeiger_weg: 5000 leaves it at 0 and 2999 sets it. With true as the last
  // argument it is set even at 9000, whatever the size.
  hauptfenster_groesse(sp, 5000, false);
  EXPECT_EQ(sp.form1_lokal.zeiger_weg, 0);
  hauptfenster_groesse(sp, 2999, false);
  EXPECT_EQ(sp.form1_lokal.zeiger_weg, 1);
  sp.form1_lokal.zeiger_weg = 0;
  hauptfenster_groesse(sp, 9000, true);
  EXPECT_EQ(sp.form1_lokal.zeiger_weg, 1);
}
