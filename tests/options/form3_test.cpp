/*
 * Opens the options window in a simulated window system, operates it and checks what it leaves in
 * the game state, the main window, the sounds, the messages and zauber.opt. The window is modal,
 * so clicks are queued with eingabe first and run once ereignis has started menue_spieloptionen;
 * checks inside such a lambda see the open window, later ones the closed one. Dialog answers are
 * likewise queued before the click that asks for them. Colours and file names reach the game state
 * straight from their dialogs, while names, numbers and check boxes wait for WEITER.
 */
#include "options/form3.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "board/hauptfenster.h"
#include "game/text.h"
#include "options/optionen.h"
#include "services/datei.h"
#include "sim/nur_posix.h"
#include "sim/lesefehler.h"
#include "sim/sim_fenstersystem.h"
#include "sim/spielordner.h"
#include "spiel.h"

using namespace zauber;
using zauber::sim::SimSpiel;
using zauber::sim::u;

namespace {

// A started program in a seeded game folder, with the sound log cleared.
struct Optionsfenster : ::testing::Test {
  // Has to stay the first member: the references below reach through it, and members are
  // initialised in the order of their declaration.
  SimSpiel t;
  Spiel& sp = *t.spiel;
  Form3& f = sp.form3;
  Spielstand& s = sp.s;

  void SetUp() override {
    sim::spielordner_anlegen(t);
    sim::starten(t);
    // Cleared after the start, so that the exact lists of sounds in the tests hold nothing from
    // before the window was opened.
    t.klang.log.clear();
  }
  // Opens the window from the menu; `im_fenster` runs while it is open and
  // must close it (or leave it open and close it in a later step).
  void oeffnen(std::function<void()> im_fenster) {
    // Queued before the event below, because menue_spieloptionen does not come back until the
    // window is closed again.
    t.fs.eingabe([this, im_fenster] {
      im_fenster();
      // A window that WEITER or Abbruch has already closed is left alone; otherwise this Abbruch
      // ends the modal state, and its klick1 counts in the sound lists.
      if (f.geladen) form3_abbruch_klick(sp);
    });
    t.ereignis([this] { menue_spieloptionen(sp); });
  }
  std::vector<std::string> gespielt() const { return t.klang.abgespielt(); }
};

// The window's buttons play klick1, a scroll bar that really moves plays klick2, so their order in
// the log tells which happened first.
const std::string klick1 = "play klick1 from 0";
const std::string klick2 = "play klick2 from 0";

}  // namespace

TEST_F(Optionsfenster, ZeigtDenSpielstand) {
  // T turns the UTF-8 literal into the Windows-1252 bytes the game keeps, and u turns them back
  // for comparing. spielername counts from 1 but the text boxes from 0, so this name shows up in
  // f.text[1].
  s.spielername[2] = T("Jörg");
  s.zeit_auswahl = 17;
  s.opt_negativfelder = 0;
  s.farbe[0] = rgb(1, 2, 3);
  bool offen = false;
  oeffnen([&] {
    offen = f.geladen && f.sichtbar && f.modal;
    EXPECT_EQ(f.titel, "Spieloptionen");
    EXPECT_EQ(f.links, 700);
    EXPECT_EQ(f.oben, 1200);
    EXPECT_FALSE(f.maximiert);
    EXPECT_EQ(f.text[0].text, "Spieler");
    EXPECT_EQ(u(f.text[1].text), "Jörg");
    EXPECT_EQ(f.zahl[zahl_auswahl].leiste.wert, 17);
    EXPECT_EQ(f.zahl[zahl_auswahl].standard.beschriftung, "17") << "zeigt den Wert, nicht die Vorgabe";
    EXPECT_EQ(f.zahl[zahl_vokalpreis].standard.beschriftung, "1000");
    EXPECT_EQ(f.zahl[zahl_vokalpreis].leiste.grosser_schritt, 100);
    EXPECT_EQ(u(f.zahl[zahl_schrift].panel.text), "Schriftgröße auf der Zaubertafel");
    EXPECT_TRUE(f.kontroll[0].wert);
    EXPECT_FALSE(f.kontroll[1].wert);
    ASSERT_EQ(f.liste1.eintraege.size(), 6u);
    EXPECT_EQ(f.liste1.eintraege[5], "Zeitbalken");
    EXPECT_EQ(f.liste1.auswahl, 0);
    EXPECT_EQ(f.bild1.hintergrund, rgb(1, 2, 3));
    // This is the wording set on loading. Once the file button has been used the line starts with
    // "1. Bild" instead, as AbgebrocheneDialoge expects.
    EXPECT_EQ(u(f.datei[datei_bildserie].text), "Erstes Bild für die Zaubertafel: STAN1.BMP");
    EXPECT_EQ(u(f.datei[datei_superrunde].text), "Datei für Superspielrunden: SUPERSP3.DAT");
    EXPECT_EQ(f.anzeige1.bild, "STAN1.BMP");
  });
  // Checked outside as well: had the queued lambda not run, its own expectations would have been
  // silent and the test would pass without a window.
  EXPECT_TRUE(offen);
  EXPECT_FALSE(f.geladen);
  // Only the scroll bar moved off its default clicked while the window opened.
  EXPECT_EQ(gespielt(), (std::vector<std::string>{klick2, klick1}));
  EXPECT_TRUE(t.fs.meldungen.empty());
}

