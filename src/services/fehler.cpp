/*
 * Turns error numbers and errno values into the game's messages and keeps a failing statement from
 * stopping its procedure. schritt runs the statement and catches a Laufzeitfehler; fehler_melden
 * builds the text from its number and addition, and the overload taking a string shows the box.
 */
#include "services/fehler.h"

#include <cerrno>

#include "game/text.h"
#include "services/fenstersystem.h"

namespace zauber {

std::string fehlertext(int nummer) {
  switch (nummer) {
    case fehler_ueberlauf: return T("Überlauf");
    case fehler_typen: return T("Typen unverträglich");
    case fehler_dateiname: return T("Dateiname oder -nummer falsch");
    case fehler_nicht_gefunden: return T("Datei nicht gefunden");
    case fehler_geraet: return T("Geräte-E/A-Fehler");
    case fehler_datentraeger_voll: return T("Datenträger voll");
    case fehler_dateiende: return T("Einlesen hinter Dateiende");
    case fehler_zugriff_verweigert: return T("Zugriff verweigert");
    case fehler_pfad_zugriff: return T("Fehler beim Zugriff auf Pfad/Datei");
    case fehler_pfad_nicht_gefunden: return T("Pfad nicht gefunden");
    case fehler_bild_zu_gross: return T("Bild zu groß (höchstens 33 Millionen Bildpunkte)");
    case fehler_bild: return T("Ungültiges Bild");
    case fehler_keine_datei: return T("Keine gewöhnliche Datei (etwa eine Pipe oder ein Gerät)");
    case fehler_gesperrt: return T("Von einem anderen Programm gesperrt");
    default: return T("Anwendungs- oder objektdefinierter Fehler");
  }
}

// Call it only after a failure: 0 is not treated as success but falls to the default, like any
// errno without a case of its own, ELOOP for instance.
int fehler_aus_errno(int e) {
  switch (e) {
    case ENOENT: return fehler_nicht_gefunden;
    case ENOTDIR: return fehler_pfad_nicht_gefunden;
    case EACCES:
    case EPERM:
    case EROFS: return fehler_zugriff_verweigert;
#ifdef EDQUOT
    case EDQUOT:
#endif
    case ENOSPC: return fehler_datentraeger_voll;
    case EIO: return fehler_geraet;
    case ENAMETOOLONG: return fehler_dateiname;
    default: return fehler_pfad_zugriff;
  }
}

Laufzeitfehler::Laufzeitfehler(int nr, const std::string& z)
    : std::runtime_error(fehlertext(nr)), nummer(nr), zusatz(z) {}

void fehler_melden(Fenstersystem& fs, int prozedur, const std::string& text) {
  fs.meldung(text, "Fehler Nr. " + std::to_string(prozedur), Knoepfe::ok, Symbol::ausrufezeichen);
}

void fehler_melden(Fenstersystem& fs, int prozedur, const Laufzeitfehler& f) {
  // Built anew from the number, since the addition is kept apart from what(): number 53 with
  // "a.bmp" gives "Datei nicht gefunden (a.bmp)".
  std::string text = fehlertext(f.nummer);
  if (!f.zusatz.empty()) text += " (" + f.zusatz + ")";
  fehler_melden(fs, prozedur, text);
}

bool schritt(Fenstersystem& fs, int prozedur, const std::function<void()>& anweisung) {
  try {
    anweisung();
    // Reached only when the statement threw nothing. Exceptions other than Laufzeitfehler are not
    // caught here and travel on to the caller.
    return true;
  } catch (const Laufzeitfehler& f) {
    fehler_melden(fs, prozedur, f);
    return false;
  }
}

}  // namespace zauber
