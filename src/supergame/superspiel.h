#pragma once
// The super game on its own window: the set-up with the letter choice, the
// board drawing, the timed entry with its outcomes, and the bonus round.
namespace zauber {

struct Spiel;
struct Spielstand;

// What showing the window after round 3 runs: a window not yet loaded loads,
// which runs its set-up when the super game is due. Returns once the timed
// phase has started.
void form2_zeigen(Spiel& sp);
void superspiel_einrichten(Spiel& sp);
void bonusrunde_einrichten(Spiel& sp);

// The board letters of this window; every new letter pings.
void tafel_zeichnen(Spiel& sp);
// Disables the entry and keeps the solution up for `zeit_loesung` seconds.
void loesungspause(Spiel& sp);

// Events, forwarded by the skin.
void form2_buchst_klick(Spiel& sp, int index);
void form2_vokal_klick(Spiel& sp, int index);
void form2_zeit1_tick(Spiel& sp);
// A key typed into the entry: returns the character the entry receives
// (0 for none). Enter checks the entry.
int form2_text1_taste(Spiel& sp, int zeichen);
// A character typed on the window while the entry does not take it: the
// enabled letter button of that letter is clicked, as in the letter choice.
void form2_zeichen(Spiel& sp, int zeichen);
void form2_flaeche_klick(Spiel& sp);
// The window system's close command on this window.
void form2_schliessen(Spiel& sp);
void form2_entladen(Spiel& sp);

// The bonus player by the totals: the single leader, or among tied leaders
// the first person in player order; 0 never.
int bonus_spieler_waehlen(const Spielstand& s);
// The share of a solved crossword: a third of the combined totals, rounded.
long long anteil(const Spielstand& s);

}  // namespace zauber
