#pragma once
// The single-threaded event flow: handlers run inside an event boundary, and
// a procedure that waits for a player or for time lets events run until its
// condition holds. "Neues Spiel" or "Ende" during a wait unwind the waiting
// procedure back to the boundary, where the request is then carried out.
#include <functional>

#include "services/zeitplan.h"

namespace zauber {

class Fenstersystem;

// Thrown by a wait when a new game or the end of the program is asked for.
struct Abbruch {};

class Ablauf {
 public:
  explicit Ablauf(Fenstersystem& fs) : fs_(fs) {}

  Zeitplan zeitplan;
  std::function<void()> bei_neustart;  // starts a new game
  std::function<void()> bei_ende;      // closes the sounds and ends the program

  // Runs one event handler. Waits inside it may be unwound; pending requests
  // are carried out once the outermost handler has returned.
  void ereignis(const std::function<void()>& handler);

  // Said by a handler that changed nothing a window shows (a tick with
  // nothing to do): the window system is not asked to reconcile after it.
  void nichts_geaendert() { gemeldet_ = Aenderung::nichts; }
  // Said by a handler whose only visible change is the super game's clock:
  // its bar, its seconds and the hint line's countdown. The window system
  // is asked to bring only those in line (`uhr_abgleichen`).
  void nur_uhr_geaendert() {
    if (gemeldet_ != Aenderung::nichts) gemeldet_ = Aenderung::nur_uhr;
  }
  // True inside a wait while everything the game changed has been shown:
  // since the window system's last pass only handlers ran, and each was
  // followed by a pass of its own or said it changed nothing. The pass that
  // starts `ereignisse_verarbeiten` and `schlafen` may then be left out.
  bool alles_gezeigt() const { return gezeigt_; }

  // Lets pending events and due timers run once, without sleeping.
  void ereignisse_zulassen();
  // Lets events run, sleeping in between, until `bedingung` holds.
  void warten_bis(const std::function<bool()>& bedingung);
  // The same, waking at the latest at monotonic time `spaetestens` to look
  // at the condition again (for conditions on the clock).
  void warten_bis(const std::function<bool()>& bedingung, double spaetestens);
  // Lets events run for `sekunden`.
  void pause(double sekunden);
  // A cue played with wait: nothing runs for `sekunden`.
  void blockieren(double sekunden);
  // Monotonic seconds without the time spent in cues played with wait, for
  // a clock that such a cue must not run down.
  double spieluhr();

  // Runs due timer ticks; called by the window system when its alarm rings.
  void zeitgeber_ausfuehren();
  // Monotonic time at which the next timer is due, or `nie`.
  double naechster_zeitgeber();

  void neustart_anfordern();
  void ende_anfordern();
  bool beendet() const { return beendet_; }
  bool ende_angefordert() const { return ende_ || beendet_; }
  bool wartet() const { return wartend_ > 0; }
  int tiefe() const { return tiefe_; }

 private:
  enum class Aenderung { alles, nur_uhr, nichts };
  void abbruch_pruefen();
  void anforderungen_ausfuehren();
  // One pass of a wait: pending events, then due timers.
  void zulassen();

  Fenstersystem& fs_;
  int tiefe_ = 0;
  int wartend_ = 0;
  bool neustart_ = false;
  bool ende_ = false;
  bool beendet_ = false;
  Aenderung gemeldet_ = Aenderung::alles;  // what the running handler said it changed
  bool gezeigt_ = false;
  double blockiert_ = 0;  // seconds spent in cues played with wait
};

}  // namespace zauber
