// The smallest Qt Widgets program that opens a maximised window with a menu
// and quits once it is painted: the yardstick for the game's start-up.
// With "groesse BREITE HOEHE SEKUNDEN" it is the yardstick for resizing: a
// window of that size resized 50 times a second, as bench/zeichnen.sh does with
// the game, then it prints its CPU over that time and quits.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "../messen.h"

namespace {
class Flaeche : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    if (!gemalt_ && bei_erstem_bild) QTimer::singleShot(0, qApp, bei_erstem_bild);
    gemalt_ = true;
  }

 public:
  std::function<void()> bei_erstem_bild = [] { QCoreApplication::quit(); };

 private:
  bool gemalt_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow w;
  w.menuBar()->addMenu("Spiel")->addAction("Ende");
  auto* f = new Flaeche;
  w.setCentralWidget(f);
  QTimer zieher;
  int schritt = 0;
  double cpu0 = 0, wand0 = 0;
  if (argc == 5 && std::strcmp(argv[1], "groesse") == 0) {
    const int breite = std::atoi(argv[2]), hoehe = std::atoi(argv[3]);
    const double dauer = std::atof(argv[4]);
    w.resize(breite, hoehe);
    QObject::connect(&zieher, &QTimer::timeout, [&, breite, hoehe] {
      const int d = (schritt++ % 40) * 8;
      w.resize(breite - d, hoehe - d * 3 / 4);
    });
    QTimer::singleShot(1500, [&] {
      cpu0 = cpu_sekunden();
      wand0 = jetzt();
      zieher.start(20);
    });
    QTimer::singleShot(1500 + int(dauer * 1000), [&] {
      const double cpu = cpu_sekunden() - cpu0, wand = jetzt() - wand0;
      std::printf("minimal_groesse cpu_s=%.4f wand_s=%.3f cpu_ms_je_s=%.2f\n", cpu, wand, 1000 * cpu / wand);
      std::fflush(stdout);
      QCoreApplication::quit();
    });
    f->bei_erstem_bild = nullptr;
    w.show();
  } else {
    w.showMaximized();
  }
  return app.exec();
}
