#include "turns/rundenende.h"

#include <cmath>

#include "board/hauptfenster.h"
#include "board/neues_spiel.h"
#include "results/ergebnis.h"
#include "services/fenstersystem.h"
#include "spiel.h"
#include "supergame/superspiel.h"
#include "turns/zug.h"

namespace zauber {

namespace {

constexpr double tag_sekunden = 24 * 3600;

// Seconds since `startzeit`, also when the display spans midnight.
double seit_start(Spiel& sp) {
  double vergangen = sp.fs.tageszeit() - sp.s.startzeit;
  return vergangen < -tag_sekunden / 2 ? vergangen + tag_sekunden : vergangen;
}

}  // namespace

void hintergrund_klick(Spiel& sp) {
  sp.s.startzeit = static_cast<std::int32_t>(std::lround(sp.fs.tageszeit() - sp.s.zeit_loesung));
}

void loesung_zeigen(Spiel& sp) {
  Spielstand& s = sp.s;
  sp.s.startzeit = static_cast<std::int32_t>(std::floor(sp.fs.tageszeit()));
  auto vorbei = [&] { return std::floor(seit_start(sp)) >= s.zeit_loesung; };
  while (!vorbei()) {
    // Sleeps until the time is up. A click on the background moves the start
    // back, and the wait wakes to take its new, nearer end.
    const auto start = s.startzeit;
    double bis = sp.fs.uhr() + (s.zeit_loesung - seit_start(sp));
    sp.ablauf.warten_bis([&] { return vorbei() || s.startzeit != start || sp.fs.uhr() >= bis; }, bis);
  }
}

void runde_beenden(Spiel& sp) {
  Spielstand& s = sp.s;
  Form1& f = sp.form1;
  sp.chronik.zug(Geschehen::Art::geloest, s.am_zug, 0, 0, s.rundenpunkte[s.am_zug]);
  sp.toene.ton_spielen("tusch2");
  unterstreichen(f, 0);
  sp.chronik.am_zug(0);
  spieler_anzeigen(sp);
  for (int k = 1; k <= 3; ++k) {
    if (k != s.am_zug) s.rundenpunkte[k] = 0;
    s.gesamtpunkte[k] += s.rundenpunkte[k];
  }
  s.ergebnis_art = 1;
  loesung_zeigen(sp);

  f.minimiert = true;
  f.hiscoreliste.aktiv = false;
  sp.toene.ton_spielen("zwischenstand");
  ergebnis_zeigen(sp);
  for (int k = 1; k <= 3; ++k) s.rundenpunkte[k] = 0;

  if (s.runde == 3) {
    f.hintergrundbild.clear();
    hauptfenster_entladen(sp);
    sp.form2.geladen = false;
    s.superspiel_faellig = 1;
    form2_zeigen(sp);
    return;
  }

  // The restored window repaints the new wheel; the pointer counts as gone.
  f.minimiert = false;
  f.maximiert = true;
  sp.form1_lokal.zeiger_weg = 1;
  for (int k = 1; k <= 3; ++k) punkte_anzeigen(sp, k);
  extradrehs_verfallen(sp);
  meldung_zeigen(sp, "");
  ++s.runde;
  sp.chronik.zug(Geschehen::Art::runde, 0, 0, s.runde);
  am_zug_setzen(sp, s.runde);
  runde_einrichten(sp, false);
  f.rundenanzeige.text = "Runde " + std::to_string(s.runde);
  knoepfe_auffrischen(sp);
}

}  // namespace zauber
