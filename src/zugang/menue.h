#pragma once
// The main window's menu bar as a table: a skin builds its menus from it,
// each entry's text (with its access key) and state from the record.
#include <vector>

#include "board/form1.h"

namespace zauber {

struct Spiel;

struct Menuepunkt {
  Menueeintrag Form1::*eintrag;
  void (*handler)(Spiel&);
  bool abhakbar = false;             // shows `markiert` as a check mark
  const char* kurztaste = nullptr;   // a function key that works in every game window: "F1"
};

struct Menue {
  const char* titel;  // '&' marks the access key
  std::vector<Menuepunkt> punkte;
};

const std::vector<Menue>& form1_menues();

}  // namespace zauber
