/*
 * Checks the clock that runs the game faster by a whole factor: reading that factor from text,
 * turning game seconds into real timer milliseconds, and deriving the time of day.
 */
#include "oberflaeche/zeitraffer.h"

#include <gtest/gtest.h>

#include <climits>

namespace zauber::oberflaeche {
namespace {

TEST(Zeitraffer, VorgabeAusDerUmgebung) {
  const struct {
    std::string text;
    int faktor;
    bool fehler;
  } faelle[] = {
      {"", 1, false},      {"1", 1, false},     {"25", 25, false},  {"1000", 1000, false},
      {"0", 1, true},      {"1001", 1, true},   {"-4", 1, true},    {"2x", 1, true},
      {" 5", 1, true},     {"fünf", 1, true},   {"99999999999", 1, true},
  };
  for (const auto& f : faelle) {
    const Zeitraffervorgabe v = zeitraffer_vorgabe(f.text);
    EXPECT_EQ(v.faktor, f.faktor) << f.text;
    // Rejected text also yields factor 1, so only the message tells it from a valid "1".
    EXPECT_EQ(!v.fehler.empty(), f.fehler) << f.text;
  }
  EXPECT_EQ(zeitraffer_vorgabe("2x").fehler,
            "ZAUBER_ZEITRAFFER=2x: erwartet wird eine ganze Zahl von 1 bis 1000 (so viel schneller läuft die Uhr "
            "des Spiels).");
}

// A timer woken before its tick is due is only set again; one woken later
// than needed stretches the game, at 1000 times by a second a millisecond.
TEST(Zeitraffer, WeckerNieZuFruehUndHoechstensEineMillisekundeZuSpaet) {
  for (int faktor : {1, 3, 20, 1000}) {
    const Zeitraffer r(faktor);
    for (double jetzt : {0.0, 0.05, 1234.5678}) {
      for (double dauer : {0.001, 0.05, 0.1, 1.0, 2.5, 61.0}) {
        const int ms = r.wartezeit_ms(jetzt, jetzt + dauer);
        // At factor 1000 a wait of 0.001 game seconds needs 1 ms, which passes a whole game
        // second; 0 ms would wake too early.
        EXPECT_GE(r.uhr(std::int64_t(ms) * 1000000) + 1e-9, dauer) << faktor << " " << jetzt << " " << dauer;
        EXPECT_LE(ms, dauer * 1000 / faktor + 1) << faktor << " " << jetzt << " " << dauer;
      }
    }
    EXPECT_EQ(r.wartezeit_ms(5, 4), 0) << "a tick overdue rings at once";
    // The wait exceeds an int even after division by the factor, so it must saturate.
    EXPECT_EQ(r.wartezeit_ms(0, 1e300), INT_MAX);
  }
}

TEST(Zeitraffer, TageszeitLaeuftMitUndUeberMitternacht) {
  const Zeitraffer r(20, 86390.0);
  EXPECT_DOUBLE_EQ(r.uhr(500000000), 10.0);
  EXPECT_DOUBLE_EQ(r.tageszeit(r.uhr(250000000)), 86395.0);
  // 0.75 real seconds make 15 game seconds: 86390 + 15 wraps at 86400 to 5.
  EXPECT_DOUBLE_EQ(r.tageszeit(r.uhr(750000000)), 5.0);
}

}  // namespace
}  // namespace zauber::oberflaeche
