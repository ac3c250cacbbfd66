#include "hilfe/regeln.h"

#include "game/spielstand.h"
#include "services/fenstersystem.h"
#include "spiel.h"

namespace zauber {

std::vector<Regelabschnitt> spielregeln(const Spielstand&) { return {{"Eine Runde", {"Drehen, Kaufen oder Lösen."}}}; }

void regeln_zeigen(Spiel& sp) {
  Regelfenster& r = sp.regeln;
  if (r.sichtbar) return;
  r.titel = "Zaubertafel f\xFCr Windows - Spielregeln";
  r.schliessen.beschriftung = "Schlie\xDF" "en";
  r.abschnitte = spielregeln(sp.s);
  r.geladen = r.sichtbar = r.modal = true;
  sp.fs.abgleichen();
  sp.ablauf.warten_bis([&] { return !r.sichtbar; });
}

void regeln_schliessen(Spiel& sp) {
  sp.regeln.sichtbar = false;
  sp.regeln.modal = false;
  sp.regeln.geladen = false;
}

}  // namespace zauber
