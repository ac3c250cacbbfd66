#pragma once
// The steps every turn of the normal rounds shares, for people and for the
// computer alike: whose turn it is, the action buttons, the Extradreh token.
#include <string>

namespace zauber {

struct Spiel;

// The text of the Extradreh question after a bad field or a missed letter.
inline constexpr const char* extradreh_verwenden = "Wollen Sie Ihren Extradreh verwenden ?";
// ... and after a wrong solution.
inline constexpr const char* extradreh_einsetzen = "Wollen Sie den Extradreh einsetzen ?";

// The turn passes on: 1, 2, 3, 1; the underline moves with it.
void zug_wechseln(Spiel& sp);
// For a human to move: Drehen and Lösen enabled, Kaufen when the round
// money covers a vowel. A computer's buttons are left as they are.
void knoepfe_auffrischen(Spiel& sp);
// The name label of the player to move begins with "Computer": the
// computer's clock plays this turn.
bool computername_am_zug(const Spiel& sp);
// The player to move holds an Extradreh token.
bool hat_extradreh(const Spiel& sp);
// Uses up the token of the player to move.
void extradreh_abgeben(Spiel& sp);
// Asks whether to use the token (UTF-8 text): Yes uses it and keeps the
// turn, No passes the turn.
void extradreh_frage(Spiel& sp, const char* frage = extradreh_verwenden);
// A bad result for a human: the question if a token is held, otherwise the
// turn passes.
void pech(Spiel& sp, const char* frage = extradreh_verwenden);

// Leaves nothing of a turn that a new game cut short: the choice timer
// stopped, its disc erased, letter buttons disabled, no cursor on the tiles,
// the main window no longer minimised for the results.
void zuege_aufraeumen(Spiel& sp);

// Writes letter `l` into the board lines wherever the round's puzzle has it,
// column by column, and returns the number of hits.
int buchstabe_eintragen(Spiel& sp, char l);
// Player k's round money on their label.
void punkte_anzeigen(Spiel& sp, int k);
// The message line of the main window shows `text` ("" clears it).
void meldung_zeigen(Spiel& sp, std::string text);

}  // namespace zauber
