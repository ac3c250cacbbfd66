#include "win32/ergebnis_ansicht.h"

#include <algorithm>

#include "oberflaeche/fingerabdruck.h"
#include "spiel.h"
#include "win32/form1_ansicht.h"
#include "win32/text.h"
#include "win32/win32_fenstersystem.h"
#include "win32/zeichnen.h"
#include "zugang/fensternamen.h"

namespace zauber::win32 {
namespace {

constexpr int kennung_weiter = 1;
constexpr DWORD fensterstil = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;
constexpr DWORD fensterstil_ex = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

}  // namespace

// The grid as Qt's table shows it: cells with a line right and below each,
// the fixed ones grey and bold, the others white; only shown, never touched.
class ErgebnisAnsicht::Tabelle : public Fenster {
 public:
  Tabelle(const Spiel& sp, HWND eltern) : sp_(sp) {
    erzeugen(L"ZauberErgebnistabelle", L"", WS_CHILD | WS_VISIBLE, 0, eltern, reinterpret_cast<HMENU>(INT_PTR(2)));
  }
  double faktor = 1;

 protected:
  COLORREF grundfarbe() const override { return RGB(255, 255, 255); }
  LRESULT nachricht(UINT m, WPARAM w, LPARAM l) override {
    // Clicks go through to nothing, as on Linux.
    if (m == WM_NCHITTEST) return HTTRANSPARENT;
    return Fenster::nachricht(m, w, l);
  }
  void malen(Gdiplus::Graphics& fenster, const RECT&) override {
    ueber_bild_malen(fenster, hwnd(), [this](Gdiplus::Graphics& g) { tabelle_malen(g); });
  }

 private:
  void tabelle_malen(Gdiplus::Graphics& g) {
    const Ergebnis& e = sp_.ergebnis;
    const Gitter& gi = e.gitter1;
    RECT innen;
    ::GetClientRect(hwnd(), &innen);
    const Masstab m = oberflaeche::masstab(faktor);
    Schrift normal = e.schrift;
    normal.fett = false;
    const Gdiplus::Font& kopf = schrift(e.schrift, m);
    const Gdiplus::Font& rumpf = schrift(normal, m);
    const Gdiplus::Color fest = farbe(oberflaeche::dialoggrau), linie(255, 160, 160, 160);
    Gdiplus::SolidBrush weiss(Gdiplus::Color(255, 255, 255, 255));
    g.FillRectangle(&weiss, 0, 0, innen.right, innen.bottom);
    Gdiplus::SolidBrush grau(fest), schwarz(Gdiplus::Color(255, 0, 0, 0));
    Gdiplus::Pen strich(linie, 1);
    Gdiplus::StringFormat format(Gdiplus::StringFormat::GenericTypographic());
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
    format.SetTrimming(Gdiplus::StringTrimmingNone);
    g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    const int rand = 1, abstand = 3;  // the frame, and the text off the cell's edges
    const int hoehe = oberflaeche::zeilenhoehe(gi, faktor);
    int y = rand;
    for (int r = 0; r < gi.zeilen; ++r, y += hoehe) {
      int x = rand;
      for (int c = 0; c < gi.spalten; ++c) {
        const int breite = oberflaeche::spaltenbreite(gi, c, faktor);
        if (oberflaeche::feste_zelle(gi, r, c)) g.FillRectangle(&grau, x, y, breite - 1, hoehe - 1);
        g.DrawLine(&strich, x + breite - 1, y, x + breite - 1, y + hoehe - 1);
        g.DrawLine(&strich, x, y + hoehe - 1, x + breite - 1, y + hoehe - 1);
        const std::wstring t = breit(gi.zelle(r, c));
        format.SetAlignment(oberflaeche::linksbuendig(gi, r, c) ? Gdiplus::StringAlignmentNear
                                                                : Gdiplus::StringAlignmentFar);
        const Gdiplus::RectF zelle(Gdiplus::REAL(x + abstand), Gdiplus::REAL(y), Gdiplus::REAL(breite - 1 - 2 * abstand),
                                   Gdiplus::REAL(hoehe - 1));
        g.DrawString(t.c_str(), INT(t.size()), oberflaeche::feste_zelle(gi, r, c) ? &kopf : &rumpf, zelle, &format,
                     &schwarz);
        x += breite;
      }
    }
    Gdiplus::Pen rahmen(Gdiplus::Color(255, 128, 128, 128), 1);
    g.DrawRectangle(&rahmen, 0, 0, innen.right - 1, innen.bottom - 1);
  }

