// Typed-ahead and auto-repeated keys answer no protected window.
#include "oberflaeche/tastenschutz.h"

#include <gtest/gtest.h>

using namespace zauber::oberflaeche;

namespace {

using Art = Tastenschutz::Art;
constexpr int enter = 13;
const int meldung_ = 0, info_ = 0;
const void* const meldung = &meldung_;
const void* const info = &info_;

struct Schutz : ::testing::Test {
  Tastenschutz s;
  // A whole keystroke pressed at `stempel` on a display whose stamps run
  // `versatz` ahead of the monotonic clock; true when the window took it.
  bool druecken(std::int64_t stempel, std::int64_t jetzt, const void* fenster, std::int64_t gezeigt,
                bool wiederholt = false) {
    bool ab = s.abweisen(Art::kuerzel, enter, stempel, wiederholt, jetzt, fenster, gezeigt);
    ab = s.abweisen(Art::druck, enter, stempel, wiederholt, jetzt, fenster, gezeigt) || ab;
    const bool los = s.abweisen(Art::loslassen, enter, stempel + 80, wiederholt, jetzt + 80, fenster, gezeigt);
    EXPECT_EQ(ab, los) << "das Loslassen folgt dem Druck";
    return !ab;
  }
};

TEST_F(Schutz, VorausGetipptOderWiederholtBestaetigtNichts) {
  const std::int64_t gezeigt = 10'000;
  EXPECT_FALSE(druecken(9'990, 10'020, meldung, gezeigt)) << "gedrückt, bevor das Fenster stand";
  EXPECT_FALSE(druecken(10'100, 10'100, meldung, gezeigt, true)) << "eine gehaltene Taste";
  EXPECT_TRUE(druecken(10'300, 10'300, meldung, gezeigt)) << "eine frische Taste";
  EXPECT_TRUE(druecken(9'000, 9'000, nullptr, 0)) << "ungeschützte Fenster nehmen alles";
}

TEST_F(Schutz, UnmarkierteWiederholungDesXServers) {
  // A release and a press of the same moment, neither marked as repeated.
  const std::int64_t gezeigt = 5'000;
  EXPECT_FALSE(s.abweisen(Art::loslassen, enter, 6'000, false, 6'000, nullptr, 0));
  EXPECT_TRUE(s.abweisen(Art::druck, enter, 6'001, false, 6'001, meldung, gezeigt));
  EXPECT_TRUE(s.abweisen(Art::loslassen, enter, 6'050, false, 6'050, meldung, gezeigt))
      << "das Loslassen zu einem fremden Druck";
  EXPECT_FALSE(s.abweisen(Art::druck, enter, 6'300, false, 6'300, meldung, gezeigt)) << "ein neuer Druck gilt";
}

TEST_F(Schutz, DasLoslassenGehoertDemFensterDesDrucks) {
  // Return pressed on the message, the message goes, the info window comes
  // and sees only the release.
  EXPECT_FALSE(s.abweisen(Art::druck, enter, 1'000, false, 1'000, meldung, 500));
  s.verborgen(meldung);
  EXPECT_TRUE(s.abweisen(Art::loslassen, enter, 1'090, false, 1'090, info, 1'050));
  EXPECT_TRUE(druecken(1'200, 1'200, info, 1'050));
}

TEST_F(Schutz, DieTasteDieEinFensterSchlossErreichtDasFensterDarunterNicht) {
  // Return closes the rules window and is held: the main window below gets
  // neither its repeats (marked, or the X server's unmarked pairs) nor its
  // release; the next fresh Return is the main window's.
  EXPECT_FALSE(s.abweisen(Art::druck, enter, 2'000, false, 2'000, meldung, 1'000));
  s.verborgen(meldung);
  EXPECT_TRUE(s.abweisen(Art::kuerzel, enter, 2'500, true, 2'500, nullptr, 0));
  EXPECT_TRUE(s.abweisen(Art::druck, enter, 2'500, true, 2'500, nullptr, 0)) << "wiederholt";
  EXPECT_TRUE(s.abweisen(Art::loslassen, enter, 2'530, false, 2'530, nullptr, 0));
  EXPECT_TRUE(s.abweisen(Art::druck, enter, 2'531, false, 2'531, nullptr, 0)) << "unmarkiert wiederholt";
  EXPECT_TRUE(s.abweisen(Art::loslassen, enter, 2'600, false, 2'600, nullptr, 0)) << "das Loslassen";
  EXPECT_TRUE(druecken(3'000, 3'000, nullptr, 0)) << "ein frischer Druck";
  EXPECT_TRUE(druecken(3'200, 3'200, nullptr, 0));
  // Other keys were never held back.
  EXPECT_FALSE(s.abweisen(Art::druck, 27, 2'510, false, 2'510, nullptr, 0));
}

TEST_F(Schutz, StempelAufEinerAnderenUhr) {
  // A remote display stamps a day ahead; the events that arrive at once teach it.
  const std::int64_t tag = 86'400'000;
  s.druckzeit(tag + 100, 100);
  EXPECT_FALSE(druecken(tag + 150, 210, meldung, 200)) << "gedrückt vor dem Zeigen, nach der anderen Uhr";
  EXPECT_TRUE(druecken(tag + 300, 300, meldung, 200));
  // Stamps made up by a program count as now.
  EXPECT_EQ(s.druckzeit(0, 777), 777);
  // A stamp older than a minute on the learnt clock: the clock is learnt anew.
  EXPECT_EQ(s.druckzeit(5'000, 100'000), 100'000);
}

}  // namespace
