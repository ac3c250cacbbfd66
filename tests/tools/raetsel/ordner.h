#pragma once
// Running the commands in-process on files in a folder of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "raetsel/befehle.h"

namespace zauber::raetsel::test {

inline void schreiben(const std::filesystem::path& p, std::string_view inhalt) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream aus(p, std::ios::binary);
  aus << inhalt;
}

struct Lauf {
  int ende;
  std::string aus, fehler;
};

inline Lauf starten(std::vector<std::string> argumente) {
  std::ostringstream aus, fehler;
  int ende = ausfuehren(argumente, aus, fehler);
  return {ende, aus.str(), fehler.str()};
}

// A folder of its own per test, removed afterwards. The process id keeps
// two test runs on one machine (two checkouts) out of each other's way.
class Ordner : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    wurzel = std::filesystem::temp_directory_path() /
             (std::string("zauber_raetsel_") + info->name() + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(wurzel);
    std::filesystem::create_directories(wurzel);
  }
  void TearDown() override { std::filesystem::remove_all(wurzel); }
  std::filesystem::path wurzel;
};

}  // namespace zauber::raetsel::test
