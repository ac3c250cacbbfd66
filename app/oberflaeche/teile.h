#pragma once
// The main window's controls for screen readers, as every skin shows them:
// the core names them, these rules say what each is, whether it can be
// reached, where it lies and which one has the focus.
#include "oberflaeche/knoepfe.h"
#include "oberflaeche/masstab.h"

namespace zauber::oberflaeche {

// The button that control t is; art -1 when it is none.
Treffer form1_teilknopf(int t);

enum class Teilrolle { knopf, zelle, text };
Teilrolle form1_teilrolle(int t);

struct Teilzustand {
  bool unsichtbar = false, gesperrt = false, fokussierbar = false;
};
Teilzustand form1_teilzustand(const Spiel& sp, int t);

// Where control t lies on the surface.
Rechteck form1_teilbereich(const Spiel& sp, const Masstab& m, int t);

// The control with the keyboard focus while the surface has it, -1 none:
// the button `fokus`, or while a solution is typed the tile that takes the
// next letter.
int form1_fokusteil(const Spiel& sp, Treffer fokus);

}  // namespace zauber::oberflaeche
