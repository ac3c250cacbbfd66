#pragma once
// "Vorführung": three computers play whole games by themselves, super game
// and bonus round included, until a key or a click. The game's own
// procedures play it; the demonstration only lends the computers the hands
// a person would use there (letter buttons, the entry, "Weiter !"), keeps
// the player's files and records as they were, and narrates on the hint line.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/zeitplan.h"
#include "vorfuehrung/hand.h"

namespace zauber {

struct Spiel;
struct Hinweis;

struct Vorfuehrung {
  bool laeuft = false;
  bool endet = false;  // a key or click asked to end it
  long spiele = 0;     // demonstration games begun
  // Ends the program after this many games (0: never), for the soak.
  long hoechstens = 0;
  // Told the number of games finished as the next begins and at the soak's
  // end, for its figures.
  std::function<void(long)> bei_stand;

  // Clicks letter buttons and "Weiter !"; types into the entry. Two hands,
  // as typing the bonus answer leads on into results that need a click.
  Zeitgeber knopfhand, tipphand;
  double knopf_um = -1;  // when the waiting click is due, -1 none planned
  std::vector<Anschlag> plan;  // keys still to type
  double taste_um = -1;  // when the next key is due, -1 none planned
  int ziel = 0;          // word being tried: 1..4, 5 the bonus answer, 0 none
  int versucht = 0;      // the super game's words tried in turn

  // What the demonstration says itself (a message it shows in place of a box).
  std::string meldung;
  std::uint64_t meldung_nr = 0;  // counts its changes, for the hint line

  // What a demonstration game must not leave changed.
  struct Gesichert {
    std::array<std::string, 11> hiscore_name;
    std::array<std::int32_t, 11> hiscore_punkte{};
    std::array<std::array<std::int32_t, 11>, 4> statistik{};
    bool hiscore_behalten = false;
    std::int16_t spielnummer = 0, bonus_spieler = 0;
  } gesichert;
  // The recent puzzles within the demonstration, read once from the file
  // and never written back.
  std::optional<std::array<std::int16_t, 31>> geraten;
};

// Seconds the demonstration lets a results window, a message or the end of
// a game stand before it goes on.
inline constexpr double vorfuehrung_weiter_nach = 4.0;
inline constexpr double vorfuehrung_meldung_dauer = 3.0;
inline constexpr double vorfuehrung_zwischen_spielen = 3.0;

// The start option ZAUBER_VORFUEHRUNG: "endlos" runs the demonstration until
// a key, a number N from 1 ends the program after N games. Nothing for any
// other text.
std::optional<long> vorfuehrung_vorgabe(const char* text);

// "Spiel – Vorführung": starts the demonstration as "Neues Spiel" starts a game.
void menue_vorfuehrung(Spiel& sp);
bool vorfuehrung_laeuft(const Spiel& sp);
// A key or a click while it runs: ends it at once, through the same
// unwinding as "Neues Spiel". True when the input was taken for that, so the
// skin passes it on nowhere else.
bool vorfuehrung_unterbrechen(Spiel& sp);
// Carried out at the event boundary in place of a new game when the
// demonstration was asked to end: the main window as after start-up.
// False when there is nothing to end.
bool vorfuehrung_abschliessen(Spiel& sp);

// --- hooks of the game flow ---
// A new game begins: the computers' names.
void vorfuehrung_spielbeginn(Spiel& sp);
// A message the game would show in a box: said on the hint line for a few
// seconds instead, as nobody is there to press OK. False outside a
// demonstration.
bool vorfuehrung_melden(Spiel& sp, const std::string& text);
// After the statistic: a pause before the next game, or the program's end
// when the soak's number of games is reached.
void vorfuehrung_spielende(Spiel& sp);
// The hint line's text with what the demonstration says in front, and a
// number that changes whenever that does (0 outside a demonstration).
void vorfuehrung_einleiten(const Spiel& sp, Hinweis& h);
int vorfuehrung_stand(const Spiel& sp);

}  // namespace zauber
