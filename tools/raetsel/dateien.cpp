/*
 * Reads and writes whole files and lists a folder's text files. Reading and writing signal failure
 * by their return value and put a German message in `fehler`; the listing reports no error.
 */
#include "raetsel/dateien.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "game/text.h"
#include "services/datei.h"
#include "services/fehler.h"

namespace zauber::raetsel {

namespace fs = std::filesystem;

std::optional<std::string> datei_lesen(const fs::path& p, std::string& fehler) {
  std::error_code ec;
  if (!fs::exists(p, ec)) {
    fehler = "Die Datei „" + p.string() + "“ gibt es nicht.";
    return std::nullopt;
  }
  // On Linux a folder can open as a stream and fail only on reading, so it is caught beforehand.
  if (fs::is_directory(p, ec)) {
    fehler = "„" + p.string() + "“ ist ein Ordner, keine Datei.";
    return std::nullopt;
  }
  std::ifstream ein(p, std::ios::binary);
  if (!ein) {
    fehler = "Die Datei „" + p.string() + "“ lässt sich nicht öffnen (" + std::strerror(errno) + ").";
    return std::nullopt;
  }
  std::ostringstream inhalt;
  // An empty file sets failbit on `inhalt`, which goes untested, so it yields an empty string, not
  // nullopt.
  inhalt << ein.rdbuf();
  if (ein.bad()) {
    fehler = "Die Datei „" + p.string() + "“ lässt sich nicht lesen.";
    return std::nullopt;
  }
  return std::move(inhalt).str();
}

bool datei_schreiben(const fs::path& ziel, std::string_view inhalt, std::string& fehler) {
  // The game's own atomic replacement: temporary file, flush, rename, folder synced.
  Dateifehler f = datei_ersetzen(systempfad_aus(ziel), std::string(inhalt));
  // A false `f` means success; `fehler` then stays untouched.
  if (!f) return true;
  // What failed, when it is not the file itself (its folder, say).
  std::string was = utf8(f.pfad) == ziel.string() ? std::string() : ": " + utf8(f.pfad);
  fehler = "Die Datei „" + ziel.string() + "“ lässt sich nicht schreiben (" + utf8(fehlertext(f.nummer)) + was +
           "); sie bleibt wie sie war.";
  return false;
}

std::vector<fs::path> textdateien(const fs::path& ordner) {
  std::vector<fs::path> aus;
  std::error_code ec;
  // A missing folder gives an empty list; an error midway keeps the files found so far.
  for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
    auto endung = it->path().extension().string();
    // "A.TXT" counts too; unsigned char keeps tolower defined for bytes above 127.
    std::transform(endung.begin(), endung.end(), endung.begin(), [](unsigned char c) { return std::tolower(c); });
    if (endung == ".txt" && it->is_regular_file(ec)) aus.push_back(it->path());
  }
  // Directory order is unspecified; comparing bytes puts "B.txt" before "a.txt".
  std::sort(aus.begin(), aus.end(), [](const fs::path& a, const fs::path& b) {
    return a.filename().string() < b.filename().string();
  });
  return aus;
}

}  // namespace zauber::raetsel
