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

// A full disk that holds for root too: while a Schreibgrenze lives, no file
// of the process grows beyond one byte (the write fails, SIGXFSZ is ignored).
class Schreibgrenze {
 public:
  Schreibgrenze();
  ~Schreibgrenze();
  Schreibgrenze(const Schreibgrenze&) = delete;
  Schreibgrenze& operator=(const Schreibgrenze&) = delete;

 private:
  unsigned long long alt_ = 0;
  void (*signal_vorher_)(int) = nullptr;
};

}  // namespace zauber::sim
