#pragma once
// A Windows key press as the toolkit-neutral rules read it. Windows reports
// a key in two messages: WM_KEYDOWN / WM_SYSKEYDOWN with the virtual key,
// and the WM_CHAR / WM_SYSCHAR that TranslateMessage makes of it; the rules
// want both at once, like the one key event of the Linux skin.
#include <windows.h>

#include <functional>

#include "oberflaeche/eingaben.h"

namespace zauber::win32 {

struct Tastenmeldung {
  UINT nachricht = WM_KEYDOWN;  // WM_KEYDOWN or WM_SYSKEYDOWN; 0 a character alone
  WPARAM vk = 0;
  LPARAM l = 0;             // bit 30: the key was already down (auto-repeat)
  UINT zeichennachricht = 0;  // WM_CHAR, WM_SYSCHAR, their dead forms, 0 none came
  wchar_t zeichen = 0;
  // Right Alt on layouts with AltGr, which Windows reports as Ctrl+Alt.
  bool umschalt = false, strg = false, alt = false, altgr = false, windows = false;
};

oberflaeche::Tastendruck tastendruck(const Tastenmeldung& m);

// From a window procedure's WM_KEYDOWN / WM_SYSKEYDOWN: takes the character
// message queued for this key off the queue, so it is not handled twice, and
// reads the modifiers as they were for this message.
Tastenmeldung tastenmeldung(HWND h, UINT m, WPARAM w, LPARAM l);
// A WM_CHAR / WM_SYSCHAR with no key message before it (typed with Alt and
// the keypad, or from an input method).
Tastenmeldung zeichenmeldung(UINT m, WPARAM w, LPARAM l);
// The system's own handling of a key the window did not take, with its
// character: the menu bar's access keys, F10, Alt+F4, the window menu.
LRESULT standard_behandeln(HWND h, const Tastenmeldung& m);
// A key for `nehmen`, which acts on it and says whether it took it; the
// system (window h) gets what it must see. A key with Alt goes to it first:
// the window's action may run long, letting messages run, and Alt let go
// meanwhile would otherwise open the menu bar.
LRESULT taste_geben(HWND h, const Tastenmeldung& m, const std::function<bool()>& nehmen);

}  // namespace zauber::win32
