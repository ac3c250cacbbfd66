#pragma once
// Other programs, for what the game must tell apart from itself: a running
// program's saves and locks.
#include <string>
#include <vector>

namespace zauber::sim {

// Sets (nullptr: removes) an environment variable of this program, the
// value in UTF-8, as services/plattform.h's umgebung() reads it.
void umgebung_setzen(const std::string& name, const char* wert);

// The number of a program that runs now and is not this one.
int anderes_laufendes_programm();

// Starts this test program again with `argumente` and the environment
// variable `name`=`wert`; it runs beside the caller until warten().
class Kindprozess {
 public:
  Kindprozess(const std::vector<std::string>& argumente, const std::string& name, const std::string& wert);
  ~Kindprozess();
  Kindprozess(const Kindprozess&) = delete;
  Kindprozess& operator=(const Kindprozess&) = delete;
  // Its exit code, once it has ended.
  int warten();

 private:
  long long kennung_ = -1;
  bool beendet_ = false;
  int code_ = -1;
};

}  // namespace zauber::sim
