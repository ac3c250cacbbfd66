#include "services/zusatz.h"

#include "game/text.h"

namespace zauber {
namespace {

// Far more than the file ever holds; a larger one is no file of ours.
constexpr std::size_t hoechstens = 64 * 1024;

// Every line without its line end; a byte-order mark an editor put first is
// no part of the first key.
std::vector<std::string_view> zeilen(std::string_view inhalt) {
  if (inhalt.starts_with("\xEF\xBB\xBF")) inhalt.remove_prefix(3);
  std::vector<std::string_view> aus;
  while (!inhalt.empty()) {
    auto ende = inhalt.find('\n');
    auto z = inhalt.substr(0, ende);
    inhalt.remove_prefix(ende == std::string_view::npos ? inhalt.size() : ende + 1);
    if (z.ends_with('\r')) z.remove_suffix(1);
    aus.push_back(z);
  }
  return aus;
}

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
  for (auto z : zeilen(inhalt))
    if (hat_schluessel(z, schluessel)) aus.push_back(getrimmt(z.substr(z.find('=') + 1)));
  return aus;
}

std::string zusatz_setzen(const std::string& alt, std::string_view schluessel, std::string_view wert) {
  const std::string eigene = std::string(schluessel) + "=" + std::string(wert) + "\r\n";
  std::string aus;
  bool geschrieben = false;
  for (auto z : zeilen(alt)) {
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
