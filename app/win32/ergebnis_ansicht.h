#pragma once
// The results window, drawn from the Ergebnis record: a painted table with
// its fixed header row and column, and "Weiter !" as the default button.
#include <memory>
#include <vector>

#include "win32/fenster.h"

namespace zauber {
struct Spiel;
}

namespace zauber::win32 {

class Win32Fenstersystem;

class ErgebnisAnsicht : public Fenster {
 public:
  ErgebnisAnsicht(Spiel& sp, Win32Fenstersystem& fs);
  ~ErgebnisAnsicht() override;
  void abgleichen();
  HWND weiter() const { return befehl1_; }
  // The table as its own child window, for tests and screen readers.
  HWND tabelle() const;

 protected:
  LRESULT nachricht(UINT m, WPARAM w, LPARAM l) override;
  COLORREF grundfarbe() const override;
  void malen(Gdiplus::Graphics& g, const RECT& bereich) override;

 private:
  class Tabelle;
  double faktor() const;
  void anlegen();
  void anordnen();
  void weiter_klick();
  void sperren(bool modal);

  Spiel& sp_;
  Win32Fenstersystem& fs_;
  std::unique_ptr<Tabelle> tabelle_;
  HWND befehl1_ = nullptr;
  std::size_t stand_ = 0;
  bool gezeigt_ = false;
  Modalsperre sperre_;  // the windows a modal showing disabled
};

}  // namespace zauber::win32
