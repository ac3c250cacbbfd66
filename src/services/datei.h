#pragma once
// Where the game meets the file system. Paths inside the game are Windows-1252
// like all its text; the file system spells them in UTF-8. Every function here
// takes the game's spelling and converts, unless it takes a Systempfad.
//
// Only regular files are read: a named pipe or a device in a file's place is
// refused without waiting, so nothing blocks the game.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zauber {

// A path as the file system spells it (UTF-8 bytes).
struct Systempfad {
  std::string name;
};
Systempfad systempfad(std::string_view spielpfad);
// The game's spelling of a file-system path, or nothing when a character of
// it has no place in Windows-1252 (or the bytes are no UTF-8).
std::optional<std::string> spielpfad(std::string_view systempfad);
// For messages: the game's spelling, a character it lacks shown as '?'.
std::string anzeigepfad(std::string_view systempfad);

// What failed, ready for a message: the error number and the file or folder
// it concerns (the game's spelling).
struct Dateifehler {
  int nummer = 0;
  std::string pfad;
  explicit operator bool() const { return nummer != 0; }
  // "Zugriff verweigert (Ordner /spiel)"
  std::string text() const;
};

// Opens a regular file for reading. 0 and `fd`, or an error number; a
// folder is fehler_pfad_zugriff, any other kind of file fehler_keine_datei.
int lesend_oeffnen(const Systempfad& pfad, int& fd);

// Reads at most `hoechstens` bytes of the file. 0 or an error number.
int datei_lesen(const std::string& pfad, std::string& inhalt, std::size_t hoechstens);
int datei_lesen(const Systempfad& pfad, std::string& inhalt, std::size_t hoechstens);

// Writes a temporary file of its own (NAME.neu.PID.N) beside `pfad`, flushes
// it and renames it over `pfad`, so a crash or a full disk never leaves a
// half-written file and two saves at once never meet. A link is written
// through: its target is replaced, in the target's folder. Temporary files a
// dead program left behind are removed. On failure the old file is untouched.
Dateifehler datei_ersetzen(const std::string& pfad, const std::string& inhalt);
Dateifehler datei_ersetzen(const Systempfad& pfad, const std::string& inhalt);
// The same for the first anfang.size() bytes: whatever stands behind them in
// the old file, however much, is copied over unchanged.
Dateifehler datei_anfang_ersetzen(const std::string& pfad, const std::string& anfang);

// Locks the file `pfad` (made if missing) for as long as `fd` stays open:
// an flock, so it goes with the process, however that ends. 0 and `fd`;
// fehler_gesperrt while another holds it; else why no lock can be had.
int sperre_nehmen(const std::string& pfad, int& fd);

// The path as given when it exists, else a file in the same folder whose
// name differs only in case ("STAN5.bmp" finds "STAN5.BMP"), else unchanged.
std::string pfad_aufloesen(const std::string& pfad);

}  // namespace zauber
