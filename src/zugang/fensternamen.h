#pragma once
// What screen readers call the windows and the controls a skin shows as
// widgets of its own, and how they read the windows that are painted text.
#include <array>
#include <string>

#include "options/form3.h"

namespace zauber {

struct Ergebnis;
struct Form4;

// The surfaces the skin paints, and the super game's text entry.
inline constexpr const char* form1_flaechenname = "Zaubertafel";
inline constexpr const char* form2_flaechenname = "Superspiel";
std::string form2_eingabename();

// The options window, where a caption alone does not say what a control is.
struct Form3Namen {
  std::array<std::string, 3> name;  // the players' name fields
  std::string farbliste, farbfeld;
  std::array<std::string, zahlzeilen> leiste, standard;
  std::array<std::string, dateizeilen> aendern;
};
Form3Namen form3_namen(const Form3& f);

// The results table row by row, read out when the window opens.
std::string ergebnis_beschreibung(const Ergebnis& e);
// The info window's painted panels, in the order they stand.
std::string info_beschreibung(const Form4& f);

}  // namespace zauber
