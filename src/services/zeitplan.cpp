/*
 * Keeps the due times of registered timers and hands out the one that is due next. Each query
 * first compares the list with the timers' own fields, so switching one on or off takes effect at
 * the next query. Timers marked as running are passed over until that mark is cleared.
 */
#include "services/zeitplan.h"

#include <algorithm>

#include "services/fenstersystem.h"

namespace zauber {

void Zeitplan::anmelden(Zeitgeber& z) {
  if (std::none_of(stand_.begin(), stand_.end(), [&](const Stand& s) { return s.z == &z; }))
    stand_.push_back({&z});
}

void Zeitplan::abmelden(Zeitgeber& z) {
  std::erase_if(stand_, [&](const Stand& s) { return s.z == &z; });
}

void Zeitplan::abgleichen(double jetzt) {
  for (auto& s : stand_) {
    const bool an = s.z->aktiv && s.z->intervall_ms > 0;
    if (an && !s.gestellt) {
      s.gestellt = true;
      s.faellig = jetzt + s.z->intervall_ms / 1000.0;
    } else if (!an && s.gestellt) {
      s.gestellt = false;
      s.ruht_bis = 0;
    }
  }
}

double Zeitplan::naechster(double jetzt) {
  abgleichen(jetzt);
  double t = nie;
  for (const auto& s : stand_)
    if (s.gestellt && !s.laeuft) t = std::min(t, s.wann());
  return t;
}

Zeitgeber* Zeitplan::faelliger(double jetzt) {
  abgleichen(jetzt);
  Stand* erster = nullptr;
  for (auto& s : stand_)
    if (s.gestellt && !s.laeuft && s.wann() <= jetzt && (!erster || s.wann() < erster->wann())) erster = &s;
  if (!erster) return nullptr;
  // Ticks missed while the game was busy are not made up, as with the
  // window system's own timers.
  const double intervall = erster->z->intervall_ms / 1000.0;
  erster->faellig += intervall;
  // With 0.5 s and a tick due at 10.0, a query at 10.2 sets 10.5, keeping the rhythm; one at 11.3
  // finds 10.5 past and sets 11.8.
  if (erster->faellig <= jetzt) erster->faellig = jetzt + intervall;
  erster->ruht_bis = 0;
  return erster->z;
}

void Zeitplan::laeuft(const Zeitgeber& z, bool ja) {
  for (auto& s : stand_)
    if (s.z == &z) s.laeuft = ja;
}

void Zeitplan::ruhen(const Zeitgeber& z, double bis) {
  for (auto& s : stand_)
    if (s.z == &z && s.gestellt) s.ruht_bis = bis;
}

void Zeitplan::wecken() {
  for (auto& s : stand_) s.ruht_bis = 0;
}

}  // namespace zauber
