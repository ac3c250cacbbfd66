#pragma once
// The one scheduler of the game's timers, the same for players and tests, so
// both see the same tick order. A timer is a record: interval and enabled flag.
#include <functional>
#include <string>
#include <vector>

namespace zauber {

struct Zeitgeber {
  std::string name;
  int intervall_ms = 1000;
  bool aktiv = false;
  std::function<void()> tick;

  // Scheduler state.
  bool gestellt = false;
  bool laeuft = false;  // its tick is running (and may be waiting)
  double faellig = 0;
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
  std::size_t anzahl() const { return zeitgeber_.size(); }

 private:
  std::vector<Zeitgeber*> zeitgeber_;
};

}  // namespace zauber
