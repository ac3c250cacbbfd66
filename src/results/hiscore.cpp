#include "results/hiscore.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/text.h"
#include "services/datei.h"
#include "services/fehler.h"
#include "spiel.h"

namespace zauber {
namespace {

// Far more than ten lines of names need; a larger file is no list.
constexpr std::size_t hoechstgroesse = 1 << 16;

// Lines end in CR LF, LF or CR alone.
std::vector<std::string> zeilen(const std::string& inhalt) {
  std::vector<std::string> aus;
  std::size_t anfang = 0;
  while (anfang < inhalt.size()) {
    std::size_t ende = inhalt.find_first_of("\r\n", anfang);
    aus.push_back(inhalt.substr(anfang, ende == std::string::npos ? std::string::npos : ende - anfang));
    if (ende == std::string::npos) break;
    anfang = ende + (inhalt.compare(ende, 2, "\r\n") == 0 ? 2 : 1);
  }
  return aus;
}

// One line: blanks, the name in quotes (a doubled quote stands for one) or
// up to the first comma, the comma, the points. 0 or an error number.
int zeile_lesen(const std::string& z, std::string& name, std::int32_t& punkte) {
  std::size_t i = z.find_first_not_of(' ');
  if (i == std::string::npos) return fehler_dateiende;
  std::string n;
  if (z[i] == '"') {
    for (++i;; ++i) {
      if (i >= z.size()) return fehler_typen;
      if (z[i] == '"') {
        if (i + 1 < z.size() && z[i + 1] == '"') {
          n += '"';
          ++i;
          continue;
        }
        ++i;
        break;
      }
      n += z[i];
    }
    i = z.find_first_not_of(' ', i);
  } else {
    std::size_t komma = z.find(',', i);
    n = ohne_endblanks(z.substr(i, komma == std::string::npos ? std::string::npos : komma - i));
    i = komma;
  }
  if (i == std::string::npos || z[i] != ',') return fehler_typen;
  std::string zahl = getrimmt(z.substr(i + 1));
  std::int32_t p = 0;
  auto [ende, fehler] = std::from_chars(zahl.data(), zahl.data() + zahl.size(), p);
  if (fehler == std::errc::result_out_of_range) return fehler_ueberlauf;
  if (fehler != std::errc() || ende != zahl.data() + zahl.size()) return fehler_typen;
  name = std::move(n);
  punkte = p;
  return 0;
}

}  // namespace

std::string hiscore_text(const Spielstand& s) {
  std::string aus;
  for (int i = 1; i <= 10; ++i) {
    aus += '"';
    for (char c : s.hiscore_name[i]) {
      aus += c;
      if (c == '"') aus += '"';
    }
    aus += "\"," + std::to_string(s.hiscore_punkte[i]) + "\r\n";
  }
  return aus;
}

void hiscore_lesen(Spiel& sp, int prozedur) {
  Spielstand& s = sp.s;
  // A list that cannot be read whole is kept as it is: written over, the
  // entries that could not be read would be lost.
  const std::string behalten = T("\n\nDie Bestenliste bleibt, wie sie ist: Neue Einträge dieses Spiels werden nicht "
                                 "gesichert.");
  std::string inhalt;
  if (int e = datei_lesen(hiscore_datei, inhalt, hoechstgroesse)) {
    s.hiscore_behalten = e != fehler_nicht_gefunden;
    fehler_melden(sp.fs, prozedur,
                  fehlertext(e) + " (" + hiscore_datei + ")" + (s.hiscore_behalten ? behalten : std::string()));
    return;
  }
  s.hiscore_behalten = false;
  auto z = zeilen(inhalt);
  int erster_fehler = 0, fehlerzeile = 0, fehlend = 0;
  std::vector<std::pair<std::string, std::int32_t>> gelesen;
  for (int i = 1; i <= 10; ++i) {
    if (i > static_cast<int>(z.size())) {
      ++fehlend;
      continue;
    }
    std::string name;
    std::int32_t punkte = 0;
    if (int e = zeile_lesen(z[i - 1], name, punkte)) {
      if (!erster_fehler) {
        erster_fehler = e;
        fehlerzeile = i;
      }
    } else {
      gelesen.emplace_back(std::move(name), punkte);
    }
  }
  // What was read, best first, so a new entry finds its place; a line that
  // could not be read leaves no gap. Missing places stay as they were.
  if (erster_fehler) {
    std::stable_sort(gelesen.begin(), gelesen.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (int i = 1; i <= 10; ++i) {
      bool da = i <= static_cast<int>(gelesen.size());
      s.hiscore_name[i] = da ? gelesen[i - 1].first : std::string();
      s.hiscore_punkte[i] = da ? gelesen[i - 1].second : 0;
    }
    s.hiscore_behalten = true;
  } else {
    for (std::size_t i = 0; i < gelesen.size(); ++i) {
      s.hiscore_name[i + 1] = gelesen[i].first;
      s.hiscore_punkte[i + 1] = gelesen[i].second;
    }
  }
  // One message for the whole file, naming what could not be read.
  if (fehlend)
    fehler_melden(sp.fs, prozedur,
                  Laufzeitfehler(fehler_dateiende, std::string(hiscore_datei) + T(": nur ") +
                                                       std::to_string(10 - fehlend) + T(" von 10 Zeilen")));
  if (erster_fehler)
    fehler_melden(sp.fs, prozedur,
                  fehlertext(erster_fehler) + " (" + hiscore_datei + ", Zeile " + std::to_string(fehlerzeile) + ")" +
                      behalten);
}

bool hiscore_schreiben(Spiel& sp, int prozedur, bool* gemeldet) {
  // Said when it was read.
  if (sp.s.hiscore_behalten) return false;
  Dateifehler f = datei_ersetzen(hiscore_datei, hiscore_text(sp.s));
  if (!f) return true;
  if (!gemeldet || !*gemeldet)
    fehler_melden(sp.fs, prozedur, f.text() + T("\n\nDie Hiscore-Liste wurde nicht gespeichert."));
  if (gemeldet) *gemeldet = true;
  return false;
}

bool hiscore_eintragen(Spielstand& s, const std::string& name, std::int32_t punkte) {
  if (punkte <= s.hiscore_punkte[10]) return false;
  s.hiscore_name[10] = name;
  s.hiscore_punkte[10] = punkte;
  for (int n = 9; n >= 1; --n)
    if (s.hiscore_punkte[n] < s.hiscore_punkte[n + 1]) {
      std::swap(s.hiscore_name[n], s.hiscore_name[n + 1]);
      std::swap(s.hiscore_punkte[n], s.hiscore_punkte[n + 1]);
    }
  return true;
}

}  // namespace zauber
