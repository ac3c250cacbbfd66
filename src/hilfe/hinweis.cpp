#include "hilfe/hinweis.h"

#include "spiel.h"

namespace zauber {

void Hinweisgeber::nachfuehren(Spiel& sp) {
  sp.form1.hinweis.sichtbar = sp.anzeige.hinweiszeile;
  sp.form2.hinweis.sichtbar = sp.anzeige.hinweiszeile;
}

void hinweise_nachfuehren(Spiel& sp) { sp.hinweise.nachfuehren(sp); }

}  // namespace zauber