TEST_F(Optionsfenster, AufDem640erBildschirmMaximiert) {
  // Set before the window opens, since maximiert is checked as soon as it is up. With the width
  // left as it is, ZeigtDenSpielstand expects false.
  t.fs.breite_pixel = 640;
  oeffnen([&] { EXPECT_TRUE(f.maximiert); });
}

TEST(OptionsfensterWeiter, Faelle) {
  struct Fall {
    const char* name;
    // Runs while the window is open and may leave it open; the loop below then adds an Abbruch.
    std::function<void(SimSpiel&, Spiel&)> eingaben;
    // Runs after the window has closed. The simulation is passed in because the table is built
    // before the loop creates one for the case.
    std::function<void(SimSpiel&)> pruefen;
  };
  const Fall faelle[] = {
      {"alle Namen leer: nur der Klick, das Fenster bleibt offen",
       [](SimSpiel&, Spiel& sp) {
         // A single blank instead of an empty text: it must count as no name, because blanks at
         // the ends are cut off.
         for (auto& x : sp.form3.text) x.text = " ";
         // Changed so that a refused WEITER can be told from an accepted one: opt_tablett has to
         // be 1 still when the window is gone.
         sp.form3.kontroll[0].wert = false;
         form3_weiter_klick(sp);
         EXPECT_TRUE(sp.form3.geladen);
       },
       [](SimSpiel& t) {
         EXPECT_EQ(t.spiel->s.spielername[1], "Spieler");
         EXPECT_EQ(t.spiel->s.opt_tablett, 1);
         EXPECT_EQ(t.klang.abgespielt(), (std::vector<std::string>{klick1, klick1})) << "WEITER, dann Abbruch";
       }},
      {"nur der erste Name: die anderen spielt der Computer",
       [](SimSpiel&, Spiel& sp) {
         // The line end matters most here. zauber.opt holds one value per line, so a CR LF kept
         // inside the first name would push the 27 values after it out of place.
         sp.form3.text[0].text = T("  Änne\t\r\n");
         sp.form3.text[1].text.clear();
         sp.form3.text[2].text.clear();
         form3_weiter_klick(sp);
       },
       [](SimSpiel& t) {
         const Spiel& sp = *t.spiel;
         EXPECT_EQ(u(sp.s.spielername[1]), "Änne") << "ohne Blanks an den Enden, kein Zeilenende in der Datei";
         EXPECT_EQ(sp.s.spielername[2], "Computer1");
         EXPECT_EQ(sp.s.spielername[3], "Computer2");
         // The six name labels are two sets of three: 0 to 2 are the shadows, 3 to 5 the coloured
         // names on top. Index 1 is thus the shadow of the second player and index 5 = 2 + 3 the
         // coloured name of the third.
         EXPECT_EQ(sp.form1.name_anzeige[1].text, "Computer1");
         EXPECT_EQ(sp.form1.name_anzeige[5].text, "Computer2");
         const std::string anfang = T("Änne\r\nComputer1\r\nComputer2\r\n");
         EXPECT_EQ(t.lesen("zauber.opt").substr(0, anfang.size()), anfang);
       }},
      {"jeder Schalter und jeder Regler, Datei byte-genau",
       [](SimSpiel&, Spiel& sp) {
         // In the order of Zahlzeile, which is not the order of the file: the last two, 76 and 3,
         // are written first as 3 and 76, and the 20 at index 3 comes after the 10. Each value
         // differs from its default, so that each bar moves and gives one klick2.
         const int werte[zahlzeilen] = {99, 1, 42, 20, 5000, 0, 10, 76, 3};
         for (int i = 0; i < zahlzeilen; ++i) form3_leiste_geaendert(sp, Zahlzeile(i), werte[i]);
         // The six boxes start ticked, so one click each turns them off. They end up as the four
         // zeros after the numbers and the two zeros at the end of the file.
         for (int i = 0; i < 6; ++i) form3_kontroll_klick(sp, i);
         // Quotes have to reach the file as they are, neither doubled nor escaped.
         sp.form3.text[1].text = "Jo \"Wal\"";
         form3_weiter_klick(sp);
       },
       [](SimSpiel& t) {
         const Spielstand& s = t.spiel->s;
         EXPECT_EQ(s.zeit_superspiel, 99);
         EXPECT_EQ(s.spielstaerke, 3);
         EXPECT_EQ(s.opt_geraeusche, 0);
         EXPECT_EQ(t.lesen("zauber.opt"),
                   "Spieler\r\nJo \"Wal\"\r\nComputer2\r\n 3 \r\n 76 \r\n 99 \r\n 1 \r\n 42 \r\n 5000 \r\n 0 \r\n"
                   " 10 \r\n 20 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\nHINTERG.BMP\r\nWOERTER3.dat\r\nSUPERSP3.DAT\r\n"
                   "STAN1.BMP\r\n 33023 \r\n 65280 \r\n 65535 \r\n 8388608 \r\n 16777215 \r\n 255 \r\n 0 \r\n 0 \r\n");
         for (const auto& b : t.spiel->form1.bild1) EXPECT_EQ(b.schrift.groesse, 76);
         // The noises count from the saving on: every box clicked, and WEITER too.
         auto g = t.klang.abgespielt();
         EXPECT_EQ(std::count(g.begin(), g.end(), "play ankreuzen from 0"), 6);
         EXPECT_EQ(std::count(g.begin(), g.end(), klick2), zahlzeilen);
         EXPECT_EQ(g.back(), klick1);
       }},
      {"Farben auf die richtigen Beschriftungen",
       [](SimSpiel& t, Spiel& sp) {
         for (int i = 0; i < 6; ++i) {
           // Queued just before the click that uses it. The factor 10 * i gives the six entries
           // different red parts, so a colour on the wrong label is noticed.
           t.fs.farbantworten.push_back(rgb(10 * i, 1, 2));
           // The selected list entry decides which colour the next click on the colour field
           // changes, so it has to come first.
           form3_liste_klick(sp, i);
           form3_farbfeld_klick(sp);
         }
         form3_weiter_klick(sp);
       },
       [](SimSpiel& t) {
         const Form1& h = t.spiel->form1;
         // Entries 0 to 2 belong to the three players and colour both the name and the points; the
         // shadows at k must stay as they were.
         for (int k = 0; k < 3; ++k) {
           EXPECT_EQ(h.name_anzeige[k + 3].farbe, rgb(10 * k, 1, 2));
           EXPECT_EQ(h.punkte_anzeige[k].farbe, rgb(10 * k, 1, 2));
           EXPECT_EQ(h.name_anzeige[k].farbe, fenstertext) << "der schwarze Schatten bleibt";
         }
         // Entry 3 is the colour of the letters on the board; one tile stands for the others.
         EXPECT_EQ(h.bild1[17].textfarbe, rgb(30, 1, 2));
         for (const auto* b : {&h.bezeichnung1, &h.rundenanzeige, &h.umschreib, &h.gedreht})
           EXPECT_EQ(b->farbe, rgb(40, 1, 2));
         EXPECT_EQ(t.spiel->s.farbe[5], rgb(50, 1, 2));
         // Red is the lowest byte of a colour: 50 + 1 * 256 + 2 * 65536 = 131378. The 1 after it
         // is the next line of the file, the music switch.
         EXPECT_NE(t.lesen("zauber.opt").find("\r\n 131378 \r\n 1 \r\n"), std::string::npos)
             << "Zeitbalken rgb(50, 1, 2) gesichert, vor der Musik";
       }},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    // A new simulation for each case, because WEITER changes the game state, the main window and
    // zauber.opt, which the following case expects with their defaults.
    SimSpiel t;
    sim::spielordner_anlegen(t);
    sim::starten(t);
    Spiel& sp = *t.spiel;
    t.klang.log.clear();
    t.fs.eingabe([&] {
      fall.eingaben(t, sp);
      if (sp.form3.geladen) form3_abbruch_klick(sp);
    });
    t.ereignis([&] { menue_spieloptionen(sp); });
    EXPECT_FALSE(sp.form3.geladen);
    fall.pruefen(t);
    EXPECT_TRUE(t.fs.meldungen.empty()) << u(t.fs.meldungen.empty() ? "" : t.fs.meldungen[0].text);
  }
}

