#pragma once
// The main window: the menu bar, and a surface that draws the Form1 record
// scaled uniformly to the window and forwards clicks and keys.
#include <memory>
#include <utility>
#include <vector>

#include "oberflaeche/knoepfe.h"
#include "oberflaeche/nachholen.h"
#include "win32/fenster.h"
#include "win32/flaechenzugang.h"
#include "win32/tasten.h"
#include "win32/zeichnen.h"
#include "zugang/ansage.h"
#include "zugang/menue.h"

namespace zauber {
struct Spiel;
}

namespace zauber::win32 {

class Win32Fenstersystem;

// The whole pixels a rectangle of the surface touches.
RECT ausgerichtet(const oberflaeche::Rechteck& r);

// The window's client area is the painted surface, so a screen reader finds
// its controls right below the window.
class Form1Ansicht : public Fenster, public Teilflaeche {
 public:
  Form1Ansicht(Spiel& sp, Win32Fenstersystem& fs);
  ~Form1Ansicht() override;
  void abgleichen();
  const Form1Ansager& ansager() const { return ansager_; }

  Masstab masstab() const;
  // The parts of the surface that the pointer and the clock disc change.
  RECT zeiger_bereich() const;
  RECT scheibe_bereich() const;

  using Treffer = oberflaeche::Treffer;
  // The button that has the keyboard focus within the surface; the focus
  // moves on by itself when its button is disabled or hidden.
  Treffer fokus() const { return fokus_; }
  // Clicks a button as the mouse would, without the press of `Drehen`.
  void klicken(Treffer t);

  HWND teilfenster() const override { return hwnd(); }
  int teilzahl() const override;
  std::string teilname(int t) const override;
  long teilrolle(int t) const override;
  long teilzustand(int t) const override;
  RECT teilbereich(int t) const override;
  std::string teilbeschreibung(int t) const override;
  std::string teilkuerzel(int t) const override;
  bool drueckbar(int t) const override;
  void druecken(int t) override;
  int fokusteil() const override;

 protected:
  LRESULT nachricht(UINT m, WPARAM w, LPARAM l) override;
  void malen(Gdiplus::Graphics& g, const RECT& bereich) override;
  COLORREF grundfarbe() const override;

 private:
  struct Fensterwunsch {
    bool minimiert = false, maximiert = false;
    bool operator==(const Fensterwunsch&) const = default;
  };
  void menue_bauen();
  void menue_abgleichen();
  void zeigen(const Fensterwunsch& w);
  void zustand_melden();
  void zustand_uebernehmen();
  void neu_malen(const RECT* bereich = nullptr);

  void fokus_setzen(Treffer t);
  void fokus_nachfuehren();
  void druecken_bei(Punkt p);
  void loslassen_bei(Punkt p);
  // False when the key goes to the system's own handling.
  bool taste(const Tastenmeldung& t);
  void rad_malen(Gdiplus::Graphics& g, const Masstab& m);
  // The wheel changes once a round: it is drawn once into a picture, so a
  // running pointer costs only the copying of that picture.
  void rad_aus_puffer(Gdiplus::Graphics& g, const Masstab& m);
  void scheibe_malen(Gdiplus::Graphics& g, const Masstab& m);
  void zeiger_malen(Gdiplus::Graphics& g, const Masstab& m);
  Gdiplus::Color hintergrund_bei(double x, double y) const;

  Spiel& sp_;
  Win32Fenstersystem& fs_;
  Treffer gedrueckt_;
  Treffer fokus_ = oberflaeche::drehen_knopf;
  std::unique_ptr<Gdiplus::Bitmap> rad_puffer_;
  std::size_t rad_schluessel_ = 0;

  Vollbild vollbild_;
  Fensterwunsch angewandt_;        // the state last asked of the window
  bool zustand_geplant_ = false;   // a state change waits to be taken
  oberflaeche::Nachholen zustand_;  // ... and is taken, never inside itself
  bool wiederhergestellt_ = false;  // restored from minimised since last taken
  bool war_minimiert_ = false;
  std::size_t stand_ = 0;         // fingerprint of what was last drawn
  std::size_t zeiger_stand_ = 0;   // ... of the pointer
  std::size_t scheibe_stand_ = 0;  // ... of the clock disc
  Form1Ansager ansager_;
  struct Menuepunkt {
    Menueeintrag Form1::*eintrag;
    void (*handler)(Spiel&);
    bool abhakbar;
    const char* kurztaste;
    Menueeintrag gezeigt;
  };
  static UINT menueart(const Menuepunkt& p, const Menueeintrag& e);
  static std::wstring menuetext(const Menuepunkt& p, const Menueeintrag& e);
  std::vector<Menuepunkt> menuepunkte_;
  HMENU menue_ = nullptr;
  std::wstring titel_;
};

}  // namespace zauber::win32
