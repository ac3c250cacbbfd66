#include "services/zusatz.h"

#include "game/text.h"

namespace zauber {
namespace {

// Far more than the file ever holds; a larger one is no file of ours.
constexpr std::size_t hoechstens = 64 * 1024;

// Whether a line "Name=Wert" has the key `schluessel`.
bool hat_schluessel(std::string_view zeile, std::string_view schluessel) {
  auto gleich = zeile.find('=');
  return gleich != std::string_view::npos && getrimmt(zeile.substr(0, gleich)) == schluessel;
}

}  // namespace

std::string zusatz_lesen(const std::string& datei) {
  std::string inhalt;
  if (datei_lesen(datei, inhalt, hoechstens) != 0 || inhalt.size() >= hoechstens) return {};
  return inhalt;
}

std::vector<std::string> zusatz_werte(const std::string& inhalt, std::string_view schluessel) {
  std::vector<std::string> aus;
  for (auto z : textzeilen(inhalt))
    if (hat_schluessel(z, schluessel)) aus.push_back(getrimmt(z.substr(z.find('=') + 1)));
  return aus;
}

std::string zusatz_setzen(const std::string& alt, std::string_view schluessel, std::string_view wert) {
  const std::string eigene = std::string(schluessel) + "=" + std::string(wert) + "\r\n";
  std::string aus;
  bool geschrieben = false;
  for (auto z : textzeilen(alt)) {
    if (!hat_schluessel(z, schluessel)) {
      aus += std::string(z) + "\r\n";
    } else if (!geschrieben) {
      // A key written twice by hand counts once.
      aus += eigene;
      geschrieben = true;
    }
  }
  if (!geschrieben) aus += eigene;
  return aus;
}

Dateifehler zusatz_schreiben(std::string_view schluessel, std::string_view wert, const std::string& datei) {
  return datei_ersetzen(datei, zusatz_setzen(zusatz_lesen(datei), schluessel, wert));
}

}  // namespace zauber
