#include "results/spielende.h"

#include "board/hauptfenster.h"
#include "results/hiscore.h"
#include "spiel.h"
#include "supergame/superspiel.h"

namespace zauber {
namespace {

constexpr int fehler_spielende = 3;
constexpr int fehler_hiscoreliste = 2;

void ergebnis_zeigen(Spiel& sp, short art) {
  sp.s.ergebnis_art = art;
  if (sp.ergebnis_zeigen) sp.ergebnis_zeigen({});
}

}  // namespace

void spielende(Spiel& sp) {
  Spielstand& s = sp.s;
  hiscore_lesen(sp, fehler_spielende);
  bool gemeldet = false;
  for (int p = 1; p <= 3; ++p)
    if (hiscore_eintragen(s, s.spielername[p], s.gesamtpunkte[p])) hiscore_schreiben(sp, fehler_spielende, &gemeldet);
  ergebnis_zeigen(sp, 4);
  s.ergebnis_art = 1;

  if (s.spielnummer >= 1 && s.spielnummer <= 10)
    for (int p = 1; p <= 3; ++p) s.statistik[p][s.spielnummer] = s.gesamtpunkte[p];
  sp.toene.ton_spielen("zwischenstand");
  ergebnis_zeigen(sp, 5);

  s.kleinbild = 0;
  s.runde = 0;
  for (int p = 1; p <= 3; ++p) {
    s.rundenpunkte[p] = 0;
    s.gesamtpunkte[p] = 0;
  }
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
  ergebnis_zeigen(sp, 4);
  sp.s.ergebnis_art = 1;
}

}  // namespace zauber