TEST_F(Optionsfenster, AbbruchBehaeltFarbenUndDateienAberNichtDenRest) {
  // Colour and file name survive the Abbruch in memory only. The file has to stay equal to this
  // copy, because Abbruch does not save.
  std::string vorher = t.lesen("zauber.opt");
  t.fs.farbantworten = {rgb(9, 9, 9)};
  t.fs.dateiantworten = {t.verzeichnis + "/EIGENE.dat"};
  oeffnen([&] {
    f.text[0].text = "Neu";
    form3_leiste_geaendert(sp, zahl_vokalpreis, 2000);
    form3_kontroll_klick(sp, 4);
    form3_liste_klick(sp, 3);
    form3_farbfeld_klick(sp);
    form3_aendern_klick(sp, datei_normalrunde);
    form3_abbruch_klick(sp);
  });
  EXPECT_EQ(s.spielername[1], "Spieler");
  EXPECT_EQ(s.vokalpreis, 1000);
  EXPECT_EQ(s.opt_musik, 1);
  EXPECT_EQ(s.farbe[3], rgb(9, 9, 9));
  EXPECT_EQ(s.datei_normal, "EIGENE.dat") << "im Programmordner: ohne Ordner";
  EXPECT_EQ(t.lesen("zauber.opt"), vorher) << "nichts gesichert";
}

