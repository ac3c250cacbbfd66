#pragma once
// A working directory as the game finds it after installation: options,
// pictures and sounds (empty stand-ins where only their presence counts).
#include <string>

#include "sim/sim_fenstersystem.h"

namespace zauber::sim {

void spielordner_anlegen(SimSpiel& t);
// Starts the program and closes the greeting.
void starten(SimSpiel& t);

}  // namespace zauber::sim
