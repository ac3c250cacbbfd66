/*
 * Builds the super-game window's record with its controls at their designed places, and can then
 * rearrange that record for a small screen. form2_zeigen assigns the fresh design over the old
 * record, and superspiel_einrichten applies the compact layout on top when the screen needs it.
 * The caption is state as well as text: bonusrunde_ansagen changes it, and the two queries at the
 * end read from it which game the window hosts.
 */
#include "supergame/form2.h"

#include "game/alphabet.h"

namespace zauber {
namespace {

Schrift schrift(const char* name, double groesse, bool fett, bool kursiv = false) {
  Schrift s;
  s.name = name;
  s.groesse = groesse;
  s.fett = fett;
  s.kursiv = kursiv;
  return s;
}

Knopf buchstabenknopf_entwurf(char zeichen, int links, int oben) {
  Knopf k;
  k.beschriftung = std::string(1, zeichen);
  k.schrift = schrift("MS Sans Serif", 8.25, true);
  k.hintergrund = rgb(0x80, 0x80, 0x80);
  platzieren(k, links, oben, 255, 255);
  return k;
}

}  // namespace

// The timer leaves here without a tick; form2_zeigen sets that and registers the timer after the
// assignment.
Form2 form2_entwurf() {
  Form2 f;
  f.titel = "Superspiel";
  f.schrift = schrift("MS Sans Serif", 8.25, true);

  f.zeit1.name = "Zeit1";
  // Twenty ticks make a second; a tick that comes late catches up.
  f.zeit1.intervall_ms = 50;

  platzieren(f.text1, 4320, 5400, 4755, 735);
  f.text1.schrift = schrift("MS Sans Serif", 24, true);

  // Four rows of six, 360 twips apart: button 7 lands in column 1 of row 1, at 1680, 5760. The
  // index is also what a click stores in `buchst_wahl`.
  for (int i = 0; i < 24; ++i)
    f.buchst[i] = buchstabenknopf_entwurf(konsonanten[i], 1320 + 360 * (i % 6), 5400 + 360 * (i / 6));
  for (int i = 0; i < 5; ++i) {
    f.vokalfeld[i] = buchstabenknopf_entwurf(vokale[i], 1320 + 360 * i, 7080);
    // Clicks on vowels are ignored until buchstaben_waehlen enables them after the last consonant.
    f.vokalfeld[i].aktiv = false;
  }
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 12; ++c) {
      // Row by row, the numbering that kacheln_belegen and tafel_zeichnen rely on: r = 2, c = 3 is
      // tile 27.
      Bildfeld& b = f.bild1[12 * r + c];
      platzieren(b, 2760 + 600 * c, 1320 + 720 * r, 615, 735);
      b.schrift = schrift("Times New Roman", 30, false);
    }

  struct Entwurf {
    int l, o, b, h;
  };
  // Entry n - 1 belongs to label n. Labels 6 to 9 repeat the texts of 1 to 4 in yellow, 60 twips
  // higher; label 5 is placed on its own below, so its entry is blank.
  const Entwurf hinweise[9] = {{60, 1680, 2595, 495},  {60, 3120, 2595, 495},  {3540, 720, 2475, 495},
                               {7320, 720, 2655, 495}, {0, 0, 0, 0},          {45, 1620, 2535, 495},
                               {60, 3060, 2535, 495},  {3540, 660, 2895, 495}, {7320, 660, 2835, 495}};
  for (int n = 1; n <= 9; ++n) {
    if (n == 5) continue;
    Beschriftung& b = f.bezeichnung[n];
    const Entwurf& e = hinweise[n - 1];
    platzieren(b, e.l, e.o, e.b, e.h);
    b.schrift = schrift("MS Sans Serif", 18, true);
    b.farbe = n <= 4 ? fenstertext : rgb(0xFF, 0xFF, 0x00);
  }
  // The bonus round's category: on one line and whole, its shadow as wide as
  // the text above it, so both come out the same size.
  for (int n : {3, 8}) {
    // From 3540 this ends at 7240, just short of label 4 at 7320; the compact layout keeps the
    // width and ends at 5700, before 5900.
    f.bezeichnung[n].breite = 3700;
    f.bezeichnung[n].einzeilig = true;
  }
  Beschriftung& wahl = f.bezeichnung[5];
  platzieren(wahl, 3720, 6780, 6375, 1455);
  wahl.schrift = schrift("Times New Roman", 46.5, true);
  Beschriftung& sekunden = f.bezeichnung[10];
  platzieren(sekunden, 10320, 7560, 1035, 975);
  sekunden.schrift = schrift("Times New Roman", 39.75, true, true);
  sekunden.ausrichtung = Ausrichtung::mitte;
  sekunden.text = "0";
  Beschriftung& summe = f.bezeichnung[11];
  platzieren(summe, 1680, 7860, 8175, 555);
  summe.schrift = schrift("MS Sans Serif", 18, true);
  summe.ausrichtung = Ausrichtung::mitte;
  platzieren(f.hinweis, 1320, 4380, 8700, 840);
  f.hinweis.schrift = schrift("MS Sans Serif", 12, true);
  return f;
}

// Overrides only what differs, so it needs a record that form2_entwurf has filled. `kompakt` also
// tells the clock where to draw the time bar.
void form2_kleinbild(Form2& f) {
  f.kompakt = true;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 12; ++c) {
      Bildfeld& b = f.bild1[12 * r + c];
      platzieren(b, 1380 + 608 * c, 820 + 750 * r, 500, 600);
      b.skala_breite = 500;
      b.skala_hoehe = 600;
    }
  f.text1.oben = 4300;
  f.text1.links = 2700;
  auto setzen = [&](int n, int oben, int links) {
    f.bezeichnung[n].oben = oben;
    // A negative `links` keeps the designed left edge.
    if (links >= 0) f.bezeichnung[n].links = links;
  };
  setzen(1, 1000, -1);
  setzen(6, 1020, -1);
  setzen(2, 3000, -1);
  setzen(7, 3020, -1);
  for (int n : {1, 2, 6, 7}) f.bezeichnung[n].schrift.groesse = 13;
  setzen(3, 30, 2000);
  setzen(8, 50, 2000);
  setzen(4, 30, 5900);
  setzen(9, 50, 5900);
  setzen(5, 6100, 2700);
  f.bezeichnung[5].schrift.groesse = 30;
  setzen(11, 5300, 1000);
  setzen(10, 5800, 8600);
  // Between the board and the entry box, which moved up into the designed place.
  platzieren(f.hinweis, 1380, 3700, 7180, 580);
  f.hinweis.schrift.groesse = 9;
  buchstaben_kompakt(f.buchst, f.vokalfeld, 520, 4600, 6180);
}

// Decides how takt ends the phase and which handler gets the typed answer.
bool bonusrunde_laeuft(const Form2& f) { return f.titel.starts_with("Bonusrunde"); }

void bonusrunde_ansagen(Form2& f, const std::string& spieler) {
  // Must begin with the word that bonusrunde_laeuft looks for.
  f.titel = "Bonusrunde - Heute darf " + spieler + " mitspielen !";
}

// Goes by the caption alone, not by `geladen`; false while the caption is empty.
bool form2_spielt(const Form2& f) {
  return f.titel.find("Superspiel") != std::string::npos || f.titel.find("Bonusrunde") != std::string::npos;
}

}  // namespace zauber
