#include "win32/regel_ansicht.h"

#include <richedit.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "hilfe/regeln.h"
#include "oberflaeche/farben.h"
#include "oberflaeche/fingerabdruck.h"
#include "oberflaeche/hilfe.h"
#include "spiel.h"
#include "win32/text.h"
#include "win32/win32_fenstersystem.h"
#include "win32/zeichnen.h"

namespace zauber::win32 {
namespace {

constexpr DWORD fensterstil = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
constexpr DWORD fensterstil_ex = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
constexpr int kennung_text = 3;  // not IDOK nor IDCANCEL, whose commands close
// In pixels at 100 %: the margin round the text, the button.
constexpr int rand = 8;
constexpr SIZE knopfgroesse{96, 28};

// The rich edit of the system, when it has one; the plain multi-line entry
// otherwise, its headings then only on lines of their own.
const wchar_t* textklasse() {
  static const bool reich = ::LoadLibraryW(L"Msftedit.dll") != nullptr;
  return reich ? MSFTEDIT_CLASS : L"EDIT";
}

// Pixels at 100 % to the window's, at `faktor` pixels per twip.
int px(int n, double faktor) { return int(std::lround(n * faktor * oberflaeche::twips_je_pixel)); }

constexpr COLORREF grau = RGB(oberflaeche::dialoggrau.rot, oberflaeche::dialoggrau.gruen, oberflaeche::dialoggrau.blau);

}  // namespace

RegelAnsicht::RegelAnsicht(Spiel& sp, Win32Fenstersystem& fs) : sp_(sp), fs_(fs) {}

RegelAnsicht::~RegelAnsicht() {
  sperre_.freigeben();
  zerstoeren();
  if (grau_) ::DeleteObject(grau_);
}

COLORREF RegelAnsicht::grundfarbe() const { return grau; }

void RegelAnsicht::anlegen() {
  erzeugen(L"ZauberRegeln", L"", fensterstil, fensterstil_ex);
  const wchar_t* klasse = textklasse();
  reich_ = klasse != std::wstring_view(L"EDIT");
  text_ = steuerelement_anlegen(hwnd(), klasse,
                                WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                                kennung_text);
  knopf_ = ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0, 0, 0,
                             hwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), ::GetModuleHandleW(nullptr),
                             nullptr);
  grau_ = ::CreateSolidBrush(grau);
  // The key that closes the window stays with it, not with the one below.
  fs_.schuetzen(hwnd());
}

void RegelAnsicht::text_fuellen() {
  // The rich edit keeps a line end as one character, the plain entry as two.
  const std::wstring ende = reich_ ? L"\r" : L"\r\n";
  std::wstring alles;
  std::vector<CHARRANGE> koepfe;
  for (const Regelabschnitt& a : sp_.regeln.abschnitte) {
    // The plain entry sets a section apart by an empty line.
    if (!alles.empty() && !reich_) alles += ende;
    const LONG von = LONG(alles.size());
    alles += breit(a.ueberschrift);
    koepfe.push_back({von, LONG(alles.size())});
    alles += ende;
    for (const std::string& t : a.absaetze) alles += breit(t) + ende;
  }
  ::SetWindowTextW(text_, alles.c_str());
  if (reich_) {
    // A little air after each paragraph, so the long text reads in pieces.
    PARAFORMAT2 absatz{};
    absatz.cbSize = sizeof absatz;
    absatz.dwMask = PFM_SPACEAFTER;
    absatz.dySpaceAfter = 80;  // twips
    CHARRANGE alle{0, -1};
    ::SendMessageW(text_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&alle));
    ::SendMessageW(text_, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&absatz));
    CHARFORMAT2W fett{};
    fett.cbSize = sizeof fett;
    fett.dwMask = CFM_BOLD;
    fett.dwEffects = CFE_BOLD;
    PARAFORMAT2 kopf = absatz;
    kopf.dwMask = PFM_SPACEBEFORE;
    kopf.dySpaceBefore = 200;
    for (CHARRANGE k : koepfe) {
      ::SendMessageW(text_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&k));
      ::SendMessageW(text_, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&fett));
      if (k.cpMin > 0) ::SendMessageW(text_, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&kopf));
    }
  }
  ::SendMessageW(text_, EM_SETSEL, 0, 0);
  ::SendMessageW(text_, EM_SCROLLCARET, 0, 0);
}

