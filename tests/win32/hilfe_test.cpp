// The guidance in the Windows skin: the rules window follows its record and
// fits the screen, closes only through the game; the menu shows marks and
// keys; F1 and F11 act where they should; full screen and back.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "board/form1.h"
#include "hilfe/regeln.h"
#include "results/ergebnis.h"
#include "sim/sim_fenstersystem.h"
#include "spiel.h"
#include "supergame/form2.h"
#include "win32/ergebnis_ansicht.h"
#include "win32/fenster.h"
#include "win32/form1_ansicht.h"
#include "win32/form2_ansicht.h"
#include "win32/regel_ansicht.h"
#include "win32/text.h"
#include "win32/win32_fenstersystem.h"

namespace zauber::win32 {
namespace {

std::string fenstertext(HWND h) {
  std::wstring w(std::size_t(::GetWindowTextLengthW(h)) + 1, L'\0');
  w.resize(std::size_t(::GetWindowTextW(h, w.data(), int(w.size()))));
  return spieltext(w);
}

RECT rechteck(HWND h) {
  RECT r{};
  ::GetWindowRect(h, &r);
  return r;
}

RECT monitor(HWND h, bool arbeit) {
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  ::GetMonitorInfoW(::MonitorFromWindow(h, MONITOR_DEFAULTTONEAREST), &mi);
  return arbeit ? mi.rcWork : mi.rcMonitor;
}

std::string r_text(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

class Hilfe : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static auto* sitzung = new Gdiplus_sitzung;
    (void)sitzung;
  }
  void SetUp() override {
    fs.verbinden(sp);
    sp.form1 = form1_entwurf();
    sp.form1.titel = "Zaubertafel";
    sp.form1.geladen = sp.form1.sichtbar = true;
    sp.form1.maximiert = false;
    fs.abgleichen();
    haupt = fs.form1()->hwnd();
    ::MoveWindow(haupt, 0, 0, 1024, 740, TRUE);
    pumpen();
  }
  void TearDown() override {
    sp.regeln.sichtbar = sp.form1.sichtbar = sp.form2.sichtbar = sp.ergebnis.sichtbar = false;
    fs.abgleichen();
  }
  // The game's own loop: messages go through its filter and its boundary.
  void pumpen() {
    for (int i = 0; i < 3; ++i) fs.ereignisse_verarbeiten();
  }
  void regeln_oeffnen(int breite = 9000, int hoehe = 7200) {
    Regelfenster& r = sp.regeln;
    r.titel = "Spielregeln";
    r.schliessen.beschriftung = "Schlie\xdf" "en";
    r.abschnitte = {{"Eine Runde", {"Drehen, Kaufen oder L\xf6sen.", "Der Vokal kostet 300 DM."}},
                    {"Das Superspiel", {"F\xfcnf Konsonanten und ein Vokal."}}};
    r.breite = breite;
    r.hoehe = hoehe;
    r.geladen = r.sichtbar = r.modal = true;
    fs.abgleichen();
  }
  // A key as the system sends it: posted to the window with the focus.
  void taste(HWND h, WPARAM vk) {
    ::PostMessageW(h, WM_KEYDOWN, vk, 1);
    ::PostMessageW(h, WM_KEYUP, vk, LPARAM(0xC0000001));
    pumpen();
  }

