#pragma once
// The fixed-length records of the two puzzle files and of "geraten.sav".
// Text fields are Windows-1252, blank-padded, no terminator; integers little-endian.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zauber {

inline constexpr std::size_t normal_satzlaenge = 60;
inline constexpr std::size_t superspiel_satzlaenge = 152;
inline constexpr std::size_t geraten_satzlaenge = 2;

struct Normalraetsel {
  std::array<std::string, 4> zeile;  // board lines 1..4, 12 characters each
  std::string umschreibung;          // category, 12 characters
};

struct Superspielraetsel {
  std::array<std::string, 4> zeile;    // crossword board lines
  std::array<std::string, 4> wort;     // answer words, as stored (blank-padded)
  std::array<std::string, 4> hinweis;  // clues
  std::array<std::int16_t, 4> zahl{};  // line of word 1, line of word 2, columns of words 3, 4
};

// `satz` must hold the full record length; shorter input is blank/zero padded.
Normalraetsel normal_entpacken(std::string_view satz);
std::string normal_packen(const Normalraetsel& r);
Superspielraetsel superspiel_entpacken(std::string_view satz);
std::string superspiel_packen(const Superspielraetsel& r);

std::int16_t int16_entpacken(std::string_view zwei_bytes);
std::string int16_packen(std::int16_t wert);

// Records in a file: its length over the record length, a half rounded to even.
std::int64_t satzanzahl(std::uint64_t dateilaenge, std::size_t satzlaenge);

// Non-blank positions of the four lines, 0..48; the category is not counted.
std::int16_t zeichen_zaehlen(const Normalraetsel& r);

}  // namespace zauber