TEST_F(Optionsfenster, AbgebrocheneDialoge) {
  // An empty optional is a dialog that was cancelled. The answers are used in the order in which
  // the dialogs open, so they must match the clicks below.
  t.fs.dateiantworten = {std::nullopt, std::nullopt, std::nullopt, std::nullopt};
  t.fs.farbantworten = {std::nullopt, rgb(0, 0, 255), std::nullopt};
  const auto farben = s.farbe;
  // Names other than the defaults, to show that cancelling a file dialog does not keep the old
  // file: it brings back the default. A cancelled colour dialog, in contrast, leaves the colour as
  // it was.
  s.datei_normal = "ALT.dat";
  s.datei_superspiel = "/irgendwo/ALT.DAT";
  s.bildserie = "BUNT1.BMP";
  // The preview loads this picture as the window opens, and a missing one would be reported.
  t.datei("BUNT1.BMP", "BM");
  oeffnen([&] {
    for (int z : {datei_normalrunde, datei_superrunde, datei_bildserie, datei_hintergrund})
      form3_aendern_klick(sp, Dateizeile(z));
    // No list click is needed before this one, because the window opens with entry 0 selected.
    form3_farbfeld_klick(sp);  // cancelled
    EXPECT_EQ(s.farbe[0], farben[0]) << "ein abgebrochener Dialog nimmt keine Farbe";
    EXPECT_EQ(f.bild1.hintergrund, farben[0]);
    form3_liste_klick(sp, 2);
    form3_farbfeld_klick(sp);  // blue
    EXPECT_EQ(f.bild1.hintergrund, rgb(0, 0, 255));
    form3_liste_klick(sp, 1);
    form3_farbfeld_klick(sp);  // cancelled
    EXPECT_EQ(f.bild1.hintergrund, farben[1]);
    EXPECT_EQ(u(f.datei[datei_hintergrund].text), "Hintergrundbild HINTERG.BMP");
    EXPECT_EQ(u(f.datei[datei_bildserie].text), "1. Bild für die Zaubertafel: STAN1.BMP");
  });
  EXPECT_EQ(s.datei_normal, "WOERTER3.dat");
  EXPECT_EQ(s.datei_superspiel, "SUPERSP3.DAT");
  EXPECT_EQ(s.bildserie, "STAN1.BMP");
  EXPECT_EQ(s.hintergrundbild, "HINTERG.BMP");
  EXPECT_EQ(s.farbe[0], farben[0]);
  EXPECT_EQ(s.farbe[1], farben[1]);
  EXPECT_EQ(s.farbe[2], rgb(0, 0, 255));
  // The second dialog still starts with the old farben[2], as blue was only chosen in it. The
  // third starts with entry 1, not with the blue just taken.
  EXPECT_EQ(t.fs.farbdialoge, (std::vector<Farbe>{farben[0], farben[2], farben[1]}))
      << "jeder Dialog beginnt mit der Farbe des gewaehlten Eintrags";
  ASSERT_EQ(t.fs.dateidialoge.size(), 4u);
  // Index 2 is the third file button clicked above, the one for the picture series.
  const Dateiauswahl& a = t.fs.dateidialoge[2];
  EXPECT_EQ(u(a.titel), "Stellen Sie hier das 1. Bitmap einer 5er-Serie ein ! (z.B. STAN1.BMP)");
  EXPECT_EQ(a.filter, "Bitmaps (*1.BMP)| *1.BMP");
  EXPECT_EQ(a.vorschlag, "STAN1.BMP");
  EXPECT_EQ(a.endung, ".bmp");
  EXPECT_EQ(a.verzeichnis, t.verzeichnis) << "beginnt im Programmordner";
  EXPECT_EQ(t.fs.dateidialoge[0].filter, "Begriffdateien (*.DAT)|*.dat");
  // Each file button clicks before its dialog; the puzzle files once more after.
  auto g = gespielt();
  // Two each for the two puzzle files, one each for picture series and background, one for the
  // Abbruch: seven. The list and the colour field add no klick1.
  EXPECT_EQ(std::count(g.begin(), g.end(), klick1), 2 + 2 + 1 + 1 + 1);
}

