#pragma once
// What a click or a key does on the main and the super-game window. The
// skin says what its toolkit saw, these rules decide, and the skin runs the
// answer through the event boundary.
#include "oberflaeche/knoepfe.h"

namespace zauber::oberflaeche {

// A key as the toolkit reported it.
struct Tastendruck {
  enum class Taste { andere, leertaste, eingabe };  // eingabe: Return or Enter
  Taste taste = Taste::andere;
  int code = 0;           // the key's code; a Latin-1 letter's is its upper-case code
  char32_t zeichen = 0;   // the one character it types, 0 none
  bool druckbar = false;  // ... and that character prints
  // The modifiers that count: Shift and the keypad do not.
  bool alt = false, strg = false, meta = false, gruppe = false;
  bool wiederholt = false;  // auto-repeated by a held key
  bool umgeschaltet() const { return alt || strg || meta || gruppe; }
};

struct Tastenwirkung {
  enum class Art {
    toolkit,       // the toolkit's own handling: menus, shortcuts, editing
    nichts,        // swallowed
    klicken,       // clicks the button with the focus
    zeichen,       // hands `zeichen` to the window's character handler
    zugangstaste,  // Alt with `zeichen`; the toolkit's own handling when no button takes it
  };
  Art art = Art::toolkit;
  int zeichen = 0;  // Windows-1252
  bool operator==(const Tastenwirkung&) const = default;
};

// The main window's surface, with the focus on `fokus`.
Tastenwirkung form1_taste(const Spiel& sp, Treffer fokus, const Tastendruck& t);
// The super game's surface, with the focus on letter button `fokus`.
Tastenwirkung form2_taste(const Form2& f, int fokus, const Tastendruck& t);
// The super game's entry: Enter is character 13; a character outside the
// game's code page goes nowhere.
Tastenwirkung form2_eingabe_taste(const Tastendruck& t);

// The mouse on the main window's surface. A press shows the button under it
// pressed, starts a spin on `Drehen`, and moves the focus to a tile or a
// button.
struct Form1Druck {
  Treffer knopf;
  bool drehen_runter = false;
  int kachel = -1;
};
Form1Druck form1_druecken(const Spiel& sp, const Masstab& m, Punkt p);
// The focus after that press: a tile takes the keys; a button takes the
// focus (true: the skin moves its button focus to `d.knopf`).
bool form1_druck_fokus(Spiel& sp, const Form1Druck& d);

// Letting go clicks the button pressed if it is still under the mouse;
// let go where neither a button was pressed nor a tile lies, it is a click
// on the surface.
struct Loslassen {
  enum class Art { nichts, knopf, flaeche };
  Art art = Art::nichts;
};
Loslassen form1_loslassen(const Spiel& sp, const Masstab& m, Treffer gedrueckt, Punkt p);
// On the super game, `gedrueckt` a letter button or -1. Tiles, clues and
// the entry (also while it is disabled) are controls of their own; only the
// window's free surface takes a click there.
Loslassen form2_loslassen(const Form2& f, const Masstab& m, int gedrueckt, Punkt p);

}  // namespace zauber::oberflaeche
