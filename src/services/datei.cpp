#include "services/datei.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "game/text.h"
#include "services/fehler.h"

namespace zauber {

Systempfad systempfad(std::string_view spielpfad) { return {utf8(spielpfad)}; }

std::optional<std::string> spielpfad(std::string_view system) {
  if (!gueltiges_utf8(system)) return std::nullopt;
  std::string cp = cp1252(system);
  // '?' also stands for what the code page lacks: only a round trip tells.
  if (utf8(cp) != system) return std::nullopt;
  return cp;
}

std::string anzeigepfad(std::string_view system) { return cp1252(system); }

std::string Dateifehler::text() const { return fehlertext(nummer) + " (" + pfad + ")"; }

int datei_lesen(const Systempfad& pfad, std::string& inhalt, std::size_t hoechstens) {
  Griff griff = kein_griff;
  if (int e = lesend_oeffnen(pfad, griff)) return e;
  inhalt.clear();
  char puffer[16384];
  int e = 0;
  while (inhalt.size() < hoechstens) {
    std::size_t n = 0;
    if ((e = lesen_ab(griff, puffer, sizeof puffer, inhalt.size(), n)) != 0 || n == 0) break;
    inhalt.append(puffer, n);
  }
  schliessen(griff);
  if (inhalt.size() > hoechstens) inhalt.resize(hoechstens);
  return e;
}

int datei_lesen(const std::string& pfad, std::string& inhalt, std::size_t hoechstens) {
  return datei_lesen(systempfad(pfad), inhalt, hoechstens);
}

Dateifehler datei_ersetzen(const Systempfad& pfad, const std::string& inhalt) {
  return ersetzen(pfad, [&](Griff g) { return schreiben(g, inhalt.data(), inhalt.size()); });
}

Dateifehler datei_ersetzen(const std::string& pfad, const std::string& inhalt) {
  return datei_ersetzen(systempfad(pfad), inhalt);
}

Dateifehler datei_anfang_ersetzen(const std::string& pfad, const std::string& anfang) {
  const Systempfad sys = systempfad(pfad);
  Griff alt = kein_griff;
  if (int e = lesend_oeffnen(sys, alt); e && e != fehler_nicht_gefunden) return {e, pfad};
  auto rest_kopieren = [&](Griff neu) {
    int e = schreiben(neu, anfang.data(), anfang.size());
    if (e != 0 || alt == kein_griff) return e;
    std::vector<char> puffer(1 << 16);
    for (std::uint64_t von = anfang.size();;) {
      std::size_t n = 0;
      if ((e = lesen_ab(alt, puffer.data(), puffer.size(), von, n)) != 0 || n == 0) return e;
      if ((e = schreiben(neu, puffer.data(), n)) != 0) return e;
      von += n;
    }
  };
  Dateifehler f = ersetzen(sys, [&](Griff neu) {
    int e = rest_kopieren(neu);
    // Windows replaces no file that is still open.
    schliessen(alt);
    return e;
  });
  schliessen(alt);
  return f;
}

int sperre_nehmen(const std::string& pfad, Griff& griff) { return sperre_nehmen(systempfad(pfad), griff); }

std::string pfad_aufloesen(const std::string& pfad) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path p = nativer_pfad(systempfad(pfad));
  if (pfad.empty()) return pfad;
  // Where case counts, a name that exists is the file; where it does not,
  // the name is spelt as on disk all the same, as the game sees it on Linux.
  const bool da = fs::exists(p, ec);
  if (da && !gross_klein_gleich()) return pfad;
  fs::path ordner = p.has_parent_path() ? p.parent_path() : fs::path(".");
  auto klein = [](std::string s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
  };
  const std::string name = systempfad_aus(p.filename()).name, gesucht = klein(name);
  std::optional<fs::path> gefunden;
  for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
    const std::string n = systempfad_aus(it->path().filename()).name;
    if (n == name) return pfad;
    if (!gefunden && klein(n) == gesucht) gefunden = it->path();
  }
  if (!gefunden) return pfad;
  // Differs from the given name in ASCII letters only, so it converts back;
  // the folder stays as given.
  const std::string alt = anzeigepfad(name), neu = anzeigepfad(systempfad_aus(gefunden->filename()).name);
  return pfad.substr(0, pfad.size() - alt.size()) + neu;
}

}  // namespace zauber
