#pragma once
// The sound cues on SDL2_mixer: one channel and one loaded clip per cue.
//
// The device is opened by a thread of its own, so a missing or slow sound
// card never holds up the start, and it is closed again once no cue has
// played for a while: an open device wakes the process many times a
// second even in silence. The next cue opens it again before it starts.
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "services/klangausgabe.h"

struct Mix_Chunk;

namespace zauber {

class SdlKlangausgabe : public Klangausgabe {
 public:
  // `ruhezeit`: seconds of silence after which the device is closed.
  explicit SdlKlangausgabe(double ruhezeit = 2.0);
  ~SdlKlangausgabe() override;
  SdlKlangausgabe(const SdlKlangausgabe&) = delete;
  SdlKlangausgabe& operator=(const SdlKlangausgabe&) = delete;

  int senden(const std::string& befehl) override;
  double laenge(const std::string& alias) override;
  // Whether a sound device was found; waits for the first opening.
  bool geraet();
  // Whether the device is open right now (false while it rests).
  bool offen();

 private:
  enum class Zustand { startet, offen, ruht, ohne };
  using Uhr = std::chrono::steady_clock;
  struct Kanal {
    Mix_Chunk* klang = nullptr;
    int nummer = 0;
    std::string datei;
  };

  void faden();
  bool oeffnen();    // with m_ held
  void schliessen(); // with m_ held
  void warten_auf_start(std::unique_lock<std::mutex>& l);
  double laenge_von(const Kanal& k) const;

  const Uhr::duration ruhezeit_;
  std::mutex m_;
  std::condition_variable cv_;
  Zustand zustand_ = Zustand::startet;
  bool ende_ = false;
  Uhr::time_point still_ab_;  // when the last cue asked for ends
  int frequenz_ = 0, kanaele_ = 0, bytes_pro_wert_ = 2;
  unsigned format_ = 0;
  int naechster_kanal_ = 0;
  std::map<std::string, Kanal> toene_;
  std::thread faden_;
};

}  // namespace zauber
