// The Win32 message loop: held input, idle waits, the key guard, the file
// dialog's filter.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "sim/sim_fenstersystem.h"
#include "spiel.h"
#include "win32/fenster.h"
#include "win32/win32_fenstersystem.h"

namespace zauber::win32 {
namespace {

// A window that writes down the input it gets: message-only, since Wine
// without a display makes no other.
class Zeuge : public Fenster {
 public:
  Zeuge() { erzeugen(L"ZauberZeuge", L"Zeuge", 0, 0, HWND_MESSAGE); }
  std::vector<std::string> log;
  // What the system sends a window it shows.
  void gezeigt() {
    WINDOWPOS p{hwnd(), nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE};
    ::SendMessageW(hwnd(), WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&p));
  }

 protected:
  LRESULT nachricht(UINT m, WPARAM w, LPARAM l) override {
    switch (m) {
      case WM_KEYDOWN: log.push_back("Taste " + std::string(1, static_cast<char>(w))); return 0;
      case WM_LBUTTONDOWN: log.push_back("Klick"); return 0;
    }
    return Fenster::nachricht(m, w, l);
  }
};

struct Fenstersystem_test : ::testing::Test {
  Win32Fenstersystem fs;
  sim::SimKlang klang;
  Spiel sp{fs, klang};
  Zeuge zeuge;
  void taste(char c, LPARAM l = 1) { ::PostMessageW(zeuge.hwnd(), WM_KEYDOWN, static_cast<WPARAM>(c), l); }
};

Fenstersystem_test* laufender = nullptr;

TEST_F(Fenstersystem_test, EingabenWaehrendDesBlockierensKommenDanachInIhrerFolge) {
  laufender = this;
  // Typed and clicked while the cue plays; the system's own timer message
  // that posts them gets through.
  ::SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    auto* t = laufender;
    laufender = nullptr;
    t->taste('A');
    ::PostMessageW(t->zeuge.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    t->taste('B');
  });
  fs.blockieren(0.2);
  ASSERT_EQ(laufender, nullptr) << "the timer did not run";
  EXPECT_TRUE(zeuge.log.empty()) << zeuge.log.front();
  fs.ereignisse_verarbeiten();
  EXPECT_EQ(zeuge.log, (std::vector<std::string>{"Taste A", "Klick", "Taste B"}));
}

TEST_F(Fenstersystem_test, EineWarteschleifeSchlaeftBisZumNaechstenZeitgeber) {
  Zeitgeber z;
  z.intervall_ms = 150;
  z.aktiv = true;
  int ticks = 0;
  z.tick = [&] { ++ticks; };
  sp.ablauf.zeitplan.anmelden(z);
  int runden = 0;
  const auto vorher = fs.weckrufe();
  sp.ablauf.ereignis([&] { sp.ablauf.warten_bis([&] { return ++runden, ticks >= 2; }); });
  // Two ticks, each one wake-up; a few more at most for the timer's edge.
  EXPECT_EQ(ticks, 2);
  EXPECT_LE(runden, 4);
  EXPECT_LE(fs.weckrufe() - vorher, 4u);
  sp.ablauf.zeitplan.abmelden(z);
}

TEST_F(Fenstersystem_test, OhneFaelligenZeitgeberWecktNurDieEingabe) {
  int runden = 0;
  const auto vorher = fs.weckrufe();
  const double ende = fs.uhr() + 0.3;
  sp.ablauf.ereignis([&] {
    sp.ablauf.warten_bis([&] { return ++runden, !zeuge.log.empty() || fs.uhr() >= ende; }, ende);
  });
  EXPECT_LE(runden, 3);
  EXPECT_LE(fs.weckrufe() - vorher, 3u);
  EXPECT_TRUE(zeuge.log.empty());
}

TEST_F(Fenstersystem_test, TastenschutzVorausGetippteUndWiederholteTasten) {
  fs.schuetzen(zeuge.hwnd());
  taste('X');  // typed before the window showed
  ::Sleep(30);
  zeuge.gezeigt();
  fs.ereignisse_verarbeiten();
  EXPECT_TRUE(zeuge.log.empty()) << zeuge.log.front();
  ::Sleep(30);
  taste('Y', 1 | (1L << 30));  // an auto-repeat of a key held down
  taste('Z');
  fs.ereignisse_verarbeiten();
  EXPECT_EQ(zeuge.log, (std::vector<std::string>{"Taste Z"}));
}

// The system's wish to end (a closed console) while a cue plays: the wait
// ends at once, before a timer due long before the cue's end.
TEST_F(Fenstersystem_test, EndwunschBeendetDasBlockieren) {
  fs.verbinden(sp);
  static bool zu_spaet;
  zu_spaet = false;
  ::SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    ::PostThreadMessageW(::GetCurrentThreadId(), Win32Fenstersystem::endwunsch_nachricht, 0, 0);
  });
  ::SetTimer(nullptr, 0, 2000, [](HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    zu_spaet = true;
  });
  bool angefordert = false;
  sp.ablauf.ereignis([&] {
    fs.blockieren(10);
    angefordert = sp.ablauf.ende_angefordert();
  });
  EXPECT_TRUE(angefordert);
  EXPECT_FALSE(zu_spaet);
  EXPECT_TRUE(sp.ablauf.beendet());
  MSG m;
  while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
  }
}

