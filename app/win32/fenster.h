#pragma once
// A window of the game: a Win32 window whose messages go to a C++ object.
// Painting is double-buffered and handed a GDI+ surface in device pixels;
// the program is per-monitor DPI aware, so `dpi()` is the monitor's.
#include <windows.h>
#include <gdiplus.h>

#include <string>
#include <vector>

namespace zauber::win32 {

class Fenster {
 public:
  Fenster() = default;
  Fenster(const Fenster&) = delete;
  Fenster& operator=(const Fenster&) = delete;
  virtual ~Fenster();

  HWND hwnd() const { return hwnd_; }
  // Dots per inch of the window's monitor (96 at 100 %).
  unsigned dpi() const;
  double skalierung() const { return dpi() / 96.0; }
  // The object behind a window of this program, or nullptr.
  static Fenster* von(HWND h);
  // Whether the message loop gives the window's keys to IsDialogMessageW
  // first (Tab among native controls, Enter for the default button).
  virtual bool dialogtasten() const { return false; }
  // Called when the session ends (WM_ENDSESSION): the process is gone once
  // the window answers, so the game ends inside the call.
  static void (*bei_sitzungsende)();

 protected:
  // Registers the window class once and creates the window.
  void erzeugen(const wchar_t* klasse, const std::wstring& titel, DWORD stil, DWORD exstil,
                HWND eltern = nullptr, HMENU menue = nullptr);
  void zerstoeren();
  virtual LRESULT nachricht(UINT m, WPARAM w, LPARAM l);
  // WM_DPICHANGED on a window that scales its own content: it takes the
  // rectangle the system suggests for the new monitor.
  void dpi_rechteck_nehmen(LPARAM l);
  // WM_PAINT: `g` draws into a buffer of the client area, copied to the
  // screen afterwards; `bereich` is what needs painting.
  virtual void malen(Gdiplus::Graphics& /*g*/, const RECT& /*bereich*/) {}
  // The colour the buffer starts with.
  virtual COLORREF grundfarbe() const { return ::GetSysColor(COLOR_BTNFACE); }

 private:
  static LRESULT CALLBACK prozedur(HWND h, UINT m, WPARAM w, LPARAM l);
  void farbe_malen();
  HWND hwnd_ = nullptr;
};

// The other windows of the program disabled while a modal one is up, and
// enabled again afterwards (only those it disabled).
class Modalsperre {
 public:
  Modalsperre() = default;
  Modalsperre(const Modalsperre&) = delete;
  Modalsperre& operator=(const Modalsperre&) = delete;
  ~Modalsperre() { freigeben(); }
  void sperren(HWND ausser);
  void freigeben();
  // A window's showing as modal or not.
  void setzen(HWND eigen, bool modal) { modal ? sperren(eigen) : freigeben(); }
  bool aktiv() const { return aktiv_; }

 private:
  std::vector<HWND> gesperrt_;
  bool aktiv_ = false;
};

// Full screen the usual way: no caption and frame, the monitor's whole
// rectangle covered, the menu bar kept; back with the styles and the
// placement from before. Applied to a shown window only, and only when the
// wish differs from what was applied last.
class Vollbild {
 public:
  bool an() const { return an_; }
  void folgen(HWND h, bool soll);
  // ShowWindow for a window that may be full screen: it comes up covering
  // the monitor again, minimised aside.
  void zeigen(HWND h, int befehl);

 private:
  void einpassen(HWND h);
  bool an_ = false;
  LONG_PTR stil_ = 0;
  WINDOWPLACEMENT platz_{};
};

// GDI+ for the whole program: started before the first window, ended after the last.
class Gdiplus_sitzung {
 public:
  Gdiplus_sitzung();
  ~Gdiplus_sitzung();
  Gdiplus_sitzung(const Gdiplus_sitzung&) = delete;
  Gdiplus_sitzung& operator=(const Gdiplus_sitzung&) = delete;

 private:
  ULONG_PTR marke_ = 0;
};

}  // namespace zauber::win32
