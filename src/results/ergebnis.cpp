/*
 * Builds, fills and shows the one results window, whose state lives in sp.ergebnis.
 * ergebnis_zeigen loads it if needed, lets ergebnis_aktiviert lay out the grid by ergebnis_art,
 * then waits until the button handler hides it. Hiding keeps the grid's cells, so round scores
 * build up row by row over several showings; ergebnis_entladen puts back the empty draft.
 */
#include "results/ergebnis.h"

#include "game/text.h"
#include "services/fenstersystem.h"
#include "spiel.h"

namespace zauber {

void Gitter::zeilen_setzen(int n) {
  zeilen = std::max(n, 0);
  // New rows get the current column count, and spalten_setzen resizes every existing row, so the
  // two may be called in either order and the table stays rectangular.
  zellen.resize(static_cast<std::size_t>(zeilen), std::vector<std::string>(static_cast<std::size_t>(spalten)));
}

void Gitter::spalten_setzen(int n) {
  spalten = std::max(n, 0);
  for (auto& z : zellen) z.resize(static_cast<std::size_t>(spalten));
  spaltenbreite.resize(static_cast<std::size_t>(spalten), 600);
}

Ergebnis ergebnis_entwurf() {
  Ergebnis e;
  e.titel = "Zwischenergebnis";
  e.schrift.fett = true;
  e.befehl1.beschriftung = "Weiter !";
  e.befehl1.schrift.fett = true;
  platzieren(e.befehl1, 4260, 6240, 1215, 495);
  platzieren(e.gitter1, 240, 480, 9195, 5415);
  platzieren(e.gewinner, 240, 30, 9195, 420);
  e.gewinner.schrift.groesse = 12;
  e.gewinner.schrift.fett = true;
  e.gewinner.ausrichtung = Ausrichtung::mitte;
  e.gewinner.sichtbar = false;
  e.gitter1.aktiv = false;
  return e;
}

void ergebnis_laden(Spiel& sp) {
  if (sp.ergebnis.geladen) return;
  sp.ergebnis = ergebnis_entwurf();
  // The draft has geladen false, so the flag must be set after the assignment.
  sp.ergebnis.geladen = true;
}

namespace {

void spalten_gleich(Gitter& g, int anzahl, int teiler) {
  // Integer division drops the remainder: a width of 9195 over 4 columns gives 2298 each.
  for (int c = 0; c < anzahl && c < g.spalten; ++c) g.spaltenbreite[static_cast<std::size_t>(c)] = g.breite / teiler;
}

void namenszeile(Gitter& g, const Spielstand& s) {
  for (int p = 1; p <= 3; ++p) g.zelle(0, p) = s.spielername[p];
}

void punkte_spalten(Gitter& g, int zeile, const std::array<std::int32_t, 4>& werte) {
  // Row 0 holds the names, and zelle throws beyond the last row; with runde 0 nothing is written.
  if (zeile < 1 || zeile >= g.zeilen) return;
  for (int p = 1; p <= 3; ++p) g.zelle(zeile, p) = std::to_string(werte[p]);
}

void hiscoreliste(Ergebnis& e, const Spielstand& s) {
  Gitter& g = e.gitter1;
  g.feste_spalten = 1;
  g.spalten_setzen(3);
  g.zeilen_setzen(10);
  g.oben = 100;
  g.hoehe = 4800;
  spalten_gleich(g, 3, 3);
  e.titel = "Hiscore-Liste";
  for (int i = 1; i <= 10; ++i) {
    g.zelle(i - 1, 0) = mit_vorzeichenstelle(i) + ". Platz";
    g.zelle(i - 1, 1) = s.hiscore_name[i];
    g.zelle(i - 1, 2) = std::to_string(s.hiscore_punkte[i]);
  }
}

void statistik(Ergebnis& e, const Spielstand& s) {
  Gitter& g = e.gitter1;
  g.spalten_setzen(4);
  g.zeilen_setzen(12);
  g.oben = 50;
  g.hoehe = 6000;
  spalten_gleich(g, 3, 4);
  e.titel = T("Gesamtstatistik über 10 Spiele");
  namenszeile(g, s);
  for (int spiel = 1; spiel <= 10; ++spiel) {
    g.zelle(spiel, 0) = mit_vorzeichenstelle(spiel) + ". Spiel";
    for (int p = 1; p <= 3; ++p) g.zelle(spiel, p) = std::to_string(s.statistik[p][spiel]);
    // Games not yet played lose their label too: with spielnummer 3, rows 4 to 10 are blank.
    if (spiel > s.spielnummer)
      for (int c = 0; c < 4; ++c) g.zelle(spiel, c).clear();
  }
  g.zelle(11, 0) = "Gesamt";
  for (int p = 1; p <= 3; ++p) {
    long long summe = 0;
    for (int spiel = 1; spiel <= 10; ++spiel) summe += s.statistik[p][spiel];
    g.zelle(11, p) = mit_vorzeichenstelle(summe);
  }
}

}  // namespace

void ergebnis_aktiviert(Spiel& sp) {
  Ergebnis& e = sp.ergebnis;
  const Spielstand& s = sp.s;
  if (kleiner_bildschirm(sp.fs)) {
    e.maximiert = true;
  } else {
    e.maximiert = false;
    e.links = 1000;
    e.oben = 1400;
  }

  Gitter& g = e.gitter1;
  g.aktiv = false;
  // Every activation starts from this layout, and modes 4 and 5 resize it again afterwards. When
  // the grid already has this size its cells survive, which keeps the rows of earlier rounds.
  g.spalten_setzen(4);
  g.zeilen_setzen(7);
  g.oben = 720;
  g.hoehe = 3375;
  spalten_gleich(g, 4, 4);
  for (int r = 1; r <= 3; ++r) g.zelle(r, 0) = "Runde " + mit_vorzeichenstelle(r);
  g.zelle(4, 0) = "Superspiel";
  g.zelle(5, 0) = "Bonusrunde";
  g.zelle(6, 0) = "Gesamt";

  e.gewinner.sichtbar = s.ergebnis_art == 3;
  e.gewinner.text = s.ergebnis_art == 3 ? gewinner_text(s) : std::string();
  switch (s.ergebnis_art) {
    case 1:
      g.feste_spalten = 1;
      g.feste_zeilen = 1;
      namenszeile(g, s);
      punkte_spalten(g, s.runde, s.rundenpunkte);
      punkte_spalten(g, 6, s.gesamtpunkte);
      break;
    case 2:
    case 3:
      g.feste_spalten = 1;
      g.feste_zeilen = 1;
      // The names are not written here: row 0 has them only from a mode 1 showing since the window
      // was loaded.
      punkte_spalten(g, s.ergebnis_art == 2 ? 4 : 5, s.rundenpunkte);
      punkte_spalten(g, 6, s.gesamtpunkte);
      break;
    case 4:
      hiscoreliste(e, s);
      break;
    case 5:
      statistik(e, s);
      break;
    default:
      break;
  }
}

void ergebnis_zeigen(Spiel& sp) {
  ergebnis_laden(sp);
  ergebnis_aktiviert(sp);
  sp.ergebnis.sichtbar = true;
  sp.ergebnis.modal = true;
  sp.fs.abgleichen();
  // Tests both flags, because unloading replaces the whole record. A request for a new game or the
  // end throws Abbruch out of this wait, so the caller's next steps do not run.
  sp.ablauf.warten_bis([&] { return !sp.ergebnis.geladen || !sp.ergebnis.sichtbar; });
}

void ergebnis_befehl1_klick(Spiel& sp) {
  sp.ergebnis.sichtbar = false;
  sp.ergebnis.modal = false;
}

void ergebnis_entladen(Spiel& sp) { sp.ergebnis = ergebnis_entwurf(); }

}  // namespace zauber
