// The Windows super-game window: the clock repaints only its own pixels, and
// the entry's keys go through the game's rules.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "sim/sim_fenstersystem.h"
#include "spiel.h"
#include "supergame/form2.h"
#include "win32/fenster.h"
#include "win32/form2_ansicht.h"
#include "win32/text.h"
#include "win32/win32_fenstersystem.h"

namespace zauber::win32 {
namespace {

void nachrichten_abholen() {
  MSG m;
  while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&m);
    ::DispatchMessageW(&m);
  }
}

class Superspielfenster : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static auto* sitzung = new Gdiplus_sitzung;
    (void)sitzung;
  }
  void SetUp() override {
    fs.verbinden(sp);
    sp.form2 = form2_entwurf();
    sp.form2.titel = "Superspiel";
    sp.form2.geladen = true;
    sp.form2.sichtbar = true;
    sp.form2.maximiert = false;
    sp.form2.bezeichnung[10].text = "0";
    fs.abgleichen();
    ansicht = fs.form2();
    ASSERT_TRUE(ansicht && ::IsWindowVisible(ansicht->hwnd()));
    nachrichten_abholen();
    ::ValidateRect(ansicht->hwnd(), nullptr);
  }
  // What is due to be painted after the skin has looked at the records.
  RECT neu_zu_malen() {
    fs.abgleichen();
    RECT r{};
    if (!::GetUpdateRect(ansicht->hwnd(), &r, FALSE)) r = {};
    ::ValidateRect(ansicht->hwnd(), nullptr);
    return r;
  }
  RECT innen() {
    RECT r;
    ::GetClientRect(ansicht->hwnd(), &r);
    return r;
  }
  std::string eingabetext() {
    wchar_t puffer[64] = {};
    ::GetWindowTextW(ansicht->eingabe(), puffer, 64);
    return spieltext(puffer);
  }
  // A key as Windows delivers it: the key message, then its character, as
  // TranslateMessage would have made it on a German keyboard.
  void tippen(HWND h, WPARAM vk, wchar_t zeichen) {
    ::PostMessageW(h, WM_KEYDOWN, vk, 1);
    ::PostMessageW(h, WM_CHAR, zeichen, 1);
    MSG m;
    while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&m);
  }

  Win32Fenstersystem fs;
  sim::SimKlang klang;
  Spiel sp{fs, klang};
  Form2Ansicht* ansicht = nullptr;
};

TEST_F(Superspielfenster, DieUhrMaltNurIhreEigenenPixel) {
  Zeitbalken& b = sp.form2.balken;
  b.sichtbar = true;
  b.x1 = 10000;
  b.x2 = 10800;
  b.unten = 8000;
  b.oben = 8000;
  RECT r = neu_zu_malen();
  EXPECT_GT(r.bottom, r.top);
  EXPECT_LT(r.right - r.left, innen().right / 4) << "nur der Balken";

  // Less than a pixel higher: nothing to paint.
  b.oben -= 1;
  r = neu_zu_malen();
  EXPECT_TRUE(::IsRectEmpty(&r));
  b.oben -= 300;
  r = neu_zu_malen();
  EXPECT_FALSE(::IsRectEmpty(&r));
  EXPECT_LT(r.right - r.left, innen().right / 4);

  sp.form2.bezeichnung[10].text = "1";
  r = neu_zu_malen();
  EXPECT_FALSE(::IsRectEmpty(&r));
  EXPECT_LT(r.right - r.left, innen().right / 4) << "nur die Sekunden";

  sp.form2.bild1[0].gedruckt = "H";
  r = neu_zu_malen();
  const RECT ganz = innen();
  EXPECT_TRUE(::EqualRect(&r, &ganz)) << "eine Kachel: das ganze Fenster";
}

TEST_F(Superspielfenster, DieEingabeNimmtNurWasDasSpielZurueckgibt) {
  sp.form2.text1.aktiv = true;
  sp.form2.text1.sichtbar = true;
  sp.form2.text1.fokus = true;
  fs.abgleichen();
  const HWND e = ansicht->eingabe();
  tippen(e, 'A', L'\xE4');  // ä: upper-cased by the game
  EXPECT_EQ(eingabetext(), "\xC4");
  EXPECT_EQ(sp.form2.text1.text, "\xC4");
  tippen(e, 'O', L'\x3A9');  // Ω is not in the game's code page
  EXPECT_EQ(eingabetext(), "\xC4");
  tippen(e, VK_BACK, L'\b');  // editing keys stay the entry's own
  EXPECT_EQ(eingabetext(), "");
  EXPECT_EQ(sp.form2.text1.text, "");

  // Disabled, the game takes no letter from it.
  sp.form2.text1.aktiv = false;
  fs.abgleichen();
  ::SendMessageW(e, WM_KEYDOWN, 'B', 1);
  ::SendMessageW(e, WM_CHAR, L'b', 1);
  EXPECT_EQ(eingabetext(), "");
}

}  // namespace
}  // namespace zauber::win32
