#pragma once
// A game of three people on the simulated window system, on one known
// puzzle in every round: "BANANEN" over "IM HAUS" (three N, three A, no O),
// with helpers that script clicks and keys for the next waits.
#include <functional>
#include <string>

#include "sim/sim_fenstersystem.h"

namespace zauber::sim {

struct Rundenspiel {
  Rundenspiel();
  SimSpiel t;
  Spiel& sp;
  Spielstand& s;
  Form1& f;

  // Every wheel field shows `text`, so any spin stops on it.
  void felder(const std::string& text);
  // Scripted input, `nach` seconds after the previous one.
  void spaeter(std::function<void()> aktion, double nach = 0.5);
  // Input `nach` seconds after the game first shows `bedingung`.
  void wenn(std::function<bool()> bedingung, std::function<void()> aktion, double nach = 0.5);
  // Clicks once the game waits for a consonant, a vowel, or "Weiter !".
  void konsonant(char buchstabe, double nach = 0.5);
  void vokal(char buchstabe, double nach = 0.5);
  void weiter(double nach = 1);
  // Keys on the tiles, `abstand` seconds apart from now on.
  void tasten(const std::string& text, double abstand = 0.2);
  // Letter buttons on the super-game window, one click for each wait of its
  // letter choice (consonants, then the vowel), in the super game or bonus round.
  void superspiel_wahl(const std::string& buchstaben);
  void antwort(Antwort a) { t.fs.antworten.push_back(a); }

  // Button clicks, run as events until they return.
  void drehen();
  void kaufen();
  void loesen();

  // How often the sound log holds `befehl`.
  long gespielt(const std::string& befehl) const;
};

int buchst_index(char buchstabe);
int vokal_index(char buchstabe);

}  // namespace zauber::sim
