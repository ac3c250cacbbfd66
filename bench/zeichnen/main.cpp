// The drawing cost of the real windows under Qt's event loop, one situation
// a run: CPU per second and wake-ups per second (context switches of all
// threads, the busiest named). Run it in a game folder under an X server
// large enough for the size asked (bench/zeichnen.sh does both).
// uhr: a super game of 999 seconds, where the bar hardly moves; uhr30: the
// default 30 seconds, where it grows a pixel or more every tick.
// Usage: zauber_zeichnen uhr|uhr30|optionen|warten|groesse|drehen BREITE HOEHE SEKUNDEN
#include <QApplication>
#include <QTimer>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "../kreuzwort.h"
#include "../messen.h"
#include "board/hauptfenster.h"
#include "board/neues_spiel.h"
#include "options/form3.h"
#include "options/optionen.h"
#include "qt/form1_ansicht.h"
#include "qt/form2_ansicht.h"
#include "qt/qt_fenstersystem.h"
#include "services/klangausgabe.h"
#include "spiel.h"
#include "supergame/form2.h"
#include "supergame/superspiel.h"
#include "turns/drehen.h"

namespace {

struct Stumm : zauber::Klangausgabe {
  int senden(const std::string&) override { return 0; }
  double laenge(const std::string&) override { return 0; }
};

// Context switches so far, by thread name.
std::map<std::string, long> wecker() {
  std::map<std::string, long> n;
  DIR* d = opendir("/proc/self/task");
  if (!d) return n;
  while (dirent* e = readdir(d)) {
    if (e->d_name[0] == '.') continue;
    const std::string t = std::string("/proc/self/task/") + e->d_name;
    std::string name;
    std::getline(std::ifstream(t + "/comm"), name);
    std::ifstream status(t + "/status");
    for (std::string z; std::getline(status, z);)
      if (z.find("ctxt_switches:") != std::string::npos) n[name] += std::atol(z.substr(z.find(':') + 1).c_str());
  }
  closedir(d);
  return n;
}

struct Messung {
  double wand0, cpu0;
  std::map<std::string, long> w0;
  Messung() : wand0(jetzt()), cpu0(cpu_sekunden()), w0(wecker()) {}
  void ausgeben(const char* was) const {
    const double wand = jetzt() - wand0, cpu = cpu_sekunden() - cpu0;
    long summe = 0;
    std::ostringstream faeden;
    for (const auto& [name, n] : wecker()) {
      const long d = n - (w0.count(name) ? w0.at(name) : 0);
      summe += d;
      if (d > 0) faeden << " " << name << "=" << double(d) / wand;
    }
    std::printf("%s cpu_s=%.4f wand_s=%.3f cpu_ms_je_s=%.2f wecker_je_s=%.1f |%s\n", was, cpu, wand, 1000 * cpu / wand,
                double(summe) / wand, faeden.str().c_str());
    std::fflush(stdout);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "Aufruf: zauber_zeichnen uhr|uhr30|optionen|warten|groesse|drehen BREITE HOEHE SEKUNDEN\n");
    return 1;
  }
  const std::string modus = argv[1];
  const int breite = std::atoi(argv[2]), hoehe = std::atoi(argv[3]);
  const double dauer = std::atof(argv[4]);
  QApplication app(argc, argv);
  Stumm klang;
  zauber::qt::QtFenstersystem fs;
  zauber::Spiel sp(fs, klang);
  sp.zufall.laufsaat_setzen(1);
  fs.verbinden(sp);
  zauber::Spielstand& s = sp.s;

  auto hauptfenster_bereit = [&] {
    s.info_gezeigt = 1;  // no greeting
    zauber::programm_starten(sp);
    zauber::neues_spiel(sp);
    fs.form1()->setWindowState(Qt::WindowNoState);
    fs.form1()->resize(breite, hoehe);
    sp.ablauf.pause(1.5);  // up, painted, settled
  };

  QTimer::singleShot(0, [&] {
    sp.ablauf.ereignis([&] {
      if (modus == "uhr" || modus == "uhr30") {
        zauber::standardoptionen(s);
        s.info_gezeigt = 1;
        s.zeit_superspiel = modus == "uhr" ? 999 : 30;
        s.spielername = {"", "Anna", "Bert", "Cora"};
        kreuzwort_faellig(s);
        // Letters that uncover nothing: five consonants, then a vowel; then
        // the clock runs while the players think.
        auto* klicker = new QTimer(&app);
        auto n = std::make_shared<int>(0);
        QObject::connect(klicker, &QTimer::timeout, [&, klicker, n] {
          if (*n > 5) {
            klicker->stop();
            QTimer::singleShot(0, [&] {
              sp.ablauf.ereignis([&] {
                fs.form2()->setWindowState(Qt::WindowNoState);
                fs.form2()->resize(breite, hoehe);
                sp.ablauf.pause(1.5);
                Messung m;
                sp.ablauf.pause(dauer);
                m.ausgeben("superspiel_uhr");
                std::fflush(stdout);
                std::_Exit(0);
              });
            });
            return;
          }
          if (!sp.form2.sichtbar || s.buchst_wahl != -1) return;
          constexpr int wahl[6] = {1, 2, 3, 4, 6, 1};  // C D F G J, then E
          const int i = wahl[*n];
          sp.ablauf.ereignis([&, i, n] {
            if (*n < 5)
              zauber::form2_buchst_klick(sp, i);
            else
              zauber::form2_vokal_klick(sp, i);
          });
          ++*n;
        });
        klicker->start(10);
        zauber::form2_zeigen(sp);
        return;
      }
      hauptfenster_bereit();
      if (modus == "optionen") {
        // The window waits in there until it is closed.
        auto m = std::make_shared<std::optional<Messung>>();
        QTimer::singleShot(1500, [m] { m->emplace(); });
        QTimer::singleShot(1500 + int(dauer * 1000), [m] {
          (*m)->ausgeben("optionen_offen");
          std::_Exit(0);
        });
        zauber::menue_spieloptionen(sp);
      } else if (modus == "warten") {
        Messung m;
        sp.ablauf.pause(dauer);
        m.ausgeben("wartet_auf_spieler");
      } else if (modus == "groesse") {
        // 50 sizes a second, each a little larger or smaller.
        QTimer zieher;
        int schritt = 0;
        QObject::connect(&zieher, &QTimer::timeout, [&] {
          const int d = (schritt++ % 40) * 8;
          fs.form1()->resize(breite - d, hoehe - d * 3 / 4);
        });
        Messung m;
        zieher.start(20);
        sp.ablauf.pause(dauer);
        zieher.stop();
        m.ausgeben("groesse_aendern");
      } else if (modus == "drehen") {
        Messung m;
        zauber::zeiger_drehen(sp, 49, zauber::faktor_mensch);
        m.ausgeben("drehen_49");
      }
      std::fflush(stdout);
      std::_Exit(0);
    });
  });
  return app.exec();
}
