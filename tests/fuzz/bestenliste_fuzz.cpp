// libFuzzer: any bytes as "tafel.hi". Reading ends in at most two messages
// (lines missing, the first line that cannot be read) and leaves a list that
// writes and reads back unchanged, without a message.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "results/hiscore.h"
#include "sim/sim_fenstersystem.h"
#include "spiel.h"

using namespace zauber;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  static sim::SimSpiel t;
  t.datei(hiscore_datei, std::string(reinterpret_cast<const char*>(daten), laenge));
  t.fs.meldungen.clear();
  t.spiel = std::make_unique<Spiel>(t.fs, t.klang);
  hiscore_lesen(*t.spiel, 1);
  if (t.fs.meldungen.size() > 2) std::abort();

  const Spielstand gelesen = t.spiel->s;
  t.datei(hiscore_datei, hiscore_text(gelesen));
  t.fs.meldungen.clear();
  t.spiel = std::make_unique<Spiel>(t.fs, t.klang);
  hiscore_lesen(*t.spiel, 1);
  if (!t.fs.meldungen.empty() || t.spiel->s.hiscore_name != gelesen.hiscore_name ||
      t.spiel->s.hiscore_punkte != gelesen.hiscore_punkte)
    std::abort();
  return 0;
}
