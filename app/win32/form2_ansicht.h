#pragma once
// The super-game window: a surface that draws the Form2 record scaled
// uniformly to the window, with a native EDIT for `Text1`.
#include <cstddef>
#include <optional>
#include <string>

#include "oberflaeche/masstab.h"
#include "win32/fenster.h"
#include "win32/flaechenzugang.h"
#include "zugang/ansage.h"

namespace zauber {
struct Spiel;
}

namespace zauber::win32 {

class Win32Fenstersystem;
struct Tastenmeldung;

class Form2Ansicht : public Fenster, public Teilflaeche {
 public:
  Form2Ansicht(Spiel& sp, Win32Fenstersystem& fs);
  ~Form2Ansicht() override;
  void abgleichen();
  // Where the time bar with its top line at `oben` twips ends, in half
  // pixels: GDI+ may round the edge either way.
  long balkenzeile(double oben) const;
  HWND eingabe() const { return text1_; }
  // The letter button with the keyboard focus: 0..23 consonants, 24..28 vowels.
  int fokus() const { return fokus_; }

  // The controls for screen readers: tiles, clues, chosen letters, the
  // seconds, the sum, the letter buttons; the entry is a window of its own.
  HWND teilfenster() const override { return hwnd(); }
  int teilzahl() const override;
  std::string teilname(int t) const override;
  long teilrolle(int t) const override;
  long teilzustand(int t) const override;
  RECT teilbereich(int t) const override;
  bool drueckbar(int t) const override;
  void druecken(int t) override;
  int fokusteil() const override;
  std::string flaechenname() const override;

 protected:
  LRESULT nachricht(UINT m, WPARAM w, LPARAM l) override;
  void malen(Gdiplus::Graphics& g, const RECT& bereich) override;
  COLORREF grundfarbe() const override;

 private:
  static LRESULT CALLBACK eingabe_prozedur(HWND h, UINT m, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR selbst);
  LRESULT eingabe_nachricht(HWND h, UINT m, WPARAM w, LPARAM l);
  void eingabe_taste(HWND h, const Tastenmeldung& t);
  void eingabe_lesen();
  void eingabe_schreiben(const std::string& text);
  void taste(const Tastenmeldung& t);
  bool tab(bool vor);

  void anlegen();
  oberflaeche::Masstab masstab() const;
  bool verfuegbar(int i) const;
  void klicken(int i);
  void fokus_setzen(int i);
  void eingabe_einpassen();
  void neu_malen(const std::optional<RECT>& r);
  // What repaints on its own: the time bar's pixels, and the counter.
  std::optional<RECT> balkenbereich() const;
  RECT zaehlerbereich() const;

  Spiel& sp_;
  Win32Fenstersystem& fs_;
  HWND text1_ = nullptr;
  Vollbild vollbild_;
  bool schreibt_ = false;  // the entry's text is being set by the view
  int gedrueckt_ = -1;     // the letter button pressed, -1 none
  std::size_t stand_ = 0;
  std::optional<RECT> balken_;
  std::string zaehler_;
  int fokus_ = 0;
  Form2Ansager ansager_;
};

}  // namespace zauber::win32
