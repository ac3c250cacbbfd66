#pragma once
// What happened in the game that a player is told: a letter uncovered, the
// turn passed on, a message shown. The procedures that do it append here;
// the screen reader's announcements are made from it, and anything else that
// tells the player (a hint line) reads the same list.
#include <cstdint>
#include <deque>
#include <string>

namespace zauber {

struct Geschehen {
  enum class Art {
    aufgedeckt,  // fenster, kachel, buchstabe
    am_zug,      // spieler: the one now shown on the move, 0 nobody
    meldung,     // text: the main window's message line, "" when cleared
    // What a move did, for the hint line; spieler is the one who made it.
    konsonant,   // buchstabe, zahl: times on the board (-1 named before), betrag: money won
    vokal,       // buchstabe, zahl: times on the board, betrag: its price
    radfeld,     // text: the field the pointer stopped on, betrag: its amount
    extradreh,   // the token was used, the turn is kept
    zeit_um,     // the choice timer ran out; zahl 4, 5: the super game's or bonus round's time
    falsch,      // a wrong solution
    geloest,     // the round is solved, betrag: the money kept or won; zahl 4 the crossword, 5 the bonus round
    runde,       // zahl: a round of the board begins
    spielende,   // text: who won ("Gewonnen hat ...")
  };
  Art art;
  int fenster = 1;  // aufgedeckt: 1 main window, 2 super game
  int kachel = -1;  // 0..47, row by row
  char buchstabe = 0;
  int spieler = 0;
  std::string text;  // Windows-1252
  int zahl = 0;
  long long betrag = 0;
};

// The list, read by position: every reader keeps the number of the first
// entry it has not yet read. Only the last `behalten` entries are kept, so a
// long session does not grow; a reader that falls further behind misses the
// oldest. The readers look at each reconciling, and a game of computers
// makes about a hundred: a few games' worth fills it, not fifty.
class Chronik {
 public:
  static constexpr std::size_t behalten = 512;

  void aufgedeckt(int fenster, int kachel, char buchstabe) {
    anhaengen({Geschehen::Art::aufgedeckt, fenster, kachel, buchstabe, 0, {}});
  }
  void am_zug(int spieler) { anhaengen({Geschehen::Art::am_zug, 0, -1, 0, spieler, {}}); }
  void meldung(std::string text) { anhaengen({Geschehen::Art::meldung, 0, -1, 0, 0, std::move(text)}); }
  void zug(Geschehen::Art art, int spieler, char buchstabe = 0, int zahl = 0, long long betrag = 0,
           std::string text = {}) {
    anhaengen({art, 0, -1, buchstabe, spieler, std::move(text), zahl, betrag});
  }

  // Numbers of the oldest entry kept and one past the newest.
  std::uint64_t anfang() const { return ende_ - eintraege_.size(); }
  std::uint64_t ende() const { return ende_; }
  // Entry n, anfang() <= n < ende().
  const Geschehen& operator[](std::uint64_t n) const { return eintraege_[std::size_t(n - anfang())]; }

 private:
  void anhaengen(Geschehen g) {
    eintraege_.push_back(std::move(g));
    ++ende_;
    if (eintraege_.size() > behalten) eintraege_.pop_front();
  }
  std::deque<Geschehen> eintraege_;
  std::uint64_t ende_ = 0;
};

}  // namespace zauber
