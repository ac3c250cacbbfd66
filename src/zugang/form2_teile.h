#pragma once
// The super-game window for screen readers: its painted controls in the
// order of the accessible children, and what each is called.
#include <string>
#include <tuple>

#include "supergame/form2.h"

namespace zauber {

struct Spiel;

namespace teil2 {
inline constexpr int kacheln = 0;
inline constexpr int hinweise = kacheln + int(std::tuple_size_v<decltype(Form2::bild1)>);  // the four clues
inline constexpr int wahl = hinweise + 4;  // the chosen letters
inline constexpr int sekunden = wahl + 1;
inline constexpr int summe = sekunden + 1;
inline constexpr int hinweis = summe + 1;  // the hint line
inline constexpr int knoepfe = hinweis + 1;  // the consonants, then the vowels
inline constexpr int anzahl =
    knoepfe + int(std::tuple_size_v<decltype(Form2::buchst)> + std::tuple_size_v<decltype(Form2::vokalfeld)>);
}  // namespace teil2

// The letter button `i` of the window (consonants, then vowels), null past them.
const Knopf* form2_knopf(const Form2& f, int i);
// The label a control shows, null for the tiles and the buttons.
const Beschriftung* form2_beschriftung(const Form2& f, int t);

// The German name of control `t` as the records show it now.
std::string form2_teilname(const Spiel& sp, int t);

}  // namespace zauber