TEST_F(Optionsfenster, BildserieNurMitEinerEins) {
  std::filesystem::create_directories("anderswo");
  t.datei("anderswo/EIGEN1.bmp", "BM");
  t.datei("BLAU2.BMP", "BM");
  struct Fall {
    std::string gewaehlt;
    std::string bildserie;
    bool meldung;
  };
  // The digit before the extension decides: both names with a 2 are refused although the files
  // exist, while EIGEN1.bmp passes with its ending in small letters. "/./" is resolved before the
  // folder is dropped, and a bare "1" is not enough. The cases share one game, so the fourth also
  // puts STAN1.BMP back after EIGEN1.bmp.
  const Fall faelle[] = {
      {t.verzeichnis + "/STAN2.BMP", "STAN1.BMP", true},
      {t.verzeichnis + "/BLAU2.BMP", "STAN1.BMP", true},
      {t.verzeichnis + "/anderswo/EIGEN1.bmp", t.verzeichnis + "/anderswo/EIGEN1.bmp", false},
      {t.verzeichnis + "/./STAN1.BMP", "STAN1.BMP", false},
      {"1", "STAN1.BMP", true},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.gewaehlt);
    // Emptied for each case, since the number of messages is checked per choice.
    t.fs.meldungen.clear();
    t.fs.dateiantworten = {fall.gewaehlt};
    oeffnen([&] {
      form3_aendern_klick(sp, datei_bildserie);
      EXPECT_EQ(f.anzeige1.bild, fall.bildserie) << "die Vorschau zeigt die neue Serie";
    });
    EXPECT_EQ(s.bildserie, fall.bildserie);
    ASSERT_EQ(t.fs.meldungen.size(), fall.meldung ? 1u : 0u);
    if (fall.meldung) {
      EXPECT_EQ(t.fs.meldungen[0].text, "Kein Bild einer 5er Serie !");
      EXPECT_EQ(t.fs.meldungen[0].titel, "Achtung !");
      EXPECT_EQ(t.fs.meldungen[0].symbol, Symbol::ausrufezeichen);
    }
  }
}

TEST_F(Optionsfenster, HintergrundbildBei256FarbenAbgelehnt) {
  // 8 bits per pixel are 2^8 = 256 colours. The chosen file is in the game folder, so the refusal
  // comes from the colour depth and not from a missing picture.
  t.fs.tiefe = 8;
  t.fs.dateiantworten = {t.verzeichnis + "/HINTERG.BMP"};
  oeffnen([&] {
    form3_aendern_klick(sp, datei_hintergrund);
    EXPECT_EQ(f.datei[datei_hintergrund].text, "Hintergrundbild ");
    form3_weiter_klick(sp);
  });
  // The refusal empties the setting instead of keeping the old picture. In zauber.opt this is an
  // empty line, which must still be written so that the lines after it keep their places.
  EXPECT_EQ(s.hintergrundbild, "");
  ASSERT_EQ(t.fs.meldungen.size(), 1u);
  EXPECT_EQ(u(t.fs.meldungen[0].text), "Nur mit eingestelltem Hicolor/Truecolor-Modus ist ein Hintergrundbild möglich !");
  EXPECT_EQ(t.fs.meldungen[0].titel, "Achtung !");
  EXPECT_EQ(sp.form1.hintergrundbild, "") << "WEITER nimmt den Hintergrund weg";
  EXPECT_NE(t.lesen("zauber.opt").find("\r\n\r\nWOERTER3.dat"), std::string::npos);
}

TEST_F(Optionsfenster, WerteAusserhalbDerRegelbereicheAmRandGezeigtUndGesichert) {
  // Each value lies outside its bar: 0 is below 300, 50 above 20 and -4 below 0. The bar stops at
  // the nearer end, and WEITER stores what the bar shows, not the old value.
  s.vokalpreis = 0;
  s.zeit_loesung = 50;
  s.rad_verzoegerung = -4;
  oeffnen([&] {
    EXPECT_EQ(f.zahl[zahl_vokalpreis].leiste.wert, 300);
    EXPECT_EQ(f.zahl[zahl_vokalpreis].standard.beschriftung, "300");
    EXPECT_EQ(f.zahl[zahl_loesung].leiste.wert, 20);
    EXPECT_EQ(f.zahl[zahl_rad].leiste.wert, 0);
    form3_weiter_klick(sp);
  });
  EXPECT_EQ(s.vokalpreis, 300);
  EXPECT_EQ(s.zeit_loesung, 20);
  EXPECT_EQ(s.rad_verzoegerung, 0);
  // Read into a fresh state: an empty list of problems means that no line was out of range.
  Spielstand g;
  EXPECT_TRUE(optionen_lesen(g, t.fs).empty()) << "die gesicherte Datei ist wieder gueltig";
}

TEST_F(Optionsfenster, StandardknoepfeKlickenInIhrerReihenfolge) {
  // Both rows start away from their defaults, so that the first click on each has a bar to move
  // and klick2 is heard.
  s.zeit_auswahl = 40;
  s.zeit_superspiel = 40;
  oeffnen([&] {
    struct Fall {
      Zahlzeile zeile;
      std::vector<std::string> klaenge;
    };
    // Whether the button sounds before or after its bar differs from row to row: 40 to the default
    // gives klick1, klick2 for zahl_superspiel but klick2, klick1 for zahl_auswahl. A bar already
    // at its default does not move and stays silent.
    const Fall faelle[] = {
        {zahl_superspiel, {klick1, klick2}},
        {zahl_superspiel, {klick1}},  // already at its default
        {zahl_auswahl, {klick2, klick1}},
        {zahl_vokalpreis, {klick1}},
    };
    for (const auto& fall : faelle) {
      t.klang.log.clear();
      form3_standard_klick(sp, fall.zeile);
      EXPECT_EQ(gespielt(), fall.klaenge) << fall.zeile;
      EXPECT_EQ(f.zahl[fall.zeile].leiste.wert, f.zahl[fall.zeile].vorgabe);
      EXPECT_EQ(f.zahl[fall.zeile].standard.beschriftung, std::to_string(f.zahl[fall.zeile].vorgabe));
    }
  });
}

