// Windows key messages as the key rules read them.
#include "win32/tasten.h"

#include <gtest/gtest.h>

using namespace zauber;
using namespace zauber::win32;
using Taste = oberflaeche::Tastendruck::Taste;

namespace {

// German layout: Ä on VK_OEM_7, ß on VK_OEM_4; scan codes of a PC keyboard.
constexpr WPARAM vk_ae = VK_OEM_7, vk_sz = VK_OEM_4;

// Packs what Windows keeps in a key message's lParam: repeat count 1 at the bottom, the scan code
// from bit 16, Alt held in bit 29 and "was already down" in bit 30. So lparam(0x20, true, true) is
// 0x60200001.
LPARAM lparam(int scan, bool wiederholt = false, bool alt = false) {
  return 1 | (LPARAM(scan) << 16) | (alt ? LPARAM(1) << 29 : 0) | (wiederholt ? LPARAM(1) << 30 : 0);
}

// With z = 0 no character message is attached, which is how the arrow keys are built. The message
// type stays at the struct's default; mit_alt changes it afterwards.
Tastenmeldung taste(WPARAM vk, int scan, wchar_t z, bool wiederholt = false) {
  Tastenmeldung m;
  m.vk = vk;
  m.l = lparam(scan, wiederholt);
  if (z) m.zeichennachricht = WM_CHAR, m.zeichen = z;
  return m;
}
// Alt changes the key message, bit 29, the flag and the kind of character together, as Windows
// does. Setting the flag alone would build a message that never arrives in practice. A key without
// a character stays without one.
Tastenmeldung mit_alt(Tastenmeldung m) {
  m.nachricht = WM_SYSKEYDOWN;
  m.l |= LPARAM(1) << 29;
  if (m.zeichennachricht) m.zeichennachricht = WM_SYSCHAR;
  m.alt = true;
  return m;
}
Tastenmeldung mit_umschalt(Tastenmeldung m) { return m.umschalt = true, m; }
Tastenmeldung mit_strg(Tastenmeldung m) { return m.strg = true, m; }
// Windows reports AltGr as Ctrl plus Alt, so all three flags go in. The table expects only gruppe
// to come out, with strg and alt cleared.
Tastenmeldung mit_altgr(Tastenmeldung m) { return m.strg = m.alt = m.altgr = true, m; }
Tastenmeldung mit_windows(Tastenmeldung m) { return m.windows = true, m; }

// The modifier and repeat fields keep their defaults here; the wrappers below each set one of them
// on a copy, so they can be nested.
oberflaeche::Tastendruck erwartet(int code, char32_t zeichen, bool druckbar, Taste taste = Taste::andere) {
  oberflaeche::Tastendruck t;
  t.code = code;
  t.zeichen = zeichen;
  t.druckbar = druckbar;
  t.taste = taste;
  return t;
}
oberflaeche::Tastendruck alt(oberflaeche::Tastendruck t) { return t.alt = true, t; }
oberflaeche::Tastendruck strg(oberflaeche::Tastendruck t) { return t.strg = true, t; }
oberflaeche::Tastendruck gruppe(oberflaeche::Tastendruck t) { return t.gruppe = true, t; }
oberflaeche::Tastendruck meta(oberflaeche::Tastendruck t) { return t.meta = true, t; }
oberflaeche::Tastendruck wiederholt(oberflaeche::Tastendruck t) { return t.wiederholt = true, t; }

// Compares field by field, so that a failure names the field and, through was, the row. The checks
// are not fatal, so the remaining rows of the table still run.
void gleich(const oberflaeche::Tastendruck& a, const oberflaeche::Tastendruck& b, const char* was) {
  EXPECT_EQ(int(a.taste), int(b.taste)) << was;
  EXPECT_EQ(a.code, b.code) << was;
  EXPECT_EQ(a.zeichen, b.zeichen) << was;
  EXPECT_EQ(a.druckbar, b.druckbar) << was;
  EXPECT_EQ(a.alt, b.alt) << was;
  EXPECT_EQ(a.strg, b.strg) << was;
  EXPECT_EQ(a.meta, b.meta) << was;
  EXPECT_EQ(a.gruppe, b.gruppe) << was;
  EXPECT_EQ(a.wiederholt, b.wiederholt) << was;
}

}  // namespace

