// libFuzzer: any bytes as the two puzzle files and "geraten.sav", with a
// seed. The choice either takes admissible records that stand in the files
// and updates the list of recent ones, or says why and writes nothing. A
// crossword whose words lie off the board, and a round or bonus record that
// cannot be played, are named once each and never taken. Input: seed (2 bytes), which files are missing (1 byte), the
// lengths of the normal file and of "geraten.sav" (2 bytes each), then those
// files' bytes; the rest is the super-game file.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "game/kreuzwort.h"
#include "game/raetselsatz.h"
#include "game/raetselwahl.h"
#include "game/satzfehler.h"
#include "game/text.h"
#include "sim/sim_fenstersystem.h"
#include "spiel.h"

using namespace zauber;

namespace {

std::size_t zahl(std::string_view& rest, std::size_t bytes) {
  std::size_t z = 0;
  for (std::size_t i = 0; i < bytes && !rest.empty(); ++i, rest.remove_prefix(1))
    z |= std::size_t{static_cast<unsigned char>(rest[0])} << (8 * i);
  return z;
}

std::string_view stueck(std::string_view& rest, std::size_t laenge) {
  auto s = rest.substr(0, laenge);
  rest.remove_prefix(s.size());
  return s;
}

void schreiben(sim::SimSpiel& t, const char* name, bool fehlt, std::string_view inhalt) {
  std::error_code ec;
  std::filesystem::remove(name, ec);
  if (!fehlt) t.datei(name, std::string(inhalt));
}

std::uint16_t gespeichert(std::int64_t nummer) { return static_cast<std::uint16_t>(nummer); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  static sim::SimSpiel t;
  std::string_view rest(reinterpret_cast<const char*>(daten), laenge);
  const auto saat = zahl(rest, 2);
  const auto fehlt = zahl(rest, 1);
  const auto normal_laenge = zahl(rest, 2), geraten_laenge = zahl(rest, 2);
  const auto normal = stueck(rest, normal_laenge), geraten = stueck(rest, geraten_laenge), super = rest;

  schreiben(t, "N.dat", fehlt & 1, normal);
  schreiben(t, "S.DAT", fehlt & 2, super);
  schreiben(t, geraten_datei, fehlt & 4, geraten);
  const std::string vorher = t.lesen(geraten_datei);
  const auto alt = geraten_lesen();

  t.fs.meldungen.clear();
  t.spiel = std::make_unique<Spiel>(t.fs, t.klang);
  Spielstand& s = t.spiel->s;
  s.datei_normal = "N.dat";
  s.datei_superspiel = "S.DAT";
  t.spiel->zufall.saeen(saat);

  const bool gewaehlt = raetsel_auswaehlen(*t.spiel);
  int kreuz_gemeldet = 0, satz_gemeldet = 0;
  for (const auto& m : t.fs.meldungen) {
    kreuz_gemeldet += m.text.starts_with(T("Das Kreuzworträtsel Nr. "));
    satz_gemeldet += m.text.starts_with(T("Das Rätsel Nr. "));
  }
  if (kreuz_gemeldet > 1 || satz_gemeldet > 1) std::abort();
  const auto gemeldet = static_cast<std::size_t>(kreuz_gemeldet + satz_gemeldet);
  if (!gewaehlt) {
    if (t.fs.meldungen.size() != gemeldet + 1 || t.lesen(geraten_datei) != vorher) std::abort();
    return 0;
  }
  if (t.fs.meldungen.size() != gemeldet) std::abort();
  const std::string nachher = t.lesen(geraten_datei);
  if (nachher.size() < 60 || (vorher.size() > 60 && nachher.substr(60) != vorher.substr(60))) std::abort();
  const auto neu = geraten_lesen();

  const auto n = satzanzahl(normal.size(), normal_satzlaenge);
  const int slot[] = {0, 1, 2, 3, 5};
  for (int k = 1; k <= 4; ++k) {
    auto p = static_cast<std::uint16_t>(neu[k]);
    if (p < 1 || p > n) std::abort();
    for (int i = 1; i <= 20; ++i)
      if (gespeichert(p) == static_cast<std::uint16_t>(alt[i])) std::abort();
    for (int j = 1; j < k; ++j)
      if (neu[j] == neu[k]) std::abort();
    auto von = std::size_t{p - 1u} * normal_satzlaenge;
    auto satz = normal_entpacken(von < normal.size() ? normal.substr(von, normal_satzlaenge) : "");
    for (int l = 1; l <= 4; ++l)
      if (puzzlezeile(s, l, slot[k]) != satz.zeile[l - 1]) std::abort();
    int zeilen = 0;
    for (const auto& z : satz.zeile) zeilen += z.find_first_not_of(' ') != std::string::npos;
    if (k <= 3 ? zeichen_zaehlen(satz) < 11 : zeilen != 1) std::abort();
    if (!satzfehler(satz).empty()) std::abort();
  }
  const auto q = static_cast<std::uint16_t>(neu[21]);
  if (q < 1 || q > satzanzahl(super.size(), superspiel_satzlaenge)) std::abort();
  for (int i = 21; i <= 30; ++i)
    if (q == static_cast<std::uint16_t>(alt[i])) std::abort();
  auto von = std::size_t{q - 1u} * superspiel_satzlaenge;
  if (!lagefehler(superspiel_entpacken(von < super.size() ? super.substr(von, superspiel_satzlaenge) : "")).empty())
    std::abort();
  for (int i = 5; i <= 20; ++i)
    if (neu[i] != alt[i - 4]) std::abort();
  return 0;
}