  Win32Fenstersystem fs;
  sim::SimKlang klang;
  Spiel sp{fs, klang};
  HWND haupt = nullptr;
};

TEST_F(Hilfe, RegelfensterZeigtSeinenTextModalUndPasstAufDenBildschirm) {
  // The designed size, and sizes no screen holds: each opens inside the
  // work area, whole, its text and button inside it.
  const struct {
    int breite, hoehe;
  } faelle[] = {{9000, 7200}, {90000, 7200}, {9000, 90000}, {90000, 90000}};
  for (const auto& f : faelle) {
    regeln_oeffnen(f.breite, f.hoehe);
    RegelAnsicht* a = fs.regeln();
    ASSERT_TRUE(a && ::IsWindowVisible(a->hwnd()));
    const std::string wo = std::to_string(f.breite) + "x" + std::to_string(f.hoehe);
    const RECT r = rechteck(a->hwnd()), frei = monitor(a->hwnd(), true);
    RECT schnitt;
    ::IntersectRect(&schnitt, &r, &frei);
    EXPECT_TRUE(::EqualRect(&schnitt, &r)) << wo << ": " << r_text(r) << " in " << r_text(frei);
    for (HWND teil : {a->text(), a->schliessen()}) {
      const RECT t = rechteck(teil);
      ::IntersectRect(&schnitt, &t, &r);
      EXPECT_TRUE(::EqualRect(&schnitt, &t) && t.right > t.left && t.bottom > t.top) << wo;
    }
    EXPECT_EQ(fenstertext(a->hwnd()), "Spielregeln");
    EXPECT_EQ(fenstertext(a->schliessen()), "Schlie\xdf" "en");
    const std::string text = fenstertext(a->text());
    for (const char* stueck : {"Eine Runde", "Der Vokal kostet 300 DM.", "Das Superspiel", "F\xfcnf Konsonanten"})
      EXPECT_NE(text.find(stueck), std::string::npos) << stueck << " in " << text;
    // Read-only, and the game's window below waits.
    EXPECT_TRUE(::GetWindowLongPtrW(a->text(), GWL_STYLE) & ES_READONLY);
    EXPECT_FALSE(::IsWindowEnabled(haupt));
    EXPECT_TRUE(::GetWindowLongPtrW(a->hwnd(), GWL_STYLE) & WS_THICKFRAME) << "der Spieler zieht es gr\xf6\xdf" "er";
    sp.regeln.sichtbar = false;
    fs.abgleichen();
    EXPECT_FALSE(::IsWindowVisible(a->hwnd()));
    EXPECT_TRUE(::IsWindowEnabled(haupt));
  }
}

TEST_F(Hilfe, RegelfensterSchliesstEscapeReturnKnopfUndSchliessfeldUeberDasSpiel) {
  const std::function<void(RegelAnsicht&)> wege[] = {
      [](RegelAnsicht& a) { ::SendMessageW(a.text(), WM_KEYDOWN, VK_ESCAPE, 1); },
      [](RegelAnsicht& a) { ::SendMessageW(a.text(), WM_KEYDOWN, VK_RETURN, 1); },
      [](RegelAnsicht& a) { ::SendMessageW(a.schliessen(), BM_CLICK, 0, 0); },
      [](RegelAnsicht& a) { ::SendMessageW(a.hwnd(), WM_CLOSE, 0, 0); },
  };
  for (std::size_t i = 0; i < std::size(wege); ++i) {
    regeln_oeffnen();
    RegelAnsicht& a = *fs.regeln();
    ASSERT_TRUE(::IsWindowVisible(a.hwnd())) << i;
    wege[i](a);
    EXPECT_FALSE(sp.regeln.sichtbar) << i << ": das Spiel schlie\xdft es";
    fs.abgleichen();
    EXPECT_FALSE(::IsWindowVisible(a.hwnd())) << i;
  }
  // Other keys stay with the text, which scrolls.
  regeln_oeffnen();
  ::SendMessageW(fs.regeln()->text(), WM_KEYDOWN, VK_NEXT, 1);
  EXPECT_TRUE(sp.regeln.sichtbar);
}

// A window of the game below that counts the keys it gets.
struct Zaehlfenster : Fenster {
  Zaehlfenster() { erzeugen(L"ZauberZaehler", L"unten", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0); }
  int tasten = 0;
  LRESULT nachricht(UINT m, WPARAM w, LPARAM l) override {
    if (m == WM_KEYDOWN || m == WM_KEYUP || m == WM_CHAR) ++tasten;
    return Fenster::nachricht(m, w, l);
  }
};

TEST_F(Hilfe, DieTasteDieDieRegelnSchliesstErreichtDasFensterDarunterNicht) {
  for (WPARAM vk : {WPARAM(VK_RETURN), WPARAM(VK_ESCAPE)}) {
    regeln_oeffnen();
    Zaehlfenster unten;
    ::PostMessageW(fs.regeln()->text(), WM_KEYDOWN, vk, 1);
    pumpen();
    ASSERT_FALSE(sp.regeln.sichtbar) << vk;
    // Held: its repeats and its release land on the window below, and stay away.
    for (int i = 0; i < 3; ++i) ::PostMessageW(unten.hwnd(), WM_KEYDOWN, vk, LPARAM(1) << 30 | 1);
    ::PostMessageW(unten.hwnd(), WM_KEYUP, vk, LPARAM(0xC0000001));
    pumpen();
    EXPECT_EQ(unten.tasten, 0) << vk;
    // Pressed anew, a moment later, it is the window's.
    ::Sleep(30);
    ::PostMessageW(unten.hwnd(), WM_KEYDOWN, vk, 1);
    pumpen();
    EXPECT_GT(unten.tasten, 0) << vk;
  }
  // F11 held switches once.
  taste(haupt, VK_F11);
  for (int i = 0; i < 3; ++i) ::PostMessageW(haupt, WM_KEYDOWN, VK_F11, LPARAM(1) << 30 | 1);
  pumpen();
  EXPECT_TRUE(sp.anzeige.vollbild);
  sp.anzeige.vollbild = false;
}

TEST_F(Hilfe, MenueZeigtHakenUndTasten) {
  HMENU m = ::GetMenu(haupt);
  ASSERT_TRUE(m);
  auto finden = [&](const std::wstring& anfang, HMENU& unter, UINT& pos) {
    for (int i = 0; i < ::GetMenuItemCount(m); ++i) {
      HMENU u = ::GetSubMenu(m, i);
      for (int j = 0; j < ::GetMenuItemCount(u); ++j) {
        wchar_t t[64] = {};
        ::GetMenuStringW(u, UINT(j), t, 64, MF_BYPOSITION);
        if (std::wstring(t).rfind(anfang, 0) == 0) {
          unter = u;
          pos = UINT(j);
          return std::wstring(t);
        }
      }
    }
    return std::wstring();
  };
  HMENU u = nullptr;
  UINT pos = 0;
  EXPECT_EQ(finden(L"&Spielregeln", u, pos), L"&Spielregeln\tF1");
  EXPECT_EQ(finden(L"&Vollbild", u, pos), L"&Vollbild\tF11");
  EXPECT_EQ(finden(L"&Programminfo", u, pos), L"&Programminfo") << "ohne Taste keine";
  ASSERT_EQ(finden(L"&Hinweiszeile", u, pos), L"&Hinweiszeile");
  for (bool mark : {true, false, true}) {
    sp.form1.hinweiszeile.markiert = mark;
    fs.abgleichen();
    EXPECT_EQ((::GetMenuState(u, pos, MF_BYPOSITION) & MF_CHECKED) != 0, mark);
  }
  // A mark on an entry that has none is not shown.
  finden(L"&Programminfo", u, pos);
  sp.form1.programminfo.markiert = true;
  fs.abgleichen();
  EXPECT_FALSE(::GetMenuState(u, pos, MF_BYPOSITION) & MF_CHECKED);
}

TEST_F(Hilfe, F11SchaltetVollbildNurImHauptUndSuperspielfenster) {
  taste(haupt, VK_F11);
  EXPECT_TRUE(sp.anzeige.vollbild);
  taste(haupt, VK_F11);
  EXPECT_FALSE(sp.anzeige.vollbild);

  sp.form2 = form2_entwurf();
  sp.form2.geladen = sp.form2.sichtbar = true;
  fs.abgleichen();
  taste(fs.form2()->hwnd(), VK_F11);
  EXPECT_TRUE(sp.anzeige.vollbild) << "im Superspiel auch";
  taste(fs.form2()->eingabe(), VK_F11);
  EXPECT_FALSE(sp.anzeige.vollbild) << "aus dem Eingabefeld auch";
  sp.form2.sichtbar = false;

  // The results window is no place for it, nor a disabled main window.
  ergebnis_laden(sp);
  sp.ergebnis.sichtbar = true;
  sp.ergebnis.modal = true;
  fs.abgleichen();
  taste(fs.ergebnis()->weiter(), VK_F11);
  taste(haupt, VK_F11);
  EXPECT_FALSE(sp.anzeige.vollbild);
}

// Closes the rules window once it is seen, from inside the game's wait.
HWND regelfenster = nullptr;
int gesehen = 0;
void CALLBACK regeln_zumachen(HWND, UINT, UINT_PTR, DWORD) {
  if (regelfenster && ::IsWindowVisible(regelfenster)) {
    ++gesehen;
    ::PostMessageW(regelfenster, WM_CLOSE, 0, 0);
  }
}

TEST_F(Hilfe, F1OeffnetDieRegelnAusJedemSpielfenster) {
  regeln_oeffnen();
  regelfenster = fs.regeln()->hwnd();
  sp.regeln.sichtbar = false;
  fs.abgleichen();
  const UINT_PTR uhr = ::SetTimer(nullptr, 0, 20, &regeln_zumachen);
  gesehen = 0;
  taste(haupt, VK_F1);
  EXPECT_EQ(gesehen, 1) << "vom Hauptfenster";
  EXPECT_FALSE(sp.regeln.sichtbar);
  EXPECT_TRUE(::IsWindowEnabled(haupt));

  ergebnis_laden(sp);
  sp.ergebnis.sichtbar = sp.ergebnis.modal = true;
  fs.abgleichen();
  taste(fs.ergebnis()->weiter(), VK_F1);
  EXPECT_EQ(gesehen, 2) << "vom Ergebnisfenster";
  // F11 does not reach a window below the results.
  taste(fs.ergebnis()->weiter(), VK_F11);
  EXPECT_FALSE(sp.anzeige.vollbild);
  ::KillTimer(nullptr, uhr);
}

TEST_F(Hilfe, VollbildUndZurueckInDenEntworfenenZustand) {
  const RECT vorher = rechteck(haupt);
  const LONG_PTR stil = ::GetWindowLongPtrW(haupt, GWL_STYLE);
  sp.anzeige.vollbild = true;
  fs.abgleichen();
  RECT r = rechteck(haupt), ganz = monitor(haupt, false);
  EXPECT_TRUE(::EqualRect(&r, &ganz)) << r_text(r) << " / " << r_text(ganz);
  EXPECT_FALSE(::GetWindowLongPtrW(haupt, GWL_STYLE) & WS_CAPTION);
  EXPECT_TRUE(::GetMenu(haupt)) << "die Men\xfcleiste bleibt";
  // Hidden and shown again, as after a game: still full screen.
  sp.form1.sichtbar = false;
  fs.abgleichen();
  sp.form1.sichtbar = true;
  fs.abgleichen();
  r = rechteck(haupt);
  EXPECT_TRUE(::EqualRect(&r, &ganz)) << r_text(r);
  // And the super game opens full screen.
  sp.form2 = form2_entwurf();
  sp.form2.geladen = sp.form2.sichtbar = true;
  fs.abgleichen();
  HWND zwei = fs.form2()->hwnd();
  r = rechteck(zwei);
  EXPECT_TRUE(::EqualRect(&r, &ganz)) << r_text(r);
  sp.form2.sichtbar = false;
  fs.abgleichen();

  sp.anzeige.vollbild = false;
  fs.abgleichen();
  r = rechteck(haupt);
  EXPECT_TRUE(::EqualRect(&r, &vorher)) << r_text(r) << " / " << r_text(vorher);
  EXPECT_EQ(::GetWindowLongPtrW(haupt, GWL_STYLE) & ~WS_VISIBLE, stil & ~WS_VISIBLE);

  // Maximised by the game, it comes back maximised.
  sp.form1.maximiert = true;
  fs.abgleichen();
  ASSERT_TRUE(::IsZoomed(haupt));
  sp.anzeige.vollbild = true;
  fs.abgleichen();
  r = rechteck(haupt);
  EXPECT_TRUE(::EqualRect(&r, &ganz)) << r_text(r);
  sp.anzeige.vollbild = false;
  fs.abgleichen();
  EXPECT_TRUE(::IsZoomed(haupt));
  EXPECT_TRUE(::GetWindowLongPtrW(haupt, GWL_STYLE) & WS_CAPTION);
}

}  // namespace
}  // namespace zauber::win32
