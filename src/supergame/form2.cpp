#include "supergame/form2.h"

#include "spiel.h"

namespace zauber {

void form2_zeigen(Spiel& sp) {
  Form2& f = sp.form2;
  if (!f.geladen) {
    f = Form2{};
    f.titel = "Superspiel";
    f.geladen = true;
  }
  f.sichtbar = true;
}

}  // namespace zauber
