#include "win32/tasten.h"

namespace zauber::win32 {
namespace {

bool gedrueckt(int vk) { return ::GetKeyState(vk) & 0x8000; }

// The scan code of a key message; TranslateMessage copies it to the character.
LPARAM scancode(LPARAM l) { return l & 0x00FF0000; }

bool totes_zeichen(UINT m) { return m == WM_DEADCHAR || m == WM_SYSDEADCHAR; }

bool druckbar(wchar_t z) {
  return z >= 0x20 && !(z >= 0x7F && z < 0xA0) && !(z >= 0xD800 && z < 0xE000);
}

// The upper case of Latin-1, as the Linux skin's key codes have it; ß and ÿ
// have none there.
int grossbuchstabe(wchar_t z) {
  if ((z >= L'a' && z <= L'z') || (z >= 0xE0 && z <= 0xFE && z != 0xF7)) return z - 0x20;
  return z;
}

// Keys that type nothing get codes beyond every character's.
constexpr int ohne_zeichen = 0x01000000;

}  // namespace

oberflaeche::Tastendruck tastendruck(const Tastenmeldung& m) {
  using Taste = oberflaeche::Tastendruck::Taste;
  oberflaeche::Tastendruck t;
  if (m.nachricht) {
    if (m.vk == VK_SPACE) t.taste = Taste::leertaste;
    if (m.vk == VK_RETURN) t.taste = Taste::eingabe;
  }
  const wchar_t z = totes_zeichen(m.zeichennachricht) ? 0 : m.zeichen;
  t.zeichen = z;
  t.druckbar = druckbar(z);
  if (t.druckbar)
    t.code = grossbuchstabe(z);
  else if ((m.vk >= 'A' && m.vk <= 'Z') || (m.vk >= '0' && m.vk <= '9'))
    t.code = static_cast<int>(m.vk);  // Ctrl+D types a control character
  else if (m.nachricht)
    t.code = ohne_zeichen | static_cast<int>(m.vk);
  t.gruppe = m.altgr;
  t.alt = m.alt && !m.altgr;
  t.strg = m.strg && !m.altgr;
  t.meta = m.windows;
  t.wiederholt = m.nachricht && (m.l & (LPARAM(1) << 30));
  return t;
}

Tastenmeldung tastenmeldung(HWND h, UINT m, WPARAM w, LPARAM l) {
  Tastenmeldung t;
  t.nachricht = m;
  t.vk = w;
  t.l = l;
  // Two ranges, so the next key message of a held key is never taken.
  for (UINT von : {UINT(WM_CHAR), UINT(WM_SYSCHAR)}) {
    MSG z;
    if (::PeekMessageW(&z, h, von, von + 1, PM_NOREMOVE | PM_NOYIELD) && scancode(z.lParam) == scancode(l)) {
      ::PeekMessageW(&z, h, von, von + 1, PM_REMOVE | PM_NOYIELD);
      t.zeichennachricht = z.message;
      t.zeichen = static_cast<wchar_t>(z.wParam);
      break;
    }
  }
  t.umschalt = gedrueckt(VK_SHIFT);
  t.strg = gedrueckt(VK_CONTROL);
  t.alt = gedrueckt(VK_MENU) || (m == WM_SYSKEYDOWN && (l & (LPARAM(1) << 29)));
  t.altgr = gedrueckt(VK_RMENU) && gedrueckt(VK_LCONTROL);
  t.windows = gedrueckt(VK_LWIN) || gedrueckt(VK_RWIN);
  return t;
}

Tastenmeldung zeichenmeldung(UINT m, WPARAM w, LPARAM l) {
  Tastenmeldung t;
  t.nachricht = 0;
  t.l = l;
  t.zeichennachricht = m;
  t.zeichen = static_cast<wchar_t>(w);
  // Alt held for a keypad code is let go before its character comes.
  t.alt = m == WM_SYSCHAR;
  t.strg = gedrueckt(VK_CONTROL);
  t.altgr = gedrueckt(VK_RMENU) && gedrueckt(VK_LCONTROL);
  return t;
}

LRESULT standard_behandeln(HWND h, const Tastenmeldung& m) {
  LRESULT r = 0;
  if (m.nachricht) r = ::DefWindowProcW(h, m.nachricht, m.vk, m.l);
  if (m.zeichennachricht) r = ::DefWindowProcW(h, m.zeichennachricht, m.zeichen, m.l);
  return r;
}

LRESULT taste_geben(HWND h, const Tastenmeldung& m, const std::function<bool()>& nehmen) {
  Tastenmeldung rest = m;
  if (m.nachricht == WM_SYSKEYDOWN) {
    ::DefWindowProcW(h, m.nachricht, m.vk, m.l);
    rest.nachricht = 0;
  }
  if (nehmen()) return 0;
  return standard_behandeln(h, rest);
}

}  // namespace zauber::win32
