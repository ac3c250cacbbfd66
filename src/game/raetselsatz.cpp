/*
 * Converts puzzle records between their packed bytes and structs with fields of fixed width.
 * Unpacking pads whatever a short record lacks, and packing brings each text to 12 characters
 * again, so the offsets hold in both directions. The order of fields in each pack function must
 * match the offsets in its unpack function.
 */
#include "game/raetselsatz.h"

#include "game/text.h"

namespace zauber {
namespace {

std::string feld(std::string_view satz, std::size_t von, std::size_t laenge) {
  // substr throws when the start lies beyond the end, so a field wholly missing is answered here
  // with blanks.
  if (von >= satz.size()) return std::string(laenge, ' ');
  return auf_laenge(satz.substr(von, laenge), laenge);
}

}  // namespace

std::int16_t int16_entpacken(std::string_view b) {
  // Through unsigned char, because a negative char would spread its sign into the other byte.
  // Bytes 0x2C 0x01 give 300.
  auto lo = b.size() > 0 ? static_cast<unsigned char>(b[0]) : 0u;
  auto hi = b.size() > 1 ? static_cast<unsigned char>(b[1]) : 0u;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

std::string int16_packen(std::int16_t wert) {
  auto u = static_cast<std::uint16_t>(wert);
  return {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
}

Normalraetsel normal_entpacken(std::string_view satz) {
  Normalraetsel r;
  for (std::size_t i = 0; i < 4; ++i) r.zeile[i] = feld(satz, 12 * i, 12);
  r.umschreibung = feld(satz, 48, 12);
  return r;
}

std::string normal_packen(const Normalraetsel& r) {
  std::string satz;
  satz.reserve(normal_satzlaenge);
  for (const auto& z : r.zeile) satz += auf_laenge(z, 12);
  satz += auf_laenge(r.umschreibung, 12);
  return satz;
}

Superspielraetsel superspiel_entpacken(std::string_view satz) {
  Superspielraetsel r;
  for (std::size_t i = 0; i < 4; ++i) {
    r.zeile[i] = feld(satz, 12 * i, 12);
    r.wort[i] = feld(satz, 48 + 12 * i, 12);
    r.hinweis[i] = feld(satz, 96 + 12 * i, 12);
    // The numbers follow three blocks of 48 characters. If only the low byte is left, the high one
    // counts as 0.
    r.zahl[i] = 144 + 2 * i < satz.size() ? int16_entpacken(satz.substr(144 + 2 * i, 2)) : 0;
  }
  return r;
}

std::string superspiel_packen(const Superspielraetsel& r) {
  std::string satz;
  satz.reserve(superspiel_satzlaenge);
  for (const auto& z : r.zeile) satz += auf_laenge(z, 12);
  for (const auto& w : r.wort) satz += auf_laenge(w, 12);
  for (const auto& h : r.hinweis) satz += auf_laenge(h, 12);
  for (auto z : r.zahl) satz += int16_packen(z);
  return satz;
}

std::int64_t satzanzahl(std::uint64_t dateilaenge, std::size_t satzlaenge) {
  auto ganz = static_cast<std::int64_t>(dateilaenge / satzlaenge);
  auto rest2 = 2 * (dateilaenge % satzlaenge);
  // Doubling the remainder avoids fractions. With records of 60 bytes, 90 bytes are 1.5 records
  // and give 2, 150 are 2.5 and also give 2, and 160 give 3.
  if (rest2 > satzlaenge || (rest2 == satzlaenge && ganz % 2 == 1)) ++ganz;
  return ganz;
}

std::int16_t zeichen_zaehlen(const Normalraetsel& r) {
  std::int16_t n = 0;
  for (const auto& z : r.zeile)
    for (std::size_t c = 0; c < 12 && c < z.size(); ++c)
      if (z[c] != ' ') ++n;
  return n;
}

}  // namespace zauber
