// How long opening the sound output holds up the thread that starts the
// program, with and without a sound device (SDL's dummy driver, or none).
// Closing is not timed: it happens when the program ends. The first opening
// in a process is the one that counts, so run one case per process:
//   zauber_bench_ton --benchmark_filter=standard
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "sdl/sdl_klangausgabe.h"

namespace {

void tongeraet_oeffnen(benchmark::State& st, const char* treiber) {
  if (treiber)
    ::setenv("SDL_AUDIODRIVER", treiber, 1);
  else
    ::unsetenv("SDL_AUDIODRIVER");
  for (auto _ : st) {
    auto* k = new zauber::SdlKlangausgabe;
    st.PauseTiming();
    delete k;
    st.ResumeTiming();
  }
  ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace

// SDL's own choice of driver, as the game meets it on a player's machine.
BENCHMARK_CAPTURE(tongeraet_oeffnen, standard, nullptr)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(tongeraet_oeffnen, ohne_geraet, "keiner")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(tongeraet_oeffnen, alsa_ohne_karte, "alsa")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(tongeraet_oeffnen, dummy, "dummy")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
