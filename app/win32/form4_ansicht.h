#pragma once
// The info window, drawn from the Form4 record, with its one native button.
#include "win32/fenster.h"

#include <cstddef>

namespace zauber {
struct Spiel;
}

namespace zauber::win32 {

class Win32Fenstersystem;

class Form4Ansicht : public Fenster {
 public:
  Form4Ansicht(Spiel& sp, Win32Fenstersystem& fs);
  ~Form4Ansicht() override;
  void abgleichen();
  bool dialogtasten() const override { return true; }

 protected:
  LRESULT nachricht(UINT m, WPARAM w, LPARAM l) override;
  void malen(Gdiplus::Graphics& g, const RECT& bereich) override;
  COLORREF grundfarbe() const override;

 private:
  void anlegen();
  void einpassen();
  void los();

  Spiel& sp_;
  Win32Fenstersystem& fs_;
  HWND befehl1_ = nullptr;
  HBRUSH grau_ = nullptr;
  double faktor_ = 0;
  std::size_t stand_ = 0;
  Modalsperre sperre_;
};

}  // namespace zauber::win32
