#pragma once
// What a screen reader is told at each look at a window: which controls have
// other names now, and one announcement of what happened since the last look
// (letters uncovered, the turn, messages, what the player is asked for).
// Letters, turns and messages come from the game's Chronik, the rest from
// the records.
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "hilfe/hinweis.h"
#include "zugang/namensstand.h"

namespace zauber {

struct Spiel;
class Chronik;

struct Blick {
  std::vector<int> geaendert;  // controls whose names changed
  // All that is said at this look, in one: a screen reader reads an
  // announcement when it gets round to it, and would hear only the last.
  std::string ansage;
};

// Reads the Chronik from where it stopped the last time.
class Chronikleser {
 protected:
  // What happened since the last look; the letters of window `fenster`
  // only, in board order.
  struct Neues {
    std::vector<std::pair<int, char>> aufgedeckt;  // tile, letter
    bool meldung = false;   // a message was shown or cleared
    std::string meldetext;  // ... the last one
  };
  Neues lesen(const Chronik& c, int fenster);
  // The player shown on the move, as the last turn read said.
  int spieler_ = 0;

  // The hint line's news since the last look: its new event, and what it
  // adds to the window's own announcements, each said once (a turn that
  // passes lets the choices be said again).
  struct Hinweisneues {
    std::string ereignis, ansage;
  };
  Hinweisneues hinweis_lesen(const Hinweis& h, bool an, bool zugwechsel);

 private:
  std::uint64_t gelesen_ = 0;
  std::uint64_t hinweis_nr_ = 0;
  std::string hinweis_gesagt_;
};

class Form1Ansager : Chronikleser {
 public:
  explicit Form1Ansager(const Spiel& sp) : sp_(sp) {}
  Blick abgleichen();
  // The last `behalten` announcements, oldest first: an evening of games
  // does not pile them up.
  static constexpr std::size_t behalten = 256;
  const std::deque<std::string>& gesagt() const { return gesagt_; }

 private:
  void sagen(std::vector<std::string>& neu, const std::string& text);
  const Spiel& sp_;
  Namensstand stand_;
  int spieler_vorher_ = 0;
  std::string meldung_;
  bool konsonant_ = false, vokal_ = false, loesung_ = false;
  std::deque<std::string> gesagt_;
};

class Form2Ansager : Chronikleser {
 public:
  explicit Form2Ansager(const Spiel& sp) : sp_(sp) {}
  Blick abgleichen();

 private:
  const Spiel& sp_;
  Namensstand stand_;
  bool konsonant_ = false, vokal_ = false, eingabe_ = false;
};

}  // namespace zauber
