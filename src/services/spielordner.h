#pragma once
// Where the program finds its files. Installed, it plays in the player's own
// folder, seeded from the installed data without touching what is there;
// not installed, in the folder the game was unpacked or built into. The
// rules are the same everywhere; an Ablage says where each system keeps what.
// Paths as the file system spells them; messages in UTF-8.
#include <string>

#include "services/plattform.h"

namespace zauber {

struct Ablage {
  const char* daten;            // the installed data, seen from the program's folder
  const char* nutzer_variable;  // names the folder of the player's files...
  const char* ersatz_variable;  // ...or, unset or not absolute, this one
  const char* ersatz_unterordner;  // below the latter
  const char* unterordner;      // the game's own folder in there
  bool windows;                 // drive letters and backslashes; unpacked, it plays beside the program
};
// PREFIX/share/zaubertafel beside PREFIX/bin; $XDG_DATA_HOME/zaubertafel,
// else ~/.local/share/zaubertafel; from the build tree, the working directory.
inline constexpr Ablage linux_ablage{"../share/zaubertafel", "XDG_DATA_HOME", "HOME", ".local/share", "zaubertafel",
                                     false};
// The installer's "daten" beside the program; %APPDATA%\Zaubertafel; an
// unpacked folder is played in where it is, wherever the game is started from.
inline constexpr Ablage windows_ablage{"daten", "APPDATA", "USERPROFILE", "AppData\\Roaming", "Zaubertafel", true};
// This system's.
const Ablage& diese_ablage();

// The installed data for a program in `programmordner`, or empty when the
// program is not installed.
Systempfad installierte_daten(const Ablage& a, const Systempfad& programmordner);

// The folder for the player's own files when the game is installed.
Systempfad nutzerordner(const Ablage& a);

// Creates `ziel` and copies into it each file of `daten` it lacks; what is
// there already is never touched. Empty, or a German message on failure.
std::string ordner_befuellen(const Systempfad& daten, const Systempfad& ziel);

// Whether any of the game's files is in `ordner`. Empty when so; else the
// one German message that says where the game looks for them.
std::string spielordner_pruefen(const Ablage& a, const Systempfad& ordner);

// The lock file in the game folder, held while a program plays there.
inline constexpr const char* sperrdatei = "zauber.lock";
// Locks the working directory for this program. Empty, or the German
// message when another program plays there already.
std::string spielordner_sperren();
// Lets the lock go before the program ends (which lets it go as well).
void spielordner_freigeben();

// Makes the right folder the working directory, as above, and locks it.
// Empty, or the German message why the game cannot start.
std::string spielordner_einrichten(const Ablage& a, const Systempfad& programmordner);

}  // namespace zauber
