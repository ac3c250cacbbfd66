#pragma once
// Where the program finds its files. Installed, it plays in the player's
// own folder ($XDG_DATA_HOME/zaubertafel), seeded from the installed data;
// from the build tree it plays in the folder it was started in.
#include <string>

namespace zauber::qt {

// The installed data beside the program (PREFIX/share/zaubertafel for
// PREFIX/bin), or empty when the program runs from the build tree.
std::string installierte_daten(const std::string& programmordner);

// $XDG_DATA_HOME/zaubertafel, or ~/.local/share/zaubertafel.
std::string nutzerordner();

// Creates `ziel` and copies into it each file of `daten` it lacks; what is
// there already is never touched. Empty, or a German message on failure.
std::string ordner_befuellen(const std::string& daten, const std::string& ziel);

// Whether any of the game's files is in `ordner`. Empty when so; else the
// one German message that says where the game looks for them.
std::string spielordner_pruefen(const std::string& ordner);

// The lock file in the game folder, held while a program plays there.
inline constexpr const char* sperrdatei = "zauber.lock";
// Locks the working directory for this program. Empty, or the German
// message when another program plays there already.
std::string spielordner_sperren();

// Makes the right folder the working directory, as above, and locks it;
// false after telling the player (box and stderr) why the game cannot start.
bool spielordner_einrichten(const std::string& programmordner);

}  // namespace zauber::qt
