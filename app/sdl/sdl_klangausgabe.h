#pragma once
// The sound cues on an SDL audio device with a small mixer of our own: one
// channel and one clip per cue, the clips read by the program (sdl/wav.h).
//
// SDL is loaded, and the device opened, by a thread of its own a moment
// after the cues were first opened, or at the first cue if that comes
// sooner: the start neither waits for a sound card nor shares its time with
// the libraries of a sound stack, and the first cue seldom waits for them. The device is closed
// again once no cue has played for a while: an open device wakes the
// process many times a second even in silence. The next cue opens it again
// before it starts.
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
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <time.h>

#include "services/klangausgabe.h"

namespace zauber {

class SdlKlangausgabe : public Klangausgabe {
 public:
  // `ruhezeit`: seconds of silence after which the device is closed;
  // `neuversuch`: seconds between two tries at a missing device;
  // `vorlauf`: seconds from the first opened cue to the first try unasked.
  explicit SdlKlangausgabe(double ruhezeit = 2.0, double neuversuch = 1.0, double vorlauf = 1.0);
  ~SdlKlangausgabe() override;
  SdlKlangausgabe(const SdlKlangausgabe&) = delete;
  SdlKlangausgabe& operator=(const SdlKlangausgabe&) = delete;

  int senden(const std::string& befehl) override;
  double laenge(const std::string& alias) override;
  // Whether the first try at a sound device found one; makes that try now
  // when no cue has yet, and waits for it.
  bool geraet();
  // Whether the device is open right now (false while it rests or is missing).
  bool offen();
  // The channels of the mixer.
  int kanaele();

 private:
  // neu: not tried yet; ruht: closed in silence; ohne: none found;
  // wechselt: the thread of the device is opening or closing it without the lock.
  enum class Zustand { neu, offen, ruht, ohne, wechselt };
  using Uhr = std::chrono::steady_clock;
  using Klang = std::shared_ptr<const std::vector<std::int16_t>>;
  struct Kanal {
    Klang klang;  // empty: not loaded yet, no device so far
    int nummer = 0;
    std::string datei;
  };
  // What the device's thread plays of a channel.
  struct Stimme {
    Klang klang;
    std::size_t stelle = 0;
  };

  struct Format {
    int frequenz = 0, kanaele = 0;
    unsigned format = 0;
  };

  void faden();
  void umstellen(std::unique_lock<std::mutex>& l);
  void schliessen(std::unique_lock<std::mutex>& l, Zustand danach, const char* spurtext);
  bool geraet_oeffnen(Format& f);
  static void mischen(void* selbst, unsigned char* strom, int laenge);  // on SDL's audio thread
  void anlaufen_lassen();
  void geraet_schliessen();
  bool geraet_verloren();
  void uebernehmen(const Format& f);  // with m_ held
  bool bereit(std::unique_lock<std::mutex>& l);
  int ausfuehren(std::unique_lock<std::mutex>& l, const Medienbefehl& b);
  double laenge_von(const Kanal& k) const;
  void spielen(int kanal, Klang klang);  // an empty clip stops the channel
  bool klingt();
  void spur(const timespec& t, const char* text, int antwort);
  void spur_geraet(bool da);

  const Uhr::duration ruhezeit_, neuversuch_, vorlauf_;
  std::optional<Uhr::time_point> vorwaermen_;  // when the device is tried unasked
  std::mutex m_;
  std::condition_variable cv_;
  Zustand zustand_ = Zustand::neu;
  bool ende_ = false;
  bool faden_fertig_ = false;
  bool auftrag_ = false;   // a cue asks the thread to open the device
  bool getrennt_ = false;  // the open device was lost: close it first
  Uhr::time_point still_ab_;  // when the last cue asked for ends
  Uhr::time_point versucht_;  // the last try at opening
  Uhr::time_point wechsel_seit_;  // when the thread began to open or close
  Format format_;
  bool erster_versuch_da_ = false;
  std::uint32_t geraet_id_ = 0;  // the open device's, while one is open
  int naechster_kanal_ = 0;  // channels the cues have needed at most
  int freier_kanal();
  std::map<std::string, Kanal> toene_;
  // The mixer's channels, shared with SDL's audio thread.
  std::mutex stimmen_m_;
  std::vector<Stimme> stimmen_;
  // Counts the device's mixings; never held while SDL's audio lock is taken.
  std::mutex gemischt_m_;
  std::condition_variable gemischt_cv_;
  unsigned long mischungen_ = 0;
  std::FILE* spur_ = nullptr;
  std::mutex spur_m_;
  std::thread faden_;
};

}  // namespace zauber
