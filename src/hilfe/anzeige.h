#pragma once
// How the game shows itself beyond the options window: the hint line (kept
// across starts in a file of its own, beside "zauber.opt") and full screen
// (for the rest of the run).
#include <string>

#include "services/zusatz.h"

namespace zauber {

class Fenstersystem;

struct Anzeige {
  bool hinweiszeile = true;
  bool vollbild = false;
};

// The settings in the file's bytes; a line that cannot be used, or a missing
// key, leaves its default.
Anzeige anzeige_auswerten(const std::string& inhalt);
// Reads the file; missing or unreadable, the defaults, and nobody is asked.
Anzeige anzeige_lesen(const std::string& datei = zusatzdatei);
// The file's bytes with the settings of `a` in place of the old ones; the
// lines of keys this program does not know stay as they were.
std::string anzeige_text(const Anzeige& a, const std::string& alt);
// Replaces the file atomically; a failure is reported and leaves the old
// file as it was.
bool anzeige_schreiben(const Anzeige& a, Fenstersystem& fs, const std::string& datei = zusatzdatei);

}  // namespace zauber
