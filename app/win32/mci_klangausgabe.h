#pragma once
// The sound cues through winmm's media control interface: the game's command
// strings go to mciSendStringA as they are.
//
// "play X from 0 wait" holds its caller until the clip has ended, while the
// game's thread has to paint on during the cue (it waits for the cue's
// length itself). So every waiting cue is played by a thread of its own,
// and senden() returns once that play has begun or failed, as the SDL
// output does. Without a sound device the play fails at once and the game
// does not wait at all.
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "services/klangausgabe.h"

namespace zauber::win32 {

class MciKlangausgabe : public Klangausgabe {
 public:
  // What mciSendStringA is called with (no callback window); the error code.
  using Sender = std::function<unsigned long(const char* befehl, char* antwort, unsigned groesse)>;

  // `sender` stands in for mciSendStringA in tests.
  explicit MciKlangausgabe(Sender sender = {});
  ~MciKlangausgabe() override;
  MciKlangausgabe(const MciKlangausgabe&) = delete;
  MciKlangausgabe& operator=(const MciKlangausgabe&) = delete;

  int senden(const std::string& befehl) override;
  double laenge(const std::string& alias) override;

 private:
  // The thread that plays one waiting cue.
  struct Spieler {
    std::mutex m;
    std::condition_variable cv;
    std::string auftrag;   // the command to send next; empty: none
    bool spielt = false;   // inside mciSendStringA
    bool fertig = false;   // the last play has returned...
    unsigned long antwort = 0;  // ...with this code
    bool ende = false;
    std::thread faden;
  };

  unsigned long schicken(const std::string& befehl, std::string* antwort = nullptr);
  int spielen_wartend(const std::string& befehl, const std::string& alias);
  void spielen_lassen(Spieler& s);
  // Ends a waiting play of `alias` that still runs; whether it did end.
  bool anhalten(const std::string& alias);

  Sender sender_;
  std::map<std::string, double> laengen_;  // seconds, of every open cue
  std::map<std::string, std::unique_ptr<Spieler>> spieler_;
};

}  // namespace zauber::win32
