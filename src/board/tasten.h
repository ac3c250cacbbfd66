#pragma once
// Keys that click buttons, as desktop programs know them: a letter clicks
// its enabled letter button, Alt with the letter marked by '&' in a caption
// clicks that button. The windows decide when a key means something else.
#include <array>
#include <optional>
#include <string>

#include "services/steuerelemente.h"

namespace zauber {

struct Buchstabenknopf {
  bool vokal;  // vokalfeld, else buchst
  int index;
};

// The enabled, visible letter button whose caption is the typed character
// in upper case (Windows-1252, so "ä" finds "Ä"); nothing if there is none.
std::optional<Buchstabenknopf> buchstabenknopf(const std::array<Knopf, 24>& buchst,
                                               const std::array<Knopf, 5>& vokalfeld, int zeichen);

// The access key a caption marks with '&' ("&Lösen" gives 'L'), upper case;
// 0 when there is none. "&&" is a plain ampersand.
char zugangsbuchstabe(const std::string& beschriftung);

// Whether Alt with `zeichen` reaches button `k`: enabled, visible, and the
// character is its access key.
bool zugangstaste_trifft(const Knopf& k, int zeichen);

}  // namespace zauber
