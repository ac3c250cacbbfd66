/*
 * Ties each Win32 window to a C++ object and turns its messages into virtual calls. erzeugen
 * passes the object as the creation parameter, WM_NCCREATE stores it in the window's user data,
 * and from then on prozedur finds it there and calls nachricht; zerstoeren cuts the tie again.
 * WM_PAINT leads to farbe_malen, which lets malen draw into a memory bitmap and copies the result
 * to the screen once. Modalsperre, Vollbild and Gdiplus_sitzung each keep the state they need to
 * undo what they did.
 */
#include "win32/fenster.h"

#include <memory>

namespace zauber::win32 {

Fenster::~Fenster() { zerstoeren(); }

// DestroyWindow sends further messages at once. With the user data set to zero first they end in
// DefWindowProcW, not in an object whose derived part the destructor has already taken down. A
// second call finds no handle and returns.
void Fenster::zerstoeren() {
  if (!hwnd_) return;
  HWND h = hwnd_;
  ::SetWindowLongPtrW(h, GWLP_USERDATA, 0);
  hwnd_ = nullptr;
  ::DestroyWindow(h);
}

unsigned Fenster::dpi() const {
  const unsigned d = hwnd_ ? ::GetDpiForWindow(hwnd_) : 0;
  return d ? d : ::GetDpiForSystem();
}

Fenster* Fenster::von(HWND h) { return reinterpret_cast<Fenster*>(::GetWindowLongPtrW(h, GWLP_USERDATA)); }

void Fenster::erzeugen(const wchar_t* klasse, const std::wstring& titel, DWORD stil, DWORD exstil, HWND eltern,
                       HMENU menue) {
  HINSTANCE inst = ::GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  // Objects may share a class name, so it is registered only when the module does not know it yet.
  // The procedure is the same for each class; the object behind the window makes the difference.
  if (!::GetClassInfoExW(inst, klasse, &wc)) {
    wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &Fenster::prozedur;
    wc.hInstance = inst;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = ::LoadIconW(inst, MAKEINTRESOURCEW(1));
    wc.hIconSm = wc.hIcon;
    wc.lpszClassName = klasse;
    ::RegisterClassExW(&wc);
  }
  ::CreateWindowExW(exstil, klasse, titel.c_str(), stil, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, eltern, menue, inst, this);
}

void (*Fenster::bei_sitzungsende)() = nullptr;

LRESULT CALLBACK Fenster::prozedur(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_ENDSESSION && w && bei_sitzungsende) {
    // Cleared before the call, since WM_ENDSESSION goes to each top-level window and the function
    // must run only once.
    auto f = bei_sitzungsende;
    bei_sitzungsende = nullptr;
    f();
    return 0;
  }
  if (m == WM_NCCREATE) {
    auto* f = static_cast<Fenster*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
    // Set here and not after CreateWindowExW, because messages such as WM_CREATE reach nachricht
    // while that call is still running.
    f->hwnd_ = h;
    ::SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(f));
  }
  Fenster* f = von(h);
  // Taken by messages that come before WM_NCCREATE or after zerstoeren has cut the tie.
  if (!f) return ::DefWindowProcW(h, m, w, l);
  return f->nachricht(m, w, l);
}

LRESULT Fenster::nachricht(UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_ERASEBKGND:
      return 1;  // the buffer covers every pixel
    case WM_PAINT:
      farbe_malen();
      return 0;
  }
  return ::DefWindowProcW(hwnd_, m, w, l);
}

