#pragma once
// The computer opponent: a place whose name begins with "Computer" plays on
// the ticks of the main window's `Zeit1`, one action per tick. It knows the
// solution; its strength only decides when it solves.

namespace zauber {

struct Spiel;

// The order in which the computer names consonants, without looking at the board.
inline constexpr const char* computer_konsonanten = "SRTLMNDHFKBCGPWZJ\xC4\xD6\xDCVXYQ";

// One tick of `Zeit1`.
void computer_tick(Spiel& sp);

}  // namespace zauber
