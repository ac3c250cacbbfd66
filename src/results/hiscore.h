#pragma once
// The high-score list of ten entries and its file "tafel.hi": ten lines
// `"name",points` in Windows-1252, each ending in CR LF, best first.
#include <string>

namespace zauber {

struct Spiel;
struct Spielstand;

inline constexpr const char* hiscore_datei = "tafel.hi";

// Reads the file into hiscore_name/hiscore_punkte. A failure is reported
// once, as "Fehler Nr. `prozedur`". Lines that cannot be read are left out
// of the list, the rest best first; a file not read whole (a line, or the
// file itself) is kept: hiscore_behalten.
void hiscore_lesen(Spiel& sp, int prozedur);
// Replaces the file with the ten entries, unless it is kept. A failure is
// reported unless `gemeldet` says it was already; returns whether the file
// was written.
bool hiscore_schreiben(Spiel& sp, int prozedur, bool* gemeldet = nullptr);

// The file's text for the list in memory. A double quote in a name is
// doubled, so it reads back whole; names without one are written as they are.
std::string hiscore_text(const Spielstand& s);

// Enters a game total: it must beat the tenth entry, and moves up past
// every entry with fewer points. Returns whether it entered.
bool hiscore_eintragen(Spielstand& s, const std::string& name, std::int32_t punkte);

}  // namespace zauber
