/*
 * Fills the wheel's 24 fields and works out where their characters are drawn. radfelder_belegen
 * writes the texts to s.radfeld, sektor_zeichen places them and feldwert turns them back into
 * money, so the text itself is the stored value. Field and sector numbers differ by one, and
 * sektor_feld converts between them. Amounts are fitted to the half of the wheel they lie in,
 * which keeps their digits at the rim on both sides.
 */
#include "board/rad.h"

#include <cmath>

#include "spiel.h"

namespace zauber {
namespace {

// Field table, amounts for round 1; 0 marks a special field.
constexpr int feldbetrag[24] = {900, 300, 1000, 500, 750, 0,   800, 600, 2250, 400, 500, 0,
                                750, 300, 2000, 400, 900, 0,   800, 600, 1000, 500, 700, 0};
constexpr const char* sonderfeld[24] = {
    nullptr, nullptr, nullptr, nullptr, nullptr, "BANKR",     nullptr, nullptr,
    nullptr, nullptr, nullptr, "AUSSETZEN", nullptr, nullptr, nullptr, nullptr,
    nullptr, "BANKR", nullptr, nullptr, nullptr, nullptr, nullptr, "EXTRADREH"};

// The field-number twin of rechte_haelfte: sectors 0 to 5 and 18 to 23 show fields 1 to 6, 19 to
// 23 and 0. Change both together, or amounts are padded for the wrong half.
bool feld_rechts(int feld) { return feld <= 6 || feld >= 19; }

}  // namespace

// The runs share one loop, and the guards keep them apart: together they write each index from 0
// to 23 once. Without i <= 2, for example, the blue run would reach index 18, and without i <= 1
// the last run would pass index 23.
void radfarben_bauen(Spielstand& s) {
  for (int i = 0; i <= 3; ++i) {
    s.radfarbe[i] = rgb(255, 42 * i, 0);
    if (i > 0) s.radfarbe[3 + i] = rgb(255, 129 + 28 * i, 0);
    s.radfarbe[7 + i] = rgb(255 - 50 * i, 255, 0);
    s.radfarbe[11 + i] = rgb(0, 250 - 56 * i, 169 + 28 * i);
    if (i <= 2) s.radfarbe[15 + i] = rgb(0, 0, 213 - 42 * i);
    s.radfarbe[18 + i] = rgb(129 + 42 * i, 0, 129 + 42 * i);
    if (i <= 1) s.radfarbe[22 + i] = rgb(255, 0, 170 - 42 * i);
  }
}

// Right-hand labels read outwards and left-hand ones inwards, so leading blanks move digits to the
// rim only on the right. 300 becomes "  300" on the right and "300" on the left; 1000 becomes "
// 1000" and "1000".
std::string betrag_einpassen(int feld, long betrag) {
  std::string t = " " + std::to_string(betrag);
  if (t.back() != '0') return t;
  if (feld_rechts(feld)) return t.size() == 4 ? " " + t : t;
  return t.substr(t.size() - (t.size() == 4 ? 3 : 4));
}

void radfelder_belegen(Spiel& sp) {
  Spielstand& s = sp.s;
  for (int i = 0; i < 24; ++i)
    s.radfeld[i] = sonderfeld[i] ? sonderfeld[i] : betrag_einpassen(i, feldbetrag[i] * static_cast<long>(s.runde));
  if (s.opt_zufallsbetraege != 1) {
    // Without penalties three special fields become amounts, already fitted: field 5 lies on the
    // right and keeps its blank, 11 and 17 lie on the left.
    if (s.opt_negativfelder == 0) {
      s.radfeld[5] = " 1200";
      s.radfeld[11] = "300";
      s.radfeld[17] = "800";
    }
    return;
  }
  for (int i = 0; i < 24; ++i) {
    // Draws start at 1. Up to 180 gives an amount from 100 to 5600, 181 to 187 an extra turn, 188
    // to 195 AUSSETZEN and 196 to 210 BANKR. Limiting the draw to 187 therefore rules out both
    // penalties.
    auto n = sp.zufall.ziehen(s.opt_negativfelder != 0 ? 210 : 187);
    if (n <= 180) {
      auto u = sp.zufall.ziehen(8);
      auto v = sp.zufall.ziehen(7);
      s.radfeld[i] = betrag_einpassen(i, static_cast<long>(100 * u * v));
    } else if (n <= 187) {
      s.radfeld[i] = "EXTRADREH";
    } else if (n <= 195) {
      s.radfeld[i] = "AUSSETZEN";
    } else {
      s.radfeld[i] = "BANKR";
    }
  }
}

void rad_zeichnen(Spiel& sp, bool beim_neuen_spiel) {
  Form1& f = sp.form1;
  f.rad_gezeichnet = true;
  f.ring_x = sp.s.kleinbild ? 0 : (beim_neuen_spiel ? 7800 : 7500);
}

Punkt rad_mitte(int k) { return {7800.0 - 330 * k, 6000.0 - 1400 * k}; }
Punkt zeiger_ursprung(int k) { return {7800.0 - 330 * k, 5970.0 - 1400 * k}; }
double sektor_anfang(int s) { return s == 0 ? 0.001 : s * rad_einheit; }
double sektor_ende(int s) { return s == 23 ? 6.28318 : (s + 1) * rad_einheit; }
int sektor_feld(int s) { return s == 23 ? 0 : s + 1; }
bool rechte_haelfte(int s) { return s <= 5 || s >= 18; }
Farbe sektor_textfarbe(int s) { return s >= 5 && s <= 11 ? rgb(0, 0, 0) : rgb(255, 255, 255); }

std::vector<Radzeichen> sektor_zeichen(const Spielstand& s, int sektor, int k) {
  const std::string& text = s.radfeld[sektor_feld(sektor)];
  double m = (sektor_anfang(sektor) + sektor_ende(sektor)) / 2;
  std::vector<Radzeichen> aus;
  for (int j = 1; j <= 5; ++j) {
    std::size_t pos = rechte_haelfte(sektor) ? j : 6 - j;  // 1-based
    // Must skip, not stop: on the left pos runs from 5 down to 1, so a short text misses its inner
    // slots first.
    if (pos > text.size()) continue;
    double rho = 600 + 240 * j;
    // Screen y grows downwards, hence the minus before the sine.
    aus.push_back({{7735.0 - 330 * k + rho * std::cos(m), 5850.0 - 1400 * k - rho * std::sin(m)},
                   text[pos - 1]});
  }
  return aus;
}

int feldwert(const std::string& feld) {
  int wert = 0;
  for (char c : feld) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') return 0;
    wert = wert * 10 + (c - '0');
  }
  return wert;
}

}  // namespace zauber
