#include "services/zeitplan.h"

#include <algorithm>

#include "services/fenstersystem.h"

namespace zauber {

void Zeitplan::anmelden(Zeitgeber& z) {
  if (std::find(zeitgeber_.begin(), zeitgeber_.end(), &z) == zeitgeber_.end())
    zeitgeber_.push_back(&z);
}

void Zeitplan::abmelden(Zeitgeber& z) { std::erase(zeitgeber_, &z); }

void Zeitplan::abgleichen(double jetzt) {
  for (auto* z : zeitgeber_) {
    if (z->aktiv && z->intervall_ms > 0 && !z->gestellt) {
      z->gestellt = true;
      z->faellig = jetzt + z->intervall_ms / 1000.0;
    } else if ((!z->aktiv || z->intervall_ms <= 0) && z->gestellt) {
      z->gestellt = false;
    }
  }
}

double Zeitplan::naechster(double jetzt) {
  abgleichen(jetzt);
  double t = nie;
  for (auto* z : zeitgeber_)
    if (z->gestellt && !z->laeuft) t = std::min(t, z->faellig);
  return t;
}

Zeitgeber* Zeitplan::faelliger(double jetzt) {
  abgleichen(jetzt);
  Zeitgeber* erster = nullptr;
  for (auto* z : zeitgeber_)
    if (z->gestellt && !z->laeuft && z->faellig <= jetzt && (!erster || z->faellig < erster->faellig))
      erster = z;
  if (erster) {
    // Ticks missed while the game was busy are not made up, as with the
    // window system's own timers.
    erster->faellig += erster->intervall_ms / 1000.0;
    if (erster->faellig <= jetzt) erster->faellig = jetzt + erster->intervall_ms / 1000.0;
  }
  return erster;
}

}  // namespace zauber
