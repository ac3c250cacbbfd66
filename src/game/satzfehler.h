#pragma once
// Whether a round or bonus record can be played: a damaged record (random
// bytes, a board with nothing to guess) is never dealt.
#include <string>

#include "game/raetselsatz.h"

namespace zauber {

// Upper-case letters with a button on the board: A..Z, Ä, Ö, Ü (Windows-1252).
bool hat_knopf(char c);
// Control characters and the bytes Windows-1252 leaves undefined.
bool steuerzeichen(char c);
// A character for a message (Windows-1252): „x“, or its byte value where it
// would not show.
std::string zeichen_anzeige(char c);

// German text (Windows-1252) naming what makes the record unplayable: a
// board character that is no letter with a button, no blank and no hyphen,
// a category with control characters, or a board without any letter.
// Empty when the record can be played.
std::string satzfehler(const Normalraetsel& r);

}  // namespace zauber
