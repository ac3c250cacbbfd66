// The puzzle choice on files of growing size, and on one where only a few
// records are admissible, so the plain draws give way to one read of the file.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/raetselwahl.h"
#include "spiel.h"
#include "sim/raetseldateien.h"
#include "sim/sim_fenstersystem.h"

using namespace zauber;

namespace {

void wahl(benchmark::State& state, bool wenige_zulaessig) {
  sim::SimSpiel t;
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<Normalraetsel> r;
  r.reserve(n);
  auto bunt = sim::mischung(40, 10);
  Normalraetsel leer = sim::normalraetsel({"", "", "", ""});
  for (std::size_t i = 0; i < n; ++i)
    r.push_back(wenige_zulaessig ? (i % (n / 30 + 1) == 0 ? bunt[i % bunt.size()] : leer) : bunt[i % bunt.size()]);
  sim::normaldatei("WOERTER3.dat", r);
  sim::superdatei("SUPERSP3.DAT", std::vector<Superspielraetsel>(n / 10 + 11, sim::kreuz("WORT")));
  t.spiel->s.datei_normal = "WOERTER3.dat";
  t.spiel->s.datei_superspiel = "SUPERSP3.DAT";
  for (auto _ : state) {
    std::filesystem::remove("geraten.sav");
    benchmark::DoNotOptimize(raetsel_auswaehlen(*t.spiel));
  }
  state.SetComplexityN(state.range(0));
}

void BM_Raetselwahl(benchmark::State& s) { wahl(s, false); }
void BM_RaetselwahlWenigeZulaessig(benchmark::State& s) { wahl(s, true); }

}  // namespace

BENCHMARK(BM_Raetselwahl)->Arg(100)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaetselwahlWenigeZulaessig)
    ->Arg(100)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
BENCHMARK_MAIN();
