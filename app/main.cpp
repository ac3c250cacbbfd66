// Zaubertafel: the game in its Qt windows, with sound on SDL2.
#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include <malloc.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "board/hauptfenster.h"
#include "results/ergebnis.h"
#include "supergame/superspiel.h"
#include "oberflaeche/laufsaat.h"
#include "oberflaeche/zeitraffer.h"
#include "spiel.h"
#include "services/datei.h"
#include "services/info.h"
#include "qt/deutsch.h"
#include "qt/qt_fenstersystem.h"
#include "qt/signale.h"
#include "qt/spielordner.h"
#include "qt/vorfuehrung.h"
#include "qt/zeichnen.h"
#include "sdl/sdl_klangausgabe.h"

namespace {

// For the memory measurements in bench/ and tests: plays `spiele` games as
// nobody at the keyboard would, confirming every window that waits for a
// person, and prints the memory in use after each game; then ends as "Ende".
void selbst_spielen(QApplication& app, zauber::Spiel& spiel, int spiele) {
  auto* takt = new QTimer(&app);
  QObject::connect(takt, &QTimer::timeout, [&spiel, spiele, gespielt = 0, begonnen = false,
                                                  taste = 0]() mutable {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      // "Nein" where there is a choice: the game goes on.
      QAbstractButton* k = box->escapeButton();
      if (!k && box->buttons().size() == 1) k = box->buttons().front();
      if (k) k->click();
      return;
    }
    if (spiel.form4.sichtbar) spiel.ablauf.ereignis([&spiel] { zauber::info_befehl1_klick(spiel); });
    // The first game is asked for; each one after begins by itself.
    if (!begonnen && !spiel.form4.sichtbar && spiel.form1.sichtbar) {
      begonnen = true;
      spiel.ablauf.ereignis([&spiel] { zauber::menue_neues_spiel(spiel); });
    }
    // The letters of the super game, which waits for a person to choose them.
    if (spiel.form2.wahl_laeuft) {
      const char z = "NRTSLEAI"[taste++ % 8];
      spiel.ablauf.ereignis([&spiel, z] { zauber::form2_zeichen(spiel, z); });
    }
    if (!spiel.ergebnis.sichtbar || spiel.ablauf.beendet()) return;
    const bool spielende = spiel.s.ergebnis_art == 5;
    spiel.ablauf.ereignis([&spiel] { zauber::ergebnis_befehl1_klick(spiel); });
    if (!spielende) return;
    long rss = 0;
    std::ifstream status("/proc/self/status");
    for (std::string zeile; std::getline(status, zeile);)
      if (zeile.rfind("VmRSS:", 0) == 0) rss = std::atol(zeile.c_str() + 6);
    std::fprintf(stderr, "Spiel %d: %ld KiB im Speicher, %zu KiB belegt\n", ++gespielt, rss,
                 mallinfo2().uordblks / 1024);
    if (gespielt == spiele) spiel.ablauf.ereignis([&spiel] { zauber::menue_ende(spiel); });
  });
  takt->start(20);
}

}  // namespace

int main(int argc, char** argv) {
  const char* e = std::getenv("ZAUBER_SEED");
  const auto laufsaat = zauber::oberflaeche::laufsaat({argv + std::min(argc, 1), argv + argc}, e ? e : "");
  if (!laufsaat.fehler.empty()) {
    std::fprintf(stderr, "zaubertafel: %s\n", laufsaat.fehler.c_str());
    return 2;
  }
  const std::optional<std::uint64_t> saat = laufsaat.saat;
  const char* r = std::getenv("ZAUBER_ZEITRAFFER");
  const auto raffer = zauber::oberflaeche::zeitraffer_vorgabe(r ? r : "");
  if (!raffer.fehler.empty()) {
    std::fprintf(stderr, "zaubertafel: %s\n", raffer.fehler.c_str());
    return 2;
  }
  // Without a session bus to find, the toolkit and the sound library would
  // each start one of their own and wait for it: no screen reader listens
  // on such a bus. One named or in the runtime folder stays in use.
  if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
    const char* laufzeit = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    if (!laufzeit || !std::filesystem::exists(std::filesystem::path(laufzeit) / "bus", ec))
      ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
  }
  QApplication app(argc, argv);
  app.setApplicationName("Zaubertafel");
  app.setDesktopFileName("de.zaubertafel.Zaubertafel");
  zauber::qt::deutsch_einrichten(app);
  if (!zauber::qt::spielordner_einrichten(QCoreApplication::applicationDirPath().toStdString())) return 1;
  // Read by the game, which takes regular files only, not by Qt, which
  // would wait on a pipe in its place. Every window takes it from here.
  if (std::string bytes; zauber::datei_lesen("zauber.png", bytes, 1 << 24) == 0) {
    if (QImage symbol = zauber::qt::bild_aus_daten(QByteArray::fromStdString(bytes)); !symbol.isNull())
      app.setWindowIcon(QIcon(QPixmap::fromImage(std::move(symbol))));
  }

  zauber::SdlKlangausgabe klang;
  zauber::qt::QtFenstersystem fs;
  if (raffer.faktor != 1) fs.zeitraffer_setzen(raffer.faktor);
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

  if (const char* n = std::getenv("ZAUBER_SPIELE"); n && std::atoi(n) > 0) selbst_spielen(app, spiel, std::atoi(n));

  QTimer::singleShot(0, [&spiel] { zauber::programm_starten(spiel); });
  return app.exec();
}
