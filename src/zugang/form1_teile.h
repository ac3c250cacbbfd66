#pragma once
// The main window for screen readers: its painted controls in the order of
// the accessible children, and what each is called, read from the records.
#include <optional>
#include <string>
#include <tuple>

#include "board/form1.h"
#include "board/hauptfenster.h"

namespace zauber {

struct Spiel;

// Each control's number follows from the sizes of the groups before it.
namespace teil {
template <typename Feld>
inline constexpr int zahl = int(std::tuple_size_v<Feld>);

inline constexpr int umschreib = 0;
inline constexpr int kachel = umschreib + 1;  // Bild1(0..47)
inline constexpr int spieler = kachel + zahl<decltype(Form1::bild1)>;
inline constexpr int gedreht = spieler + zahl<decltype(Form1::punkte_anzeige)>;
inline constexpr int uhrscheibe = gedreht + 1;
inline constexpr int buchst = uhrscheibe + 1;
inline constexpr int vokalfeld = buchst + zahl<decltype(Form1::buchst)>;
inline constexpr int drehen = vokalfeld + zahl<decltype(Form1::vokalfeld)>;
inline constexpr int kaufen = drehen + 1;
inline constexpr int loesen = kaufen + 1;
inline constexpr int meldung = loesen + 1;
inline constexpr int runde = meldung + 1;
inline constexpr int hinweis = runde + 1;  // the hint line
inline constexpr int anzahl = hinweis + 1;

inline bool ist_kachel(int t) { return t >= kachel && t < spieler; }
inline bool ist_spieler(int t) { return t >= spieler && t < gedreht; }
}  // namespace teil

// A button among the controls: which one, and its index in its row.
struct Knopfteil {
  Form1Knopf art;
  int index = 0;
};
std::optional<Knopfteil> form1_knopfteil(int t);
int form1_teil(Knopfteil k);
const Knopf& form1_knopf(const Form1& f, Knopfteil k);

// The German name of control `t` as the records show it now.
std::string form1_teilname(const Spiel& sp, int t);
// What more there is to say about it ("" nothing).
std::string form1_teilbeschreibung(const Spiel& sp, int t);
// The key that presses it: "Alt+D", or "".
std::string form1_teilkuerzel(const Spiel& sp, int t);

}  // namespace zauber
