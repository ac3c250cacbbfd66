#include "board/neues_spiel.h"

#include <cstring>

#include "board/rad.h"
#include "board/tafel.h"
#include "game/raetselwahl.h"
#include "results/ergebnis.h"
#include "turns/zug.h"
#include "spiel.h"
#include "game/text.h"
#include "services/fenstersystem.h"

namespace zauber {
namespace {

std::int16_t konsonanten_zaehlen(Spielstand& s, int slot) {
  std::int16_t n = 0;
  for (int l = 1; l <= 4; ++l)
    for (char c : puzzlezeile(s, l, slot))
      if (c != '\0' && std::strchr(konsonanten, c)) ++n;
  return n;
}

}  // namespace

void farben_anwenden(Spiel& sp) {
  const Spielstand& s = sp.s;
  Form1& f = sp.form1;
  for (int k = 0; k < 3; ++k) {
    f.name_anzeige[k + 3].farbe = s.farbe[k];
    f.punkte_anzeige[k].farbe = s.farbe[k];
  }
  for (auto& b : f.bild1) b.textfarbe = s.farbe[3];
  for (auto* b : {&f.bezeichnung1, &f.rundenanzeige, &f.umschreib, &f.gedreht}) b->farbe = s.farbe[4];
}

void spieler_anzeigen(Spiel& sp) {
  const Spielstand& s = sp.s;
  Form1& f = sp.form1;
  for (int k = 1; k <= 3; ++k) {
    f.name_anzeige[k - 1].text = s.spielername[k];
    f.name_anzeige[k + 2].text = s.spielername[k];
    f.punkte_anzeige[k - 1].text = std::to_string(s.rundenpunkte[k]);
  }
}

void runde_einrichten(Spiel& sp, bool neues_spiel) {
  Spielstand& s = sp.s;
  Form1& f = sp.form1;
  radfelder_belegen(sp);
  f.umschreib.text = s.umschreibung[s.runde];
  tafel_vorbereiten(s, s.runde);
  tafel_aufbauen(sp);
  // The round end leaves the wheel to the repaint of the restored window.
  if (neues_spiel) rad_zeichnen(sp, true);
  if (s.opt_musik == 1) sp.toene.ton_spielen("raetselerscheint");
  for (auto& k : f.vokalfeld) {
    k.sichtbar = true;
    als_ungenannt(k);
  }
  for (auto& k : f.buchst) {
    k.sichtbar = true;
    als_ungenannt(k);
  }
}

void neues_spiel(Spiel& sp) {
  Spielstand& s = sp.s;
  Form1& f = sp.form1;
  sp.zufall.saeen_aus_uhr(sp.fs.tageszeit());
  vorfuehrung_spielbeginn(sp);
  // A game abandoned from the menu leaves no rows behind in the results.
  ergebnis_entladen(sp);
  zuege_aufraeumen(sp);
  f.hiscoreliste.aktiv = true;
  if (s.spielnummer == 1) sp.form1_lokal.zeiger_weg = 1;
  if (s.spielnummer == 0) s.spielnummer = 1;

  farben_anwenden(sp);
  am_zug_setzen(sp, 1);
  for (int k = 1; k <= 3; ++k) {
    s.rundenpunkte[k] = 0;
    s.gesamtpunkte[k] = 0;
  }
  spieler_anzeigen(sp);
  // A game started from the menu in a later round must not show that round's
  // leftovers: the labels and tokens of a freshly loaded window.
  f.rundenanzeige.text = "Runde 1";
  meldung_zeigen(sp, "");
  f.gedreht.text.clear();
  extradrehs_verfallen(sp);

  s.runde = 1;
  sp.chronik.zug(Geschehen::Art::runde, 0, 0, 1);
  // A computer cut short by this new game starts its first turn afresh.
  s.comp_bereit = 0;

  if (!raetsel_auswaehlen(sp)) {
    kein_spiel(sp);
    return;
  }

  for (int r = 1; r <= 3; ++r) s.rest_konsonanten[r] = konsonanten_zaehlen(s, r);
  for (int l = 1; l <= 4; ++l) s.alt_tafelzeile[l] = std::string(12, ' ');
  runde_einrichten(sp, true);
  knoepfe_auffrischen(sp);
  f.zeit1.aktiv = true;
}

void kein_spiel(Spiel& sp) {
  Spielstand& s = sp.s;
  Form1& f = sp.form1;
  s.runde = 0;
  f.zeit1.aktiv = false;
  f.zeit2.aktiv = false;
  for (auto* k : {&f.drehen, &f.kaufen, &f.loesen}) k->aktiv = false;
  for (auto& k : f.buchst) k.aktiv = false;
  for (auto& k : f.vokalfeld) k.aktiv = false;
  for (int l = 1; l <= 4; ++l) {
    s.tafelzeile[l].clear();
    s.alt_tafelzeile[l].clear();
  }
  for (auto& b : f.bild1) {
    b.bild.clear();
    b.gedruckt.clear();
  }
  for (auto& feld : s.radfeld) feld.clear();
  f.umschreib.text.clear();
}

}  // namespace zauber
