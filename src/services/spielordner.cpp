/*
 * Chooses the folder the game plays in, makes it the working directory and locks it.
 * spielordner_einrichten leads: if installed data is found, the player's folder is worked out,
 * filled with missing files and entered; otherwise an existing folder is checked for the game's
 * files. The lock comes last, because its file name is relative to the working directory. Each
 * step returns an empty string for success or the message to show, and the first message ends the
 * chain.
 */
#include "services/spielordner.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "game/text.h"
#include "services/datei.h"
#include "services/fehler.h"

namespace zauber {
namespace fs = std::filesystem;

namespace {

// The files every game folder holds; a folder with none of them is not one.
constexpr const char* kennzeichen[] = {"WOERTER3.dat", "SUPERSP3.DAT", "HINTERG.BMP", "STAN5.BMP", "zauber.opt"};

// The system's German text for a failed file operation.
std::string grund(const std::error_code& ec) { return utf8(fehlertext(fehler_aus_systemfehler(ec))); }

bool absolut(const Ablage& a, const std::string& p) {
  if (!a.windows) return !p.empty() && p.front() == '/';
  // "D:\Spiele" and "D:/Spiele" are absolute, "D:Spiele" is not, as it depends on that drive's
  // current folder. Two leading backslashes, a network path, count too.
  const bool laufwerk = p.size() >= 3 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':' &&
                        (p[2] == '\\' || p[2] == '/');
  return laufwerk || p.rfind("\\\\", 0) == 0;
}

std::string darin(const Ablage& a, std::string ordner, const std::string& name) {
  const char trenner = a.windows ? '\\' : '/';
  // An empty folder name also gets the separator, so the result starts at the root.
  if (ordner.empty() || (ordner.back() != trenner && ordner.back() != '/')) ordner += trenner;
  return ordner + name;
}

}  // namespace

const Ablage& diese_ablage() { return auf_windows() ? windows_ablage : linux_ablage; }

Systempfad installierte_daten(const Ablage& a, const Systempfad& programmordner) {
  std::error_code ec;
  const fs::path daten = nativer_pfad(programmordner) / nativer_pfad({a.daten});
  // This one file decides whether the game counts as installed; a data folder without it is
  // treated as absent.
  if (!fs::is_regular_file(daten / "WOERTER3.dat", ec)) return {};
  // Resolves the way up: from /usr/bin, "../share/zaubertafel" becomes /usr/share/zaubertafel.
  return systempfad_aus(fs::weakly_canonical(daten, ec).make_preferred());
}

Systempfad nutzerordner(const Ablage& a) {
  const std::string eigen = umgebung(a.nutzer_variable);
  // Only an absolute path counts; anything else is to be ignored.
  if (absolut(a, eigen)) return {darin(a, eigen, a.unterordner)};
  std::string heim = umgebung(a.ersatz_variable);
  if (heim.empty()) heim = a.windows ? "C:\\" : "/";
  // With HOME=/home/spieler and no usable first variable this gives
  // /home/spieler/.local/share/zaubertafel.
  return {darin(a, darin(a, heim, a.ersatz_unterordner), a.unterordner)};
}

std::string ordner_befuellen(const Systempfad& daten, const Systempfad& ziel) {
  std::error_code ec;
  const fs::path nach_ordner = nativer_pfad(ziel);
  fs::create_directories(nach_ordner, ec);
  if (ec || !fs::is_directory(nach_ordner))
    return "Der Ordner für die Spieldateien lässt sich nicht anlegen: " + ziel.name + " (" + grund(ec) + ").";
  for (const auto& e : fs::directory_iterator(nativer_pfad(daten), ec)) {
    if (!e.is_regular_file()) continue;
    fs::path nach = nach_ordner / e.path().filename();
    // The link itself is looked at, not its target, so even a link leading nowhere counts as
    // present and is kept.
    if (fs::exists(fs::symlink_status(nach, ec))) continue;
    // Whole or not at all: a copy cut short by a full disk stays a temporary file.
    fs::path halb = nach;
    halb += ".neu";
    // Overwriting is meant for the ".neu" file alone, which an interrupted earlier copy may have
    // left behind.
    fs::copy_file(e.path(), halb, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(halb, nach, ec);
    if (ec) {
      // The clean-up has its own error code; with `ec` it would wipe out the reason the message
      // needs.
      std::error_code weg;
      fs::remove(halb, weg);
      return "Die Datei " + systempfad_aus(e.path().filename()).name + " lässt sich nicht nach " + ziel.name +
             " kopieren (" + grund(ec) + ").";
    }
  }
  // A folder that cannot be opened makes the loop run zero times, and this tells it from an empty
  // one.
  if (ec) return "Die Spieldaten in " + daten.name + " lassen sich nicht lesen (" + grund(ec) + ").";
  return {};
}

std::string spielordner_pruefen(const Ablage& a, const Systempfad& ordner) {
  std::error_code ec;
  // One file found is enough; a partly filled folder passes.
  for (const char* n : kennzeichen)
    if (fs::exists(nativer_pfad(ordner) / n, ec)) return {};
  if (a.windows)
    return "Zaubertafel findet seine Dateien nicht.\n\nEs sucht Rätsel, Bilder, Töne und Einstellungen in "
           "seinem eigenen Ordner:\n" +
           ordner.name + "\n\nDort liegt keine davon. Bitte das Spiel neu entpacken oder neu installieren.";
  return "Zaubertafel findet seine Dateien nicht.\n\nEs sucht Rätsel, Bilder, Töne und Einstellungen in "
         "dem Ordner, in dem es gestartet wird:\n" +
         ordner.name +
         "\n\nDort liegt keine davon. Zum Spielen im Quellordner „make run“ aufrufen, oder das "
         "Spiel im Ordner build/spiel starten.";
}

namespace {
// Kept open to the program's end: the lock goes with the process.
Griff sperre = kein_griff;
}  // namespace

std::string spielordner_sperren() {
  // A second call must not open the file again: the lock already held would refuse it as if
  // another program were playing.
  if (sperre != kein_griff) return {};
  int e = sperre_nehmen(sperrdatei, sperre);
  if (e == fehler_gesperrt) return "Zaubertafel läuft in diesem Ordner schon.";
  // A folder that takes no lock file takes no saves either: nothing to race.
  return {};
}

// Also resets `sperre`, so the folder can be locked anew afterwards.
void spielordner_freigeben() { schliessen(sperre); }

std::string spielordner_einrichten(const Ablage& a, const Systempfad& programmordner) {
  std::string meldung;
  if (Systempfad daten = installierte_daten(a, programmordner); !daten.name.empty()) {
    const Systempfad ordner = nutzerordner(a);
    meldung = ordner_befuellen(daten, ordner);
    if (meldung.empty() && !arbeitsverzeichnis_setzen(ordner))
      meldung = "Der Ordner für die Spieldateien lässt sich nicht öffnen: " + ordner.name + ".";
  } else if (a.windows) {
    // Checked before the change of folder, so a failed check leaves the working directory as it
    // was.
    meldung = spielordner_pruefen(a, programmordner);
    if (meldung.empty() && !arbeitsverzeichnis_setzen(programmordner))
      meldung = "Der Ordner für die Spieldateien lässt sich nicht öffnen: " + programmordner.name + ".";
  } else {
    meldung = spielordner_pruefen(a, arbeitsverzeichnis());
  }
  if (meldung.empty()) meldung = spielordner_sperren();
  return meldung;
}

}  // namespace zauber
