// zauber_dauerlauf [SPIELE]: plays SPIELE whole games (10000 unless given).
// SEED=S plays the run with seed S again; NUR_SPIEL=G plays only the games up to
// G of the session that holds game G, to replay one failure quickly.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "dauerlauf/dauerlauf.h"
#include "game/zufall.h"

namespace {

// An unset and an empty variable both count as not given. A value that is no number ends the
// program with 2, so that a mistyped SEED or NUR_SPIEL cannot quietly start some other run.
std::optional<std::uint64_t> umgebung(const char* name) {
  const char* wert = std::getenv(name);
  if (!wert || !*wert) return std::nullopt;
  auto zahl = zauber::saat_lesen(wert);
  if (!zahl) {
    std::fprintf(stderr, "%s=%s ist keine Zahl.\n", name, wert);
    std::exit(2);
  }
  return zahl;
}

}  // namespace

int main(int argc, char** argv) {
  long spiele = 10000;
  if (argc > 1) {
    auto n = zauber::saat_lesen(argv[1]);
    // The range is checked on the number as read, before the cast: 100000000 fits a `long` even
    // where that has 32 bits.
    if (!n || *n < 1 || *n > 100'000'000) {
      std::fprintf(stderr, "Aufruf: %s [SPIELE]  (SPIELE: 1 bis 100000000)\n", argv[0]);
      return 2;
    }
    spiele = static_cast<long>(*n);
  }
  // Two draws fill the upper and the lower 32 bits. They are made even when SEED is set, and then
  // dropped.
  std::uint64_t saat = umgebung("SEED").value_or((std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}());
  long von = 1;
  // NUR_SPIEL wins over a count on the command line: NUR_SPIEL=30 asks for games 30..30.
  if (auto g = umgebung("NUR_SPIEL")) von = spiele = static_cast<long>(*g);
  std::printf("SEED=%llu\n", static_cast<unsigned long long>(saat));
  // Flushed before the first game, so the seed is known even if a game brings the process down.
  std::fflush(stdout);

  auto anfang = std::chrono::steady_clock::now();
  zauber::dauerlauf::Bilanz b;
  auto befund = zauber::dauerlauf::spielen(saat, von, spiele, ZAUBER_DATEN, &b);
  // Printed before `befund` is looked at, so a failed run shows its balance too.
  std::printf(
               "%ld zu Ende gespielt, %ld mit \"Neues Spiel\" abgebrochen, %ld Mal die Hiscore-Liste; %ld Runden, %ld Superspiele, %ld "
               "Bonusrunden; %ld Züge der Menschen, %ld Lösungen (%ld falsch), %ld Auszeiten, %ld Extradreh-Fragen\n",
               b.zu_ende, b.abgebrochen, b.hiscorelisten, b.runden, b.superspiele, b.bonusrunden, b.aktionen, b.loesungen,
               b.falsch_geloest, b.auszeiten, b.extradreh_fragen);
  double sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
  if (befund) {
    std::printf("Fehler in Spiel %ld (SEED=%llu NUR_SPIEL=%ld): %s\n", befund->spiel,
                static_cast<unsigned long long>(saat), befund->spiel, befund->text.c_str());
    return 1;
  }
  // Both ends count: 1..10000 are 10000 games.
  long gespielt = spiele - von + 1;
  std::printf("%.1f s, %.0f Spiele je Sekunde\n", sekunden, static_cast<double>(gespielt) / sekunden);
  std::printf("%ld Spiele, 0 Fehler\n", gespielt);
  return 0;
}
