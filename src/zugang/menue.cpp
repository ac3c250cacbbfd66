#include "zugang/menue.h"

#include "board/hauptfenster.h"

namespace zauber {

const std::vector<Menue>& form1_menues() {
  static const std::vector<Menue> menues{
      {"&Spiel",
       {{&Form1::neuesspiel, menue_neues_spiel}, {&Form1::hiscoreliste, menue_hiscoreliste}, {&Form1::ende, menue_ende}}},
      {"&Einstellungen", {{&Form1::spieloptionen, menue_spieloptionen}}},
      {"&Infos", {{&Form1::programminfo, menue_programminfo}}},
  };
  return menues;
}

}  // namespace zauber
