#pragma once
// TODO(win32-skin): replaced by its view in this session's work.
#include "win32/fenster.h"

namespace zauber {
struct Spiel;
}

namespace zauber::win32 {

class Win32Fenstersystem;

class ErgebnisAnsicht : public Fenster {
 public:
  ErgebnisAnsicht(Spiel& sp, Win32Fenstersystem& fs) : sp_(sp), fs_(fs) {}
  void abgleichen() {}

 private:
  [[maybe_unused]] Spiel& sp_;
  [[maybe_unused]] Win32Fenstersystem& fs_;
};

}  // namespace zauber::win32
