#pragma once
// The sound device layer: takes the media command strings of the cues
// ("open ping.wav type waveaudio alias ping", "play ping from 0 wait",
// "stop ticken", "close ping") and plays them. A waiting play returns once
// the clip has begun to sound; the game waits for the cue's length itself.
#include <string>

namespace zauber {

class Klangausgabe {
 public:
  virtual ~Klangausgabe() = default;
  // 0 on success, else an error code (the command then had no effect).
  virtual int senden(const std::string& befehl) = 0;
  // Length in seconds of the open cue `alias`; 0 when it is not open or
  // there is no sound device.
  virtual double laenge(const std::string& alias) = 0;
};

// Splits a command string into its words (file names have no blanks).
struct Medienbefehl {
  std::string verb, ziel, alias;
  bool warten = false;
};
Medienbefehl befehl_zerlegen(const std::string& befehl);

}  // namespace zauber
