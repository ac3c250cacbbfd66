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
  for (auto it = angenommen_.begin(); it != angenommen_.end();) {
    if (it->second != f) {
      ++it;
      continue;
    }
    if (f) nachlauf_[it->first] = true;
    it = angenommen_.erase(it);
  }
}

bool Tastenschutz::abweisen(Art art, int taste, std::int64_t stempel, bool wiederholt, std::int64_t jetzt,
                            Fenster fenster, std::int64_t gezeigt_um) {
  const std::int64_t beginn = druckzeit(stempel, jetzt);
  const bool nachlauf = nachlauf_.count(taste) > 0;
  if (art == Art::loslassen) {
    if (stempel != 0) losgelassen_[taste] = stempel;
    if (nachlauf) return true;
    // A protected window sees a key's release only after its own press.
    auto a = angenommen_.find(taste);
    return fenster && (wiederholt || a == angenommen_.end() || a->second != fenster);
  }
  // An X server repeats a held key as a release and a press of the same
  // moment, which toolkits do not always mark: no hand lets go that fast.
  auto los = losgelassen_.find(taste);
  wiederholt = wiederholt || (stempel != 0 && los != losgelassen_.end() && stempel >= los->second &&
                              stempel - los->second <= 1);
  if (nachlauf) {
    if (wiederholt) return true;
    if (art == Art::druck) nachlauf_.erase(taste);
  }
  const bool gilt = !fenster || (!wiederholt && beginn >= gezeigt_um);
  if (art == Art::druck && !wiederholt) angenommen_[taste] = gilt ? fenster : nullptr;
  return !gilt;
}

}  // namespace zauber::oberflaeche
