#include "turns/auswahlzeit.h"

#include "services/fenstersystem.h"
#include "spiel.h"
#include "turns/zug.h"

namespace zauber {

namespace {

// Normal or compact place, by the screen's width at this moment.
void scheibe_platzieren(Spiel& sp) {
  Uhrscheibe& u = sp.form1.uhrscheibe;
  bool klein = kleiner_bildschirm(sp.fs);
  u.x = klein ? 9030 : 10900;
  u.y = klein ? 2570 : 5500;
  u.radius = klein ? 310 : 400;
}

}  // namespace

void uhrscheibe_loeschen(Spiel& sp) {
  scheibe_platzieren(sp);
  sp.form1.uhrscheibe.stuecke.clear();
}

void auswahlzeit_starten(Spiel& sp) {
  sp.form1_lokal.auswahl_sekunden = 0;
  sp.form1.zeit2.aktiv = true;
}

void auswahlzeit_stoppen(Spiel& sp) {
  sp.form1.zeit2.aktiv = false;
  uhrscheibe_loeschen(sp);
}

void zeit2_tick(Spiel& sp) {
  Spielstand& s = sp.s;
  Form1& f = sp.form1;
  // A consonant clicked before this tick has ended the choice: a tick may
  // never pass the turn for it.
  if (s.buchst_wahl != -1) return;
  int n = ++sp.form1_lokal.auswahl_sekunden;
  int t = s.zeit_auswahl;
  sp.toene.ton_spielen("ticken");
  scheibe_platzieren(sp);
  if (n < t + 1 && t > 0)
    f.uhrscheibe.stuecke.push_back(
        {0.0001 + 6.285 * (n - 1) / t, 6.28 * n / t, f.punkte_anzeige[s.am_zug - 1].farbe});
  if (n != t) return;

  uhrscheibe_loeschen(sp);
  sp.chronik.zug(Geschehen::Art::zeit_um, s.am_zug);
  zug_wechseln(sp);
  knoepfe_auffrischen(sp);
  for (auto& k : f.buchst) k.aktiv = false;
  f.zeit2.aktiv = false;
  f.zeit1.aktiv = true;
}

}  // namespace zauber
