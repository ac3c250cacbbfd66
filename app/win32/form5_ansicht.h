#pragma once
// The window "Eigene Rätsel", drawn from the Form5 record and scaled like the
// options window: native lists, entries and buttons forward to the game's
// handlers; the frames are painted.
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "raetsel/form5.h"
#include "win32/fenster.h"
#include "win32/zeichnen.h"

namespace zauber {
struct Spiel;
}

namespace zauber::win32 {

class Win32Fenstersystem;

class Form5Ansicht : public Fenster {
 public:
  // The controls of one side of the window.
  struct Teil {
    HWND liste = nullptr, vorschau = nullptr, verwendbar = nullptr, meldungen = nullptr;
    HWND neu = nullptr, aendern = nullptr, loeschen = nullptr;
  };

  Form5Ansicht(Spiel& sp, Win32Fenstersystem& fs);
  ~Form5Ansicht() override;
  void abgleichen();

  // The controls, for tests.
  const Teil& normal() const { return normal_; }
  const Teil& kreuz() const { return kreuz_; }
  // The category's drop-down and the entry inside it, which takes the typing.
  HWND kategorie() const { return kategorie_; }
  HWND kategorie_eingabe() const;
  HWND satz() const { return satz_; }
  // Word 0..3; field 0 line, 1 column, 2 word, 3 clue.
  HWND kreuzfeld(int wort, int feld) const { return kreuzfelder_[std::size_t(wort)][std::size_t(feld)]; }
  HWND modus(int i) const { return modus_[std::size_t(i)]; }
  HWND modus_meldung() const { return modus_meldung_; }
  HWND speichern() const { return speichern_; }
  HWND schliessen() const { return schliessen_; }

 protected:
  LRESULT nachricht(UINT m, WPARAM w, LPARAM l) override;
  void malen(Gdiplus::Graphics& g, const RECT& bereich) override;
  COLORREF grundfarbe() const override;

 private:
  Masstab masstab() const;
  void anlegen();
  void anordnen();
  // At its designed place and size where they fit the work area.
  void platzieren();
  void inhalte();
  void zustaende();
  void vorschlaege();
  void einpassen(HWND h, const Beschriftung& b, const Masstab& m);
  void befehl(HWND h, WORD meldung);
  // Tab in the designed order, Alt with a caption's underlined letter,
  // Escape closes, Return presses the button with the focus.
  bool taste(const MSG& t);
  // The focus to the next control in the keyboard order that takes it.
  void weiterruecken(HWND von, bool zurueck);
  // The control a child window (the entry inside the drop-down) belongs to.
  HWND steuerelement(HWND h) const;
  const Knopf* knopf(HWND h) const;
  void ereignis(std::function<void()> handler);

  Spiel& sp_;
  Win32Fenstersystem& fs_;
  Teil normal_, kreuz_;
  HWND kategorie_ = nullptr, satz_ = nullptr;
  std::array<std::array<HWND, 4>, 4> kreuzfelder_{};
  std::array<HWND, 2> modus_{};
  HWND modus_meldung_ = nullptr, speichern_ = nullptr, schliessen_ = nullptr;
  // Painted-over native labels: their record and their window.
  std::vector<std::pair<const Beschriftung*, HWND>> beschriftungen_;
  // The controls that follow a record's enabled and shown state.
  std::vector<std::pair<const Element*, HWND>> alle_;
  // The controls in the record's keyboard order.
  std::vector<std::pair<const Element*, HWND>> reihe_;
  HBRUSH grau_ = nullptr, blau_ = nullptr;
  std::size_t stand_ = 0;
  DWORD gezeigt_ = 0;  // tick count when it was last shown
  bool im_setzen_ = false;  // the game's own changes are no player's input
  Modalsperre sperre_;
};

}  // namespace zauber::win32
