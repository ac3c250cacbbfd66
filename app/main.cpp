// Zaubertafel: the game in its Qt windows, with sound on SDL2_mixer.
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "board/hauptfenster.h"
#include "oberflaeche/laufsaat.h"
#include "spiel.h"
#include "services/datei.h"
#include "services/info.h"
#include "qt/deutsch.h"
#include "qt/qt_fenstersystem.h"
#include "qt/signale.h"
#include "qt/spielordner.h"
#include "qt/vorfuehrung.h"
#include "sdl/sdl_klangausgabe.h"

int main(int argc, char** argv) {
  const char* e = std::getenv("ZAUBER_SEED");
  const auto laufsaat = zauber::oberflaeche::laufsaat({argv + std::min(argc, 1), argv + argc}, e ? e : "");
  if (!laufsaat.fehler.empty()) {
    std::fprintf(stderr, "zaubertafel: %s\n", laufsaat.fehler.c_str());
    return 2;
  }
  const std::optional<std::uint64_t> saat = laufsaat.saat;
  QApplication app(argc, argv);
  app.setApplicationName("Zaubertafel");
  app.setDesktopFileName("de.zaubertafel.Zaubertafel");
  zauber::qt::deutsch_einrichten(app);
  if (!zauber::qt::spielordner_einrichten(QCoreApplication::applicationDirPath().toStdString())) return 1;
  // Read by the game, which takes regular files only, not by Qt, which
  // would wait on a pipe in its place.
  if (std::string bytes; zauber::datei_lesen("zauber.png", bytes, 1 << 24) == 0) {
    QPixmap symbol;
    if (symbol.loadFromData(QByteArray::fromStdString(bytes))) app.setWindowIcon(QIcon(symbol));
  }

  zauber::SdlKlangausgabe klang;
  zauber::qt::QtFenstersystem fs;
  zauber::Spiel spiel(fs, klang);
  if (saat) spiel.zufall.laufsaat_setzen(*saat);
  fs.verbinden(spiel);
  zauber::qt::Signalwaechter waechter(spiel);
  zauber::qt::Vorfuehrungsende vorfuehrungsende(spiel);
  if (!zauber::qt::vorfuehrung_aus_umgebung(spiel)) return 2;

  // For the start-up measurements in bench/: greet and quit by themselves,
  // or quit at the greeting.
  if (const char* m = std::getenv("ZAUBER_BIS_HAUPTFENSTER"); m && *m == '1') {
    auto* gruss = new QTimer(&app);
    QObject::connect(gruss, &QTimer::timeout, [&spiel] {
      if (spiel.form4.sichtbar) spiel.ablauf.ereignis([&spiel] { zauber::info_befehl1_klick(spiel); });
    });
    gruss->start(1);
    fs.bei_erstem_bild = [] { QCoreApplication::quit(); };
  }

  if (const char* m = std::getenv("ZAUBER_BIS_INFOFENSTER"); m && *m == '1')
    fs.bei_erstem_infobild = [] { QCoreApplication::quit(); };

  QTimer::singleShot(0, [&spiel] { zauber::programm_starten(spiel); });
  return app.exec();
}
