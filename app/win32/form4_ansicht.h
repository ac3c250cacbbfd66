#pragma once
// The info window, drawn from the Form4 record, with its one native button.
#include "win32/fenster.h"
#include "win32/flaechenzugang.h"

#include <cstddef>

namespace zauber {
struct Spiel;
}

namespace zauber::win32 {

class Win32Fenstersystem;

// A screen reader finds the painted panels as one text, in the order they
// stand, beside the native button.
class Form4Ansicht : public Fenster, public Teilflaeche {
 public:
  Form4Ansicht(Spiel& sp, Win32Fenstersystem& fs);
  ~Form4Ansicht() override;
  void abgleichen();
  bool dialogtasten() const override { return true; }

  HWND teilfenster() const override { return hwnd(); }
  int teilzahl() const override { return 1; }
  std::string teilname(int t) const override;
  long teilrolle(int) const override;
  long teilzustand(int) const override { return 0; }
  RECT teilbereich(int) const override;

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
