#pragma once
// The computers' hands where a person's would be needed: the letter choice
// of the super game and the bonus round, and the typing of the answers. All
// of it drawn from the game's Zufall, so a seeded game plays the same way.
#include <string>
#include <vector>

namespace zauber {

class Zufall;

// The letters of the buttons by how often they occur in German text, most
// frequent first, with their shares in tenths of a per mille.
struct Haeufigkeit {
  char buchstabe;
  int anteil;
};
const std::vector<Haeufigkeit>& konsonanten_haeufigkeit();
const std::vector<Haeufigkeit>& vokale_haeufigkeit();

// One letter of `frei` (the choosable ones, Windows-1252): drawn by its
// frequency raised to a power that grows with the strength, so a strong
// computer nearly always takes the most frequent letter left and a weak one
// now and then a rare one. 0 when `frei` holds none of the table.
char buchstabe_waehlen(Zufall& z, int staerke, const std::string& frei, bool vokal);

// How a computer of a strength (1..3) types.
struct Handart {
  double anschlag;   // mean seconds between two keys
  double fehler;     // chance that a key is a wrong letter
  double bedenken;   // mean seconds of thought before a word, all letters shown
  double ratlos;     // chance, with every letter hidden, not to see the word
};
const Handart& handart(int staerke);

// One key of a plan and the seconds since the previous one.
struct Anschlag {
  char zeichen;  // '\r' is Enter
  double nach;
};

// The attempt at `wort` with the share `verdeckt` (0..1) of its letters
// still hidden: nothing when the computer does not see it this time (it has
// then thought `bedacht` seconds in vain), otherwise its keys, a wrong
// letter now and then, and Enter.
std::vector<Anschlag> versuch_planen(Zufall& z, int staerke, const std::string& wort, double verdeckt,
                                     double& bedacht);

}  // namespace zauber
