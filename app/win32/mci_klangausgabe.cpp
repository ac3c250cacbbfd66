#include "win32/mci_klangausgabe.h"

#include <windows.h>
#include <mmsystem.h>

#include <chrono>
#include <cstdlib>

namespace zauber::win32 {
namespace {

using Uhr = std::chrono::steady_clock;
// How long senden() waits for a waiting cue to begin sounding (the SDL
// output waits as long for the device's first mixing), and for a cue that
// is asked for again to let go of its previous play.
constexpr auto anlaufzeit = std::chrono::milliseconds(250);
constexpr auto haltezeit = std::chrono::seconds(1);
constexpr auto abfrage = std::chrono::milliseconds(1);

unsigned long mci(const char* befehl, char* antwort, unsigned groesse) {
  return ::mciSendStringA(befehl, antwort, groesse, nullptr);
}

}  // namespace

MciKlangausgabe::MciKlangausgabe(Sender sender) : sender_(sender ? std::move(sender) : Sender(mci)) {}

MciKlangausgabe::~MciKlangausgabe() {
  for (auto& [alias, s] : spieler_) {
    const bool frei = anhalten(alias);
    {
      std::lock_guard l(s->m);
      s->ende = true;
    }
    s->cv.notify_all();
    if (frei) {
      s->faden.join();
    } else {
      // A device that never lets go keeps its thread: the program ends
      // without it, and the thread's record stays with it.
      s->faden.detach();
      (void)s.release();
    }
  }
}

unsigned long MciKlangausgabe::schicken(const std::string& befehl, std::string* antwort) {
  char puffer[128] = {};
  const unsigned long code = sender_(befehl.c_str(), puffer, sizeof puffer);
  if (antwort) *antwort = code == 0 ? puffer : "";
  return code;
}

int MciKlangausgabe::senden(const std::string& befehl) {
  const Medienbefehl b = befehl_zerlegen(befehl);
  if (b.verb == "play" && b.warten) return spielen_wartend(befehl, b.alias);
  const unsigned long code = schicken(befehl);
  if (b.verb == "open" && code == 0) {
    std::string ms;
    if (schicken("set " + b.alias + " time format milliseconds") == 0 && schicken("status " + b.alias + " length", &ms) == 0)
      laengen_[b.alias] = std::strtod(ms.c_str(), nullptr) / 1000.0;
    else
      laengen_[b.alias] = 0;
  } else if (b.verb == "close" && code == 0) {
    laengen_.erase(b.alias);
  }
  return static_cast<int>(code);
}

double MciKlangausgabe::laenge(const std::string& alias) {
  auto it = laengen_.find(alias);
  return it == laengen_.end() ? 0 : it->second;
}

void MciKlangausgabe::spielen_lassen(Spieler& s) {
  std::unique_lock l(s.m);
  for (;;) {
    s.cv.wait(l, [&] { return s.ende || !s.auftrag.empty(); });
    if (s.ende) return;
    const std::string befehl = std::move(s.auftrag);
    s.auftrag.clear();
    s.spielt = true;
    l.unlock();
    s.cv.notify_all();
    const unsigned long code = schicken(befehl);
    l.lock();
    s.spielt = false;
    s.fertig = true;
    s.antwort = code;
    s.cv.notify_all();
  }
}

bool MciKlangausgabe::anhalten(const std::string& alias) {
  auto it = spieler_.find(alias);
  if (it == spieler_.end()) return true;
  Spieler& s = *it->second;
  std::unique_lock l(s.m);
  if (!s.spielt && s.auftrag.empty()) return true;
  l.unlock();
  schicken("stop " + alias);
  l.lock();
  return s.cv.wait_for(l, haltezeit, [&] { return !s.spielt && s.auftrag.empty(); });
}

int MciKlangausgabe::spielen_wartend(const std::string& befehl, const std::string& alias) {
  auto& platz = spieler_[alias];
  if (!platz) {
    platz = std::make_unique<Spieler>();
    Spieler* neu = platz.get();
    neu->faden = std::thread([this, neu] { spielen_lassen(*neu); });
  }
  Spieler& s = *platz;
  // "from 0": a cue asked for again starts over, which ends its last wait.
  if (!anhalten(alias)) return MCIERR_DEVICE_NOT_READY;
  std::unique_lock l(s.m);
  s.auftrag = befehl;
  s.fertig = false;
  s.cv.notify_all();
  s.cv.wait(l, [&] { return s.spielt || s.fertig; });
  // A play that fails does so at once; one that sounds holds its thread,
  // and the device says so.
  const auto bis = Uhr::now() + anlaufzeit;
  while (!s.fertig && Uhr::now() < bis) {
    l.unlock();
    std::string modus;
    const bool klingt = schicken("status " + alias + " mode", &modus) == 0 && modus == "playing";
    l.lock();
    if (klingt && !s.fertig) return 0;
    s.cv.wait_for(l, abfrage, [&] { return s.fertig; });
  }
  return s.fertig ? static_cast<int>(s.antwort) : 0;
}

}  // namespace zauber::win32
