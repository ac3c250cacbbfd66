#include "services/datei.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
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

namespace {

// A folder's names as last read, by their spelling in lower case.
struct Ordnerbild {
  std::filesystem::file_time_type stand;
  bool verlaesslich = false;  // read long enough after its last change
  std::set<std::string> namen;
  std::map<std::string, std::string> nach_klein;  // the first name the folder listed
};

std::map<std::filesystem::path, Ordnerbild>& ordnerbilder() {
  static std::map<std::filesystem::path, Ordnerbild> bilder;
  return bilder;
}

std::uint64_t durchsuchungen = 0;

std::string klein(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}

// The folder as it is now: read again only when it changed since. A change
// within the clock's granularity of the last reading leaves the time as it
// was, so a folder read that soon after a change is read again next time.
const Ordnerbild* ordner_lesen(const std::filesystem::path& relativ) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The working folder may change under a relative name.
  const fs::path ordner = fs::absolute(relativ, ec);
  if (ec) return nullptr;
  const fs::file_time_type stand = fs::last_write_time(ordner, ec);
  if (ec) {
    ordnerbilder().erase(ordner);
    return nullptr;
  }
  Ordnerbild& b = ordnerbilder()[ordner];
  if (b.verlaesslich && b.stand == stand) return &b;
  ++durchsuchungen;
  b = Ordnerbild{stand, false, {}, {}};
  for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
    std::string n = systempfad_aus(it->path().filename()).name;
    b.nach_klein.try_emplace(klein(n), n);
    b.namen.insert(std::move(n));
  }
  b.verlaesslich = fs::file_time_type::clock::now() - stand > std::chrono::seconds(2);
  return &b;
}

}  // namespace

std::uint64_t ordner_durchsuchungen() { return durchsuchungen; }

std::string pfad_aufloesen(const std::string& pfad) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path p = nativer_pfad(systempfad(pfad));
  if (pfad.empty()) return pfad;
  // Where case counts, a name that exists is the file; where it does not,
  // the name is spelt as on disk all the same, as the game sees it on Linux.
  const bool da = fs::exists(p, ec);
  if (da && !gross_klein_gleich()) return pfad;
  const Ordnerbild* b = ordner_lesen(p.has_parent_path() ? p.parent_path() : fs::path("."));
  const std::string name = systempfad_aus(p.filename()).name;
  if (!b || b->namen.count(name)) return pfad;
  auto gefunden = b->nach_klein.find(klein(name));
  if (gefunden == b->nach_klein.end()) return pfad;
  // Differs from the given name in ASCII letters only, so it converts back;
  // the folder stays as given.
  const std::string alt = anzeigepfad(name), neu = anzeigepfad(gefunden->second);
  return pfad.substr(0, pfad.size() - alt.size()) + neu;
}

}  // namespace zauber
