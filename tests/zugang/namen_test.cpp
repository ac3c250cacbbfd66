// What screen readers call the controls and windows, from the records alone.
#include <gtest/gtest.h>

#include <set>

#include "board/tasten.h"
#include "game/text.h"
#include "results/ergebnis.h"
#include "services/info.h"
#include "sim/rundenspiel.h"
#include "spiel.h"
#include "supergame/superspiel_fixture.h"
#include "zugang/fensternamen.h"
#include "zugang/form1_teile.h"
#include "zugang/form2_teile.h"
#include "zugang/menue.h"
#include "turns/zug.h"
#include "zugang/worte.h"

using namespace zauber;
using namespace zauber::sim;

namespace {

// Works on the records of a round set up by Rundenspiel. name() passes the result through u(), so
// the expected names can be written as UTF-8 literals.
struct Namen : ::testing::Test, Rundenspiel {
  std::string name(int nr) { return u(form1_teilname(sp, nr)); }
};

// Row and field count from 1 as in the spoken names, control numbers from 0 with twelve tiles to a
// row: kachel(2, 5) is teil::kachel + 12 + 4, the tile that bild1[16] holds.
int kachel(int zeile, int feld) { return teil::kachel + 12 * (zeile - 1) + feld - 1; }

}  // namespace

TEST_F(Namen, JedesTeilDesHauptfenstersSagtWasEsZeigt) {
  // A round in the middle: the N and an A uncovered, a hyphen, B named,
  // 500 spun, three of fifteen seconds gone, a message, Bernd with a token.
  s.tafelzeile[1][2] = 'N';
  // tafelzeile counts rows from 1 and characters from 0, while bild1 runs flat from 0, so row 1,
  // field 3 is tafelzeile[1][2] and bild1[2]. Field 1 of the same row gets no printed letter and
  // is expected as hidden.
  f.bild1[2].gedruckt = "N";
  s.tafelzeile[2][4] = 'A';
  f.bild1[16].gedruckt = "A";
  // The board stores a hyphen as '/'. It is spoken as a word and, unlike the two letters, expected
  // without anything printed on its tile.
  s.tafelzeile[3][3] = '/';
  f.buchst[0].tag = "0";
  // Player indexes start at 0, so this gives Bernd, the second player, his extra spin.
  f.anzeige1[1].sichtbar = true;
  f.punkte_anzeige[0].text = "500";
  f.gedreht.text = "500";
  s.zeit_auswahl = 15;
  // Three pieces on the disc stand for three seconds gone, so the expected name says 15 - 3 = 12
  // left.
  f.uhrscheibe.stuecke.assign(3, {0, 0.1, 0});
  meldung_zeigen(sp, "Sie sind leider bankrott !");
  // The blanks around the category must not reach the spoken name.
  f.umschreib.text = "  OBST  ";
  const std::pair<int, const char*> faelle[] = {
      {kachel(1, 1), "Zeile 1, Feld 1: verdeckt"},
      {kachel(1, 3), "Zeile 1, Feld 3: N"},
      {kachel(2, 5), "Zeile 2, Feld 5: A"},
      {kachel(3, 4), "Zeile 3, Feld 4: Bindestrich"},
      {kachel(1, 8), "Zeile 1, Feld 8: leer"},
      {kachel(4, 12), "Zeile 4, Feld 12: leer"},
      {teil::spieler + 0, "Spieler 1: Anna, 500 DM, am Zug"},
      {teil::spieler + 1, "Spieler 2: Bernd, 0 DM, mit Extradreh"},
      {teil::spieler + 2, "Spieler 3: Carla, 0 DM"},
      {teil::buchst + 0, "B, schon genannt"},
      {teil::buchst + 1, "C"},
      {teil::buchst + 21, "Ä"},
      {teil::vokalfeld + 0, "A"},
      {teil::drehen, "Drehen"},
      {teil::kaufen, "Kaufen"},
      {teil::loesen, "Lösen"},
      {teil::gedreht, "Gedreht: 500"},
      {teil::uhrscheibe, "Auswahlzeit: noch 12 Sekunden"},
      {teil::meldung, "Meldung: Sie sind leider bankrott !"},
      {teil::runde, "Runde 1"},
      {teil::umschreib, "Umschreibung: OBST"},
  };
  for (auto [nr, soll] : faelle) EXPECT_EQ(name(nr), soll) << nr;
}

TEST_F(Namen, KuerzelUndHinweisDerTeile) {
  EXPECT_EQ(form1_teilkuerzel(sp, teil::drehen), "Alt+D");
  EXPECT_EQ(form1_teilkuerzel(sp, teil::kaufen), "Alt+K");
  EXPECT_EQ(u(form1_teilkuerzel(sp, teil::loesen)), "Alt+L");
  EXPECT_EQ(form1_teilkuerzel(sp, teil::buchst), "") << "die Buchstaben nimmt ihre eigene Taste";
  EXPECT_EQ(form1_teilkuerzel(sp, teil::meldung), "");
  // Only the marked tile carries the description; its neighbour, tile 6, has to stay without one.
  f.bild1[5].markiert = true;
  EXPECT_EQ(u(form1_teilbeschreibung(sp, teil::kachel + 5)), "Hier geht die Lösung weiter");
  EXPECT_EQ(form1_teilbeschreibung(sp, teil::kachel + 6), "");
}

