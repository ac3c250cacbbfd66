#include "oberflaeche/bilder.h"

#include <bit>
#include <cstdlib>
#include <cstring>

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

std::optional<Bmp24> bmp24(std::string_view d) {
  if (d.size() < 54 || d.substr(0, 2) != "BM" || kleinendig(d, 14, 4) != 40) return std::nullopt;
  const std::int64_t breite = static_cast<std::int32_t>(kleinendig(d, 18, 4)),
                     hoehe = static_cast<std::int32_t>(kleinendig(d, 22, 4));
  // One plane, 24 bits, no compression and no colour table.
  if (kleinendig(d, 26, 2) != 1 || kleinendig(d, 28, 2) != 24 || kleinendig(d, 30, 4) != 0 ||
      kleinendig(d, 46, 4) != 0)
    return std::nullopt;
  const std::int64_t hoch = std::abs(hoehe);
  if (breite <= 0 || hoch == 0 || breite * hoch > hoechste_bildpunkte) return std::nullopt;
  const std::int64_t daten_ab = kleinendig(d, 10, 4), zeile = (breite * 3 + 3) / 4 * 4;
  if (daten_ab < 54 || daten_ab + zeile * hoch > static_cast<std::int64_t>(d.size())) return std::nullopt;
  return Bmp24{int(breite), int(hoch), hoehe < 0, std::size_t(daten_ab), std::size_t(zeile)};
}

void bmp24_zeile(std::string_view d, const Bmp24& b, int y, std::uint32_t* ziel) {
  const std::size_t reihe = std::size_t(b.von_oben ? y : b.hoehe - 1 - y);
  const auto* q = reinterpret_cast<const unsigned char*>(d.data()) + b.daten_ab + reihe * b.zeilenbytes;
  int x = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Four pixels from three words: a picture the size of the screen is
    // decoded several times faster than a byte at a time.
    for (; x + 4 <= b.breite; x += 4, q += 12) {
      std::uint32_t w[3];
      std::memcpy(w, q, sizeof w);
      ziel[x] = 0xff000000u | (w[0] & 0xffffffu);
      ziel[x + 1] = 0xff000000u | w[0] >> 24 | (w[1] & 0xffffu) << 8;
      ziel[x + 2] = 0xff000000u | w[1] >> 16 | (w[2] & 0xffu) << 16;
      ziel[x + 3] = 0xff000000u | w[2] >> 8;
    }
  }
  for (; x < b.breite; ++x, q += 3) ziel[x] = 0xff000000u | std::uint32_t(q[2]) << 16 | std::uint32_t(q[1]) << 8 | q[0];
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