TEST_F(Optionsfenster, WeiterLegtNeueBilderAufDieLeerenKacheln) {
  s.runde = 1;
  // Rows of twelve tiles, counted from tafelzeile[1]. A '-' is an empty tile: two at the start of
  // row 1 give tiles 0 and 1, the last of row 4 gives 3 * 12 + 11 = 47. These three may get a new
  // picture, the other 45 must not.
  s.am_zug = 1;
  s.tafelzeile[1] = "--..........";
  s.tafelzeile[2] = "............";
  s.tafelzeile[3] = "............";
  s.tafelzeile[4] = "...........-";
  // A mark on the tiles, by which an untouched one is recognised afterwards.
  for (auto& b : sp.form1.bild1) b.bild = "ALT.BMP";
  t.datei("anderswo1.bmp", "BM");
  t.datei("anderswo5.bmp", "BM");
  t.fs.dateiantworten = {t.verzeichnis + "/anderswo1.bmp"};
  oeffnen([&] {
    form3_aendern_klick(sp, datei_bildserie);
    form3_weiter_klick(sp);
  });
  // Pictures 2 to 4 of the new series are missing: each reported once.
  for (int i : {0, 1, 47}) {
    const std::string& b = sp.form1.bild1[i].bild;
    EXPECT_TRUE(b == "ALT.BMP" || b == "anderswo1.bmp") << b;
  }
  for (int i = 2; i < 47; ++i) EXPECT_EQ(sp.form1.bild1[i].bild, "ALT.BMP") << "Buchstabenkacheln bleiben";
  for (const auto& m : t.fs.meldungen) {
    EXPECT_EQ(m.titel, "Fehler Nr. 5");
    EXPECT_NE(m.text.find("Datei nicht gefunden (anderswo"), std::string::npos) << u(m.text);
  }
  EXPECT_LE(t.fs.meldungen.size(), 3u);
  EXPECT_FALSE(f.geladen) << "die Fehler halten das Sichern nicht auf";
  EXPECT_NE(t.lesen("zauber.opt").find("\r\nanderswo1.bmp\r\n"), std::string::npos);
}

TEST_F(Optionsfenster, FehlendesHintergrundbildUndUnschreibbareDateiMeldenFehlerNr5) {
  NUR_POSIX("eine Grenze der Dateigröße");
  t.fs.dateiantworten = {"/nirgends/BILD.BMP"};
  // Declared before the window opens, so that the limit already holds when WEITER tries to save.
  sim::Schreibgrenze voll;  // zauber.opt cannot be written
  oeffnen([&] {
    form3_aendern_klick(sp, datei_hintergrund);
    form3_weiter_klick(sp);
  });
  // The order shows the steps of WEITER: first the background goes to the main window, then the
  // file is written. A failure in the first does not stop the second.
  ASSERT_EQ(t.fs.meldungen.size(), 2u);
  EXPECT_EQ(t.fs.meldungen[0].titel, "Fehler Nr. 5");
  EXPECT_EQ(u(t.fs.meldungen[0].text), "Datei nicht gefunden (/nirgends/BILD.BMP)");
  EXPECT_EQ(t.fs.meldungen[1].titel, "Fehler Nr. 5");
  EXPECT_EQ(sp.form1.hintergrundbild, "HINTERG.BMP") << "das alte Bild bleibt";
  EXPECT_FALSE(f.geladen) << "das Fenster schliesst trotzdem";
}

TEST_F(Optionsfenster, VorschauOhneBildBleibtLeerMitEinerMeldung) {
  // Removed after the start, so that the one message expected below comes from opening the window.
  std::remove("STAN1.BMP");
  oeffnen([&] { EXPECT_EQ(f.anzeige1.bild, ""); });
  ASSERT_EQ(t.fs.meldungen.size(), 1u);
  EXPECT_EQ(t.fs.meldungen[0].titel, "Achtung !");
  EXPECT_NE(u(t.fs.meldungen[0].text).find("Datei nicht gefunden (STAN1.BMP)"), std::string::npos);
}

TEST_F(Optionsfenster, ZuLangerNameWirdGemeldetUndNichtVeraendert) {
  std::string vorher = t.lesen("zauber.opt");
  oeffnen([&] {
    // Assigned directly, past form3_text_geaendert, which would cut it to ten characters. A long
    // name read from zauber.opt gets into the box in this way too, so WEITER has to check for
    // itself.
    f.text[2].text = "Bartholomaeus";
    form3_weiter_klick(sp);
    EXPECT_TRUE(f.geladen) << "bleibt offen zum Korrigieren";
    f.text[2].text = " Bartholoma ";
    form3_weiter_klick(sp);
  });
  ASSERT_EQ(t.fs.meldungen.size(), 1u);
  EXPECT_EQ(u(t.fs.meldungen[0].text),
            "Der Name „Bartholomaeus“ ist zu lang: Im Hauptfenster ist Platz für höchstens 10 Zeichen.");
  EXPECT_EQ(s.spielername[3], "Bartholoma") << "zehn Zeichen, die Blanks an den Enden zaehlen nicht";
  EXPECT_NE(t.lesen("zauber.opt"), vorher);
}