TEST(Tasten, MeldungenWerdenZuTastendruecken) {
  // It lies above the last Unicode character, 0x10FFFF, so such a code cannot collide with one
  // taken from a character: keine | VK_RIGHT is 0x01000027.
  constexpr int keine = 0x01000000;  // the code of a key that types nothing
  struct Fall {
    const char* was;
    Tastenmeldung meldung;
    oberflaeche::Tastendruck druck;
  };
  // The code is the capital of the typed character where Latin-1 has one: ä (0xE4) gives 0xC4. ß,
  // ÿ and ÷ keep their own value; simply subtracting 0x20 would turn ÷ (0xF7) into × (0xD7).
  // Strg+N types 0x0E yet keeps the code 'N', while AltGr+Q takes its code from the '@' and not
  // from the key.
  const Fall faelle[] = {
      {"n", taste('N', 0x31, L'n'), erwartet('N', U'n', true)},
      {"Umschalt+N", mit_umschalt(taste('N', 0x31, L'N')), erwartet('N', U'N', true)},
      {"ä", taste(vk_ae, 0x28, 0xE4), erwartet(0xC4, U'ä', true)},
      {"Umschalt+Ä", mit_umschalt(taste(vk_ae, 0x28, 0xC4)), erwartet(0xC4, U'Ä', true)},
      {"ß hat keinen Großbuchstaben", taste(vk_sz, 0x0C, 0xDF), erwartet(0xDF, U'ß', true)},
      {"ÿ auch nicht in Latin-1", taste('Y', 0x2C, 0xFF), erwartet(0xFF, U'ÿ', true)},
      {"÷ ist kein Buchstabe", taste(VK_OEM_2, 0x35, 0xF7), erwartet(0xF7, U'÷', true)},
      {"Leertaste", taste(VK_SPACE, 0x39, L' '), erwartet(' ', U' ', true, Taste::leertaste)},
      {"gehaltene Leertaste", taste(VK_SPACE, 0x39, L' ', true),
       wiederholt(erwartet(' ', U' ', true, Taste::leertaste))},
      {"Enter tippt 13", taste(VK_RETURN, 0x1C, L'\r'), erwartet(keine | VK_RETURN, 13, false, Taste::eingabe)},
      {"Rücktaste", taste(VK_BACK, 0x0E, L'\b'), erwartet(keine | VK_BACK, 8, false)},
      {"Pfeil", taste(VK_RIGHT, 0x4D, 0), erwartet(keine | VK_RIGHT, 0, false)},
      {"gehaltener Buchstabe", taste('E', 0x12, L'e', true), wiederholt(erwartet('E', U'e', true))},
      {"Alt+D", mit_alt(taste('D', 0x20, L'd')), alt(erwartet('D', U'd', true))},
      {"Alt+Ö", mit_alt(taste(VK_OEM_3, 0x27, 0xF6)), alt(erwartet(0xD6, U'ö', true))},
      {"Alt+Pfeil", mit_alt(taste(VK_LEFT, 0x4B, 0)), alt(erwartet(keine | VK_LEFT, 0, false))},
      {"Strg+N tippt ein Steuerzeichen", mit_strg(taste('N', 0x31, 0x0E)), strg(erwartet('N', 0x0E, false))},
      {"AltGr+Q ist @", mit_altgr(taste('Q', 0x10, L'@')), gruppe(erwartet('@', U'@', true))},
      {"Windows-Taste", mit_windows(taste('E', 0x12, L'e')), meta(erwartet('E', U'e', true))},
      {"Euro", mit_altgr(taste('E', 0x12, 0x20AC)), gruppe(erwartet(0x20AC, U'€', true))},
  };
  for (const auto& f : faelle) gleich(tastendruck(f.meldung), f.druck, f.was);

  // The accent is present in zeichen, but the message kind marks it as dead. The result must
  // therefore ignore it and fall back to the code of a key that types nothing.
  Tastenmeldung tot = taste(VK_OEM_6, 0x0D, L'´');
  tot.zeichennachricht = WM_DEADCHAR;
  gleich(tastendruck(tot), erwartet(keine | VK_OEM_6, 0, false), "ein toter Akzent tippt noch nichts");

  // A character without a key message, as the number pad produces it: 196 is 0xC4, and the code
  // comes from the character alone.
  gleich(tastendruck(zeichenmeldung(WM_CHAR, 0xC4, 1)), erwartet(0xC4, U'Ä', true), "Alt+0196 gibt Ä");
  // Bit 30 is set in this lParam, yet the expected press has wiederholt false; Alt does carry
  // over.
  gleich(tastendruck(zeichenmeldung(WM_SYSCHAR, L'd', lparam(0x20, true, true))),
         alt(erwartet('D', U'd', true)), "ein Zeichen allein wiederholt nichts");
}