void Fenster::dpi_rechteck_nehmen(LPARAM l) {
  const RECT* r = reinterpret_cast<const RECT*>(l);
  ::SetWindowPos(hwnd_, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Fenster::farbe_malen() {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(hwnd_, &ps);
  RECT innen;
  ::GetClientRect(hwnd_, &innen);
  const int b = innen.right - innen.left, hh = innen.bottom - innen.top;
  // A window without area skips the drawing, but BeginPaint and EndPaint still run: they validate
  // the region, and without them WM_PAINT would come again and again.
  if (b > 0 && hh > 0) {
    HDC puffer = ::CreateCompatibleDC(dc);
    HBITMAP bild = ::CreateCompatibleBitmap(dc, b, hh);
    HGDIOBJ alt = ::SelectObject(puffer, bild);
    HBRUSH grund = ::CreateSolidBrush(grundfarbe());
    ::FillRect(puffer, &ps.rcPaint, grund);
    ::DeleteObject(grund);
    {
      // The block ends the Graphics before the BitBlt, so its drawing is complete and it no longer
      // uses the DC when that is deleted.
      Gdiplus::Graphics g(puffer);
      g.SetClip(Gdiplus::Rect(ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
                              ps.rcPaint.bottom - ps.rcPaint.top));
      malen(g, ps.rcPaint);
    }
    ::BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
             ps.rcPaint.bottom - ps.rcPaint.top, puffer, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
    ::SelectObject(puffer, alt);
    ::DeleteObject(bild);
    ::DeleteDC(puffer);
  }
  ::EndPaint(hwnd_, &ps);
}

void Modalsperre::sperren(HWND ausser) {
  // Gives back an earlier lock first, or a window disabled by it could stay disabled although it
  // is now the exception.
  freigeben();
  aktiv_ = true;
  struct Auftrag {
    HWND ausser;
    std::vector<HWND>* gesperrt;
  } auftrag{ausser, &gesperrt_};
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND h, LPARAM l) -> BOOL {
        auto* a = reinterpret_cast<Auftrag*>(l);
        if (h != a->ausser && Fenster::von(h) && ::IsWindowEnabled(h)) {
          ::EnableWindow(h, FALSE);
          a->gesperrt->push_back(h);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&auftrag));
}

void Modalsperre::freigeben() {
  // A window may have been destroyed during the lock, hence the check of each handle.
  for (HWND h : gesperrt_)
    if (::IsWindow(h)) ::EnableWindow(h, TRUE);
  gesperrt_.clear();
  aktiv_ = false;
}

namespace {
constexpr LONG_PTR rahmenstile = WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_SYSMENU;
}

void Vollbild::folgen(HWND h, bool soll) {
  // A hidden window leaves an_ as it is, so a later call with the same wish still takes effect
  // once the window shows.
  if (soll == an_ || !h || !::IsWindowVisible(h)) return;
  if (soll) {
    platz_ = {};
    platz_.length = sizeof platz_;
    ::GetWindowPlacement(h, &platz_);
    stil_ = ::GetWindowLongPtrW(h, GWL_STYLE);
    an_ = true;
    // A maximised window is first set back, or the system keeps it to the
    // work area.
    if (::IsZoomed(h) || ::IsIconic(h)) ::ShowWindow(h, SW_SHOWNOACTIVATE);
    ::SetWindowLongPtrW(h, GWL_STYLE, stil_ & ~rahmenstile);
    einpassen(h);
  } else {
    an_ = false;
    ::SetWindowLongPtrW(h, GWL_STYLE, stil_);
    ::SetWindowPos(h, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // The designed rectangle, not activated: the window that has the
    // keys keeps them; a maximised state is the game's to ask for again.
    WINDOWPLACEMENT p = platz_;
    p.showCmd = SW_SHOWNOACTIVATE;
    ::SetWindowPlacement(h, &p);
  }
}

void Vollbild::zeigen(HWND h, int befehl) {
  if (!an_ || befehl == SW_SHOWMINNOACTIVE || befehl == SW_MINIMIZE) {
    ::ShowWindow(h, befehl);
    return;
  }
  ::ShowWindow(h, SW_SHOWNORMAL);
  einpassen(h);
}

void Vollbild::einpassen(HWND h) {
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  if (!::GetMonitorInfoW(::MonitorFromWindow(h, MONITOR_DEFAULTTONEAREST), &mi)) return;
  // rcMonitor includes the strip of the task bar, which rcWork would leave out.
  const RECT& r = mi.rcMonitor;
  ::SetWindowPos(h, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOOWNERZORDER | SWP_FRAMECHANGED | SWP_NOACTIVATE);
}

Gdiplus_sitzung::Gdiplus_sitzung() {
  Gdiplus::GdiplusStartupInput eingabe;
  Gdiplus::GdiplusStartup(&marke_, &eingabe, nullptr);
}

Gdiplus_sitzung::~Gdiplus_sitzung() {
  if (marke_) Gdiplus::GdiplusShutdown(marke_);
}

}  // namespace zauber::win32
