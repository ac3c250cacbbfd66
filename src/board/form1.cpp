/*
 * Builds the main window's record in its designed state and, for a narrow screen, shifts it into a
 * compact layout. form1_entwurf returns a finished value, put together by small helpers that each
 * fill one kind of control. form1_kleinbild then works on that same record and changes places and
 * sizes, so it has to run second; what it does not touch stays as designed. Positions and sizes
 * are in twips.
 */
#include "board/form1.h"

#include "game/text.h"

namespace zauber {
namespace {

Schrift schrift(const char* name, double groesse, bool fett) {
  Schrift s;
  s.name = name;
  s.groesse = groesse;
  s.fett = fett;
  return s;
}

// Starts disabled and tagged as not yet named, so genannt() is false for it before any round has
// been set up.
Knopf buchstabenknopf_entwurf(char zeichen) {
  Knopf k;
  k.beschriftung = std::string(1, zeichen);
  k.schrift = schrift("MS Sans Serif", 8.25, true);
  k.hintergrund = rgb(0x80, 0x80, 0x80);
  k.aktiv = false;
  als_ungenannt(k);
  return k;
}

// The '&' in `titel` stays in the caption, where form1_zugangstaste looks for the access key. The
// three action buttons share one column and size, so only the top varies.
Knopf aktionsknopf(const char* titel, int oben) {
  Knopf k;
  k.beschriftung = T(titel);
  k.schrift = schrift("MS Sans Serif", 8.25, true);
  k.aktiv = false;
  platzieren(k, 10080, oben, 1215, 495);
  return k;
}

// Twips the category label reaches beyond its designed width on each side.
constexpr int umschreib_zugabe = 750;

Beschriftung beschriftung(int l, int o, int b, int h, Schrift s) {
  Beschriftung x;
  platzieren(x, l, o, b, h);
  x.schrift = s;
  return x;
}

}  // namespace

Form1 form1_entwurf() {
  Form1 f;
  f.titel = T("Zaubertafel für Windows");
  f.schrift = schrift("Times New Roman", 12, true);

  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 12; ++c) {
      // Tiles are stored row by row: r = 1, c = 2 is tile 14, at left 780 + 1200 = 1980 and top
      // 720 + 720 = 1440. The step of 600 by 720 leaves gaps of 20 and 10 twips round a tile of
      // 580 by 710.
      Bildfeld& b = f.bild1[12 * r + c];
      platzieren(b, 780 + 600 * c, 720 + 720 * r, 580, 710);
      b.schrift = schrift("Times New Roman", 29.25, false);
    }

  for (int i = 0; i < 24; ++i) {
    Knopf& k = f.buchst[i] = buchstabenknopf_entwurf(konsonanten[i]);
    int r = i / 6, c = i % 6;
    // Four rows of six. The last three buttons are taller: i = 21 gives row 3, column 3, so left
    // 10620, top 1440 and height 315, which ends at 1755, above the vowels at 2040.
    platzieren(k, 9540 + 360 * c, 360 + 360 * r, 255, i >= 21 ? 315 : 255);
  }
  for (int i = 0; i < 5; ++i) {
    Knopf& k = f.vokalfeld[i] = buchstabenknopf_entwurf(vokale[i]);
    platzieren(k, 9540 + 360 * i, 2040, 255, 255);
  }
  f.drehen = aktionsknopf("&Drehen", 2700);
  f.kaufen = aktionsknopf("&Kaufen", 3420);
  f.loesen = aktionsknopf("&Lösen", 4320);

  f.bezeichnung1 = beschriftung(180, 7680, 6555, 495, schrift("MS Sans Serif", 18, true));

  const int namen_oben[3] = {4740, 5700, 6600};
  const Farbe namensfarbe[3] = {0x0080FF, 0x00FF00, 0x00FFFF};  // &H00BBGGRR as designed
  const int punkte_oben[3] = {4620, 5580, 6480};
  const int punkte_hoehe[3] = {675, 615, 555};
  const char* punkte_text[3] = {"Punkte - Spieler1", "Punkte - Spieler2", "Punkte"};
  const int token_oben[3] = {5280, 6240, 7140};
  for (int k = 0; k < 3; ++k) {
    std::string name = "Spieler" + std::to_string(k + 1);
    // Each name is drawn twice: label k is the shadow, and label k + 3 is the coloured copy, 15
    // twips further left and up. Both must carry the same text, or the shadow no longer fits.
    Beschriftung& schatten = f.name_anzeige[k] =
        beschriftung(120, namen_oben[k], 2955, 495, schrift("MS Sans Serif", 24, true));
    schatten.text = name;
    Beschriftung& farbig = f.name_anzeige[k + 3] =
        beschriftung(105, namen_oben[k] - 15, 2970, 495, schrift("MS Sans Serif", 24, true));
    farbig.text = name;
    farbig.farbe = namensfarbe[k];
    Beschriftung& p = f.punkte_anzeige[k] =
        beschriftung(3240, punkte_oben[k], 1815, punkte_hoehe[k], schrift("Times New Roman", 29.25, true));
    p.text = punkte_text[k];
    p.farbe = namensfarbe[k];
    p.ausrichtung = Ausrichtung::rechts;
    platzieren(f.anzeige1[k], 300, token_oben[k], 1410, 300);
    // k counts from 0 here, but extradreh_setzen takes the player's number from 1.
    extradreh_setzen(f, k + 1, false);
  }

