// The Windows results window: shown from its record, "Weiter !" by click,
// Return and a close from outside, modal over the others.
#include "win32/ergebnis_ansicht.h"

#include <gtest/gtest.h>

#include "results/ergebnis.h"
#include "sim/sim_fenstersystem.h"
#include "spiel.h"
#include "win32/fenster.h"
#include "win32/text.h"
#include "win32/win32_fenstersystem.h"
#include "win32/zeichnen.h"

namespace zauber::win32 {
namespace {

// Runs the results window against a real game record: each test sets fields in sp.ergebnis, lets
// fs.abgleichen() carry them to the window, then reads the window back through Win32 calls. Input
// goes the other way: a message to the button or window makes the game change the record, and a
// further abgleichen() shows or hides the window to match. Nothing on screen follows a record
// change until that call, so the order is always record, abgleichen(), check.
std::string fenstertext(HWND h) {
  wchar_t puffer[256] = {};
  ::GetWindowTextW(h, puffer, 256);
  return spieltext(puffer);
}

void nachrichten_abholen() {
  MSG m;
  // A null window handle takes in messages for every window of this thread, so work posted by a
  // button's handler is done before the test looks.
  while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&m);
    ::DispatchMessageW(&m);
  }
}

class Ergebnisfenster : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Made once and never deleted, so the session outlasts every window and font of the suite.
    static auto* sitzung = new Gdiplus_sitzung;
    (void)sitzung;
  }
  void SetUp() override {
    fs.verbinden(sp);
    ergebnis_laden(sp);
    // Names are in Windows-1252, where \xfc is the u umlaut; the escape ends at 'r', which is no
    // hex digit. They are set before ergebnis_aktiviert, and the first test looks for this one in
    // the table.
    sp.s.spielername[1] = "J\xfcrgen";
    sp.s.spielername[2] = "Anna";
    sp.s.spielername[3] = "Bo";
    sp.s.ergebnis_art = 1;
    ergebnis_aktiviert(sp);
    sp.ergebnis.sichtbar = true;
    fs.abgleichen();
    ansicht = fs.ergebnis();
  }
  // Hidden again by the game, as "Weiter !" does.
  bool weitergegangen() {
    nachrichten_abholen();
    fs.abgleichen();
    // Both the record and the window must be hidden; if either still shows, the answer is false.
    return !sp.ergebnis.sichtbar && !::IsWindowVisible(ansicht->hwnd());
  }

  Win32Fenstersystem fs;
  sim::SimKlang klang;
  // Built from fs and klang, so it must stand after them; it is also destroyed before them.
  Spiel sp{fs, klang};
  ErgebnisAnsicht* ansicht = nullptr;
};

TEST_F(Ergebnisfenster, ZeigtTitelKnopfUndTabelleInDerEntworfenenGroesse) {
  ASSERT_TRUE(::IsWindowVisible(ansicht->hwnd()));
  EXPECT_EQ(fenstertext(ansicht->hwnd()), sp.ergebnis.titel);
  EXPECT_EQ(fenstertext(ansicht->weiter()), "Weiter !");
  // In the designed font, bold.
  LOGFONTW lf{};
  // WM_GETFONT gives 0 for a control left with the system font, and GetObjectW then fails, which
  // stops the test here.
  ASSERT_TRUE(::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(ansicht->weiter(), WM_GETFONT, 0, 0)), sizeof lf, &lf));
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(std::wstring(lf.lfFaceName), schriftfamilie(sp.ergebnis.befehl1.schrift));
  EXPECT_EQ(::GetFocus(), ansicht->weiter());
  RECT innen;
  ::GetClientRect(ansicht->hwnd(), &innen);
  const auto platz = oberflaeche::entwurfsrechteck(
      Element{sp.ergebnis.links, sp.ergebnis.oben, sp.ergebnis.breite, sp.ergebnis.hoehe}, entwurfsfaktor());
  // A client rectangle starts at 0,0, so right and bottom are its width and height; the frame is
  // not counted.
  EXPECT_EQ(innen.right, platz.breite);
  EXPECT_EQ(innen.bottom, platz.hoehe);
  // The table tells a screen reader what it shows, the names among it.
  EXPECT_NE(fenstertext(ansicht->tabelle()).find("J\xfcrgen"), std::string::npos) << fenstertext(ansicht->tabelle());
}

TEST_F(Ergebnisfenster, WeiterPerKlickReturnUndSchliessen) {
  const std::function<void(HWND)> wege[] = {
      [](HWND k) { ::SendMessageW(k, BM_CLICK, 0, 0); },
      [](HWND k) { ::SendMessageW(k, WM_KEYDOWN, VK_RETURN, 1); },
      [this](HWND) { ::SendMessageW(ansicht->hwnd(), WM_CLOSE, 0, 0); },
  };
  for (std::size_t i = 0; i < std::size(wege); ++i) {
    // The way tried before hid the window, so each round shows it afresh.
    sp.ergebnis.sichtbar = true;
    fs.abgleichen();
    ASSERT_TRUE(::IsWindowVisible(ansicht->hwnd())) << i;
    wege[i](ansicht->weiter());
    EXPECT_TRUE(weitergegangen()) << i;
  }
  // Escape goes nowhere.
  sp.ergebnis.sichtbar = true;
  fs.abgleichen();
  ::SendMessageW(ansicht->weiter(), WM_KEYDOWN, VK_ESCAPE, 1);
  EXPECT_FALSE(weitergegangen());
}

TEST_F(Ergebnisfenster, ModalSperrtEsDieAnderenFensterBisEsGeht) {
  HWND anderes = ::CreateWindowExW(0, L"STATIC", L"anderes", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100,
                                   nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  // SetUp already showed the window without modal, so it is hidden first and modal is set before
  // it is shown again.
  sp.ergebnis.sichtbar = false;
  fs.abgleichen();
  sp.ergebnis.modal = true;
  sp.ergebnis.sichtbar = true;
  fs.abgleichen();
  EXPECT_FALSE(::IsWindowEnabled(anderes));
  ::SendMessageW(ansicht->weiter(), BM_CLICK, 0, 0);
  EXPECT_TRUE(weitergegangen());
  EXPECT_TRUE(::IsWindowEnabled(anderes));
  ::DestroyWindow(anderes);
}

}  // namespace
}  // namespace zauber::win32