TEST_F(Namen, JederKnopfHatGenauEinTeil) {
  // Every control number is one control; the buttons map back and forth.
  std::set<const Knopf*> knoepfe;
  // Numbers without a button are skipped. For the others form1_teil must lead back to the same
  // number, and the set of addresses would come out too small if two numbers shared one button.
  for (int nr = 0; nr < teil::anzahl; ++nr) {
    auto k = form1_knopfteil(nr);
    if (!k) continue;
    EXPECT_EQ(form1_teil(*k), nr);
    knoepfe.insert(&form1_knopf(f, *k));
  }
  // The 3 stands for drehen, kaufen and loesen, the buttons outside the two arrays.
  EXPECT_EQ(knoepfe.size(), f.buchst.size() + f.vokalfeld.size() + 3);
  EXPECT_EQ(&form1_knopf(f, *form1_knopfteil(teil::drehen)), &f.drehen);
  EXPECT_EQ(&form1_knopf(f, *form1_knopfteil(teil::vokalfeld + 4)), &f.vokalfeld[4]);
  EXPECT_FALSE(form1_knopfteil(teil::meldung));
  // Tiles fill the numbers from teil::kachel up to, but not including, teil::spieler. A control of
  // another kind put between them would fail here.
  for (int nr = teil::kachel; nr < teil::spieler; ++nr) EXPECT_TRUE(teil::ist_kachel(nr));
  EXPECT_FALSE(teil::ist_kachel(teil::spieler));
  for (int nr = 0; nr < teil::anzahl; ++nr) EXPECT_FALSE(name(nr).empty()) << nr;
}

TEST(Worte, ZugangszeichenLeerraumUndBuchstaben) {
  struct Fall {
    const char* ein;
    const char* ohne_zeichen;
    const char* vereinfacht;
    const char* buchstabiert;
  };
  // A doubled & is a literal ampersand, a single one marks the access key: "Jo && &Max" becomes
  // "Jo & Max". vereinfacht leaves the marks alone, trims the ends and shrinks runs of white
  // space, line breaks included, to one blank. buchstabiert drops the blanks between words and
  // puts one between all characters.
  const Fall faelle[] = {
      {"&Drehen", "Drehen", "&Drehen", "& D r e h e n"},
      {"Jo && &Max", "Jo & Max", "Jo && &Max", "J o & & & M a x"},
      {"  Spielsumme:\r\n  0 ", "  Spielsumme:\r\n  0 ", "Spielsumme: 0", "S p i e l s u m m e : 0"},
      {"CDF", "CDF", "CDF", "C D F"},
      {"", "", "", ""},
      {"&", "", "&", "&"},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(ohne_zugangszeichen(f.ein), f.ohne_zeichen) << f.ein;
    EXPECT_EQ(vereinfacht(f.ein), f.vereinfacht) << f.ein;
    EXPECT_EQ(buchstabiert(f.ein), f.buchstabiert) << f.ein;
  }
  EXPECT_EQ(ohne_rand("\xA0 OBST \t"), "OBST") << "auch das feste Leerzeichen";
}

TEST(Menues, JederEintragHatSeinenBuchstabenUndSeineProzedur) {
  const Form1 f = form1_entwurf();
  std::vector<std::string> gesehen;
  std::set<char> titelbuchstaben;
  std::set<void (*)(Spiel&)> prozeduren;
  for (const Menue& m : form1_menues()) {
    EXPECT_TRUE(titelbuchstaben.insert(zugangsbuchstabe(m.titel)).second) << m.titel;
    // Access letters need to be unique only within one menu, so this set starts afresh each time:
    // S serves both Spieloptionen and Spielregeln. prozeduren lives across the menus, so a handler
    // used twice anywhere fails.
    std::set<char> buchstaben;
    for (const Menuepunkt& p : m.punkte) {
      // eintrag is a pointer to member, so the text is read from the Form1 record and not from a
      // second copy in the menu table.
      const std::string& text = (f.*p.eintrag).text;
      gesehen.push_back(std::string(m.titel) + " " + text);
      EXPECT_TRUE(buchstaben.insert(zugangsbuchstabe(text)).second) << text;
      EXPECT_NE(zugangsbuchstabe(text), 0) << text;
      EXPECT_TRUE(prozeduren.insert(p.handler).second) << text;
    }
  }
  // The umlauts are single CP1252 bytes. \xFC can stand directly before the h only because h is no
  // hex digit; a following a to f would be read as part of the escape.
  EXPECT_EQ(gesehen, (std::vector<std::string>{"&Spiel &Neues Spiel", "&Spiel &Vorf\xFChrung", "&Spiel &Hiscore-Liste", "&Spiel &Ende",
                                                "&Einstellungen &Spieloptionen", "&Einstellungen &Eigene R\xE4tsel", "&Einstellungen &Hinweiszeile",
                                                "&Einstellungen &Vollbild", "&Infos &Spielregeln",
                                                "&Infos &Programminfo"}));
  EXPECT_EQ(titelbuchstaben, (std::set<char>{'S', 'E', 'I'}));
}

