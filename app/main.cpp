// Zaubertafel: the game in its Qt windows, with sound on SDL2_mixer.
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "board/hauptfenster.h"
#include "spiel.h"
#include "services/datei.h"
#include "services/info.h"
#include "qt/deutsch.h"
#include "qt/qt_fenstersystem.h"
#include "qt/signale.h"
#include "qt/spielordner.h"
#include "sdl/sdl_klangausgabe.h"

namespace {

// The seed of a whole run, so a reported game can be played again:
// --seed N on the command line, or ZAUBER_SEED=N in the environment.
// Returns false after telling why the text is no seed.
bool laufsaat(int argc, char** argv, std::optional<std::uint64_t>& saat) {
  std::optional<std::string> text;
  if (const char* e = std::getenv("ZAUBER_SEED"); e && *e) text = e;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--seed") {
      text = i + 1 < argc ? argv[++i] : "";
    } else if (a.starts_with("--seed=")) {
      text = std::string(a.substr(7));
    }
  }
  if (!text) return true;
  saat = zauber::saat_lesen(*text);
  if (saat) return true;
  std::fprintf(stderr,
               "zaubertafel: \"%s\" ist kein Startwert. Erwartet wird eine ganze Zahl von 0 bis "
               "18446744073709551615, etwa --seed 42 oder ZAUBER_SEED=42.\n",
               text->c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::uint64_t> saat;
  if (!laufsaat(argc, argv, saat)) return 2;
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
