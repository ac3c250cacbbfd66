#pragma once
// The demonstration in the Windows skin: any key or click ends it, and that
// key or click reaches nothing else, not its repeats, not its release.
#include <windows.h>

namespace zauber {
struct Spiel;
}

namespace zauber::win32 {

// True when the message was taken for the demonstration (or is the rest of
// a key or click that ended it) and goes nowhere else.
bool vorfuehrung_nimmt(Spiel& sp, const MSG& m);

}  // namespace zauber::win32