TEST(Fensternamen, OptionsfensterErgebnisUndInfo) {
  Form3 o = form3_entwurf();
  // One caption feeds two names: leiste[0] takes it as it is, standard[0] puts "Standardwert: " in
  // front.
  o.zahl[0].panel.text = "Zeit zum Drehen";
  o.datei[1].text = "C:\\SPIEL\\WOERTER3.DAT";
  Form3Namen n = form3_namen(o);
  EXPECT_EQ(n.name[2], "Name von Spieler 3");
  EXPECT_EQ(n.farbliste, "Farbeinstellung");
  EXPECT_EQ(u(n.farbfeld), "Farbe ändern");
  EXPECT_EQ(n.leiste[0], "Zeit zum Drehen");
  EXPECT_EQ(n.standard[0], "Standardwert: Zeit zum Drehen");
  EXPECT_EQ(n.aendern[1], o.aendern[1].beschriftung + ": C:\\SPIEL\\WOERTER3.DAT");

  Ergebnis e = ergebnis_entwurf();
  e.gitter1.zeilen_setzen(2);
  e.gitter1.spalten_setzen(3);
  // An empty cell keeps its place in the description, hence the leading comma expected below.
  // Cells are trimmed and joined by commas, rows by full stops.
  e.gitter1.zelle(0, 0) = "";
  e.gitter1.zelle(0, 1) = "  Anna ";
  e.gitter1.zelle(0, 2) = "Bernd";
  e.gitter1.zelle(1, 0) = "Runde 1";
  e.gitter1.zelle(1, 1) = " 500";
  e.gitter1.zelle(1, 2) = "0";
  EXPECT_EQ(ergebnis_beschreibung(e), ", Anna, Bernd. Runde 1, 500, 0");

  Form4 i = form4_entwurf();
  // Emptied first so that just the two texts set below are left to describe. The line break inside
  // the first must come out as one blank.
  for (auto& p : i.sspanel) p.text.clear();
  for (auto* b : {&i.bezeichnung8, &i.bezeichnung9, &i.bezeichnung10, &i.bezeichnung11}) b->text.clear();
  i.sspanel[2].text = T("Auflösung:\r\n1024 x 768");
  i.bezeichnung9.text = "  in Ordnung ";
  EXPECT_EQ(u(info_beschreibung(i)), "Auflösung: 1024 x 768. in Ordnung") << "leere Tafeln fehlen";
}

namespace {

struct Superspielnamen : NachRunde3 {
  std::string name(int nr) { return u(form2_teilname(sp, nr)); }
};

}  // namespace

TEST_F(Superspielnamen, JedesTeilDesSuperspielsSagtWasEsZeigt) {
  s.opt_musik = 0;
  waehlen("CDFGJE");
  t.ereignis([this] { form2_zeigen(sp); });
  // gefunden counts hints from 1 while the control numbers count from 0, so index 2 marks the hint
  // at teil2::hinweise + 1.
  l.gefunden[2] = 1;
  const std::pair<int, const char*> faelle[] = {
      {teil2::kacheln + 0, "Zeile 1, Feld 1: verdeckt"},
      {teil2::kacheln + 12 * 3, "Zeile 4, Feld 1: leer"},
      {teil2::hinweise + 0, "Hinweis 1, waagerecht in Zeile 1: Hinweis 1"},
      {teil2::hinweise + 1, "Hinweis 2, waagerecht in Zeile 3: Hinweis 2, gefunden"},
      {teil2::hinweise + 3, "Hinweis 4, senkrecht in Spalte 10: Hinweis 4"},
      {teil2::wahl, "Gewählte Buchstaben: C D F G J E"},
      {teil2::sekunden, "Sekunden: 0 von 30"},
      {teil2::knoepfe + 0, "B"},
      {teil2::knoepfe + 24, "A"},
      {teil2::anzahl - 1, "U"},
  };
  for (auto [nr, soll] : faelle) EXPECT_EQ(name(nr), soll) << nr;
  EXPECT_EQ(name(teil2::summe), "Spielsumme: 900");
  // form2_knopf counts from 0 within the buttons. This index is one past the last and must give
  // nullptr.
  EXPECT_EQ(form2_knopf(f, teil2::anzahl - teil2::knoepfe), nullptr);
  f.bezeichnung[5].text.clear();
  EXPECT_EQ(name(teil2::wahl), "Gewählte Buchstaben: keine");
}
