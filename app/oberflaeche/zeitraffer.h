#pragma once
// The time-lapse of the real program, for tests and soaks that play whole
// games: the game's clock runs `faktor` times as fast as the wall clock, so
// every timer, pause and wait shrinks alike and the game meets its events in
// the same order, only sooner. Set by ZAUBER_ZEITRAFFER=N.
#include <cstdint>
#include <optional>
#include <string>

namespace zauber::oberflaeche {

class Zeitraffer {
 public:
  // `tageszeit` is the wall clock's seconds since midnight at the start.
  explicit Zeitraffer(int faktor = 1, double tageszeit = 0) : faktor_(faktor), tageszeit_start_(tageszeit) {}

  int faktor() const { return faktor_; }
  // The game's monotonic seconds after `wand_ns` nanoseconds of wall clock.
  double uhr(std::int64_t wand_ns) const { return static_cast<double>(wand_ns) * faktor_ / 1e9; }
  // Seconds since midnight on the game's clock at `uhr`: the time of day
  // drives the game's pauses as well.
  double tageszeit(double uhr) const;
  // Wall milliseconds until the game's clock goes from `jetzt` to `bis`,
  // rounded up so a timer never fires before it is due.
  int wartezeit_ms(double jetzt, double bis) const;

 private:
  int faktor_;
  double tageszeit_start_;
};

struct Zeitraffervorgabe {
  int faktor = 1;
  std::string fehler;  // UTF-8; not empty when the text is no factor
};

inline constexpr int zeitraffer_hoechstens = 1000;

// ZAUBER_ZEITRAFFER's value: empty for none, else a whole number from 1 to
// `zeitraffer_hoechstens`.
Zeitraffervorgabe zeitraffer_vorgabe(const std::string& text);

}  // namespace zauber::oberflaeche