void RegelAnsicht::einpassen() {
  const Regelfenster& r = sp_.regeln;
  // Scaled like the other dialogs: with the DPI, and larger on a large screen.
  faktor_ = entwurfsfaktor();
  dpi_ = dpi();
  HWND eigner = ::GetWindow(hwnd(), GW_OWNER);
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  RECT frei{0, 0, 1024, 768};
  if (::GetMonitorInfoW(::MonitorFromWindow(eigner ? eigner : hwnd(), MONITOR_DEFAULTTOPRIMARY), &mi))
    frei = mi.rcWork;
  // The frame's share of the outer size.
  RECT a{0, 0, 0, 0};
  ::AdjustWindowRectExForDpi(&a, fensterstil, FALSE, fensterstil_ex, dpi_);
  const auto p = oberflaeche::regelfenster_platz(
      r, faktor_, {int(frei.left), int(frei.top), int(frei.right - frei.left), int(frei.bottom - frei.top)},
      a.right - a.left, a.bottom - a.top);
  ::SetWindowPos(hwnd(), nullptr, p.x, p.y, p.breite + a.right - a.left, p.hoehe + a.bottom - a.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  anordnen();
}

void RegelAnsicht::anordnen() {
  if (!text_) return;
  const double k = faktor_ ? faktor_ : entwurfsfaktor();
  RECT c{};
  ::GetClientRect(hwnd(), &c);
  const int r = px(rand, k), kb = px(knopfgroesse.cx, k), kh = px(knopfgroesse.cy, k);
  const int unten = std::max(0, int(c.bottom) - r - kh);
  ::MoveWindow(text_, r, r, std::max(0, int(c.right) - 2 * r), std::max(0, unten - 2 * r), TRUE);
  ::MoveWindow(knopf_, (c.right - kb) / 2, unten, kb, kh, TRUE);
  const Masstab m = oberflaeche::masstab(k);
  ::SendMessageW(knopf_, WM_SETFONT, reinterpret_cast<WPARAM>(gdi_schrift(sp_.regeln.schliessen.schrift, m)), TRUE);
  // A new font sets the whole rich text in it, the bold headings too: the
  // text is set again after it.
  if (HFONT f = gdi_schrift(sp_.regeln.schrift, m); f != schrift_) {
    schrift_ = f;
    ::SendMessageW(text_, WM_SETFONT, reinterpret_cast<WPARAM>(f), TRUE);
    const int innen = px(4, k);
    ::SendMessageW(text_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(innen, innen));
    text_fuellen();
  }
}

void RegelAnsicht::abgleichen() {
  const Regelfenster& r = sp_.regeln;
  const bool zeigen = r.geladen && r.sichtbar;
  if (!zeigen) {
    if (hwnd() && ::IsWindowVisible(hwnd())) {
      // The others first, so the window below takes the activation.
      sperre_.freigeben();
      ::ShowWindow(hwnd(), SW_HIDE);
    }
    return;
  }
  if (!hwnd()) anlegen();
  const bool sichtbar = ::IsWindowVisible(hwnd());
  if (const std::size_t s = oberflaeche::stand_regeln(r); s != stand_) {
    stand_ = s;
    ::SetWindowTextW(hwnd(), breit(r.titel).c_str());
    ::SetWindowTextW(knopf_, breit(r.schliessen.beschriftung).c_str());
    text_fuellen();
  }
  if (sichtbar) return;
  // Owned by the game's active window while modal, so a click on that
  // disabled window leaves the rules on top of it.
  HWND aktiv = ::GetActiveWindow();
  if (!r.modal || aktiv == hwnd() || !Fenster::von(aktiv)) aktiv = nullptr;
  ::SetWindowLongPtrW(hwnd(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(aktiv));
  einpassen();
  if (r.modal) sperre_.sperren(hwnd());
  ::ShowWindow(hwnd(), SW_SHOW);
  ::SetForegroundWindow(hwnd());
  // The text takes the keys, so the arrows scroll it at once.
  ::SetFocus(text_);
}

void RegelAnsicht::schliessen_klick() {
  if (fs_.angehalten() || !sp_.regeln.sichtbar) return;
  sp_.ablauf.ereignis([this] { regeln_schliessen(sp_); });
}

bool RegelAnsicht::taste(const MSG& t) {
  if (t.message != WM_KEYDOWN) return false;
  switch (t.wParam) {
    case VK_ESCAPE:
    case VK_RETURN:
      schliessen_klick();
      return true;
    case VK_TAB: ::SetFocus(knopf_); return true;
  }
  return false;
}

LRESULT RegelAnsicht::nachricht(UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_COMMAND:
      if ((LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL) && HIWORD(w) == BN_CLICKED) schliessen_klick();
      return 0;
    case DM_GETDEFID:
      return MAKELRESULT(IDOK, DC_HASDEFID);
    case dialogtaste:
      return taste(*reinterpret_cast<const MSG*>(l));
    case WM_CTLCOLORBTN:
      return reinterpret_cast<LRESULT>(grau_);
    case WM_CLOSE:
      schliessen_klick();
      return 0;
    case WM_SIZE:
      anordnen();
      return 0;
    case WM_GETMINMAXINFO: {
      const double k = faktor_ ? faktor_ : entwurfsfaktor();
      RECT a{0, 0, px(oberflaeche::regelfenster_min_breite, k), px(oberflaeche::regelfenster_min_hoehe, k)};
      ::AdjustWindowRectExForDpi(&a, fensterstil, FALSE, fensterstil_ex, dpi());
      reinterpret_cast<MINMAXINFO*>(l)->ptMinTrackSize = {a.right - a.left, a.bottom - a.top};
      return 0;
    }
    case WM_DPICHANGED:
      // On another monitor: its DPI, the same size in inches.
      if (dpi_) faktor_ = faktor_ * HIWORD(w) / dpi_;
      dpi_ = HIWORD(w);
      dpi_rechteck_nehmen(l);
      anordnen();
      return 0;
  }
  return Fenster::nachricht(m, w, l);
}

}  // namespace zauber::win32
