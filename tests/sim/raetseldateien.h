#pragma once
// Small puzzle files for tests, written record by record.
#include <string>
#include <vector>

#include "game/raetselsatz.h"

namespace zauber::sim {

// A normal puzzle from up to four lines (UTF-8) and a category.
Normalraetsel normalraetsel(std::vector<std::string> zeilen, const std::string& kategorie = "TEST");
void normaldatei(const std::string& name, const std::vector<Normalraetsel>& r);

// A crossword whose answer words are given; the grid is not checked here.
Superspielraetsel kreuz(const std::string& w1, const std::string& w2 = "ZWEI", const std::string& w3 = "DREI",
                        const std::string& w4 = "VIER");
void superdatei(const std::string& name, const std::vector<Superspielraetsel>& r);

// `runde` puzzles good for rounds (>= 11 characters, two lines) and `bonus`
// one-line puzzles, numbered in their text so tests can tell them apart.
std::vector<Normalraetsel> mischung(int runde, int bonus);

}  // namespace zauber::sim
