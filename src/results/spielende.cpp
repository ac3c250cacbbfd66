/*
 * Carries a finished game into the high-score list and the statistic, shows both, then resets the
 * state and reloads the main window for the next game. The order matters: totals are entered and
 * stored before they are zeroed, and each showing waits for the player.
 */
#include "results/spielende.h"

#include "board/hauptfenster.h"
#include "results/ergebnis.h"
#include "results/hiscore.h"
#include "spiel.h"
#include "supergame/superspiel.h"

namespace zauber {
namespace {

constexpr int fehler_spielende = 3;
constexpr int fehler_hiscoreliste = 2;

// Modes 4 and 5 close the window for good once the player is done.
void zeigen_und_entladen(Spiel& sp, std::int16_t art) {
  sp.s.ergebnis_art = art;
  ergebnis_zeigen(sp);
  ergebnis_entladen(sp);
}

}  // namespace

void spielende(Spiel& sp) {
  Spielstand& s = sp.s;
  hiscore_lesen(sp, fehler_spielende);
  bool gemeldet = false;
  // The entry is made in memory even while vorfuehrung_laeuft holds; only the file write is
  // skipped then. gemeldet spans up to three writes, so a failure is told once.
  for (int p = 1; p <= 3; ++p)
    if (hiscore_eintragen(s, s.spielername[p], s.gesamtpunkte[p]) && !vorfuehrung_laeuft(sp))
      hiscore_schreiben(sp, fehler_spielende, &gemeldet);
  zeigen_und_entladen(sp, 4);
  s.ergebnis_art = 1;

  if (s.spielnummer >= 1 && s.spielnummer <= 10)
    for (int p = 1; p <= 3; ++p) s.statistik[p][s.spielnummer] = s.gesamtpunkte[p];
  sp.toene.ton_spielen("zwischenstand");
  zeigen_und_entladen(sp, 5);
  vorfuehrung_spielende(sp);

  s.kleinbild = 0;
  s.runde = 0;
  for (int p = 1; p <= 3; ++p) {
    s.rundenpunkte[p] = 0;
    s.gesamtpunkte[p] = 0;
  }
  // Advanced only after the statistic was shown, which blanks rows above spielnummer; 9 becomes
  // 10, and 10 wraps to 1.
  s.spielnummer = s.spielnummer > 9 ? 1 : static_cast<std::int16_t>(s.spielnummer + 1);
  s.neustart_faellig = 1;

  form2_entladen(sp);
  hauptfenster_entladen(sp);
  hauptfenster_laden(sp);
  hauptfenster_zeigen(sp);
}

void hiscore_liste_zeigen(Spiel& sp) {
  hiscore_lesen(sp, fehler_hiscoreliste);
  sp.toene.ton_spielen("hiscore");
  zeigen_und_entladen(sp, 4);
  // Set back only after the showing, since ergebnis_aktiviert picks the layout by it.
  sp.s.ergebnis_art = 1;
}

}  // namespace zauber
