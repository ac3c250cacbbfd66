#pragma once
// The choice of a game's five puzzles from the two puzzle files, without the
// numbers of the last games kept in "geraten.sav".
#include <array>
#include <cstdint>
#include <string>

namespace zauber {

struct Spiel;

inline constexpr const char* geraten_datei = "geraten.sav";

// Fills puzzle slots 1..5 and the super-game fields and updates
// "geraten.sav". When a file is missing or cannot satisfy the rules, a
// message "Fehler Nr. 7" names the file and what it lacks, nothing is
// written, and the result is false. Always terminates.
bool raetsel_auswaehlen(Spiel& sp);

// Records 1..30 of "geraten.sav"; a missing record reads as 0. `fehler`, if
// given, is 0 or the number of the failure that made the file unreadable (a
// file that does not exist yet is none).
std::array<std::int16_t, 31> geraten_lesen(const std::string& datei = geraten_datei, int* fehler = nullptr);

}  // namespace zauber
