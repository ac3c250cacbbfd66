/*
 * Keeps a native info window in step with the Form4 record. abgleichen() creates the window when
 * it is first needed, shows or hides it as the record says, and repaints it when the record's
 * fingerprint has changed. The button and the window's close both end in los(), which only passes
 * the click to the game. The window goes away once a later abgleichen() finds the record unloaded
 * or invisible. einpassen() stores the scale that malen() draws with, so panels and button agree.
 */
#include "win32/form4_ansicht.h"

#include <oleacc.h>

#include "oberflaeche/farben.h"
#include "oberflaeche/fingerabdruck.h"
#include "spiel.h"
#include "zugang/fensternamen.h"
#include "win32/text.h"
#include "win32/win32_fenstersystem.h"
#include "win32/zeichnen.h"

namespace zauber::win32 {
namespace {

constexpr COLORREF grau = RGB(oberflaeche::dialoggrau.rot, oberflaeche::dialoggrau.gruen, oberflaeche::dialoggrau.blau);

// The top left of the primary monitor's work area, where Qt puts a window
// at (0, 0) too.
POINT arbeitsecke() {
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  if (::GetMonitorInfoW(::MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &mi))
    return {mi.rcWork.left, mi.rcWork.top};
  return {0, 0};
}

// Writes only a text that differs, so an unchanged caption is not drawn again at each
// abgleichen(). The buffer takes 255 characters; a longer text compares unequal and is simply set
// again.
void text_setzen(HWND h, const std::string& t) {
  const std::wstring w = breit(t);
  wchar_t alt[256];
  const int n = ::GetWindowTextW(h, alt, 256);
  if (w != std::wstring_view(alt, static_cast<std::size_t>(n))) ::SetWindowTextW(h, w.c_str());
}

}  // namespace

Form4Ansicht::Form4Ansicht(Spiel& sp, Win32Fenstersystem& fs) : sp_(sp), fs_(fs) {}

// The brush goes last because WM_CTLCOLORBTN hands it out for as long as the window exists.
Form4Ansicht::~Form4Ansicht() {
  zugang_trennen(*this);
  sperre_.freigeben();
  zerstoeren();
  if (grau_) ::DeleteObject(grau_);
}

void Form4Ansicht::anlegen() {
  // A title and no close box; the window manager's close (Alt+F4) still
  // comes as WM_CLOSE.
  erzeugen(L"ZauberInfo", L"", WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN, WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT);
  befehl1_ = ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0, 0, 0,
                               hwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)),
                               ::GetModuleHandleW(nullptr), nullptr);
  grau_ = ::CreateSolidBrush(grau);
  fs_.schuetzen(hwnd());
}

COLORREF Form4Ansicht::grundfarbe() const { return grau; }

