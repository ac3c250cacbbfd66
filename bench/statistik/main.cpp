// How the computer's strengths differ over many seeded games: prints a table.
#include <cstdio>
#include <cstdlib>

#include "../computerspiel.h"

int main(int argc, char** argv) {
  long spiele = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000;
  std::printf("| Stärke | Runden | Aktionen je Runde | verdeckte Konsonanten beim Lösen | gebanktes Rundengeld | "
              "Vokalkäufe je Runde | Betrag | AUSSETZEN | BANKR | EXTRADREH |\n|---|---|---|---|---|---|---|---|---|---|\n");
  for (int staerke = 1; staerke <= 3; ++staerke) {
    // One balance per strength, summed over all its games; a game that fell short still leaves its
    // counts in it.
    zauber::bench::Rundenbilanz b;
    long fehler = 0;
    // Seeds start at 1000, 2000 and 3000, so up to 1000 games per strength share none; with more,
    // the ranges overlap.
    for (long i = 0; i < spiele; ++i)
      if (!zauber::bench::computerrunden(static_cast<std::uint64_t>(1000 * staerke + i), staerke, b)) ++fehler;
    if (fehler) std::fprintf(stderr, "%ld Spiele erreichten das Superspiel nicht\n", fehler);
    double r = static_cast<double>(b.runden);
    // The shares are of spins alone, without purchases or solves, so the four add up to 100 before
    // rounding: 150 of 200 spins give 75.0 %.
    long drehungen = b.felder[0] + b.felder[1] + b.felder[2] + b.felder[3];
    auto anteil = [&](int k) { return 100.0 * static_cast<double>(b.felder[k]) / static_cast<double>(drehungen); };
    std::printf("| %d | %ld | %.1f | %.2f | %.0f DM | %.2f | %.1f %% | %.1f %% | %.1f %% | %.1f %% |\n", staerke,
                b.runden, static_cast<double>(b.aktionen) / r, static_cast<double>(b.versteckt_beim_loesen) / r,
                static_cast<double>(b.gebankt) / r, static_cast<double>(b.kaeufe) / r, anteil(0), anteil(1),
                anteil(2), anteil(3));
  }
  return 0;
}
