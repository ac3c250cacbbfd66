/*
 * Pairs each menu record of Form1 with its handler in one table, built on the first call and
 * shared afterwards.
 */
#include "zugang/menue.h"

#include "board/hauptfenster.h"
#include "vorfuehrung/vorfuehrung.h"

namespace zauber {

const std::vector<Menue>& form1_menues() {
  // Holds member pointers instead of records, so the caller applies them to its own Form1 and
  // reads the current state there.
  static const std::vector<Menue> menues{
      {"&Spiel",
       {{&Form1::neuesspiel, menue_neues_spiel},
        {&Form1::vorfuehrung, menue_vorfuehrung},
        {&Form1::hiscoreliste, menue_hiscoreliste}, {&Form1::ende, menue_ende}}},
      {"&Einstellungen",
       {{&Form1::spieloptionen, menue_spieloptionen},
        {&Form1::eigeneraetsel, menue_eigene_raetsel},
        {&Form1::hinweiszeile, menue_hinweiszeile, true},
        {&Form1::vollbild, menue_vollbild, true, "F11"}}},
      {"&Infos", {{&Form1::spielregeln, menue_spielregeln, false, "F1"}, {&Form1::programminfo, menue_programminfo}}},
  };
  return menues;
}

}  // namespace zauber
