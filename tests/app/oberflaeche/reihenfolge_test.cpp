// Tab reaches every control of the options window, each once.
#include "oberflaeche/reihenfolge.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "options/form3.h"

using namespace zauber;
using namespace zauber::oberflaeche;

// Collects the whole Tab row in a set and compares its size with the number of controls expected.
TEST(Reihenfolge, TabErreichtJedesSteuerelementDerOptionenEinmal) {
  using A = Optionsteil::Art;
  // How many controls there are of each kind; a kind missing here makes at() throw below.
  const std::map<A, int> anzahl{{A::text, 3},          {A::kontroll, 6},     {A::befehl6, 1},
                                {A::befehl15, 1},      {A::standard, zahlzeilen}, {A::leiste, zahlzeilen},
                                {A::liste1, 1},        {A::farbfeld, 1},     {A::aendern, dateizeilen}};
  std::set<std::pair<A, int>> gesehen;
  for (const auto& t : optionsreihe()) {
    EXPECT_TRUE(gesehen.insert({t.art, t.index}).second) << "doppelt: " << int(t.art) << "/" << t.index;
    EXPECT_GE(t.index, 0);
    EXPECT_LT(t.index, anzahl.at(t.art));
  }
  std::size_t alle = 0;
  for (auto [art, n] : anzahl) alle += std::size_t(n);
  // With no duplicates and each index in range, equal totals mean that no control was left out.
  EXPECT_EQ(gesehen.size(), alle);
  EXPECT_EQ(optionsreihe().front(), (Optionsteil{A::text, 0})) << "der erste Name zuerst";
}