  f.rundenanzeige = beschriftung(10020, 7920, 1935, 495, schrift("MS Sans Serif", 24, true));
  f.rundenanzeige.text = "Runde 1";
  // Round the designed centre, wide enough for the longest categories on
  // one line; the board starts below it.
  f.umschreib = beschriftung(2580 - umschreib_zugabe, 60, 3315 + 2 * umschreib_zugabe, 555,
                             schrift("Times New Roman", 24, true));
  f.umschreib.ausrichtung = Ausrichtung::mitte;
  f.umschreib.einzeilig = true;
  f.gedreht = beschriftung(8400, 3180, 1215, 495, schrift("MS Sans Serif", 18, true));
  f.hinweis = beschriftung(180, 3720, 5640, 780, schrift("MS Sans Serif", 12, true));

  f.zeit1.name = "Zeit1";
  f.zeit2.name = "Zeit2";

  f.neuesspiel.text = "&Neues Spiel";
  f.vorfuehrung.text = T("&Vorführung");
  f.hiscoreliste.text = "&Hiscore-Liste";
  f.ende.text = "&Ende";
  f.spieloptionen.text = "&Spieloptionen";
  f.eigeneraetsel.text = T("&Eigene Rätsel");
  f.programminfo.text = "&Programminfo";
  f.hinweiszeile.text = "&Hinweiszeile";
  f.vollbild.text = "&Vollbild";
  f.spielregeln.text = "&Spielregeln";
  return f;
}

void form1_kleinbild(Form1& f) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 12; ++c) {
      Bildfeld& b = f.bild1[12 * r + c];
      // The step of 510 by 615 puts the bottom of the last row at 520 + 1845 + 600 = 2965, just
      // above the hint line at 2990. A larger tile or step would run into it.
      platzieren(b, 80 + 510 * c, 520 + 615 * r, 500, 600);
      b.skala_breite = 500;
      b.skala_hoehe = 600;
    }
  buchstaben_kompakt(f.buchst, f.vokalfeld, 7640, 160, 1740);
  const int oben[3] = {200, 920, 1820};
  Knopf* aktion[3] = {&f.drehen, &f.kaufen, &f.loesen};
  // The height stays as designed. The narrower buttons end at 6580 + 900 = 7480, left of the
  // letter buttons, which are placed from 7640.
  for (int i = 0; i < 3; ++i) {
    aktion[i]->links = 6580;
    aktion[i]->oben = oben[i];
    aktion[i]->breite = 900;
  }
  f.bezeichnung1.links = 100;
  f.bezeichnung1.oben = 6210;
  f.bezeichnung1.schrift.groesse = 14;
  const int token_oben[3] = {4300, 5300, 6300};
  const int zeilen_oben[3] = {3700, 4700, 5700};
  // Shadow and coloured name get the same top here, so only the designed 15 twips sideways still
  // separate them. The token lies 600 below its row.
  for (int k = 0; k < 3; ++k) {
    f.anzeige1[k].oben = token_oben[k];
    f.name_anzeige[k].oben = zeilen_oben[k];
    f.name_anzeige[k + 3].oben = zeilen_oben[k];
    f.punkte_anzeige[k].oben = zeilen_oben[k];
  }
  // Only the left edge moves; the width keeps the allowance on both sides, so it is subtracted
  // here as in the design.
  f.umschreib.links = 1600 - umschreib_zugabe;
  f.umschreib.oben = 0;
  f.rundenanzeige.links = 8450;
  f.rundenanzeige.oben = 6300;
  f.rundenanzeige.schrift.groesse = 12;
  f.gedreht.links = 4000;
  f.gedreht.oben = 3200;
  // Between the board and the names, left of `gedreht`.
  platzieren(f.hinweis, 80, 2990, 3840, 690);
  f.hinweis.schrift.groesse = 9;
}

}  // namespace zauber
