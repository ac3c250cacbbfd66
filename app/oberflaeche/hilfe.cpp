/*
 * Answers questions about keys, placement and window state without changing anything itself. The
 * key lookup returns a procedure for the caller to run, and the other two return plain values to
 * hand to the window manager.
 */
#include "oberflaeche/hilfe.h"

#include <algorithm>

#include "board/hauptfenster.h"
#include "hilfe/regeln.h"
#include "spiel.h"

namespace zauber::oberflaeche {

Prozedur funktionstaste(const Spiel& sp, Spielfenster fenster, int f_nummer, bool wiederholt, bool dialog_offen) {
  if (wiederholt || dialog_offen || fenster == Spielfenster::anderes) return nullptr;
  if (f_nummer == 1) {
    // With the rules already showing, F1 has nothing to open.
    if (fenster == Spielfenster::regeln || sp.regeln.sichtbar) return nullptr;
    // From the main window as its menu entry does, which may be disabled.
    if (fenster == Spielfenster::haupt) return sp.form1.spielregeln.aktiv ? menue_spielregeln : nullptr;
    return regeln_zeigen;
  }
  if (f_nummer == 11) {
    if (fenster == Spielfenster::haupt) return sp.form1.vollbild.aktiv ? vollbild_umschalten : nullptr;
    if (fenster == Spielfenster::superspiel) return vollbild_umschalten;
  }
  return nullptr;
}

Pixelrechteck regelfenster_platz(const Regelfenster& r, double faktor, Pixelrechteck frei, int rahmen_breite,
                                 int rahmen_hoehe) {
  // A fortieth of the shorter side, at least 8 pixels: a free area of 1920 by 1040 gets a margin
  // of 26.
  const int rand = std::max(8, std::min(frei.breite, frei.hoehe) / 40);
  const int max_b = std::max(1, frei.breite - 2 * rand - rahmen_breite);
  const int max_h = std::max(1, frei.hoehe - 2 * rand - rahmen_hoehe);
  // On a small screen the minimum gives way to max_b, since std::clamp needs its lower bound no
  // higher than its upper one.
  const int breite = std::clamp(int(r.breite * faktor), std::min(regelfenster_min_breite, max_b), max_b);
  const int hoehe = std::clamp(int(r.hoehe * faktor), std::min(regelfenster_min_hoehe, max_h), max_h);
  return {frei.x + (frei.breite - breite - rahmen_breite) / 2, frei.y + (frei.hoehe - hoehe - rahmen_hoehe) / 2, breite,
          hoehe};
}

Fensterzustand fensterzustand(bool minimiert, bool maximiert, bool vollbild) {
  // The order sets the precedence: minimised beats full screen, which beats maximised.
  if (minimiert) return Fensterzustand::minimiert;
  if (vollbild) return Fensterzustand::vollbild;
  return maximiert ? Fensterzustand::maximiert : Fensterzustand::normal;
}

}  // namespace zauber::oberflaeche
