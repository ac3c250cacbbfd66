#include "results/hiscore.h"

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

std::vector<std::string> zeilen(const std::string& inhalt) {
  std::vector<std::string> aus;
  std::size_t anfang = 0;
  while (anfang < inhalt.size()) {
    std::size_t ende = inhalt.find('\n', anfang);
    std::string z = inhalt.substr(anfang, ende == std::string::npos ? std::string::npos : ende - anfang);
    if (!z.empty() && z.back() == '\r') z.pop_back();
    aus.push_back(std::move(z));
    if (ende == std::string::npos) break;
    anfang = ende + 1;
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
  std::string inhalt;
  if (int e = datei_lesen(hiscore_datei, inhalt, hoechstgroesse)) {
    fehler_melden(sp.fs, prozedur, Laufzeitfehler(e, hiscore_datei));
    return;
  }
  auto z = zeilen(inhalt);
  int erster_fehler = 0, fehlerzeile = 0, fehlend = 0;
  for (int i = 1; i <= 10; ++i) {
    if (i > static_cast<int>(z.size())) {
      ++fehlend;
      continue;
    }
    if (int e = zeile_lesen(z[i - 1], s.hiscore_name[i], s.hiscore_punkte[i]); e && !erster_fehler) {
      erster_fehler = e;
      fehlerzeile = i;
    }
  }
  // One message for the whole file, naming what could not be read.
  if (fehlend)
    fehler_melden(sp.fs, prozedur,
                  Laufzeitfehler(fehler_dateiende, std::string(hiscore_datei) + T(": nur ") +
                                                       std::to_string(10 - fehlend) + T(" von 10 Zeilen")));
  if (erster_fehler)
    fehler_melden(sp.fs, prozedur,
                  Laufzeitfehler(erster_fehler, std::string(hiscore_datei) + ", Zeile " + std::to_string(fehlerzeile)));
}

bool hiscore_schreiben(Spiel& sp, int prozedur, bool* gemeldet) {
  int e = datei_ersetzen(hiscore_datei, hiscore_text(sp.s));
  if (e == 0) return true;
  if (!gemeldet || !*gemeldet)
    fehler_melden(sp.fs, prozedur,
                  fehlertext(e) + " (" + hiscore_datei + ")" + T("\n\nDie Hiscore-Liste wurde nicht gespeichert."));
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