TEST_F(Optionsfenster, NamensfelderNehmenKeinElftesZeichen) {
  struct Fall {
    const char* name;
    // The content before the change, the whole new content, and what the box may keep. The limit
    // is ten characters or the old length, whichever is greater: from 13 characters, 12 are
    // accepted, but 14 are cut back to 13.
    std::string vorher, getippt, danach;
  };
  const Fall faelle[] = {
      {"bis zehn", "", "Anna", "Anna"},
      {"genau zehn", "", "Bartholoma", "Bartholoma"},
      {"das elfte nicht", "Bartholoma", "Bartholomae", "Bartholoma"},
      {"eingefuegt: abgeschnitten", "", "Bartholomaeus", "Bartholoma"},
      {"langer Name aus der Datei darf kuerzer werden", "Bartholomaeus", "Bartholomaus", "Bartholomaus"},
      {"aber nicht laenger", "Bartholomaeus", "Bartholomaeus!", "Bartholomaeus"},
  };
  oeffnen([&] {
    for (const auto& fall : faelle) {
      SCOPED_TRACE(fall.name);
      f.text[1].text = fall.vorher;
      form3_text_geaendert(sp, 1, fall.getippt);
      EXPECT_EQ(f.text[1].text, fall.danach);
    }
  });
}

TEST_F(Optionsfenster, MenueTutNichtsWennEinComputerAmZugIst) {
  struct Fall {
    std::int16_t runde, am_zug, computergegner;
    bool oeffnet;
  };
  // The menu is blocked only if a round is running, computer opponents are switched on and the
  // player on the move is one of them; changing a single one of these opens it.
  const Fall faelle[] = {
      {1, 2, 1, false},  // "Computer1" on the move
      {1, 1, 1, true},   // the human
      {1, 2, 0, true},   // computer names, but people play them
      {0, 2, 1, true},   // no game running
  };
  for (const auto& fall : faelle) {
    s.runde = fall.runde;
    s.am_zug = fall.am_zug;
    s.opt_computergegner = fall.computergegner;
    bool offen = false;
    // Queued only where a window is expected, as there would otherwise be nothing to close. offen
    // then stays false, which is the result checked below.
    if (fall.oeffnet) t.fs.eingabe([&] {
      offen = f.sichtbar;
      form3_abbruch_klick(sp);
    });
    t.ereignis([&] { menue_spieloptionen(sp); });
    EXPECT_EQ(offen, fall.oeffnet) << fall.runde << " " << fall.am_zug << " " << fall.computergegner;
  }
}

TEST_F(Optionsfenster, ZeitgeberLaufenWeiterUndEinTickImFensterStoertNicht) {
  s.runde = 1;
  s.am_zug = 1;
  int ticks = 0;
  sp.form1.zeit1.tick = [&] {
    ++ticks;
    // The turn passes to the computer while the window is open.
    s.am_zug = 2;
  };
  sp.form1.zeit1.aktiv = true;
  // The 3.5 keeps the window open past the third tick and closes it before a fourth, which makes
  // the count below exact.
  t.fs.eingabe([&] { form3_weiter_klick(sp); }, 3.5);
  t.ereignis([&] { menue_spieloptionen(sp); });
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(f.geladen);
  EXPECT_EQ(s.spielername[2], "Computer1");
  EXPECT_TRUE(computer_am_zug(sp));
}

TEST_F(Optionsfenster, EndeWaehrendDasFensterOffenIstSchliesstEsMit) {
  // Nothing here closes the options window itself, so it is menue_ende that has to end the modal
  // state and let the event return.
  t.fs.eingabe([&] { menue_ende(sp); });
  t.ereignis([&] { menue_spieloptionen(sp); });
  EXPECT_TRUE(t.fs.beendet);
  EXPECT_FALSE(f.geladen || f.sichtbar);
}

TEST(Dateiname, OhneOrdnerNurImProgrammordner) {
  struct Fall {
    const char* gewaehlt;
    const char* programm;
    const char* erwartet;
  };
  // The folder is dropped only for a file lying directly in the program folder. Whole folder names
  // are compared, so "/spielx" does not pass for "/spiel"; ".." is resolved first, a slash at the
  // end makes no difference, and an empty program folder leaves the path as it is.
  const Fall faelle[] = {
      {"/spiel/STAN1.BMP", "/spiel", "STAN1.BMP"},
      {"/spiel/STAN1.BMP", "/spiel/", "STAN1.BMP"},
      {"/spiel/bilder/STAN1.BMP", "/spiel", "/spiel/bilder/STAN1.BMP"},
      {"/spielx/STAN1.BMP", "/spiel", "/spielx/STAN1.BMP"},
      {"/spiel/../spiel/A.dat", "/spiel", "A.dat"},
      {"/spiel/A.dat", "", "/spiel/A.dat"},
  };
  for (const auto& f : faelle) EXPECT_EQ(gewaehlter_dateiname(f.gewaehlt, f.programm), f.erwartet) << f.gewaehlt;
}

