// The own-puzzle editor's work per keystroke, against the shipped puzzles
// and the system's German dictionary, and the puzzle choice once own puzzles
// join the shipped file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "game/raetselwahl.h"
#include "game/text.h"
#include "raetsel/pruefer.h"
#include "sim/raetseldateien.h"
#include "sim/sim_fenstersystem.h"
#include "spiel.h"

using namespace zauber;

namespace {

// Reads phrases and categories from the shipped file and moves both into the checker. Setting OHNE
// in the environment passes "-" as the last argument instead.
raetsel::Pruefer mitgeliefert() {
  std::vector<std::string> saetze;
  std::set<std::string> kategorien;
  raetsel::raetseldatei_lesen(std::string(ZAUBER_DATEN) + "/WOERTER3.dat", saetze, kategorien);
  return raetsel::Pruefer(std::move(kategorien), {}, std::move(saetze), getenv("OHNE") ? "-" : "");
}

void BM_EigenesRaetselTastendruck(benchmark::State& state) {
  auto p = mitgeliefert();
  // The benchmark's argument is the number of other own puzzles the phrase is checked against, all
  // identical.
  const std::vector<raetsel::EigenesRaetsel> andere(static_cast<std::size_t>(state.range(0)),
                                                    {"EIGENE", "GROSSE WIESE AM SEE"});
  const std::string satz = "WER ANDEREN EINE GRUBE GRAEBT";
  p.raetsel({"SPRICHWORT", satz}, andere);  // the dictionary loads once, with the window
  std::size_t n = 1;
  for (auto _ : state) {
    // Each keystroke a phrase one letter longer, as while typing.
    benchmark::DoNotOptimize(p.raetsel({"SPRICHWORT", satz.substr(0, n)}, andere));
    // Lengths run from 1 to 29, the whole phrase, then 29 % 29 + 1 starts again at 1, so the time
    // is a mean over short and long inputs.
    n = n % satz.size() + 1;
  }
}

// Checker and crossword are built before the loop, so the time is that of checking one unchanged
// grid.
void BM_EigenesKreuzwortTastendruck(benchmark::State& state) {
  auto p = mitgeliefert();
  raetsel::EigenesKreuzwort k{{raetsel::EigenesWort{"LAMPE", "Leuchte", 2, 2}, {"OHR", "Hörorgan", 3, 2},
                               {"BAHN", "Zug fährt", 1, 3}, {"TEE", "Heißgetränk", 1, 6}}};
  for (auto _ : state) benchmark::DoNotOptimize(p.kreuzwort(k));
}

void BM_RaetselwahlMitEigenen(benchmark::State& state) {
  sim::SimSpiel t;
  sim::normaldatei("WOERTER3.dat", sim::mischung(40, 30));
  sim::superdatei("SUPERSP3.DAT", std::vector<Superspielraetsel>(12, sim::kreuz("WORT")));
  std::string quelle;
  // The suffix keeps the phrases distinct: 0 gives AA, 25 AZ, 26 BA, 675 ZZ. From 676 on the pairs
  // repeat, so a third letter follows: 676 gives "AA B". The run with 1000 puzzles needs it.
  for (int i = 0; i < state.range(0); ++i)
    quelle += "EIGENE | GROSSE WIESE " + std::string{static_cast<char>('A' + i / 26 % 26), static_cast<char>('A' + i % 26)} +
              (i >= 676 ? " " + std::string(1, static_cast<char>('A' + i / 676 % 26)) : "") + "\n";
  t.datei("eigene_raetsel.txt", quelle);
  t.spiel->s.datei_normal = "WOERTER3.dat";
  t.spiel->s.datei_superspiel = "SUPERSP3.DAT";
  for (auto _ : state) {
    // No choice finds a geraten.sav left by the one before, so the passes start alike. The removal
    // is inside the timed loop.
    std::filesystem::remove("geraten.sav");
    benchmark::DoNotOptimize(raetsel_auswaehlen(*t.spiel));
  }
}

}  // namespace

BENCHMARK(BM_EigenesRaetselTastendruck)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EigenesKreuzwortTastendruck)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaetselwahlMitEigenen)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
