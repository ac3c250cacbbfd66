/*
 * Builds puzzle records from UTF-8 text and writes them to binary files. Text is converted to
 * Windows-1252 and then fitted to 12 characters, and the writers append the packed records one
 * after another to a file they start afresh.
 */
#include "sim/raetseldateien.h"

#include <fstream>

#include "game/text.h"

namespace zauber::sim {

Normalraetsel normalraetsel(std::vector<std::string> zeilen, const std::string& kategorie) {
  Normalraetsel r;
  // Missing lines become empty ones, and lines after the fourth are dropped.
  zeilen.resize(4);
  for (int i = 0; i < 4; ++i) r.zeile[i] = auf_laenge(cp1252(zeilen[i]), 12);
  r.umschreibung = auf_laenge(cp1252(kategorie), 12);
  return r;
}

void normaldatei(const std::string& name, const std::vector<Normalraetsel>& r) {
  std::ofstream aus(name, std::ios::binary);
  for (const auto& x : r) aus << normal_packen(x);
}

Superspielraetsel kreuz(const std::string& w1, const std::string& w2, const std::string& w3, const std::string& w4) {
  Superspielraetsel k;
  // Only w1 and w2 stand in the grid, in its first and third lines from the second column on; w3
  // and w4 appear just in the word list.
  k.zeile = {auf_laenge(" " + cp1252(w1), 12), std::string(12, ' '), auf_laenge(" " + cp1252(w2), 12),
             std::string(12, ' ')};
  k.wort = {auf_laenge(cp1252(w1), 12), auf_laenge(cp1252(w2), 12), auf_laenge(cp1252(w3), 12),
            auf_laenge(cp1252(w4), 12)};
  k.hinweis = {auf_laenge("Eins", 12), auf_laenge("Zwei", 12), auf_laenge("Drei", 12), auf_laenge("Vier", 12)};
  k.zahl = {1, 3, 2, 8};
  return k;
}

void superdatei(const std::string& name, const std::vector<Superspielraetsel>& r) {
  std::ofstream aus(name, std::ios::binary);
  for (const auto& x : r) aus << superspiel_packen(x);
}

std::vector<Normalraetsel> mischung(int runde, int bonus) {
  std::vector<Normalraetsel> aus;
  static const char* zahlen[] = {"NULL", "EINS", "ZWEI", "DREI", "VIER", "FUENF", "SECHS", "SIEBEN", "ACHT", "NEUN"};
  // i = 11 gives "RUNDE EINS" over "EINS DABEI". The texts repeat after 100 puzzles.
  for (int i = 0; i < runde; ++i)
    aus.push_back(normalraetsel({"RUNDE " + std::string(zahlen[i / 10 % 10]), std::string(zahlen[i % 10]) + " DABEI"}));
  // i = 3 gives "BNDREI": B, the first letter of NULL for the tens, then DREI.
  for (int i = 0; i < bonus; ++i)
    aus.push_back(normalraetsel({"", "B" + std::string(zahlen[i / 10 % 10]).substr(0, 1) + zahlen[i % 10]}));
  return aus;
}

}  // namespace zauber::sim
