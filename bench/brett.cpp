// A new board: tafel_aufbauen on the game's folder, where the pictures are
// asked for as "STANk.bmp" and lie as "STANk.BMP"; the counter tells how
// often a board reads the folder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "board/form1.h"
#include "board/tafel.h"
#include "game/text.h"
#include "services/datei.h"
#include "sim/sim_fenstersystem.h"
#include "sim/spielordner.h"
#include "spiel.h"

namespace {

void NeuesBrett(benchmark::State& state) {
  namespace fs = std::filesystem;
  zauber::sim::SimSpiel t;
  zauber::sim::spielordner_anlegen(t);
  zauber::Spiel& sp = *t.spiel;
  sp.s.bildserie = "STAN1.BMP";
  sp.form1 = zauber::form1_entwurf();
  sp.s.zeile1[1] = zauber::auf_laenge("ZAUBERHAFTE", 12);
  sp.s.zeile2[1] = zauber::auf_laenge("TAFEL", 12);
  zauber::tafel_vorbereiten(sp.s, 1);
  // A folder as players have it: unchanged for a while.
  fs::last_write_time(".", fs::file_time_type::clock::now() - std::chrono::hours(1));
  const std::uint64_t vorher = zauber::ordner_durchsuchungen();
  for (auto _ : state) zauber::tafel_aufbauen(sp);
  state.counters["Ordnerlesungen je Brett"] =
      static_cast<double>(zauber::ordner_durchsuchungen() - vorher) / static_cast<double>(state.iterations());
}
BENCHMARK(NeuesBrett);

}  // namespace
