#include "board/hauptfenster.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(t.klang.log.size(), 14u) << "vierzehn Oeffnungen, sonst nichts";
}

TEST(Hauptfenster, KleinesLayoutNurBeiGenau640Pixeln) {
  for (int breite : {640, 800, 639, 1280}) {
    SimSpiel t;
    sim::spielordner_anlegen(t);
    t.fs.breite_pixel = breite;
    sim::starten(t);
    const Form1& f = t.spiel->form1;
    bool klein = breite == 640;
    EXPECT_EQ(t.spiel->s.kleinbild, klein ? 1 : 0) << breite;
    EXPECT_EQ(f.bild1[13].links, klein ? 80 + 510 : 780 + 600) << breite;
    EXPECT_EQ(f.bild1[13].oben, klein ? 520 + 615 : 720 + 720);
    EXPECT_EQ(f.buchst[7].links, klein ? 7640 + 310 : 9540 + 360);
    EXPECT_EQ(f.vokalfeld[4].oben, klein ? 1740 : 2040);
    EXPECT_EQ(f.loesen.oben, klein ? 1820 : 4320);
    EXPECT_EQ(f.loesen.breite, klein ? 900 : 1215);
    EXPECT_EQ(f.name_anzeige[5].oben, klein ? 5700 : 6585);
    EXPECT_EQ(f.rundenanzeige.schrift.groesse, klein ? 12 : 24);
  }
}

TEST(Hauptfenster, WenigerAls10BitKeinHintergrund) {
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
  std::remove("HINTERG.BMP");
  sim::starten(t);
  ASSERT_EQ(t.fs.meldungen.size(), 1u);
  EXPECT_EQ(t.fs.meldungen[0].titel, "Fehler Nr. 1");
  EXPECT_EQ(u(t.fs.meldungen[0].text), "Datei nicht gefunden (HINTERG.BMP)");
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
  sp.s.spielername[1] = "Neu";
  t.klang.log.clear();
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
  hauptfenster_groesse(sp, 5000, false);
  EXPECT_EQ(sp.form1_lokal.zeiger_weg, 0);
  hauptfenster_groesse(sp, 2999, false);
  EXPECT_EQ(sp.form1_lokal.zeiger_weg, 1);
  sp.form1_lokal.zeiger_weg = 0;
  hauptfenster_groesse(sp, 9000, true);
  EXPECT_EQ(sp.form1_lokal.zeiger_weg, 1);
}
