// Spins of the real program under its own Qt event loop: wall time and CPU
// of the pointer animation for several field steps, and CPU while a
// consonant choice waits. Run it in a game folder under an X server
// (bench/drehen.sh does both). Prints one line per measurement.
#include <QApplication>
#include <QTimer>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "../messen.h"
#include "board/hauptfenster.h"
#include "board/neues_spiel.h"
#include "qt/qt_fenstersystem.h"
#include "sdl/sdl_klangausgabe.h"
#include "spiel.h"
#include "turns/auswahlzeit.h"
#include "turns/drehen.h"

namespace {

struct Messung {
  double wand, cpu;
};

template <class F>
Messung messen(F&& f) {
  double w0 = jetzt(), c0 = cpu_sekunden();
  f();
  return {jetzt() - w0, cpu_sekunden() - c0};
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  zauber::SdlKlangausgabe klang;
  zauber::qt::QtFenstersystem fs;
  zauber::Spiel sp(fs, klang);
  sp.zufall.laufsaat_setzen(1);
  fs.verbinden(sp);
  int laeufe = argc > 1 ? std::atoi(argv[1]) : 3;

  QTimer::singleShot(0, [&] {
    sp.s.info_gezeigt = 1;  // no greeting
    zauber::programm_starten(sp);
    sp.ablauf.ereignis([&] { zauber::neues_spiel(sp); });
    sp.ablauf.ereignis([&] { sp.ablauf.pause(1); });  // the window is up and painted
    const int v = sp.s.rad_verzoegerung;
    for (int n : {10, 25, 49}) {
      for (int i = 0; i < laeufe; ++i) {
        Messung m = messen([&] { sp.ablauf.ereignis([&] { zauber::zeiger_drehen(sp, n, zauber::faktor_mensch); }); });
        std::printf("drehen n=%d v=%d soll=%.3f s ist=%.3f s cpu=%.1f %%\n", n, v,
                    zauber::drehdauer(n, v, zauber::faktor_mensch), m.wand, 100 * m.cpu / m.wand);
      }
    }
    // A consonant choice waiting with its clock disc and tick.
    sp.s.zeit_auswahl = 99;
    sp.s.buchst_wahl = -1;
    Messung m = messen([&] {
      sp.ablauf.ereignis([&] {
        zauber::auswahlzeit_starten(sp);
        sp.ablauf.pause(10);
        zauber::auswahlzeit_stoppen(sp);
      });
    });
    std::printf("konsonantenwahl wartet %.1f s cpu=%.2f %%\n", m.wand, 100 * m.cpu / m.wand);
    QCoreApplication::quit();
  });
  return app.exec();
}
