#pragma once
// The hint line of the main and the super-game window: whose turn it is, what
// they can do, what the last action did. Made from the Chronik and the
// records each time the skin brings its windows in line.
#include <array>
#include <cstdint>
#include <string>

namespace zauber {

struct Spiel;
struct Spielstand;
class Chronik;

// Money as the hint line and the winner write it: "2.400 DM".
std::string geld(long long betrag);
// "Gewonnen hat Anna mit 12.200 DM", ties named together; by the totals the
// final results show (Windows-1252).
std::string gewinner_text(const Spielstand& s);

// One window's line, in parts, for the screen reader.
struct Hinweis {
  std::string ereignis;          // what the last action did, "" nothing to say
  std::uint64_t ereignis_nr = 0; // counts the events shown, also equal texts
  bool ereignis_ansagen = false; // false: the window's announcements say it already
  std::string jetzt;             // whose turn and what to do, without the seconds
  // What of `jetzt` the window's own announcements do not say: "Möglich:
  // Drehen oder Lösen", "Gefunden: 2 von 4 Wörtern"; "" nothing.
  std::string ansage;
  int sekunden = -1;             // seconds left, -1 none
  std::string text;              // the whole line as shown
};

class Hinweisgeber {
 public:
  // Sets the hint labels' texts, colour and visibility of both windows.
  void nachfuehren(Spiel& sp);
  const Hinweis& zeile1() const { return zeile_[0]; }
  const Hinweis& zeile2() const { return zeile_[1]; }
  // How often a line was built anew: a pass that changes nothing builds none.
  std::uint64_t gebaut() const { return gebaut_; }
  // Forgets what happened so far, as if the program had just started.
  void vergessen(const Chronik& c);

 private:
  void chronik_lesen(const Spiel& sp);
  std::uint64_t gelesen_ = 0;
  // The last event's text, and whether it belongs to the super-game window.
  std::string zuletzt_;
  std::uint64_t nr_ = 0;
  bool zuletzt_ansagen_ = false;
  bool zuletzt_fenster2_ = false;
  int zuletzt_phase_ = 0;  // 4 or 5: the event ended the super game or the bonus round
  bool gewinner_ = false;  // zuletzt_ names the winner: it outlasts the new game's start
  std::array<Hinweis, 2> zeile_;
  std::uint64_t gebaut_ = 0;
  // What each line was made from, so an unchanged tick builds no string.
  std::array<std::array<int, 20>, 2> stand_{};
};

// Called by the skins (and the simulation) at the start of every
// reconciliation of the windows with the records.
void hinweise_nachfuehren(Spiel& sp);

}  // namespace zauber
