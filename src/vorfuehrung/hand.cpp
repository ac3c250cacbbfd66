/*
 * Picks one letter by weighted chance, or turns a word into a timed list of keys. Both clamp the
 * strength to 1..3 first, so index 0 of the tables is never read. Nothing is kept between calls:
 * chance comes from the caller's Zufall, so an added, dropped or reordered draw shifts what a
 * seeded game does afterwards.
 */
#include "vorfuehrung/hand.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/zufall.h"

namespace zauber {
namespace {

int staerke_index(int staerke) { return std::clamp(staerke, 1, 3); }

// Index 0 unused.
constexpr std::array<Handart, 4> handarten{{{0, 0, 0, 0},
                                            {0.40, 0.06, 1.45, 0.55},
                                            {0.33, 0.04, 1.35, 0.45},
                                            {0.27, 0.025, 1.15, 0.35}}};
// The higher, the more the choice keeps to the frequent letters.
constexpr std::array<double, 4> schaerfe{0, 1.0, 2.0, 4.0};

// A wrong letter: one of the keys a hand slips to.
constexpr const char* tippfehler = "QWERTZUIOPASDFGHJKLYXCVBNM";

double streuung(Zufall& z) { return 0.6 + 0.8 * z.r(); }

}  // namespace

const std::vector<Haeufigkeit>& konsonanten_haeufigkeit() {
  static const std::vector<Haeufigkeit> t{
      {'N', 978}, {'S', 727}, {'R', 700}, {'T', 615}, {'D', 508}, {'H', 476}, {'L', 344}, {'C', 306},
      {'G', 301}, {'M', 253}, {'B', 189}, {'W', 189}, {'F', 166}, {'K', 121}, {'Z', 113}, {'P', 79},
      {'V', 67},  {'\xDC', 65}, {'\xC4', 54}, {'\xD6', 30}, {'J', 27}, {'Y', 4}, {'X', 3}, {'Q', 2}};
  return t;
}

const std::vector<Haeufigkeit>& vokale_haeufigkeit() {
  static const std::vector<Haeufigkeit> t{{'E', 1740}, {'I', 755}, {'A', 651}, {'U', 435}, {'O', 251}};
  return t;
}

char buchstabe_waehlen(Zufall& z, int staerke, const std::string& frei, bool vokal) {
  const auto& tabelle = vokal ? vokale_haeufigkeit() : konsonanten_haeufigkeit();
  const double hoch = schaerfe[static_cast<std::size_t>(staerke_index(staerke))];
  std::vector<std::pair<char, double>> wahl;
  double summe = 0;
  for (const auto& h : tabelle)
    if (frei.find(h.buchstabe) != std::string::npos) {
      double g = std::pow(h.anteil / 1000.0, hoch);
      wahl.emplace_back(h.buchstabe, g);
      summe += g;
    }
  if (wahl.empty()) return 0;
  double r = z.r() * summe;
  for (const auto& [b, g] : wahl) {
    if (r < g) return b;
    r -= g;
  }
  // Rounding in the subtractions can leave r just past the last weight; the last candidate then
  // takes it.
  return wahl.back().first;
}

const Handart& handart(int staerke) { return handarten[static_cast<std::size_t>(staerke_index(staerke))]; }

std::vector<Anschlag> versuch_planen(Zufall& z, int staerke, const std::string& wort, double verdeckt,
                                     double& bedacht) {
  const Handart& h = handart(staerke);
  verdeckt = std::clamp(verdeckt, 0.0, 1.0);
  // The more is hidden, the longer it takes to see the word, if at all.
  bedacht = h.bedenken * (1 + 3 * verdeckt) * streuung(z);
  // Squaring keeps this rare until much is hidden: at strength 1 with half the letters hidden,
  // 0.55 * 0.25 is about 14 %.
  if (z.r() < h.ratlos * verdeckt * verdeckt) return {};
  std::vector<Anschlag> plan;
  double vorlauf = bedacht;
  for (char c : wort) {
    char taste = c;
    // Spaces are never mistyped, and the drawn letter can happen to be the right one.
    if (c != ' ' && z.r() < h.fehler) taste = tippfehler[z.ziehen(26) - 1];
    plan.push_back({taste, vorlauf + h.anschlag * streuung(z)});
    // The thinking time delays the first key only.
    vorlauf = 0;
  }
  plan.push_back({'\r', h.anschlag * streuung(z)});
  return plan;
}

}  // namespace zauber
