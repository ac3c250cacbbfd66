#include "oberflaeche/nachholen.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace zauber::oberflaeche {
namespace {

// A window shown inside the pass asks for the pass again: it runs once more
// afterwards, never nested, and not at all once the program has ended.
TEST(Nachholen, EinStartImDurchgangKommtDanachUndNichtDarin) {
  Nachholen n;
  std::string spur;
  int tiefe = 0;
  int starts = 2;
  bool aus = false;
  std::function<void()> durchgang = [&] {
    ++tiefe;
    spur += std::to_string(tiefe);
    if (starts-- > 0) n.laufen(durchgang, [&] { return aus; });
    --tiefe;
  };
  n.laufen(durchgang, [&] { return aus; });
  EXPECT_EQ(spur, "111");

  spur.clear();
  starts = 3;
  n.laufen([&] {
    spur += "x";
    aus = true;
    if (starts-- > 0) n.laufen([] {}, [] { return false; });
  }, [&] { return aus; });
  EXPECT_EQ(spur, "x") << "nach dem Ende kein weiterer Durchgang";

  // A pass that ends in an exception leaves the guard open for the next one.
  EXPECT_THROW(n.laufen([] { throw std::runtime_error("Abbruch"); }, [] { return false; }), std::runtime_error);
  spur.clear();
  n.laufen([&] { spur += "y"; }, [] { return false; });
  EXPECT_EQ(spur, "y");
}

}  // namespace
}  // namespace zauber::oberflaeche
