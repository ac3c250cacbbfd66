#pragma once
// The sound cues on SDL2_mixer: one channel and one loaded clip per cue.
//
// The device is opened by a thread of its own, so a missing or slow sound
// card never holds up the start, and it is closed again once no cue has
// played for a while: an open device wakes the process many times a
// second even in silence. The next cue opens it again before it starts.
//
// A sound server may come and go while the game runs: a device that was
// missing is tried again at a cue (at most once per retry interval), and
// one that SDL reports lost is closed and opened anew. The game's thread
// waits for an opening only briefly; a cue that finds no device is silent.
//
// ZAUBER_TONSPUR=FILE appends every command and every change of the device
// to FILE, stamped with CLOCK_MONOTONIC, for measuring the sound from outside.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include <time.h>

#include "services/klangausgabe.h"

struct Mix_Chunk;

namespace zauber {

class SdlKlangausgabe : public Klangausgabe {
 public:
  // `ruhezeit`: seconds of silence after which the device is closed;
  // `neuversuch`: seconds between two tries at a missing device.
  explicit SdlKlangausgabe(double ruhezeit = 2.0, double neuversuch = 1.0);
  ~SdlKlangausgabe() override;
  SdlKlangausgabe(const SdlKlangausgabe&) = delete;
  SdlKlangausgabe& operator=(const SdlKlangausgabe&) = delete;

  int senden(const std::string& befehl) override;
  double laenge(const std::string& alias) override;
  // Whether a sound device was found at the start; waits for that opening.
  bool geraet();
  // Whether the device is open right now (false while it rests or is missing).
  bool offen();

 private:
  // ruht: closed in silence; ohne: none found; wechselt: the thread of the
  // device is opening or closing it without the lock.
  enum class Zustand { startet, offen, ruht, ohne, wechselt };
  using Uhr = std::chrono::steady_clock;
  struct Kanal {
    Mix_Chunk* klang = nullptr;  // nullptr: not loaded yet, no device so far
    int nummer = 0;
    std::string datei;
  };

  struct Format {
    int frequenz = 0, kanaele = 0;
    unsigned format = 0;
  };

  void faden();
  void umstellen(std::unique_lock<std::mutex>& l);
  void schliessen(std::unique_lock<std::mutex>& l, Zustand danach, const char* spurtext);
  bool geraet_oeffnen(Format& f, int kanalzahl);
  static void gemischt(void* selbst, unsigned char* strom, int laenge);  // on SDL's audio thread
  void anlaufen_lassen();
  static void geraet_schliessen();
  void uebernehmen(const Format& f);  // with m_ held
  bool bereit(std::unique_lock<std::mutex>& l);
  int ausfuehren(std::unique_lock<std::mutex>& l, const Medienbefehl& b);
  void warten_auf_start(std::unique_lock<std::mutex>& l);
  double laenge_von(const Kanal& k) const;
  void spur(const timespec& t, const char* text, int antwort);
  void spur_geraet(bool da);

  const Uhr::duration ruhezeit_, neuversuch_;
  std::mutex m_;
  std::condition_variable cv_;
  Zustand zustand_ = Zustand::startet;
  bool ende_ = false;
  bool faden_fertig_ = false;
  bool auftrag_ = false;   // a cue asks the thread to open the device
  bool getrennt_ = false;  // the open device was lost: close it first
  Uhr::time_point still_ab_;  // when the last cue asked for ends
  Uhr::time_point versucht_;  // the last try at opening
  Uhr::time_point wechsel_seit_;  // when the thread began to open or close
  Format format_;
  bool beim_start_da_ = false;
  int naechster_kanal_ = 0;  // channels the cues have needed at most
  int freier_kanal();
  std::map<std::string, Kanal> toene_;
  // Counts the device's mixings; never held while SDL's audio lock is taken.
  std::mutex gemischt_m_;
  std::condition_variable gemischt_cv_;
  unsigned long mischungen_ = 0;
  std::FILE* spur_ = nullptr;
  std::mutex spur_m_;
  std::thread faden_;
};

}  // namespace zauber
