#pragma once
// Small helpers for the words a screen reader hears, over Windows-1252 text.
#include <string>
#include <string_view>
#include <vector>

namespace zauber {

// The title of every message box the game shows without one of its own.
inline constexpr const char* meldungstitel = "Zauber";

// A caption as it reads: the '&' of the access key gone, "&&" a plain '&'.
std::string ohne_zugangszeichen(std::string_view beschriftung);
// Blanks and line breaks at either end gone, each run inside one blank.
std::string vereinfacht(std::string_view s);
// Blanks and line breaks at either end gone.
std::string ohne_rand(std::string_view s);
// "C D F": every character but blanks, one blank apart.
std::string buchstabiert(std::string_view s);
// The parts joined with `zwischen`.
std::string verbunden(const std::vector<std::string>& teile, std::string_view zwischen);

// "Zeile 2, Feld 5: verdeckt", "…: A", "…: Bindestrich", "…: leer", from the
// tile's code in its board line and what is printed on it.
std::string kachelname(int kachel, char code, const std::string& gedruckt);

}  // namespace zauber