// The live half: which queued character belongs to a key, and the modifiers.
struct TastenImFenster : ::testing::Test {
  HWND h = nullptr;
  // The tests overwrite the thread's key state; this copy puts it back, so that held keys do not
  // leak into later tests.
  BYTE vorher[256] = {};
  void SetUp() override {
    // A message-only window has a queue to post into but never appears on a display.
    h = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_TRUE(h);
    ::GetKeyboardState(vorher);
  }
  void TearDown() override {
    ::SetKeyboardState(vorher);
    MSG m;
    while (::PeekMessageW(&m, h, 0, 0, PM_REMOVE)) {
    }
    ::DestroyWindow(h);
  }
  void halten(std::initializer_list<int> tasten) {
    BYTE z[256] = {};
    // The high bit of an entry means "down". The whole table is replaced, so keys held by an
    // earlier call count as released.
    for (int t : tasten) z[t] = 0x80;
    ::SetKeyboardState(z);
  }
  // Counts by removing: asking twice for the same range gives 0 the second time.
  int wartend(UINT von, UINT bis) {
    int n = 0;
    MSG m;
    while (::PeekMessageW(&m, h, von, bis, PM_REMOVE)) ++n;
    return n;
  }
};

TEST_F(TastenImFenster, NimmtDasZeichenDerTasteAusDerSchlange) {
  // Key and character share this lParam, and so the scan code 0x28 that ties them together.
  const LPARAM l = lparam(0x28);
  ::PostMessageW(h, WM_CHAR, 0xE4, l);
  const Tastenmeldung m = tastenmeldung(h, WM_KEYDOWN, vk_ae, l);
  EXPECT_EQ(m.zeichennachricht, UINT(WM_CHAR));
  EXPECT_EQ(m.zeichen, wchar_t(0xE4));
  EXPECT_EQ(wartend(WM_CHAR, WM_CHAR), 0) << "das Zeichen kommt nicht noch einmal";
}

TEST_F(TastenImFenster, LaesstFremdeZeichenUndDieNaechsteTasteLiegen) {
  // An earlier character of another key, and the held key's next press.
  ::PostMessageW(h, WM_CHAR, L'x', lparam(0x2D));
  ::PostMessageW(h, WM_SYSKEYDOWN, 'D', lparam(0x20, true, true));
  halten({VK_MENU, VK_LMENU});
  const Tastenmeldung m = tastenmeldung(h, WM_SYSKEYDOWN, 'D', lparam(0x20, false, true));
  // The waiting 'x' has scan code 0x2D and the key 0x20, so it must not be taken. The repeated
  // press behind it has the right scan code but is no character. Both have to be still in the
  // queue afterwards, as the two counts show.
  EXPECT_EQ(m.zeichennachricht, 0u);
  EXPECT_TRUE(m.alt);
  EXPECT_EQ(wartend(WM_CHAR, WM_CHAR), 1);
  EXPECT_EQ(wartend(WM_SYSKEYDOWN, WM_SYSKEYDOWN), 1);
}

