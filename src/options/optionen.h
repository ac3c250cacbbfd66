#pragma once
// "zauber.opt": the 28 settings, one per line, Windows-1252, CR LF.
#include <string>
#include <vector>

namespace zauber {

class Fenstersystem;
struct Spielstand;

inline constexpr const char* optionsdatei = "zauber.opt";
inline constexpr int optionszeilen = 28;

struct Optionsproblem {
  int zeile;          // 1..28, or 0 for the file as a whole
  int fehlernummer;   // run-time error number, or 0 for a value out of range
  std::string text;   // German, ready to show
};

// Reads the settings from `datei`. A line that is missing or cannot be used
// gets its default, so the game is always playable; the problems found are
// reported in one message "Fehler Nr. 1" and returned.
std::vector<Optionsproblem> optionen_lesen(Spielstand& s, Fenstersystem& fs,
                                           const std::string& datei = optionsdatei);

// The same for the file's bytes, without a message.
std::vector<Optionsproblem> optionen_auswerten(Spielstand& s, std::string inhalt);

// Writes all 28 settings, replacing the file atomically; a failure is
// reported as "Fehler Nr. 5" and leaves the old file untouched.
bool optionen_schreiben(const Spielstand& s, Fenstersystem& fs,
                        const std::string& datei = optionsdatei);

// The file's bytes for the settings as held (what optionen_schreiben writes).
std::string optionen_text(const Spielstand& s);

// The defaults: the table's values, and for names, switches and colours
// those of the shipped file.
void standardoptionen(Spielstand& s);

// What the options window offers for line `zeile` (1..28): range and
// default of a number, the proposed name of a file.
struct Optionsvorgabe {
  long long min = 0, max = 0, zahl = 0;
  std::string text;
};
Optionsvorgabe optionsvorgabe(int zeile);
// The numeric setting of line `zeile` (not a name or a path).
long long optionswert(const Spielstand& s, int zeile);
void optionswert_setzen(Spielstand& s, int zeile, long long wert);

}  // namespace zauber
