#include "services/datei.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "sim/sim_fenstersystem.h"

using namespace zauber;
using zauber::sim::SimSpiel;

TEST(Datei, LiegengebliebeneNeuDateiWirdVorDemNaechstenSichernEntfernt) {
  // What a save killed between writing and renaming leaves behind, in two
  // shapes: its own half-written file, and a link someone put in its place.
  struct Fall {
    const char* name;
    std::function<void(SimSpiel&)> anlegen;
  };
  const Fall faelle[] = {
      {"halbe Datei", [](SimSpiel& t) { t.datei("tafel.hi.neu", "\"Ha"); }},
      {"Verweis", [](SimSpiel&) { std::filesystem::create_symlink("fremd.txt", "tafel.hi.neu"); }},
  };
  for (const auto& f : faelle) {
    SimSpiel t;
    t.datei("fremd.txt", "fremd");
    t.datei("tafel.hi", "alt");
    f.anlegen(t);
    EXPECT_EQ(datei_ersetzen("tafel.hi", "neu"), 0) << f.name;
    EXPECT_EQ(t.lesen("tafel.hi"), "neu") << f.name;
    EXPECT_FALSE(std::filesystem::is_symlink("tafel.hi")) << f.name;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("tafel.hi.neu"))) << f.name;
    EXPECT_EQ(t.lesen("fremd.txt"), "fremd") << f.name << ": durch den Verweis wird nichts geschrieben";
  }
}
