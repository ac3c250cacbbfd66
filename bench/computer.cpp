// A simulated game of three computers through the three rounds: the clock is
// simulated, so this is the cost of the game logic alone.
#include <benchmark/benchmark.h>

#include "computerspiel.h"

namespace {

void BM_DreiComputerRunden(benchmark::State& state) {
  std::uint64_t saat = 1;
  for (auto _ : state) {
    zauber::bench::Rundenbilanz b;
    if (!zauber::bench::computerrunden(saat++, static_cast<int>(state.range(0)), b))
      state.SkipWithError("Superspiel nicht erreicht");
  }
}

}  // namespace

BENCHMARK(BM_DreiComputerRunden)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