TEST_F(Optionsfenster, UmlauteImGewaehltenPfad) {
  // The dialog answers as the file system spells names (UTF-8); the game
  // keeps Windows-1252, and finds the file again with it.
  std::filesystem::create_directory(nativer_pfad({"Rätsel"}));
  t.datei("Rätsel/Größe.bmp", "BM");
  t.datei("Größe.bmp", "BM");
  // One file in a subfolder and one in the game folder, so that both the full path and the bare
  // name are converted.
  struct Fall {
    std::string gewaehlt;
    std::string gespeichert;
  };
  const Fall faelle[] = {
      {t.verzeichnis + "/Rätsel/Größe.bmp", T(t.verzeichnis + "/Rätsel/Größe.bmp")},
      {t.verzeichnis + "/Größe.bmp", T("Größe.bmp")},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.gewaehlt);
    t.fs.meldungen.clear();
    t.fs.dateiantworten = {fall.gewaehlt};
    oeffnen([&] {
      form3_aendern_klick(sp, datei_hintergrund);
      form3_weiter_klick(sp);
    });
    EXPECT_TRUE(t.fs.meldungen.empty()) << (t.fs.meldungen.empty() ? "" : u(t.fs.meldungen[0].text));
    EXPECT_EQ(s.hintergrundbild, fall.gespeichert);
    EXPECT_EQ(sp.form1.hintergrundbild, fall.gespeichert) << "das Bild gilt";
    const std::string opt = t.lesen("zauber.opt");
    // Searched with the line ends on both sides, so that a longer path or a name with extra bytes
    // does not match.
    EXPECT_NE(opt.find("\r\n" + fall.gespeichert + "\r\n"), std::string::npos) << "Windows-1252 in zauber.opt";
  }
}

TEST(Optionen, SpielordnerMitUmlauten) {
  // Started in a folder spelt with umlauts: the game keeps the folder and
  // every name chosen in it in Windows-1252, and goes back there after the dialog.
  SimSpiel t;
  Spiel& sp = *t.spiel;
  const std::string ordner = systempfad_aus(nativer_pfad({t.verzeichnis}) / nativer_pfad({"Spiel Größe"})).name;
  std::filesystem::create_directory(nativer_pfad({ordner}));
  // The change of folder comes before seeding and starting, because the program takes the current
  // folder as programmverzeichnis when it starts.
  std::filesystem::current_path(nativer_pfad({ordner}));
  sim::spielordner_anlegen(t);
  t.datei("Bild Ä.bmp", "BM");
  sim::starten(t);
  EXPECT_EQ(sp.s.programmverzeichnis, T(ordner));
  t.fs.dateiantworten = {ordner + "/Bild Ä.bmp"};
  t.fs.eingabe([&] {
    form3_aendern_klick(sp, datei_hintergrund);
    form3_weiter_klick(sp);
  });
  t.ereignis([&] { menue_spieloptionen(sp); });
  ASSERT_EQ(t.fs.dateidialoge.size(), 1u);
  EXPECT_EQ(t.fs.dateidialoge[0].verzeichnis, T(ordner)) << "der Dialog beginnt im Spielordner";
  EXPECT_TRUE(t.fs.meldungen.empty()) << u(t.fs.meldungen.empty() ? "" : t.fs.meldungen[0].text);
  EXPECT_EQ(sp.s.hintergrundbild, T("Bild Ä.bmp")) << "im Spielordner: ohne Ordner";
  EXPECT_EQ(sp.form1.hintergrundbild, T("Bild Ä.bmp")) << "das Bild gilt";
  EXPECT_EQ(t.fs.arbeitsverzeichnis(), T(ordner));
}

TEST_F(Optionsfenster, NameAusserhalbVonWindows1252WirdAbgelehnt) {
  // The file exists, so the refusal concerns the name: Greek letters have no place in
  // Windows-1252, and a replaced letter would name a different file.
  t.datei("Ελλάδα.bmp", "BM");
  t.fs.dateiantworten = {t.verzeichnis + "/Ελλάδα.bmp"};
  oeffnen([&] {
    form3_aendern_klick(sp, datei_hintergrund);
    form3_weiter_klick(sp);
  });
  ASSERT_EQ(t.fs.meldungen.size(), 1u);
  EXPECT_EQ(t.fs.meldungen[0].titel, "Achtung !");
  EXPECT_NE(u(t.fs.meldungen[0].text).find("enthält Zeichen, die das Spiel nicht speichern kann"), std::string::npos);
  EXPECT_EQ(s.hintergrundbild, "HINTERG.BMP") << "die Einstellung bleibt";
}
