#pragma once
// Everything one run of the program holds: the shared game state, the
// windows' records, and the services they use.
#include "board/form1.h"
#include "game/spielstand.h"
#include "game/zufall.h"
#include "hilfe/anzeige.h"
#include "hilfe/hinweis.h"
#include "hilfe/regeln.h"
#include "results/ergebnis.h"
#include "options/form3.h"
#include "raetsel/form5.h"
#include "services/ablauf.h"
#include "services/info.h"
#include "services/toene.h"
#include "supergame/form2.h"
#include "vorfuehrung/vorfuehrung.h"
#include "zugang/geschehen.h"

namespace zauber {

class Fenstersystem;
class Klangausgabe;

struct Spiel {
  Spiel(Fenstersystem& f, Klangausgabe& k) : fs(f), ablauf(f), toene(s, k, ablauf) {}
  Spiel(const Spiel&) = delete;
  Spiel& operator=(const Spiel&) = delete;

  Fenstersystem& fs;
  Spielstand s;
  Ablauf ablauf;
  Toene toene;
  Zufall zufall;
  Chronik chronik;

  Form1 form1;
  Form1Lokal form1_lokal;
  Form2 form2;
  Form2Lokal form2_lokal;
  Form3 form3;
  Form4 form4;
  Form5 form5;
  Ergebnis ergebnis;
  Regelfenster regeln;

  Anzeige anzeige;
  Hinweisgeber hinweise;
  Vorfuehrung vorfuehrung;
};

}  // namespace zauber
