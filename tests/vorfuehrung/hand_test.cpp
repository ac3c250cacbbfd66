// The computers' hands as tables over many seeded draws: which letters each
// strength chooses, how fast it types, how often it slips and how long it
// thinks.
#include <gtest/gtest.h>

#include <map>

#include "game/zufall.h"
#include "vorfuehrung/hand.h"

namespace zauber {
namespace {

constexpr int ziehungen = 4000;

std::string alle(const std::vector<Haeufigkeit>& t) {
  std::string s;
  for (const auto& h : t) s += h.buchstabe;
  return s;
}

TEST(Hand, BuchstabenNachHaeufigkeitJeStaerke) {
  struct Fall {
    int staerke;
    double n_mindestens, n_hoechstens;   // share of N as the first consonant
    double selten_hoechstens;            // share of the twelve rarer consonants
    double e_mindestens;                 // share of E as the vowel
  };
  const Fall faelle[] = {
      {1, 0.10, 0.20, 0.25, 0.40},
      {2, 0.22, 0.35, 0.06, 0.70},
      {3, 0.40, 0.60, 0.005, 0.90},
  };
  const std::string konsonanten = alle(konsonanten_haeufigkeit());
  const std::string selten = konsonanten.substr(12);
  for (const Fall& f : faelle) {
    SCOPED_TRACE("Stärke " + std::to_string(f.staerke));
    Zufall z(7);
    int n = 0, rar = 0, e = 0;
    for (int i = 0; i < ziehungen; ++i) {
      char k = buchstabe_waehlen(z, f.staerke, konsonanten, false);
      n += k == 'N';
      rar += selten.find(k) != std::string::npos;
      e += buchstabe_waehlen(z, f.staerke, "AEIOU", true) == 'E';
    }
    EXPECT_GE(n, f.n_mindestens * ziehungen);
    EXPECT_LE(n, f.n_hoechstens * ziehungen);
    EXPECT_LE(rar, f.selten_hoechstens * ziehungen);
    EXPECT_GE(e, f.e_mindestens * ziehungen);
  }
}

TEST(Hand, NurFreieBuchstabenUndKeiner) {
  Zufall z(3);
  for (int i = 0; i < 200; ++i) {
    char k = buchstabe_waehlen(z, 3, "QX\xC4", false);
    EXPECT_TRUE(k == 'Q' || k == 'X' || k == '\xC4') << k;
  }
  EXPECT_EQ(buchstabe_waehlen(z, 2, "", false), 0);
  EXPECT_EQ(buchstabe_waehlen(z, 2, "AEIOU", false), 0) << "kein Konsonant frei";
  EXPECT_EQ(buchstabe_waehlen(z, 2, "U", true), 'U');
}

TEST(Hand, TempoFehlerUndZoegernJeStaerke) {
  struct Fall {
    int staerke;
    double anschlag_von, anschlag_bis;  // mean seconds between keys
    double fehler_von, fehler_bis;      // share of wrong letters
    double erkannt_verdeckt;            // share of attempts typed with 3/4 of the word hidden
  };
  const Fall faelle[] = {
      {1, 0.35, 0.45, 0.04, 0.08, 0.60},
      {2, 0.29, 0.37, 0.025, 0.055, 0.70},
      {3, 0.24, 0.30, 0.01, 0.04, 0.75},
  };
  const std::string wort = "KAFFEEKANNE";
  double bedenken_vorher = 1e9;
  for (const Fall& f : faelle) {
    SCOPED_TRACE("Stärke " + std::to_string(f.staerke));
    Zufall z(11);
    long tasten = 0, falsch = 0, getippt = 0;
    double zeit = 0, bedacht_summe = 0;
    for (int i = 0; i < ziehungen; ++i) {
      double bedacht = 0;
      auto plan = versuch_planen(z, f.staerke, wort, 0.75, bedacht);
      bedacht_summe += bedacht;
      if (plan.empty()) continue;
      ++getippt;
      ASSERT_EQ(plan.size(), wort.size() + 1);
      EXPECT_EQ(plan.back().zeichen, '\r');
      EXPECT_GE(plan.front().nach, bedacht) << "erst denken, dann tippen";
      for (std::size_t k = 0; k < wort.size(); ++k) {
        ++tasten;
        falsch += plan[k].zeichen != wort[k];
        if (k > 0) zeit += plan[k].nach;
      }
    }
    const double anschlag = zeit / double(tasten - getippt);
    EXPECT_GE(anschlag, f.anschlag_von);
    EXPECT_LE(anschlag, f.anschlag_bis);
    EXPECT_GE(double(falsch) / double(tasten), f.fehler_von);
    EXPECT_LE(double(falsch) / double(tasten), f.fehler_bis);
    EXPECT_GE(double(getippt) / ziehungen, f.erkannt_verdeckt);
    EXPECT_LT(double(getippt) / ziehungen, 1.0) << "manchmal sieht er das Wort nicht";
    EXPECT_LT(bedacht_summe, bedenken_vorher) << "der Stärkere zögert kürzer";
    bedenken_vorher = bedacht_summe;
  }
  // With every letter shown the word is always seen.
  Zufall z(5);
  double bedacht = 0;
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(versuch_planen(z, 1, wort, 0, bedacht).empty());
}

}  // namespace
}  // namespace zauber
