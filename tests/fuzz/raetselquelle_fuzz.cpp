// libFuzzer: any bytes as a writer's source file for zauber-raetsel (first
// byte modulo 5 is 0: normal puzzles, 1: crosswords), as records of a
// finished puzzle file (2: normal, 3: crosswords), or as the list of allowed
// words (4). A puzzle the compiler accepts is one the checker passes, as the
// game will read it; an allowed word is in puzzle spelling;
// and every message is clean UTF-8.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "game/text.h"
#include "raetsel/kreuzwort.h"
#include "raetsel/lektorat.h"
#include "raetsel/normal.h"

using namespace zauber;
using namespace zauber::raetsel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  if (laenge == 0) return 0;
  const auto art = daten[0] % 5;
  const std::string_view inhalt(reinterpret_cast<const char*>(daten) + 1, laenge - 1);
  Bericht b;

  if (art == 0) {
    std::vector<Normaleintrag> aus;
    normal_quelle_lesen(inhalt, "f.txt", aus, b);
    for (const auto& e : aus) {
      Bericht pruefung;
      auto gelesen = normal_entpacken(normal_packen(e.satz));
      if (!normal_satz_pruefen(gelesen, e.ort, pruefung) || pruefung.hat_fehler()) std::abort();
    }
    auto bestand = normal_bestand(aus, b);
    if (bestand.raetsel > static_cast<int>(aus.size()) || bestand.runde > bestand.raetsel) std::abort();
    normal_auswahl_pruefen(bestand, "f.txt", b);
  } else if (art == 1) {
    std::vector<Kreuzeintrag> aus;
    kreuz_quelle_lesen(inhalt, "f.txt", aus, b);
    for (const auto& e : aus) {
      Bericht pruefung;
      auto gelesen = superspiel_entpacken(superspiel_packen(e.satz));
      if (!kreuz_satz_pruefen(gelesen, e.ort, pruefung) || pruefung.hat_fehler()) std::abort();
    }
    kreuz_auswahl_pruefen(kreuz_bestand(aus, b), "f.txt", b);
  } else if (art == 4) {
    for (const auto& w : liste_lesen(inhalt)) {
      if (w.empty() || w.front() == ' ' || w.back() == ' ' || w.find('#') != std::string::npos) std::abort();
      if (w != gross(w) || w.find('\xDF') != std::string::npos) std::abort();
    }
  } else {
    const std::size_t satzlaenge = art == 2 ? normal_satzlaenge : superspiel_satzlaenge;
    for (std::size_t von = 0; von < inhalt.size(); von += satzlaenge) {
      auto satz = inhalt.substr(von, satzlaenge);
      bool gut = art == 2 ? normal_satz_pruefen(normal_entpacken(satz), "f.dat", b)
                          : kreuz_satz_pruefen(superspiel_entpacken(satz), "f.dat", b).has_value();
      (void)gut;
    }
  }
  // Messages go to a terminal: UTF-8, whatever bytes the input had.
  for (const auto& m : b.meldungen())
    if (m.text.empty() || !gueltiges_utf8(als_zeile(m))) std::abort();
  return 0;
}
