#pragma once
// The game's named sound cues, each gated by its switch in the options.
#include <string>

namespace zauber {

class Ablauf;
class Klangausgabe;
struct Spielstand;

enum class Schalter { musik, geraeusche };

struct Ton {
  const char* name;
  const char* datei;  // nullptr: the cue has no sound of its own
  Schalter schalter;
  bool wartet;
};

// The cue table, in the order the cues are opened.
const Ton* ton_suchen(const std::string& name);

class Toene {
 public:
  Toene(Spielstand& s, Klangausgabe& k, Ablauf& a) : s_(s), k_(k), a_(a) {}

  void toene_oeffnen();
  void ton_spielen(const std::string& name);
  void ton_stoppen(const std::string& name);
  void toene_schliessen();

 private:
  bool an(const Ton& t) const;
  void senden(const std::string& befehl);

  Spielstand& s_;
  Klangausgabe& k_;
  Ablauf& a_;
};

}  // namespace zauber
