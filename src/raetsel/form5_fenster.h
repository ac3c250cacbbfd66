#pragma once
// The window "Eigene Rätsel" within a game: opened from the menu, modal like
// the options window, closed by its buttons, Escape or the close box.
#include "raetsel/form5.h"

namespace zauber {

struct Spiel;

// The lists the checks use beside the puzzles, looked for in the game folder.
inline constexpr const char* erlaubt_datei = "erlaubt.txt";
inline constexpr const char* kategorien_datei = "kategorien.txt";

// From the menu; refused while a computer is moving, like the options.
bool eigene_raetsel_oeffnen(Spiel& sp);
// Loads the own files and shows the window; returns when it is closed.
void form5_zeigen(Spiel& sp);
// "Speichern": on failure a message says why and the window stays as it is.
void form5_speichern(Spiel& sp);
// "Schließen", Escape and the close box: unsaved changes are asked about
// ("Ja" saves, and a failed save keeps the window open).
void form5_schliessen(Spiel& sp);

}  // namespace zauber
