#pragma once
// The rules window, drawn from its record: a read-only rich text that
// scrolls and wraps, its headings bold, and "Schließen" as the default button.
#include <cstddef>

#include "win32/fenster.h"

namespace zauber {
struct Spiel;
}

namespace zauber::win32 {

class Win32Fenstersystem;

class RegelAnsicht : public Fenster {
 public:
  RegelAnsicht(Spiel& sp, Win32Fenstersystem& fs);
  ~RegelAnsicht() override;
  void abgleichen();
  bool dialogtasten() const override { return true; }
  HWND text() const { return text_; }
  HWND schliessen() const { return knopf_; }

 protected:
  LRESULT nachricht(UINT m, WPARAM w, LPARAM l) override;
  COLORREF grundfarbe() const override;

 private:
  void anlegen();
  // The size it opens with: the design's, cut to the monitor's work area.
  void einpassen();
  void anordnen();
  void text_fuellen();
  void schliessen_klick();
  bool taste(const MSG& t);

  Spiel& sp_;
  Win32Fenstersystem& fs_;
  HWND text_ = nullptr;
  HWND knopf_ = nullptr;
  HFONT schrift_ = nullptr;
  double faktor_ = 0;  // pixels per twip
  unsigned dpi_ = 0;
  HBRUSH grau_ = nullptr;
  bool reich_ = false;  // the text is a rich edit, which can set headings bold
  std::size_t stand_ = 0;
  Modalsperre sperre_;
};

}  // namespace zauber::win32