TEST(Dateifilter, WirdZuPaarenMitNullen) {
  using namespace std::string_literals;
  const struct {
    std::string spiel;
    std::wstring dialog;
  } faelle[] = {
      {"Bitmaps (*.BMP)|*.BMP", L"Bitmaps (*.BMP)\0*.BMP\0\0"s},
      {"Bilder|*.bmp;*.dib|Alle (*.*)|*.*", L"Bilder\0*.bmp;*.dib\0Alle (*.*)\0*.*\0\0"s},
      {"Gr\xF6\xDF" "e|*.BMP", L"Gr\u00f6\u00dfe\0*.BMP\0\0"s},
      {"Nur Text", L"Nur Text\0*.*\0\0"s},
      {"", L"*.*\0*.*\0\0"s},
  };
  for (const auto& f : faelle) EXPECT_EQ(dateifilter(f.spiel), f.dialog) << f.spiel;
}

}  // namespace
}  // namespace zauber::win32

namespace zauber::win32 {
namespace {

// The box "Frage" of this test program: the test programs run side by side
// on one Wine desktop, and a key sent to another's box answers the wrong one.
HWND eigene_box() {
  HWND gefunden = nullptr;
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND h, LPARAM l) -> BOOL {
        wchar_t klasse[16], titel[16];
        if (::GetClassNameW(h, klasse, 16) && std::wstring_view(klasse) == L"#32770" &&
            ::GetWindowTextW(h, titel, 16) && std::wstring_view(titel) == L"Frage") {
          *reinterpret_cast<HWND*>(l) = h;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&gefunden));
  return gefunden;
}

// Boxes are real top-level windows: skipped where Wine can make none.
struct Meldung_test : Fenstersystem_test {
  void SetUp() override {
    HWND probe = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    if (!probe) GTEST_SKIP() << "Wine legt hier keine Fenster an (kein Bildschirm?)";
    ::DestroyWindow(probe);
  }
  // Pressed on the box once it is up.
  static inline UINT taste_fuer_box = 0;
  static inline bool stehen_geblieben = false;
  static inline int aktiv_gesehen = 0;
  Antwort fragen(UINT taste) {
    taste_fuer_box = taste;
    stehen_geblieben = false;
    // A box the key did not answer is closed after a while, and noted; the
    // while is long, as a loaded machine may take seconds to bring a box up.
    ::SetTimer(nullptr, 0, 6000, [](HWND, UINT, UINT_PTR id, DWORD) {
      ::KillTimer(nullptr, id);
      if (HWND box = eigene_box()) {
        stehen_geblieben = true;
        ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
      }
    });
    aktiv_gesehen = 0;
    // The key comes a tick after the box is seen up and active: a press
    // from before that is typed ahead, and the box rightly turns it away.
    ::SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR id, DWORD) {
      HWND box = eigene_box();
      if (!box || !::IsWindowVisible(box) || ::GetActiveWindow() != box || ++aktiv_gesehen < 2) return;
      ::KillTimer(nullptr, id);
      HWND ziel = ::GetFocus() ? ::GetFocus() : box;
      ::PostMessageW(ziel, WM_KEYDOWN, taste_fuer_box, 1);
      // No character of its own: the box's loop makes it from the press, and
      // a second one would be left over for the next box.
      ::PostMessageW(ziel, WM_KEYUP, taste_fuer_box, 1 | (3L << 30));
    });
    return fs.meldung("Wirklich?", "Frage", Knoepfe::ja_nein, Symbol::frage);
  }
};

// Asked to end while a box waits: the box goes as if answered "Nein".
TEST_F(Meldung_test, EndwunschSchliesstDieBox) {
  fs.verbinden(sp);
  ::SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR id, DWORD) {
    if (!eigene_box()) return;
    ::KillTimer(nullptr, id);
    ::PostThreadMessageW(::GetCurrentThreadId(), Win32Fenstersystem::endwunsch_nachricht, 0, 0);
  });
  // A box the wish left standing is answered "Ja" a while later.
  ::SetTimer(nullptr, 0, 2000, [](HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    if (HWND box = eigene_box())
      ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
  });
  Antwort a = Antwort::ok;
  bool angefordert = false;
  sp.ablauf.ereignis([&] {
    a = fs.meldung("Wirklich?", "Frage", Knoepfe::ja_nein, Symbol::frage);
    angefordert = sp.ablauf.ende_angefordert();
  });
  EXPECT_EQ(a, Antwort::nein);
  EXPECT_TRUE(angefordert);
  MSG m;
  while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
  }
}

TEST_F(Meldung_test, JaNeinMitTasten) {
  const struct {
    UINT taste;
    Antwort antwort;
  } faelle[] = {{VK_ESCAPE, Antwort::nein}, {'N', Antwort::nein}, {'J', Antwort::ja}, {VK_RETURN, Antwort::ja}};
  for (const auto& f : faelle) {
    EXPECT_EQ(fragen(f.taste), f.antwort) << f.taste;
    EXPECT_FALSE(stehen_geblieben) << f.taste;
  }
}

}  // namespace
}  // namespace zauber::win32
