#pragma once
// The steps every turn of the normal rounds shares, for people and for the
// computer alike: whose turn it is, the action buttons, the Extradreh token.
#include <string>

namespace zauber {

struct Knopf;
struct Spiel;

// The text of the Extradreh question after a bad field or a missed letter.
inline constexpr const char* extradreh_verwenden = "Wollen Sie Ihren Extradreh verwenden ?";
// ... and after a wrong solution.
inline constexpr const char* extradreh_einsetzen = "Wollen Sie den Extradreh einsetzen ?";

// Player k (1..3) is to move; the underline moves with the turn. Every
// change of the player to move goes through here.
void am_zug_setzen(Spiel& sp, int k);
// The turn passes on: 1, 2, 3, 1.
void zug_wechseln(Spiel& sp);
// The action buttons for the player to move: for a human Drehen and Lösen
// enabled, Kaufen when the round money covers a vowel; for a computer none,
// or a click before its next tick would play its turn.
void knoepfe_auffrischen(Spiel& sp);
// The name label of the player to move begins with "Computer": the
// computer's clock plays this turn.
bool computername_am_zug(const Spiel& sp);
// The player to move holds an Extradreh token.
bool hat_extradreh(const Spiel& sp);
// The player to move wins a token; uses it up.
void extradreh_geben(Spiel& sp);
void extradreh_abgeben(Spiel& sp);
// Nobody holds a token: a new round or game.
void extradrehs_verfallen(Spiel& sp);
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
// The letter step of a turn, for people and the computer alike: the letter
// of `knopf` goes onto the board and its tiles are shown. Returns the hits.
int buchstabe_nehmen(Spiel& sp, const Knopf& knopf);
// The button of a letter taken: gone with the letter tray on, named for
// this round.
void als_genommen(Spiel& sp, Knopf& knopf);
// The hits of a consonant come off the round's hidden consonants; true when
// none is left.
bool konsonanten_abziehen(Spiel& sp, int treffer);
// Money for the player to move, and their label.
void rundengeld_buchen(Spiel& sp, int betrag);
// Player k's round money on their label.
void punkte_anzeigen(Spiel& sp, int k);
// The message line of the main window shows `text` ("" clears it).
void meldung_zeigen(Spiel& sp, std::string text);

}  // namespace zauber
