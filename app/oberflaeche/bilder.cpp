#include "oberflaeche/bilder.h"

#include <cstdlib>

#include "oberflaeche/kleinendig.h"
#include "services/datei.h"

namespace zauber::oberflaeche {

bool bmp_vollstaendig(const std::string& d) {
  if (d.size() < 26) return false;
  const std::uint32_t daten_ab = kleinendig(d, 10, 4), kopf = kleinendig(d, 14, 4);
  std::int64_t breite, hoehe, tiefe, verfahren = 0, bildgroesse = 0;
  if (kopf == 12) {
    breite = kleinendig(d, 18, 2);
    hoehe = kleinendig(d, 20, 2);
    tiefe = kleinendig(d, 24, 2);
  } else {
    if (kopf < 40 || d.size() < 38) return false;
    breite = static_cast<std::int32_t>(kleinendig(d, 18, 4));
    hoehe = static_cast<std::int32_t>(kleinendig(d, 22, 4));
    tiefe = kleinendig(d, 28, 2);
    verfahren = kleinendig(d, 30, 4);
    bildgroesse = kleinendig(d, 34, 4);
  }
  if (breite <= 0 || hoehe == 0 || tiefe <= 0 || tiefe > 32) return false;
  // Uncompressed rows are padded to four bytes; compressed data gives its size.
  bool roh = verfahren == 0 || verfahren == 3 || verfahren == 6;
  std::int64_t noetig = roh ? (breite * tiefe + 31) / 32 * 4 * std::abs(hoehe) : bildgroesse;
  return static_cast<std::int64_t>(daten_ab) + noetig <= static_cast<std::int64_t>(d.size());
}

int bild_lesen(const std::string& pfad, std::int64_t dateigroesse, const Kopfgroesse& kopfgroesse, std::string& daten) {
  // Through the game's reading, which takes regular files only: a pipe in
  // the picture's place would block here.
  if (int e = datei_lesen(pfad, daten, 1 << 16)) return e;
  // Toolkits refuse to decode beyond their allocation limits and say only
  // that they failed: the header tells the size first.
  if (auto g = kopfgroesse(daten); g && g->first > 0 && g->second > 0 && g->first * g->second > hoechste_bildpunkte)
    return fehler_bild_zu_gross;
  if (dateigroesse > static_cast<std::int64_t>(daten.size())) {
    daten.reserve(static_cast<std::size_t>(dateigroesse) + 1);
    if (int e = datei_lesen(pfad, daten, static_cast<std::size_t>(dateigroesse) + 1)) return e;
  }
  if (daten.rfind("BM", 0) == 0 && !bmp_vollstaendig(daten)) return fehler_bild;
  return 0;
}

}  // namespace zauber::oberflaeche
