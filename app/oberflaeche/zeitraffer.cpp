/*
 * Converts between the wall clock and the game's faster one, and reads the factor from text. Waits
 * are divided by the factor, so it must not be 0; zeitraffer_vorgabe gives out only 1 to 1000.
 */
#include "oberflaeche/zeitraffer.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

namespace zauber::oberflaeche {

double Zeitraffer::tageszeit(double uhr) const {
  constexpr double tag = 24 * 3600;
  // Wraps at midnight: a start of 86390 plus 20 seconds gives 10.
  return std::fmod(tageszeit_start_ + uhr, tag);
}

int Zeitraffer::wartezeit_ms(double jetzt, double bis) const {
  // At factor 7, one game second is 142.86 ms and becomes 143. A moment already past gives 0.
  const double ms = std::ceil((bis - jetzt) * 1000 / faktor_);
  return static_cast<int>(std::clamp(ms, 0.0, static_cast<double>(INT_MAX)));
}

Zeitraffervorgabe zeitraffer_vorgabe(const std::string& text) {
  Zeitraffervorgabe v;
  if (text.empty()) return v;
  int n = 0;
  const auto [rest, fehler] = std::from_chars(text.data(), text.data() + text.size(), n);
  // `rest` must reach the end, or "10x" would pass as 10.
  if (fehler == std::errc() && rest == text.data() + text.size() && n >= 1 && n <= zeitraffer_hoechstens) {
    v.faktor = n;
    return v;
  }
  v.fehler = "ZAUBER_ZEITRAFFER=" + text + ": erwartet wird eine ganze Zahl von 1 bis " +
             std::to_string(zeitraffer_hoechstens) + " (so viel schneller läuft die Uhr des Spiels).";
  return v;
}

}  // namespace zauber::oberflaeche
