// libFuzzer: any bytes as a record of the two puzzle files. Unpacking never
// reads beyond the bytes given, and a full record packs back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/raetselsatz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  const std::string_view satz(reinterpret_cast<const char*>(daten), laenge);

  auto n = zauber::normal_entpacken(satz);
  for (const auto& z : n.zeile)
    if (z.size() != 12) std::abort();
  if (zauber::zeichen_zaehlen(n) < 0 || zauber::zeichen_zaehlen(n) > 48) std::abort();
  const std::string np = zauber::normal_packen(n);
  if (np.size() != zauber::normal_satzlaenge) std::abort();
  if (laenge >= zauber::normal_satzlaenge && np != satz.substr(0, zauber::normal_satzlaenge)) std::abort();

  auto k = zauber::superspiel_entpacken(satz);
  const std::string kp = zauber::superspiel_packen(k);
  if (kp.size() != zauber::superspiel_satzlaenge) std::abort();
  if (laenge >= zauber::superspiel_satzlaenge && kp != satz.substr(0, zauber::superspiel_satzlaenge))
    std::abort();

  // The record count of a file of this many bytes, as the choice computes it.
  auto anzahl = zauber::satzanzahl(laenge * 997u, zauber::normal_satzlaenge);
  if (anzahl < 0 || static_cast<std::uint64_t>(anzahl) > laenge * 997u / 60 + 1) std::abort();
  return 0;
}
