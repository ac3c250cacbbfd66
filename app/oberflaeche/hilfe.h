#pragma once
// The rules window, the function keys and full screen, for every skin: which
// key does what in which window, where the rules window opens, which state
// the main and the super-game window ask of the window manager.
#include "oberflaeche/masstab.h"

namespace zauber {
struct Spiel;
struct Regelfenster;
}  // namespace zauber

namespace zauber::oberflaeche {

enum class Spielfenster { haupt, superspiel, ergebnis, optionen, eigene_raetsel, info, regeln, anderes };

// What F1 or F11 does in `fenster`: the procedure to run through the event
// boundary, nullptr nothing. A held key repeats nothing, and while a message
// box or a file or colour dialog is up (`dialog_offen`) no key opens more.
// F1 opens the rules from every game window, F11 switches full screen on the
// main and the super-game window; entries the game has disabled stay shut.
using Prozedur = void (*)(Spiel&);
Prozedur funktionstaste(const Spiel& sp, Spielfenster fenster, int f_nummer, bool wiederholt, bool dialog_offen);

// Where the rules window opens on a screen's free area `frei` (pixels): its
// designed inner size at `faktor`, cut to the area less a margin and the
// window manager's frame (`rahmen_breite`, `rahmen_hoehe` in all), the frame
// centred on it. x and y are the frame's corner, breite and hoehe the inside.
Pixelrechteck regelfenster_platz(const Regelfenster& r, double faktor, Pixelrechteck frei, int rahmen_breite = 0,
                                 int rahmen_hoehe = 0);
// Its smallest size: still a few lines and the button.
inline constexpr int regelfenster_min_breite = 320, regelfenster_min_hoehe = 240;

// The state the main or the super-game window asks for: its record's
// minimised and maximised, and full screen over both but minimised.
enum class Fensterzustand { normal, maximiert, minimiert, vollbild };
Fensterzustand fensterzustand(bool minimiert, bool maximiert, bool vollbild);

}  // namespace zauber::oberflaeche
