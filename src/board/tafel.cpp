/*
 * Turns a puzzle into board codes and the codes into tiles. tafel_vorbereiten fills s.tafelzeile,
 * tafel_aufbauen sets the pictures and clears the old print, and buchstaben_zeigen prints what the
 * codes uncover. New letters are found by comparing s.tafelzeile with s.alt_tafelzeile, the board
 * as last printed.
 */
#include "board/tafel.h"

#include <map>

#include "spiel.h"
#include "services/datei.h"
#include "services/fehler.h"
#include "services/fenstersystem.h"

namespace zauber {
namespace {

// A line may be shorter than 12 characters; the missing columns count as blank.
char zeichen_an(const std::string& zeile, int c) {
  return c < static_cast<int>(zeile.size()) ? zeile[c] : ' ';
}

void druckposition(Spiel& sp, Bildfeld& b) {
  b.druck_x = 30;
  b.druck_y = -25 - 30 * sp.s.kleinbild;
}

}  // namespace

// Cuts five characters, the digit and ".bmp", so "x1.bmp" with k = 4 gives "x4.bmp". k must stay a
// single digit.
std::string serienbild(const std::string& bildserie, int k) {
  std::string stamm = bildserie.size() >= 5 ? bildserie.substr(0, bildserie.size() - 5) : std::string();
  return stamm + static_cast<char>('0' + k) + ".bmp";
}

void tafel_vorbereiten(Spielstand& s, int slot) {
  for (int l = 1; l <= 4; ++l) s.tafelzeile[l] = std::string(12, ' ');
  for (int c = 0; c < 12; ++c)
    for (int l = 1; l <= 4; ++l) {
      char z = zeichen_an(puzzlezeile(s, l, slot), c);
      // A hyphen in the puzzle is shown from the start, while '-' on the board means an empty
      // tile: "AB-C D" becomes "../.-.".
      s.tafelzeile[l][c] = z == ' ' ? '-' : z == '-' ? '/' : '.';
    }
}

void tafel_aufbauen(Spiel& sp) {
  Spielstand& s = sp.s;
  // Each picture is looked up and checked once, not for every tile; one that
  // cannot be loaded is reported once.
  std::map<int, std::string> pfade;
  std::map<std::string, int> geprueft;
  for (int l = 1; l <= 4; ++l)
    for (int c = 0; c < 12; ++c) {
      Bildfeld& b = sp.form1.bild1[12 * (l - 1) + c];
      char z = zeichen_an(s.tafelzeile[l], c);
      // Empty tiles get one of pictures 1 to 4 at random; tiles with a letter or hyphen get
      // picture 5.
      int nr = z == '-' ? static_cast<int>(sp.zufall.ziehen(4)) : 5;
      auto [gesucht, unbekannt] = pfade.try_emplace(nr);
      if (unbekannt) gesucht->second = pfad_aufloesen(serienbild(s.bildserie, nr));
      const std::string& pfad = gesucht->second;
      auto [it, neu] = geprueft.try_emplace(pfad, 0);
      if (neu) {
        it->second = sp.fs.bild_pruefen(pfad);
        if (it->second) fehler_melden(sp.fs, 6, Laufzeitfehler(it->second, pfad));
      }
      // The last puzzle's letter goes even where the picture stays.
      if (it->second == 0) b.bild = pfad;
      b.gedruckt.clear();
      b.markiert = false;
      druckposition(sp, b);
      if (z == '/') b.gedruckt = "-";
    }
  buchstaben_zeigen(sp);
}

void buchstaben_zeigen(Spiel& sp) {
  // Returning before anything is stored leaves s.alt_tafelzeile as it was, so letters uncovered
  // meanwhile still count as new in a later call.
  if (sp.form2.geladen && form2_spielt(sp.form2)) return;
  Spielstand& s = sp.s;
  for (int l = 1; l <= 4; ++l)
    for (int c = 0; c < 12; ++c) {
      Bildfeld& b = sp.form1.bild1[12 * (l - 1) + c];
      druckposition(sp, b);
      char z = zeichen_an(s.tafelzeile[l], c);
      if (z == '/') {
        b.gedruckt = "-";
        continue;
      }
      if (z == '.' || z == '-' || z == ' ') continue;
      b.gedruckt = std::string(1, z);
      // A letter already shown is printed again, since tafel_aufbauen clears the tiles, but
      // without a record or a ping.
      if (z != zeichen_an(s.alt_tafelzeile[l], c)) {
        sp.chronik.aufgedeckt(1, 12 * (l - 1) + c, z);
        sp.fs.abgleichen();
        if (s.opt_geraeusche == 1) sp.toene.ton_stoppen("ticken");
        if (s.opt_musik == 1) sp.toene.ton_spielen("ping");
      }
      // Input runs between any two letter tiles, new or shown before.
      sp.ablauf.ereignisse_zulassen();
    }
  // Copied after the loop, so that every tile is compared with the previous board.
  for (int l = 1; l <= 4; ++l) s.alt_tafelzeile[l] = s.tafelzeile[l];
  s.such_buchstabe.clear();
}

}  // namespace zauber
