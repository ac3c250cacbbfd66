/*
 * Reads and writes the hint-line setting as one key with the value 0 or 1, leaving file access to
 * the zusatz functions; vollbild is not stored, so reading leaves it false.
 */
#include "hilfe/anzeige.h"

#include "game/text.h"
#include "services/fenstersystem.h"
#include "zugang/worte.h"

namespace zauber {
namespace {

constexpr const char* hinweis_schluessel = "Hinweiszeile";

}  // namespace

Anzeige anzeige_auswerten(const std::string& inhalt) {
  Anzeige a;
  // With the key given more than once the last usable value wins; an unusable one changes nothing.
  for (const std::string& w : zusatz_werte(inhalt, hinweis_schluessel))
    if (w == "0" || w == "1") a.hinweiszeile = w == "1";
  return a;
}

Anzeige anzeige_lesen(const std::string& datei) { return anzeige_auswerten(zusatz_lesen(datei)); }

std::string anzeige_text(const Anzeige& a, const std::string& alt) {
  return zusatz_setzen(alt, hinweis_schluessel, a.hinweiszeile ? "1" : "0");
}

bool anzeige_schreiben(const Anzeige& a, Fenstersystem& fs, const std::string& datei) {
  if (Dateifehler f = zusatz_schreiben(hinweis_schluessel, a.hinweiszeile ? "1" : "0", datei)) {
    fs.meldung(T("Die Einstellung „Hinweiszeile“ wurde nicht gespeichert: ") + f.text() + ".", meldungstitel,
               Knoepfe::ok, Symbol::ausrufezeichen);
    return false;
  }
  return true;
}

}  // namespace zauber
