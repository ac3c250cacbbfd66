#pragma once
// A damaged disk under one file: while a Lesefehler lives, every pread() of
// that file fails with the given errno. Works for the game's code linked into
// the test program, which calls the pread() defined beside this class.
#include <string>

namespace zauber::sim {

class Lesefehler {
 public:
  Lesefehler(const std::string& pfad, int fehler);
  ~Lesefehler();
  Lesefehler(const Lesefehler&) = delete;
  Lesefehler& operator=(const Lesefehler&) = delete;
};

}  // namespace zauber::sim
