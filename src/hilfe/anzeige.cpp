#include "hilfe/anzeige.h"

#include <vector>

#include "game/text.h"
#include "services/datei.h"
#include "services/fenstersystem.h"
#include "zugang/worte.h"

namespace zauber {
namespace {

// Far more than the file ever holds; a larger one is no file of ours.
constexpr std::size_t hoechstens = 64 * 1024;
constexpr const char* hinweis_schluessel = "Hinweiszeile";

std::vector<std::string> zeilen(const std::string& inhalt) {
  std::vector<std::string> aus;
  std::size_t a = 0;
  while (a < inhalt.size()) {
    std::size_t e = inhalt.find('\n', a);
    if (e == std::string::npos) e = inhalt.size();
    std::string z = inhalt.substr(a, e - a);
    if (!z.empty() && z.back() == '\r') z.pop_back();
    aus.push_back(std::move(z));
    a = e + 1;
  }
  return aus;
}

// The key of a line "Name=Wert", "" for a line without one.
std::string schluessel(const std::string& zeile) {
  auto gleich = zeile.find('=');
  return gleich == std::string::npos ? std::string() : getrimmt(zeile.substr(0, gleich));
}

std::string wert(const std::string& zeile) { return getrimmt(zeile.substr(zeile.find('=') + 1)); }

}  // namespace

Anzeige anzeige_auswerten(const std::string& inhalt) {
  Anzeige a;
  for (const std::string& z : zeilen(inhalt)) {
    if (schluessel(z) != hinweis_schluessel) continue;
    const std::string w = wert(z);
    if (w == "0" || w == "1") a.hinweiszeile = w == "1";
  }
  return a;
}

Anzeige anzeige_lesen(const std::string& datei) {
  std::string inhalt;
  if (datei_lesen(datei, inhalt, hoechstens) != 0 || inhalt.size() >= hoechstens) return {};
  return anzeige_auswerten(inhalt);
}

std::string anzeige_text(const Anzeige& a, const std::string& alt) {
  const std::string eigene = std::string(hinweis_schluessel) + "=" + (a.hinweiszeile ? "1" : "0");
  std::string aus;
  bool geschrieben = false;
  for (const std::string& z : zeilen(alt)) {
    if (schluessel(z) == hinweis_schluessel) {
      // A key written twice by hand counts once.
      if (geschrieben) continue;
      aus += eigene + "\r\n";
      geschrieben = true;
      continue;
    }
    aus += z + "\r\n";
  }
  if (!geschrieben) aus += eigene + "\r\n";
  return aus;
}

bool anzeige_schreiben(const Anzeige& a, Fenstersystem& fs, const std::string& datei) {
  std::string alt;
  if (datei_lesen(datei, alt, hoechstens) != 0 || alt.size() >= hoechstens) alt.clear();
  if (Dateifehler f = datei_ersetzen(datei, anzeige_text(a, alt))) {
    fs.meldung(T("Die Einstellung „Hinweiszeile“ wurde nicht gespeichert: ") + f.text() + ".", meldungstitel,
               Knoepfe::ok, Symbol::ausrufezeichen);
    return false;
  }
  return true;
}

}  // namespace zauber