void Form4Ansicht::einpassen() {
  const Form4& f = sp_.form4;
  faktor_ = entwurfsfaktor();
  const auto platz = oberflaeche::entwurfsrechteck(Element{f.links, f.oben, f.breite, f.hoehe}, faktor_);
  const DWORD stil = static_cast<DWORD>(::GetWindowLongPtrW(hwnd(), GWL_STYLE));
  const DWORD exstil = static_cast<DWORD>(::GetWindowLongPtrW(hwnd(), GWL_EXSTYLE));
  // The adjustment grows this client-sized rectangle outwards, so left and top turn negative. Only
  // the differences are used below, as the outer width and height.
  RECT r{0, 0, platz.breite, platz.hoehe};
  ::AdjustWindowRectExForDpi(&r, stil, FALSE, exstil, dpi());
  const POINT ecke = arbeitsecke();
  // The client area at the designed place, as Qt places a window's frame.
  ::SetWindowPos(hwnd(), nullptr, ecke.x + platz.x, ecke.y + platz.y, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  const Knopf& b = f.befehl1;
  const auto k = oberflaeche::entwurfsrechteck(b, faktor_);
  ::MoveWindow(befehl1_, k.x, k.y, k.breite, k.hoehe, TRUE);
  ::SendMessageW(befehl1_, WM_SETFONT, reinterpret_cast<WPARAM>(gdi_schrift(b.schrift, oberflaeche::masstab(faktor_))),
                 TRUE);
}

void Form4Ansicht::abgleichen() {
  const Form4& f = sp_.form4;
  const bool zeigen = f.geladen && f.sichtbar;
  if (zeigen) {
    if (!hwnd()) anlegen();
    text_setzen(hwnd(), f.titel);
    text_setzen(befehl1_, f.befehl1.beschriftung);
    // Placing, ownership and focus belong to the moment of opening; a window already open stays
    // where the player moved it.
    if (!::IsWindowVisible(hwnd())) {
      einpassen();
      // Owned by the game's active window while modal, so a click on that
      // disabled window leaves the info window on top of it.
      HWND aktiv = ::GetActiveWindow();
      // No owner for a window that is not modal, none that is the window itself, and none that
      // Fenster::von() does not know.
      if (!f.modal || aktiv == hwnd() || !Fenster::von(aktiv)) aktiv = nullptr;
      ::SetWindowLongPtrW(hwnd(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(aktiv));
      if (f.modal) sperre_.sperren(hwnd());
      ::ShowWindow(hwnd(), SW_SHOW);
      ::SetForegroundWindow(hwnd());
      ::SetFocus(befehl1_);
    }
    if (std::size_t stand = oberflaeche::stand_form4(f); stand != stand_) {
      stand_ = stand;
      ::InvalidateRect(hwnd(), nullptr, FALSE);
      teil_geaendert(*this, 0);
    }
  } else if (hwnd() && ::IsWindowVisible(hwnd())) {
    // Released before hiding, so that Windows finds an enabled window of the game to activate
    // next.
    sperre_.freigeben();
    ::ShowWindow(hwnd(), SW_HIDE);
  }
}

void Form4Ansicht::los() {
  if (fs_.angehalten()) return;
  sp_.ablauf.ereignis([this] { info_befehl1_klick(sp_); });
}

std::string Form4Ansicht::teilname(int) const { return info_beschreibung(sp_.form4); }
long Form4Ansicht::teilrolle(int) const { return ROLE_SYSTEM_STATICTEXT; }

RECT Form4Ansicht::teilbereich(int) const {
  RECT r{};
  ::GetClientRect(hwnd(), &r);
  return r;
}

LRESULT Form4Ansicht::nachricht(UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_GETOBJECT:
      if (const LRESULT r = zugang_antworten(*this, w, l)) return r;
      break;
    case WM_COMMAND:
      if (LOWORD(w) == IDOK) los();
      return 0;
    // The dialog keyboard handling asks this on Enter; the answer makes Enter press the button
    // with IDOK.
    case DM_GETDEFID:
      return MAKELRESULT(IDOK, DC_HASDEFID);
    case WM_CLOSE:
      los();
      return 0;
    case WM_CTLCOLORBTN:
      return reinterpret_cast<LRESULT>(grau_);
    case WM_DPICHANGED:
      // A hidden window needs no fitting here, since abgleichen() fits it before showing it.
      if (::IsWindowVisible(hwnd())) einpassen();
      return 0;
  }
  return Fenster::nachricht(m, w, l);
}

void Form4Ansicht::malen(Gdiplus::Graphics& g, const RECT&) {
  g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
  // faktor_ is 0 until einpassen() has run, and painting then works the factor out for itself.
  const Masstab ms = oberflaeche::masstab(faktor_ ? faktor_ : entwurfsfaktor());
  const Form4& f = sp_.form4;
  for (int i = 1; i <= 7; ++i) tafel_zeichnen(g, f.sspanel[i], ms);
  // The window's own colours are those of a grey dialog, as on Linux.
  for (Beschriftung b : {f.bezeichnung8, f.bezeichnung9, f.bezeichnung10, f.bezeichnung11}) {
    // b is a copy, so exchanging the system colours leaves the record as it was.
    if (b.hintergrund == fensterhintergrund) b.hintergrund = oberflaeche::farbe_von(oberflaeche::dialoggrau);
    if (b.farbe == fenstertext) b.farbe = rgb(0, 0, 0);
    beschriftung_zeichnen(g, b, ms);
  }
}

}  // namespace zauber::win32