  const Spiel& sp_;
};

ErgebnisAnsicht::ErgebnisAnsicht(Spiel& sp, Win32Fenstersystem& fs) : sp_(sp), fs_(fs) {}

ErgebnisAnsicht::~ErgebnisAnsicht() {
  sperren(false);
  tabelle_.reset();
}

HWND ErgebnisAnsicht::tabelle() const { return tabelle_ ? tabelle_->hwnd() : nullptr; }

double ErgebnisAnsicht::faktor() const { return entwurfsfaktor(); }

COLORREF ErgebnisAnsicht::grundfarbe() const { return gdi_farbe(farbe_von(oberflaeche::dialoggrau)); }

void ErgebnisAnsicht::anlegen() {
  if (hwnd()) return;
  HWND eigner = fs_.form1() ? fs_.form1()->hwnd() : nullptr;
  erzeugen(L"ZauberErgebnis", L"", fensterstil, fensterstil_ex, eigner);
  tabelle_ = std::make_unique<Tabelle>(sp_, hwnd());
  befehl1_ = steuerelement_anlegen(hwnd(), L"BUTTON", WS_TABSTOP | BS_OWNERDRAW, kennung_weiter);
  // A Return held or typed twice at the game's end would otherwise go
  // through the next results window unseen.
  fs_.schuetzen(hwnd());
}

void ErgebnisAnsicht::anordnen() {
  const Ergebnis& e = sp_.ergebnis;
  const double k = faktor();
  tabelle_->faktor = k;
  // On a maximised window the controls keep their designed places.
  const auto t = oberflaeche::entwurfsrechteck(e.gitter1, k);
  // Two pixels more, so the grid's last line shows.
  ::MoveWindow(tabelle_->hwnd(), t.x, t.y, t.breite, t.hoehe + 2, TRUE);
  ::InvalidateRect(tabelle_->hwnd(), nullptr, FALSE);
  steuerelement_setzen(befehl1_, e.befehl1, oberflaeche::masstab(k), &e.befehl1.schrift);
}

void ErgebnisAnsicht::abgleichen() {
  const Ergebnis& e = sp_.ergebnis;
  const bool zeigen = e.geladen && e.sichtbar;
  if (!zeigen) {
    if (hwnd() && ::IsWindowVisible(hwnd())) {
      // The other windows first, so the one below takes the activation.
      // Only hidden: Windows shows a hidden window again whenever asked,
      // unlike the X window manager the Linux skin makes a new one for.
      sperren(false);
      ::ShowWindow(hwnd(), SW_HIDE);
    }
    return;
  }
  anlegen();
  ::SetWindowTextW(hwnd(), breit(e.titel).c_str());
  ::SetWindowTextW(befehl1_, breit(e.befehl1.beschriftung).c_str());
  const bool sichtbar = ::IsWindowVisible(hwnd());
  if (std::size_t stand = oberflaeche::stand_ergebnis(e); stand != stand_ || !sichtbar) {
    stand_ = stand;
    anordnen();
    ::InvalidateRect(hwnd(), nullptr, FALSE);
    // What a screen reader reads of the table.
    ::SetWindowTextW(tabelle_->hwnd(), breit(ergebnis_beschreibung(e)).c_str());
  }
  if (!sichtbar) {
    // Each showing starts as designed, also after a maximised one.
    ::ShowWindow(hwnd(), SW_HIDE);
    ::SendMessageW(hwnd(), WM_SYSCOMMAND, SC_RESTORE, 0);
    dialog_platzieren(hwnd(), Element{e.links, e.oben, e.breite, e.hoehe}, faktor(), fensterstil, fensterstil_ex);
    sperren(e.modal);
    ::ShowWindow(hwnd(), e.maximiert ? SW_SHOWMAXIMIZED : SW_SHOW);
    ::SetForegroundWindow(hwnd());
    ::SetFocus(befehl1_);
  }
}

void ErgebnisAnsicht::malen(Gdiplus::Graphics& fenster, const RECT&) {
  ueber_bild_malen(fenster, hwnd(), [this](Gdiplus::Graphics& g) {
    RECT innen;
    ::GetClientRect(hwnd(), &innen);
    Gdiplus::SolidBrush grund(farbe(oberflaeche::dialoggrau));
    g.FillRectangle(&grund, 0, 0, innen.right, innen.bottom);
    g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    // The winner on the grey of the dialog, above the table.
    Beschriftung b = sp_.ergebnis.gewinner;
    if (b.hintergrund == fensterhintergrund) b.hintergrund = oberflaeche::farbe_von(oberflaeche::dialoggrau);
    if (b.farbe == fenstertext) b.farbe = rgb(0, 0, 0);
    beschriftung_zeichnen(g, b, oberflaeche::masstab(faktor()));
  });
}

void ErgebnisAnsicht::sperren(bool modal) { sperre_.setzen(hwnd(), modal); }

void ErgebnisAnsicht::weiter_klick() {
  if (fs_.angehalten()) return;
  sp_.ablauf.ereignis([this] { ergebnis_befehl1_klick(sp_); });
}

LRESULT ErgebnisAnsicht::nachricht(UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_COMMAND:
      if (LOWORD(w) == kennung_weiter && HIWORD(w) == BN_CLICKED) weiter_klick();
      return 0;
    case dialogtaste: {
      const MSG& t = *reinterpret_cast<const MSG*>(l);
      if (t.message == WM_KEYDOWN && t.wParam == VK_RETURN) weiter_klick();
      // Escape does not close the window, Tab has nowhere else to go: only
      // "Weiter !" goes on.
      return t.message == WM_KEYDOWN;
    }
    case WM_ACTIVATE:
      if (LOWORD(w) != WA_INACTIVE && befehl1_) ::SetFocus(befehl1_);
      return 0;
    case WM_SIZE:
      if (tabelle_) anordnen();
      return 0;
    case WM_CLOSE:
      // No close box; a close from outside (Alt+F4, the task bar) counts as
      // "Weiter !" so the game never waits for a window nobody sees.
      weiter_klick();
      return 0;
    case WM_DRAWITEM: {
      const auto& d = *reinterpret_cast<const DRAWITEMSTRUCT*>(l);
      if (d.hwndItem != befehl1_) break;
      knopf_malen(d, sp_.ergebnis.befehl1, oberflaeche::masstab(faktor()));
      return TRUE;
    }
  }
  return Fenster::nachricht(m, w, l);
}

}  // namespace zauber::win32
