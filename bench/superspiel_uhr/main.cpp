// The super-game clock in the real event loop: from the start of the timed
// phase to the time-up outcome, against the limit. Prints one line and ends.
// Usage: superspiel_uhr ZEITLIMIT
#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "../kreuzwort.h"
#include "options/optionen.h"
#include "qt/qt_fenstersystem.h"
#include "services/klangausgabe.h"
#include "spiel.h"
#include "supergame/form2.h"
#include "supergame/superspiel.h"

namespace {

// Silent; the first "ping" after the choice is the reveal at time-up.
struct Stoppuhr : zauber::Klangausgabe {
  std::function<void()> bei_ping;
  int senden(const std::string& befehl) override {
    if (befehl.starts_with("play ping") && bei_ping) bei_ping();
    return 0;
  }
  double laenge(const std::string&) override { return 0; }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Aufruf: superspiel_uhr ZEITLIMIT\n");
    return 1;
  }
  const int limit = std::atoi(argv[1]);
  QApplication app(argc, argv);
  Stoppuhr klang;
  zauber::qt::QtFenstersystem fs;
  zauber::Spiel sp(fs, klang);
  fs.verbinden(sp);

  zauber::Spielstand& s = sp.s;
  zauber::standardoptionen(s);
  s.hintergrundbild.clear();
  s.info_gezeigt = 1;
  s.zeit_superspiel = static_cast<zauber::Sekunden>(limit);
  s.spielername = {"", "Anna", "Bert", "Cora"};
  kreuzwort_faellig(s);

  klang.bei_ping = [&] {
    double dauer = sp.ablauf.spieluhr() - sp.form2_lokal.takt_start;
    std::printf("zeitlimit %d s: %.4f s, Abweichung %+.3f %%\n", limit, dauer, 100.0 * (dauer - limit) / limit);
    std::fflush(stdout);
    _exit(0);
  };
  // Letters that uncover nothing: five consonants, then a vowel.
  QTimer klicker;
  int n = 0;
  QObject::connect(&klicker, &QTimer::timeout, [&] {
    if (!sp.form2.sichtbar || s.buchst_wahl != -1 || n > 5) return;
    constexpr int wahl[6] = {1, 2, 3, 4, 6, 1};  // C D F G J, then E
    const int i = wahl[n];
    sp.ablauf.ereignis([&, i] {
      if (n < 5)
        zauber::form2_buchst_klick(sp, i);
      else
        zauber::form2_vokal_klick(sp, i);
    });
    ++n;
  });
  klicker.start(10);
  QTimer::singleShot(0, [&] { sp.ablauf.ereignis([&] { zauber::form2_zeigen(sp); }); });
  return app.exec();
}
