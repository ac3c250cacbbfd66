#pragma once
// The options window, drawn from the Form3 record and scaled uniformly from
// its designed size: native controls forward to the game's handlers, the
// frames, panels and the preview are painted.
#include <array>
#include <vector>

#include "oberflaeche/reihenfolge.h"
#include "options/form3.h"
#include "win32/fenster.h"
#include "win32/zeichnen.h"

namespace zauber {
struct Spiel;
}

namespace zauber::win32 {

class Win32Fenstersystem;

class Form3Ansicht : public Fenster {
 public:
  Form3Ansicht(Spiel& sp, Win32Fenstersystem& fs);
  ~Form3Ansicht() override;
  void abgleichen();

  // The controls, for tests.
  HWND text(int i) const { return text_[std::size_t(i)]; }
  HWND kontroll(int i) const { return kontroll_[std::size_t(i)]; }
  HWND leiste(int i) const { return leiste_[std::size_t(i)]; }
  HWND liste() const { return liste1_; }
  HWND farbfeld() const { return farbfeld_; }
  HWND weiter() const { return befehl6_; }
  HWND abbruch() const { return befehl15_; }
  HWND standard(int i) const { return standard_[std::size_t(i)]; }
  HWND aendern(int i) const { return aendern_[std::size_t(i)]; }

 protected:
  LRESULT nachricht(UINT m, WPARAM w, LPARAM l) override;
  void malen(Gdiplus::Graphics& g, const RECT& bereich) override;
  COLORREF grundfarbe() const override;

 private:
  Masstab masstab() const;
  void anlegen();
  void anordnen();
  void befehl(HWND h, WORD meldung);
  void bildlauf(HWND h, WORD art);
  // Tab in the designed order; Alt with a caption's underlined letter.
  bool taste(const MSG& t);
  HWND steuerelement(const oberflaeche::Optionsteil& t) const;
  // The record of a push button, nullptr for any other control.
  const Knopf* knopf(HWND h) const;
  void ereignis(std::function<void()> handler);

  Spiel& sp_;
  Win32Fenstersystem& fs_;
  std::array<HWND, 3> text_{};
  std::array<HWND, 6> kontroll_{};
  HWND befehl6_ = nullptr, befehl15_ = nullptr;
  std::array<HWND, zahlzeilen> standard_{};
  std::array<HWND, zahlzeilen> leiste_{};
  HWND liste1_ = nullptr, farbfeld_ = nullptr;
  std::array<HWND, dateizeilen> aendern_{};
  HBRUSH grau_ = nullptr;
  std::size_t stand_ = 0;
  bool im_setzen_ = false;  // the game's own changes are no player's input
  Modalsperre sperre_;
};

}  // namespace zauber::win32
