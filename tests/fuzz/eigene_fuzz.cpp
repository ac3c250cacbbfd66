// libFuzzer: any bytes as the player's own source file (first byte even:
// puzzles of the rounds, odd: crosswords). Writing it back and reading that
// again gives the same puzzles and the same bad lines: nothing is lost, and
// nothing bad turns good or good turns bad on the way.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "raetsel/eigene.h"

using namespace zauber::raetsel;

namespace {

template <class Datei>
void hin_und_zurueck(std::string_view inhalt) {
  Datei a;
  a.lesen(inhalt);
  Datei b;
  b.lesen(a.inhalt());
  if (a.eintraege().size() != b.eintraege().size() || a.fehlstellen().size() != b.fehlstellen().size()) std::abort();
  for (std::size_t i = 0; i < a.fehlstellen().size(); ++i)
    if (a.fehlstellen()[i].text != b.fehlstellen()[i].text) std::abort();
  if (a.inhalt() != b.inhalt()) std::abort();
  if (!a.eintraege().empty()) {
    a.loeschen(0);
    Datei c;
    c.lesen(a.inhalt());
    if (c.eintraege().size() != a.eintraege().size() || c.fehlstellen().size() != a.fehlstellen().size()) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  if (laenge == 0) return 0;
  const std::string_view inhalt(reinterpret_cast<const char*>(daten) + 1, laenge - 1);
  if (daten[0] % 2 == 0)
    hin_und_zurueck<EigeneRaetsel>(inhalt);
  else
    hin_und_zurueck<EigeneKreuzworte>(inhalt);
  return 0;
}
