#pragma once
// Lays a phrase out on the 4 x 12 board the way the game shows it: the game
// takes the four stored lines as they are, so the layout is made here, once.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zauber::raetsel {

inline constexpr int tafel_zeilen = 4;
inline constexpr int tafel_spalten = 12;

struct Tafelbild {
  std::array<std::string, 4> zeilen;  // Windows-1252, 12 characters each
  int belegt = 0;                     // lines that hold text
};

struct Gesetzt {
  std::optional<Tafelbild> bild;
  std::string fehler;  // UTF-8, set when `bild` is empty
};

// `satz` is Windows-1252 with single blanks between words. Words are never
// split; a hyphenated word may break after a hyphen, but only where the
// fewest lines need it. Fewest lines first, then the most even line lengths;
// each line centred, the block centred vertically.
Gesetzt setzen(std::string_view satz);

// The phrase back from stored board lines: lines joined by a blank, or
// directly after a line that ends in a hyphen.
std::string satz_aus_zeilen(const std::array<std::string, 4>& zeilen);

}  // namespace zauber::raetsel
