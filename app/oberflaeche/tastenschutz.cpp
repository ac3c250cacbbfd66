#include "oberflaeche/tastenschutz.h"

namespace zauber::oberflaeche {

std::int64_t Tastenschutz::druckzeit(std::int64_t stempel, std::int64_t jetzt) {
  if (stempel == 0) return jetzt;
  std::int64_t d = stempel - jetzt;
  // The largest offset belongs to the event that waited least. One that
  // would make a press older than a minute means the stamps count on
  // another clock (a remote display, 32-bit wrap-around): learnt anew.
  if (d > versatz_ || d < versatz_ - 60000) versatz_ = d;
  return stempel - versatz_;
}

void Tastenschutz::verborgen(Fenster f) {
  for (auto it = angenommen_.begin(); it != angenommen_.end();) it = it->second == f ? angenommen_.erase(it) : ++it;
}

bool Tastenschutz::abweisen(Art art, int taste, std::int64_t stempel, bool wiederholt, std::int64_t jetzt,
                            Fenster fenster, std::int64_t gezeigt_um) {
  const std::int64_t beginn = druckzeit(stempel, jetzt);
  if (art == Art::loslassen) {
    if (stempel != 0) losgelassen_[taste] = stempel;
    // A protected window sees a key's release only after its own press.
    auto a = angenommen_.find(taste);
    return fenster && (wiederholt || a == angenommen_.end() || a->second != fenster);
  }
  // An X server repeats a held key as a release and a press of the same
  // moment, which toolkits do not always mark: no hand lets go that fast.
  auto los = losgelassen_.find(taste);
  wiederholt = wiederholt || (stempel != 0 && los != losgelassen_.end() && stempel >= los->second &&
                              stempel - los->second <= 1);
  const bool gilt = !fenster || (!wiederholt && beginn >= gezeigt_um);
  if (art == Art::druck && !wiederholt) angenommen_[taste] = gilt ? fenster : nullptr;
  return !gilt;
}

}  // namespace zauber::oberflaeche
