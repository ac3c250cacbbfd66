#include "qt/spielordner.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "game/text.h"
#include "services/datei.h"
#include "services/fehler.h"

namespace zauber::qt {
namespace fs = std::filesystem;

namespace {

// The files every game folder holds; a folder with none of them is not one.
constexpr const char* kennzeichen[] = {"WOERTER3.dat", "SUPERSP3.DAT", "HINTERG.BMP", "STAN5.BMP", "zauber.opt"};

// The system's German text for a failed file operation.
std::string grund(const std::error_code& ec) { return utf8(fehlertext(fehler_aus_errno(ec.value()))); }

}  // namespace

std::string installierte_daten(const std::string& programmordner) {
  std::error_code ec;
  fs::path daten = fs::path(programmordner) / ".." / "share" / "zaubertafel";
  if (!fs::is_regular_file(daten / "WOERTER3.dat", ec)) return {};
  return fs::weakly_canonical(daten, ec).string();
}

std::string nutzerordner() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Only an absolute path counts; anything else is to be ignored.
  if (xdg && *xdg == '/') return (fs::path(xdg) / "zaubertafel").string();
  const char* home = std::getenv("HOME");
  return (fs::path(home && *home ? home : "/") / ".local" / "share" / "zaubertafel").string();
}

std::string ordner_befuellen(const std::string& daten, const std::string& ziel) {
  std::error_code ec;
  fs::create_directories(ziel, ec);
  if (ec || !fs::is_directory(ziel))
    return "Der Ordner für die Spieldateien lässt sich nicht anlegen: " + ziel + " (" + grund(ec) + ").";
  for (const auto& e : fs::directory_iterator(daten, ec)) {
    if (!e.is_regular_file()) continue;
    fs::path nach = fs::path(ziel) / e.path().filename();
    if (fs::exists(fs::symlink_status(nach, ec))) continue;
    // Whole or not at all: a copy cut short by a full disk stays a temporary file.
    fs::path halb = nach;
    halb += ".neu";
    fs::copy_file(e.path(), halb, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(halb, nach, ec);
    if (ec) {
      std::error_code weg;
      fs::remove(halb, weg);
      return "Die Datei " + e.path().filename().string() + " lässt sich nicht nach " + ziel +
             " kopieren (" + grund(ec) + ").";
    }
  }
  if (ec) return "Die Spieldaten in " + daten + " lassen sich nicht lesen (" + grund(ec) + ").";
  return {};
}

std::string spielordner_pruefen(const std::string& ordner) {
  std::error_code ec;
  for (const char* n : kennzeichen)
    if (fs::exists(fs::path(ordner) / n, ec)) return {};
  return "Zaubertafel findet seine Dateien nicht.\n\nEs sucht Rätsel, Bilder, Töne und Einstellungen in "
         "dem Ordner, in dem es gestartet wird:\n" +
         ordner +
         "\n\nDort liegt keine davon. Zum Spielen im Quellordner „make run“ aufrufen, oder das "
         "Spiel im Ordner build/spiel starten.";
}

std::string spielordner_sperren() {
  // Kept open to the program's end: the lock goes with the process.
  static Griff sperre = kein_griff;
  if (sperre != kein_griff) return {};
  int e = sperre_nehmen(sperrdatei, sperre);
  if (e == fehler_gesperrt) return "Zaubertafel läuft in diesem Ordner schon.";
  // A folder that takes no lock file takes no saves either: nothing to race.
  return {};
}

bool spielordner_einrichten(const std::string& programmordner) {
  std::string meldung;
  if (std::string daten = installierte_daten(programmordner); !daten.empty()) {
    std::string ordner = nutzerordner();
    meldung = ordner_befuellen(daten, ordner);
    if (meldung.empty() && !QDir::setCurrent(QFile::decodeName(ordner.c_str())))
      meldung = "Der Ordner für die Spieldateien lässt sich nicht öffnen: " + ordner + ".";
  } else {
    meldung = spielordner_pruefen(QDir::currentPath().toStdString());
  }
  if (meldung.empty()) meldung = spielordner_sperren();
  if (meldung.empty()) return true;
  std::fprintf(stderr, "%s\n", meldung.c_str());
  QMessageBox::warning(nullptr, "Zaubertafel", QString::fromStdString(meldung));
  return false;
}

}  // namespace zauber::qt
