#pragma once
// The painted buttons of the main and the super-game window: which one a
// point hits, which one is available, and the order Tab walks them in.
#include <functional>
#include <tuple>
#include <vector>

#include "board/hauptfenster.h"
#include "oberflaeche/masstab.h"
#include "zugang/form2_teile.h"

namespace zauber::oberflaeche {

// Tab among n painted buttons in reading order: the next one after `von`
// (before it when going back) that is available, wrapping round; `von`
// itself when no other is.
int naechster_knopf(int n, int von, bool vor, const std::function<bool(int)>& verfuegbar);

// A button of the main window: art is a Form1Knopf, -1 none.
struct Treffer {
  int art = -1;
  int index = 0;
  bool operator==(const Treffer&) const = default;
};
// Where the focus stands until the player moves it.
inline constexpr Treffer drehen_knopf{static_cast<int>(Form1Knopf::drehen), 0};

const Knopf& knopf(const Spiel& sp, Treffer t);
// Enabled and shown, on a loaded window.
bool verfuegbar(const Spiel& sp, Treffer t);
// The buttons in reading order: the letters row by row, then the actions.
const std::vector<Treffer>& fokusreihe();
// The next available button after `von` in that order (before it when going back).
Treffer naechster(const Spiel& sp, Treffer von, bool vor);
// Where the focus stands once the buttons changed: on the next available
// button when its own went, unless a solution is being typed.
Treffer fokus_nachgefuehrt(const Spiel& sp, Treffer fokus);
// Tab (`vor`) and Shift+Tab: the next available button, and the tiles lose
// the keys; while a solution is typed the focus stays on the board.
Treffer fokus_tab(Spiel& sp, Treffer fokus, bool vor);
// A button clicked by a key or a screen reader: as the mouse would, without
// the press of `Drehen`, when it is available.
void tastenklick(Spiel& sp, Treffer t);
// The enabled, shown button at a pixel of the surface; the tile there, -1 none.
Treffer knopf_bei(const Spiel& sp, const Masstab& m, Punkt p);
int kachel_bei(const Spiel& sp, const Masstab& m, Punkt p);

// The super game's letter buttons as one row: the consonants, then the vowels.
// form2_knopf(f, i) gives button i of that row.
inline constexpr int form2_konsonanten = int(std::tuple_size_v<decltype(Form2::buchst)>);
inline constexpr int form2_knoepfe = form2_konsonanten + int(std::tuple_size_v<decltype(Form2::vokalfeld)>);
using zauber::form2_knopf;
bool form2_verfuegbar(const Form2& f, int i);
// The next available letter button after `von` (before it when going back).
int form2_naechster(const Form2& f, int von, bool vor);
// The enabled, shown letter button at a pixel, -1 none.
int form2_knopf_bei(const Form2& f, const Masstab& m, Punkt p);
// What clicking letter button i runs; the skin calls it at the event boundary.
void form2_klicken(Spiel& sp, int i);

}  // namespace zauber::oberflaeche
