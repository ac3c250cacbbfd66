// The main window on Windows: it takes a window state only when the game
// asks for one, repaints only what changed, and shows the menu's record.
#include <gtest/gtest.h>

#include "board/form1.h"
#include "oberflaeche/masstab.h"
#include "sim/sim_fenstersystem.h"
#include "spiel.h"
#include "win32/fenster.h"
#include "win32/form1_ansicht.h"
#include "win32/win32_fenstersystem.h"

namespace zauber::win32 {
namespace {

// Shows the main window from sp.form1 and checks how fs.abgleichen() carries changes of that
// record to it. SetUp leaves a visible window of fixed size with no paint pending, so what a test
// later finds minimised, greyed or waiting to be painted comes from its own steps. The tests
// change the record or the window, call abgleichen(), and read the state from Windows. Painting is
// held apart from updating: abgleichen() only marks areas, and gemalt() clears them by painting.
struct Hauptfenster_test : ::testing::Test {
  Win32Fenstersystem fs;
  sim::SimKlang klang;
  Spiel sp{fs, klang};
  HWND h = nullptr;
  void SetUp() override {
    static auto* sitzung = new Gdiplus_sitzung;
    (void)sitzung;
    fs.verbinden(sp);
    sp.form1 = form1_entwurf();
    sp.form1.titel = "Zaubertafel";
    sp.form1.geladen = sp.form1.sichtbar = true;
    sp.form1.maximiert = false;
    fs.abgleichen();
    h = fs.form1()->hwnd();
    // A failed ASSERT in SetUp keeps the test body from running, so no test works on a window that
    // never appeared.
    ASSERT_TRUE(::IsWindowVisible(h));
    ::MoveWindow(h, 0, 0, 1024, 768, TRUE);
    // The move leaves messages and unpainted areas behind; both are dealt with here, or they would
    // count as changes in the paint test.
    fs.ereignisse_verarbeiten();
    gemalt();
  }
  void TearDown() override {
    // The game's record lets the window go before the window system does.
    sp.form1.geladen = sp.form1.sichtbar = false;
    fs.abgleichen();
  }
  // Paints what waits to be painted.
  void gemalt() { ::UpdateWindow(h); }
  // Asking does not validate anything, so the area stays pending until gemalt() paints it.
  bool wartet_auf_malen() { return ::GetUpdateRect(h, nullptr, FALSE); }
  RECT zu_malen() {
    // Gives the bounding box of the pending area in client coordinates, all zero when nothing
    // waits.
    RECT r{};
    ::GetUpdateRect(h, &r, FALSE);
    return r;
  }
};

TEST_F(Hauptfenster_test, NimmtEinenFensterzustandNurWennDasSpielIhnAendert) {
  EXPECT_FALSE(::IsIconic(h));
  EXPECT_FALSE(::IsZoomed(h));
  // The player minimises: the game's record stays, and so does the window.
  ::ShowWindow(h, SW_MINIMIZE);
  fs.abgleichen();
  // A second pass with the same record: the window must stay minimised however often the two are
  // compared, though minimiert is still false.
  fs.abgleichen();
  EXPECT_TRUE(::IsIconic(h)) << "das Fenster jagt nicht dem Spielstand nach";
  EXPECT_FALSE(sp.form1.minimiert) << "die Antwort des Fensters überschreibt den Spielstand nicht";

  sp.form1.maximiert = true;
  fs.abgleichen();
  EXPECT_TRUE(::IsZoomed(h)) << "das Spiel verlangt es";
  ::ShowWindow(h, SW_RESTORE);
  // The record still says maximiert, but it has not changed since the last pass, so the player's
  // restore stands.
  fs.abgleichen();
  EXPECT_FALSE(::IsZoomed(h));

  sp.form1.minimiert = true;
  fs.abgleichen();
  EXPECT_TRUE(::IsIconic(h));
  sp.form1.minimiert = false;
  fs.abgleichen();
  EXPECT_FALSE(::IsIconic(h));
  // The window was at normal size before it was minimised; it comes back zoomed because maximiert
  // is still true in the record.
  EXPECT_TRUE(::IsZoomed(h)) << "wiederhergestellt, wie der Spielstand es sagt";
}

TEST_F(Hauptfenster_test, MaltNurWasSichGeaendertHat) {
  fs.abgleichen();
  EXPECT_FALSE(wartet_auf_malen()) << "ein wartendes Spiel malt nichts";

  sp.form1.bezeichnung1.text = "Bitte einen Konsonanten";
  fs.abgleichen();
  EXPECT_TRUE(wartet_auf_malen());
  gemalt();

  // The clock disc fills: only its own part.
  Uhrscheibe& u = sp.form1.uhrscheibe;
  const auto mass = oberflaeche::flaechenmass(sp);
  u.x = int(mass.breite * 0.8), u.y = int(mass.hoehe * 0.6), u.radius = 500;
  // Placing the disc marks areas of its own. They are painted away first, so the rectangle read
  // below holds only what the new piece caused.
  fs.abgleichen();
  gemalt();
  u.stuecke.push_back({0, 1.5, rgb(255, 0, 0)});
  fs.abgleichen();
  const RECT r = zu_malen(), scheibe = fs.form1()->scheibe_bereich();
  RECT ganz{};
  ::GetClientRect(h, &ganz);
  // Exact equality: a smaller area would leave part of the disc stale, a larger one would repaint
  // board that did not change.
  EXPECT_TRUE(::EqualRect(&r, &scheibe)) << r.left << "," << r.top << " " << r.right << "," << r.bottom << " / "
                                         << scheibe.left << "," << scheibe.top << " in " << ganz.right << "x"
                                         << ganz.bottom;
  EXPECT_LT(r.right - r.left, (ganz.right - ganz.left) / 4);
}

TEST_F(Hauptfenster_test, MenuepunkteFolgenIhremEintrag) {
  // The menu handles are fetched once and used again after abgleichen(), so the entries have to
  // change within the same menu.
  HMENU m = ::GetMenu(h);
  ASSERT_TRUE(m);
  EXPECT_EQ(::GetMenuItemCount(m), 3);
  HMENU spiel = ::GetSubMenu(m, 0);
  auto text = [&](int i) {
    // Zeroed, so an entry that cannot be read compares as an empty text.
    wchar_t t[64] = {};
    ::GetMenuStringW(spiel, UINT(i), t, 64, MF_BYPOSITION);
    return std::wstring(t);
  };
  EXPECT_EQ(text(0), L"&Neues Spiel");
  EXPECT_EQ(text(1), L"&Vorf\u00fchrung");
  EXPECT_FALSE(::GetMenuState(spiel, 2, MF_BYPOSITION) & MF_GRAYED);
  // Two entries change in one pass: position 2 follows aktiv and goes grey, position 3 takes the
  // new caption, with & marking n as its letter.
  sp.form1.hiscoreliste.aktiv = false;
  sp.form1.ende.text = "E&nde";
  fs.abgleichen();
  EXPECT_TRUE(::GetMenuState(spiel, 2, MF_BYPOSITION) & MF_GRAYED);
  EXPECT_EQ(text(3), L"E&nde");
}

}  // namespace
}  // namespace zauber::win32