TEST_F(TastenImFenster, AltGrIstKeinStrgUndKeinAlt) {
  // Left Ctrl with the right Alt key is how AltGr shows up in the key state. The second half swaps
  // in the left Alt key, which must remain a real Strg+Alt; only the side of the Alt key tells
  // them apart.
  halten({VK_CONTROL, VK_LCONTROL, VK_MENU, VK_RMENU});
  ::PostMessageW(h, WM_CHAR, L'@', lparam(0x10));
  const auto t = tastendruck(tastenmeldung(h, WM_KEYDOWN, 'Q', lparam(0x10)));
  EXPECT_TRUE(t.gruppe);
  EXPECT_FALSE(t.strg);
  EXPECT_FALSE(t.alt);
  EXPECT_EQ(t.zeichen, U'@');

  halten({VK_CONTROL, VK_LCONTROL, VK_MENU, VK_LMENU});
  const auto s = tastendruck(tastenmeldung(h, WM_KEYDOWN, 'Q', lparam(0x10)));
  EXPECT_TRUE(s.strg && s.alt && !s.gruppe) << "Strg+Alt mit der linken Alt-Taste";
}

namespace {

// How often the system asked its window to open the menu bar.
int menueaufrufe = 0;

LRESULT CALLBACK menuefenster(HWND h, UINT m, WPARAM w, LPARAM l) {
  // The low four bits of a WM_SYSCOMMAND wParam belong to the system and have to be masked off
  // before comparing. Returning here keeps DefWindowProcW from starting the menu's modal loop,
  // which would hold up the test.
  if (m == WM_SYSCOMMAND && (w & 0xFFF0) == SC_KEYMENU) {
    ++menueaufrufe;
    return 0;
  }
  return ::DefWindowProcW(h, m, w, l);
}

}  // namespace

TEST(TastenMitAlt, AltLosgelassenWaehrendDerKnopfLaeuftOeffnetKeinMenue) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = menuefenster;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.lpszClassName = L"Tastentest.Menue";
  ::RegisterClassW(&wc);
  HWND h = ::CreateWindowExW(0, wc.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                             wc.hInstance, nullptr);
  ASSERT_TRUE(h);
  Tastenmeldung alt_taste;
  alt_taste.nachricht = WM_SYSKEYDOWN;
  alt_taste.vk = VK_MENU;
  alt_taste.l = lparam(0x38, false, true);
  alt_taste.alt = true;
  const Tastenmeldung alt_d = mit_alt(taste('D', 0x20, L'd'));
  // The release carries bits 30 and 31, "was down" and "is going up". It goes straight to
  // DefWindowProcW, which is what asks for the menu after a lone Alt.
  auto alt_loslassen = [&] { ::DefWindowProcW(h, WM_SYSKEYUP, VK_MENU, lparam(0x38) | (LPARAM(3) << 30)); };
  auto nie = [] { return false; };

  menueaufrufe = 0;
  taste_geben(h, alt_taste, nie);
  alt_loslassen();
  EXPECT_EQ(menueaufrufe, 1) << "Alt allein öffnet die Menüleiste";

  menueaufrufe = 0;
  taste_geben(h, alt_taste, nie);
  // Alt comes up inside the callback, before it can report the key as taken. Whatever keeps the
  // menu shut must thus already be in place while the callback runs, not after it returns.
  taste_geben(h, alt_d, [&] {
    alt_loslassen();  // while the spin it started still runs
    return true;
  });
  EXPECT_EQ(menueaufrufe, 0) << "Alt+D hat der Knopf genommen";

  menueaufrufe = 0;
  taste_geben(h, alt_taste, nie);
  // Nobody takes this key, so it goes on to the menu bar. The release that follows must not add a
  // second request: the count covers both.
  taste_geben(h, mit_alt(taste('S', 0x1F, L's')), nie);
  alt_loslassen();
  EXPECT_EQ(menueaufrufe, 1) << "Alt+S geht an die Menüleiste, einmal";
  ::DestroyWindow(h);
}
