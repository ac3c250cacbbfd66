#pragma once
// The game folder made ready at start (services/spielordner.h), with the
// player told in a box when that fails.
#include <string>

namespace zauber::qt {

// false after telling the player (box and stderr) why the game cannot start.
bool spielordner_einrichten(const std::string& programmordner);

}  // namespace zauber::qt
