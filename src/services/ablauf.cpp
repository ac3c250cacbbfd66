#include "services/ablauf.h"

#include <algorithm>

#include <exception>
#include <utility>

#include "game/text.h"
#include "services/fenstersystem.h"
#include "zugang/worte.h"

namespace zauber {
namespace {

// Counts the passes through a wait, also when one is unwound.
struct Wartend {
  explicit Wartend(int& n) : n_(n) { ++n_; }
  ~Wartend() { --n_; }
  Wartend(const Wartend&) = delete;
  Wartend& operator=(const Wartend&) = delete;
  int& n_;
};

// The waiting procedure's own code runs before a wait and after it: what it
// changes is not shown until a pass has run.
struct EigenerCode {
  explicit EigenerCode(bool& gezeigt) : g_(gezeigt) { g_ = false; }
  ~EigenerCode() { g_ = false; }
  EigenerCode(const EigenerCode&) = delete;
  EigenerCode& operator=(const EigenerCode&) = delete;
  bool& g_;
};

}  // namespace

void Ablauf::ereignis(const std::function<void()>& handler) {
  if (beendet_) return;
  // Whatever the handler does, a resting timer's next tick must see it.
  zeitplan.wecken();
  ++tiefe_;
  const Aenderung aussen = std::exchange(gemeldet_, Aenderung::alles);
  const bool gezeigt = std::exchange(gezeigt_, false);
  try {
    handler();
  } catch (const Abbruch&) {
    gemeldet_ = Aenderung::alles;
    // Never rethrown: a nested handler runs inside the window system's own
    // event dispatch. The enclosing wait sees the request and unwinds itself.
  } catch (const std::exception& e) {
    gemeldet_ = Aenderung::alles;
    // Nothing may escape into the window system's dispatch; the player is
    // told, and the program goes on.
    fs_.meldung(T("Interner Fehler: ") + e.what(), meldungstitel, Knoepfe::ok, Symbol::ausrufezeichen);
  }
  Aenderung a = std::exchange(gemeldet_, aussen);
  --tiefe_;
  if (tiefe_ == 0 && (ende_ || neustart_)) {
    anforderungen_ausfuehren();
    a = Aenderung::alles;
  } else if (a == Aenderung::nichts) {
    gezeigt_ = gezeigt;
    return;
  }
  if (a == Aenderung::nur_uhr)
    fs_.uhr_abgleichen();
  else
    fs_.abgleichen();
  gezeigt_ = true;
}

void Ablauf::anforderungen_ausfuehren() {
  while (!beendet_ && (ende_ || neustart_)) {
    if (ende_) {
      ende_ = false;
      neustart_ = false;
      beendet_ = true;
      if (bei_ende) bei_ende();
      fs_.beenden();
      return;
    }
    neustart_ = false;
    if (bei_neustart) ereignis(bei_neustart);
  }
}

void Ablauf::abbruch_pruefen() {
  if (ende_ || neustart_ || beendet_) throw Abbruch{};
}

void Ablauf::zeitgeber_ausfuehren() {
  // Each timer ticks at most once a call, so a tick that takes longer than
  // its interval cannot starve the rest of the program.
  const double jetzt = fs_.uhr();
  for (std::size_t n = zeitplan.anzahl(); n > 0 && !beendet_; --n) {
    Zeitgeber* z = zeitplan.faelliger(jetzt);
    if (!z) return;
    // A copy: the tick may load its window again, which replaces the record.
    const auto tick = z->tick;
    zeitplan.laeuft(*z, true);
    ereignis([&tick] {
      if (tick) tick();
    });
    zeitplan.laeuft(*z, false);
  }
}

double Ablauf::naechster_zeitgeber() { return zeitplan.naechster(fs_.uhr()); }

void Ablauf::ereignisse_zulassen() {
  EigenerCode c(gezeigt_);
  zulassen();
}

void Ablauf::zulassen() {
  abbruch_pruefen();
  {
    Wartend w(wartend_);
    fs_.ereignisse_verarbeiten();
    gezeigt_ = true;
    zeitgeber_ausfuehren();
  }
  abbruch_pruefen();
}

void Ablauf::warten_bis(const std::function<bool()>& bedingung) { warten_bis(bedingung, nie); }

void Ablauf::warten_bis(const std::function<bool()>& bedingung, double spaetestens) {
  EigenerCode c(gezeigt_);
  zulassen();
  while (!bedingung()) {
    {
      Wartend w(wartend_);
      fs_.schlafen(std::min(spaetestens, naechster_zeitgeber()));
      gezeigt_ = true;
    }
    zulassen();
  }
}

void Ablauf::pause(double sekunden) {
  EigenerCode c(gezeigt_);
  double ende = fs_.uhr() + sekunden;
  zulassen();
  while (fs_.uhr() < ende) {
    double bis = std::min(ende, naechster_zeitgeber());
    {
      Wartend w(wartend_);
      fs_.schlafen(bis);
      gezeigt_ = true;
    }
    zulassen();
  }
}

void Ablauf::blockieren(double sekunden) {
  if (sekunden <= 0) return;
  const double vorher = fs_.uhr();
  fs_.blockieren(sekunden);
  blockiert_ += fs_.uhr() - vorher;
}

double Ablauf::spieluhr() { return fs_.uhr() - blockiert_; }

void Ablauf::neustart_anfordern() { neustart_ = true; }
void Ablauf::ende_anfordern() { ende_ = true; }

}  // namespace zauber
