#pragma once
// The program's error convention: a procedure runs statement by statement; a
// statement that fails shows "Fehler Nr. N" with the system's German error
// text, and the procedure goes on with the next statement.
#include <functional>
#include <stdexcept>
#include <string>

namespace zauber {

class Fenstersystem;

// Run-time error numbers the game can meet, with their German texts.
enum Fehlernummer : int {
  fehler_ueberlauf = 6,
  fehler_typen = 13,
  fehler_dateiname = 52,
  fehler_nicht_gefunden = 53,
  fehler_geraet = 57,
  fehler_datentraeger_voll = 61,
  fehler_dateiende = 62,
  fehler_zugriff_verweigert = 70,
  fehler_pfad_zugriff = 75,
  fehler_pfad_nicht_gefunden = 76,
  fehler_bild_zu_gross = 480,
  fehler_bild = 481,
  // The game's own, beyond the system's numbers.
  fehler_keine_datei = 1001,
  fehler_gesperrt = 1002,
};

std::string fehlertext(int nummer);
// The number for a failed file operation, from errno.
int fehler_aus_errno(int e);

struct Laufzeitfehler : std::runtime_error {
  Laufzeitfehler(int nr, const std::string& zusatz = {});
  int nummer;
  std::string zusatz;  // e.g. the file name, shown after the text
};

// Shows the message box of procedure `prozedur` for a failed statement.
void fehler_melden(Fenstersystem& fs, int prozedur, const std::string& text);
void fehler_melden(Fenstersystem& fs, int prozedur, const Laufzeitfehler& f);

// Runs one statement of procedure `prozedur`; a Laufzeitfehler is reported and
// swallowed. Returns whether the statement succeeded.
bool schritt(Fenstersystem& fs, int prozedur, const std::function<void()>& anweisung);

}  // namespace zauber
