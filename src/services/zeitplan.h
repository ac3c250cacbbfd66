#pragma once
// The one scheduler of the game's timers, the same for players and tests, so
// both see the same tick order. A timer is a record: interval and enabled
// flag. When it is due and whether its tick runs are kept here, keyed by the
// timer, so a window's record may be reset to its design at any time.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace zauber {

struct Zeitgeber {
  std::string name;
  int intervall_ms = 1000;
  bool aktiv = false;
  std::function<void()> tick;
};

class Zeitplan {
 public:
  void anmelden(Zeitgeber& z);
  void abmelden(Zeitgeber& z);
  // Arms newly enabled timers, disarms disabled ones.
  void abgleichen(double jetzt);
  // Monotonic time of the next tick, or `nie`.
  double naechster(double jetzt);
  // The timer due first at `jetzt`, or nullptr; marks it as ticked.
  Zeitgeber* faelliger(double jetzt);
  // Its tick is running (and may be waiting): not due again until it ends.
  void laeuft(const Zeitgeber& z, bool ja);
  // Said by a tick whose next ticks before monotonic time `bis` would change
  // nothing anybody sees or decides: the timer sleeps through them, until
  // `bis` or until `wecken`. Its tick must make up what it slept through.
  void ruhen(const Zeitgeber& z, double bis);
  // Any other handler may change what the next tick decides: every timer
  // is due on its own interval again.
  void wecken();
  std::size_t anzahl() const { return stand_.size(); }

 private:
  struct Stand {
    Zeitgeber* z;
    bool gestellt = false;
    bool laeuft = false;
    double faellig = 0;
    double ruht_bis = 0;  // 0: not resting
    double wann() const { return std::max(faellig, ruht_bis); }
  };
  std::vector<Stand> stand_;
};

}  // namespace zauber
