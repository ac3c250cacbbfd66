#pragma once
// Everything the core asks of the operating system, behind one interface:
// plattform_posix.cpp on Linux, plattform_windows.cpp on Windows, the build
// picks the one for its target. Nothing else in src/ calls the system.
//
// A Systempfad holds the name as UTF-8 (services/datei.h makes it from the
// game's Windows-1252); the Windows half spells it in UTF-16 for each call.
// Failures come back as the game's run-time error numbers (services/fehler.h).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

namespace zauber {

// A path as the file system spells it, in UTF-8.
struct Systempfad {
  std::string name;
};

// The same path for std::filesystem, and back.
std::filesystem::path nativer_pfad(const Systempfad& pfad);
Systempfad systempfad_aus(const std::filesystem::path& pfad);

// What failed, ready for a message: the error number and the file or folder
// it concerns (the game's spelling).
struct Dateifehler {
  int nummer = 0;
  std::string pfad;
  explicit operator bool() const { return nummer != 0; }
  // "Zugriff verweigert (Ordner /spiel)"
  std::string text() const;
};

// Whether the file system takes "STAN5.bmp" for "STAN5.BMP" (Windows does).
bool gross_klein_gleich();
// Whether this is Windows, whose folders the game keeps its files in
// differ (services/spielordner.h).
bool auf_windows();

// The error number for what std::filesystem reported.
int fehler_aus_systemfehler(const std::error_code& ec);

// An open file: a descriptor on Linux, a HANDLE on Windows.
using Griff = std::intptr_t;
inline constexpr Griff kein_griff = -1;

// Opens a regular file for reading, without waiting: 0 and `griff`, or an
// error number; a folder is fehler_pfad_zugriff, any other kind of file
// (a pipe, a device) fehler_keine_datei.
int lesend_oeffnen(const Systempfad& pfad, Griff& griff);
// Up to `laenge` bytes from byte `von` on; `gelesen` is 0 at the end.
int lesen_ab(Griff griff, char* puffer, std::size_t laenge, std::uint64_t von, std::size_t& gelesen);
int dateigroesse(Griff griff, std::uint64_t& groesse);
// Writes all `laenge` bytes. 0 or an error number.
int schreiben(Griff griff, const char* daten, std::size_t laenge);
// Closes the file; `griff` becomes kein_griff.
void schliessen(Griff& griff);

// Replaces `pfad` by what `fuellen` writes into a new file of its own
// (NAME.neu.PID.N in the same folder), flushed to disk before it takes the
// name, so a crash never leaves a half-written file and two saves at once
// never meet. On Linux a link is written through (its target is replaced).
// Temporary files of a program that no longer runs are removed first. On
// failure the old file stays as it was.
Dateifehler ersetzen(const Systempfad& pfad, const std::function<int(Griff)>& fuellen);

// Locks the file `pfad` (made if missing) for as long as `griff` stays open;
// the lock goes with the process, however that ends. 0 and `griff`,
// fehler_gesperrt while another holds it, else why no lock can be had.
int sperre_nehmen(const Systempfad& pfad, Griff& griff);

int prozessnummer();

// The working directory, and changing it.
Systempfad arbeitsverzeichnis();
bool arbeitsverzeichnis_setzen(const Systempfad& pfad);
// Creates the folder and those above it; 0 or an error number.
int ordner_anlegen(const Systempfad& pfad);
// An environment variable in UTF-8, empty when it is not set.
std::string umgebung(const char* name);

// Seconds that only ever go forward, for timers.
double monotone_sekunden();
// Local time as seconds since midnight, with fractions.
double tageszeit_sekunden();

// Calls `bei_ende` (once, from a context of its own: it may only note the
// wish) when the system asks the program to end: SIGTERM, SIGINT and SIGHUP
// on Linux, Ctrl+C, a closed console, log-off or shut-down on Windows.
void endwunsch_abfangen(void (*bei_ende)(int grund));

}  // namespace zauber
