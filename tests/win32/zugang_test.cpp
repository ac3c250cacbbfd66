// A screen reader's view of a painted surface: a tiny window with four
// controls and a native entry, read through AccessibleObjectFromWindow as a
// reader does.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/text.h"
#include "win32/flaechenzugang.h"

namespace zauber::win32 {
namespace {

// The surface counts its parts from 0, a reader counts children from 1, so part 1 is child 2
// throughout the tests. The texts are Windows-1252 bytes and are expected as UTF-16 on the
// reader's side.
class Testflaeche : public Teilflaeche {
 public:
  HWND hwnd = nullptr;
  // The tests change this directly; fokus_melden has to be called for the reader to be told.
  int fokus = 1;
  // Records part numbers, not child ids, in the order in which the presses arrive.
  std::vector<int> gedrueckt;
  std::string knopfname = "\xC4";  // "Ä" in Windows-1252

  HWND teilfenster() const override { return hwnd; }
  int teilzahl() const override { return 4; }
  std::string teilname(int t) const override {
    switch (t) {
      case 0: return "Zeile 2, Feld 5: verdeckt";
      case 1: return knopfname;
      case 2: return "B, schon genannt";
      default: return "Sekunden: 12 von 60";
    }
  }
  long teilrolle(int t) const override {
    return t == 0 ? ROLE_SYSTEM_CELL : t == 3 ? ROLE_SYSTEM_STATICTEXT : ROLE_SYSTEM_PUSHBUTTON;
  }
  long teilzustand(int t) const override {
    switch (t) {
      case 1: return STATE_SYSTEM_FOCUSABLE;
      case 2: return STATE_SYSTEM_UNAVAILABLE;
      case 3: return STATE_SYSTEM_INVISIBLE;
      default: return 0;
    }
  }
  // Client coordinates, 40 by 30 pixels each with gaps of 10: part 1 runs from (60, 20) to (100,
  // 50).
  RECT teilbereich(int t) const override { return {10 + 50 * t, 20, 50 + 50 * t, 50}; }
  std::string teilbeschreibung(int t) const override { return t == 1 ? "Konsonant" : ""; }
  std::string teilkuerzel(int t) const override { return t == 1 ? "Alt+\xC4" : ""; }
  // Part 2 can be pressed in principle although its state says unavailable; parts 0 and 3 have no
  // action at all.
  bool drueckbar(int t) const override { return t == 1 || t == 2; }
  void druecken(int t) override { gedrueckt.push_back(t); }
  int fokusteil() const override { return fokus; }
  std::string flaechenname() const override { return "Testfl\xE4" "che"; }
};

LRESULT CALLBACK prozedur(HWND h, UINT m, WPARAM w, LPARAM l) {
  // The user data is still null while CreateWindowExW sends its first messages, hence the check.
  // An answer of 0 means the request was not for this surface's object, and the system's default
  // takes over.
  if (m == WM_GETOBJECT)
    if (auto* f = reinterpret_cast<Testflaeche*>(::GetWindowLongPtrW(h, GWLP_USERDATA)))
      if (LRESULT r = zugang_antworten(*f, w, l)) return r;
  return ::DefWindowProcW(h, m, w, l);
}

// The entry has no label the system could take its name from.
LRESULT CALLBACK eingabe_prozedur(HWND h, UINT m, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR) {
  // Only the name is supplied here; requests that it does not answer go on to the edit control's
  // own handling.
  if (m == WM_GETOBJECT)
    if (LRESULT r = benannt_antworten(h, "L\xF6sungswort", w, l)) return r;
  return ::DefSubclassProc(h, m, w, l);
}

// The events a reader's hook receives, as (event, child id).
std::vector<std::pair<DWORD, LONG>>& ereignisse() {
  static std::vector<std::pair<DWORD, LONG>> e;
  return e;
}
void CALLBACK haken(HWINEVENTHOOK, DWORD ereignis, HWND, LONG objekt, LONG kind, DWORD, DWORD) {
  // Events about other objects of a window, such as its caret or frame, are dropped; child ids
  // would mean something else there.
  if (objekt == OBJID_CLIENT) ereignisse().emplace_back(ereignis, kind);
}

// Readers pass child ids as a VARIANT holding a long; 0, CHILDID_SELF, stands for the surface
// itself.
VARIANT kind(long k) {
  VARIANT v;
  ::VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = k;
  return v;
}

// Takes over the string and frees it, so a BSTR may be passed in only once. Null, which a call
// without a text leaves behind, becomes an empty string.
std::wstring aus(BSTR b) {
  std::wstring w = b ? std::wstring(b, ::SysStringLen(b)) : std::wstring();
  ::SysFreeString(b);
  return w;
}

class Zugang : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
    WNDCLASSW wc{};
    wc.lpfnWndProc = prozedur;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ZauberZugangTest";
    ::RegisterClassW(&wc);
    f.hwnd = ::CreateWindowExW(0, L"ZauberZugangTest", L"Fenster", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                               400, 300, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_TRUE(f.hwnd);
    ::SetWindowLongPtrW(f.hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&f));
    eingabe = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 200, 200, 24, f.hwnd,
                                nullptr, wc.hInstance, nullptr);
    ::SetWindowSubclass(eingabe, eingabe_prozedur, 1, 0);
    ::SetFocus(f.hwnd);
    ereignisse().clear();
    // The range of event numbers also takes in EVENT_OBJECT_NAMECHANGE. Being out of context, the
    // hook is called on this thread while it handles messages, so a test sees no events before it
    // calls laufen.
    haken_ = ::SetWinEventHook(EVENT_OBJECT_FOCUS, 0x8019, nullptr, haken, ::GetCurrentProcessId(), 0,
                               WINEVENT_OUTOFCONTEXT);
    // This sends WM_GETOBJECT to prozedur, so the pointer to f has to be in the window's user data
    // beforehand.
    const HRESULT hr = ::AccessibleObjectFromWindow(f.hwnd, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                                    reinterpret_cast<void**>(&a));
    ASSERT_TRUE(SUCCEEDED(hr)) << std::hex << hr;
    ASSERT_TRUE(a);
  }
  void TearDown() override {
    // Also runs after a failed SetUp, when the object or the hook may not exist. The surface is
    // disconnected while its window is still there, and OLE is shut down last.
    if (a) a->Release();
    if (haken_) ::UnhookWinEvent(haken_);
    zugang_trennen(f);
    ::DestroyWindow(f.hwnd);
    ::OleUninitialize();
  }
  // Lets the message loop run for a while, as the game's waits do.
  static void laufen(DWORD ms) {
    // Posted presses, timers and the hook's calls all need a running message loop; a plain Sleep
    // of the same length would deliver none of them.
    const DWORD ende = ::GetTickCount() + ms;
    while (::GetTickCount() < ende) {
      MSG m;
      while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&m);
      ::Sleep(5);
    }
  }
  // The result code is ignored: a failed call leaves b null and the name comes back empty.
  std::wstring name(long k) {
    BSTR b = nullptr;
    a->get_accName(kind(k), &b);
    return aus(b);
  }
  long zustand(long k) {
    VARIANT v;
    ::VariantInit(&v);
    EXPECT_EQ(a->get_accState(kind(k), &v), S_OK);
    return v.lVal;
  }

  Testflaeche f;
  HWND eingabe = nullptr;
  IAccessible* a = nullptr;
  HWINEVENTHOOK haken_ = nullptr;
};

TEST_F(Zugang, EinKindJeTeilDieAnsageUndDasEingabefeld) {
  long n = 0;
  ASSERT_EQ(a->get_accChildCount(&n), S_OK);
  // Children 1 to 4 are the parts, 5 is the announcement and 6 the native entry.
  EXPECT_EQ(n, 4 + 1 + 1);
  EXPECT_EQ(name(CHILDID_SELF), L"Testfläche");
  struct Fall {
    long kind;
    const wchar_t* name;
    long rolle;
  };
  for (const Fall& c : {Fall{1, L"Zeile 2, Feld 5: verdeckt", ROLE_SYSTEM_CELL}, Fall{2, L"Ä", ROLE_SYSTEM_PUSHBUTTON},
                        Fall{3, L"B, schon genannt", ROLE_SYSTEM_PUSHBUTTON},
                        Fall{4, L"Sekunden: 12 von 60", ROLE_SYSTEM_STATICTEXT}}) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(name(c.kind), c.name);
    VARIANT r;
    ::VariantInit(&r);
    ASSERT_EQ(a->get_accRole(kind(c.kind), &r), S_OK);
    EXPECT_EQ(r.lVal, c.rolle);
    // The controls are simple elements, read through the surface.
    IDispatch* d = reinterpret_cast<IDispatch*>(1);
    // S_FALSE tells the reader to go on using the surface's object with this id. The pointer was
    // preset to 1 to prove that the call clears it and does not leave it untouched.
    EXPECT_EQ(a->get_accChild(kind(c.kind), &d), S_FALSE);
    EXPECT_EQ(d, nullptr);
  }
  VARIANT r;
  ::VariantInit(&r);
  ASSERT_EQ(a->get_accRole(kind(5), &r), S_OK);
  EXPECT_EQ(r.lVal, ROLE_SYSTEM_ALERT);

  // The native entry is a window of its own.
  IDispatch* d = nullptr;
  ASSERT_EQ(a->get_accChild(kind(6), &d), S_OK);
  ASSERT_TRUE(d);
  IAccessible* e = nullptr;
  // get_accChild hands out an IDispatch; the reader asks that for IAccessible and then releases
  // the first reference, since each of the two counts separately.
  ASSERT_EQ(d->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&e)), S_OK);
  d->Release();
  VARIANT r2;
  ::VariantInit(&r2);
  EXPECT_EQ(e->get_accRole(kind(CHILDID_SELF), &r2), S_OK);
  EXPECT_EQ(r2.lVal, ROLE_SYSTEM_TEXT);
  // The same entry asked for by its id on the surface must agree with what its own object said.
  ASSERT_EQ(a->get_accRole(kind(6), &r2), S_OK);
  EXPECT_EQ(r2.lVal, ROLE_SYSTEM_TEXT);
  long x = 0, y = 0, b = 0, h = 0;
  ASSERT_EQ(a->accLocation(&x, &y, &b, &h, kind(6)), S_OK);
  RECT wr;
  ::GetWindowRect(eingabe, &wr);
  EXPECT_EQ(x, wr.left);
  // accLocation gives a width and not a right edge, so it is compared with a difference.
  EXPECT_EQ(b, wr.right - wr.left);
  // Named by the skin, on its own object and through the surface.
  BSTR en = nullptr;
  EXPECT_EQ(e->get_accName(kind(CHILDID_SELF), &en), S_OK);
  EXPECT_EQ(aus(en), L"Lösungswort");
  EXPECT_EQ(name(6), L"Lösungswort");
  e->Release();
  // One past the last child: refused as an invalid argument, not with the S_FALSE of a simple
  // element.
  EXPECT_EQ(a->get_accChild(kind(7), &d), E_INVALIDARG);
}

TEST_F(Zugang, ZustandOrtBeschreibungKuerzelUndAktion) {
  // A window started in the background may not get the keyboard focus, so the expected state
  // depends on whether it has it.
  EXPECT_EQ(zustand(2), STATE_SYSTEM_FOCUSABLE | (::GetFocus() == f.hwnd ? STATE_SYSTEM_FOCUSED : 0));
  // The part itself reports only UNAVAILABLE; the read-only flag is added by the accessible
  // object.
  EXPECT_EQ(zustand(3), STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_READONLY);
  EXPECT_TRUE(zustand(4) & STATE_SYSTEM_INVISIBLE);
  EXPECT_TRUE(zustand(5) & STATE_SYSTEM_INVISIBLE);  // nothing announced yet
  EXPECT_FALSE(zustand(1) & STATE_SYSTEM_FOCUSED);

  long x = 0, y = 0, b = 0, h = 0;
  ASSERT_EQ(a->accLocation(&x, &y, &b, &h, kind(2)), S_OK);
  // The upper left corner of part 1 in client coordinates. Readers work in screen coordinates, so
  // it is converted before comparing.
  POINT p{60, 20};
  ::ClientToScreen(f.hwnd, &p);
  EXPECT_EQ(x, p.x);
  EXPECT_EQ(y, p.y);
  EXPECT_EQ(b, 40);
  EXPECT_EQ(h, 30);
  VARIANT t;
  ::VariantInit(&t);
  // Five pixels inside part 1, so the hit test must return child 2 and not the part's own number.
  ASSERT_EQ(a->accHitTest(p.x + 5, p.y + 5, &t), S_OK);
  EXPECT_EQ(t.vt, VT_I4);
  EXPECT_EQ(t.lVal, 2);

  BSTR s = nullptr;
  EXPECT_EQ(a->get_accDescription(kind(2), &s), S_OK);
  EXPECT_EQ(aus(s), L"Konsonant");
  EXPECT_EQ(a->get_accKeyboardShortcut(kind(2), &s), S_OK);
  EXPECT_EQ(aus(s), L"Alt+Ä");
  EXPECT_EQ(a->get_accDefaultAction(kind(2), &s), S_OK);
  EXPECT_EQ(aus(s), L"Drücken");
  // Part 0 cannot be pressed and so has no action to name; the string must come back empty as
  // well.
  EXPECT_EQ(a->get_accDefaultAction(kind(1), &s), S_FALSE);
  EXPECT_EQ(aus(s), L"");
}

TEST_F(Zugang, DerFokusFolgtDemFokusteil) {
  if (::GetFocus() != f.hwnd) GTEST_SKIP() << "Das Testfenster bekommt hier keinen Tastaturfokus";
  VARIANT v;
  ::VariantInit(&v);
  ASSERT_EQ(a->get_accFocus(&v), S_OK);
  EXPECT_EQ(v.vt, VT_I4);
  EXPECT_EQ(v.lVal, 2);
  f.fokus = 0;
  // The state follows fokusteil at once, before anything has been reported. The report below
  // serves only to raise the event.
  EXPECT_TRUE(zustand(1) & STATE_SYSTEM_FOCUSED);
  EXPECT_FALSE(zustand(2) & STATE_SYSTEM_FOCUSED);
  fokus_melden(f);
  laufen(50);
  const auto gesehen = ereignisse();
  EXPECT_NE(std::find(gesehen.begin(), gesehen.end(), std::make_pair(DWORD(EVENT_OBJECT_FOCUS), LONG(1))),
            gesehen.end());
}

TEST_F(Zugang, DruckenKommtAusDerNachrichtenschleife) {
  // Child 1 is a part that cannot be pressed and child 5 the announcement, so both refuse at the
  // call and queue nothing.
  EXPECT_EQ(a->accDoDefaultAction(kind(1)), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(a->accDoDefaultAction(kind(5)), DISP_E_MEMBERNOTFOUND);
  ASSERT_EQ(a->accDoDefaultAction(kind(2)), S_OK);
  // The reader's call returns before the game acts on it.
  EXPECT_TRUE(f.gedrueckt.empty());
  laufen(100);
  // Once, and as part 1, although the reader asked for child 2.
  EXPECT_EQ(f.gedrueckt, std::vector<int>{1});
}

TEST_F(Zugang, AnsagenNacheinanderUndNamenswechsel) {
  ansagen(f, "Bitte 5 Konsonanten w\xE4hlen");
  ansagen(f, "Bitte einen Vokal w\xE4hlen");
  // The second text waits its turn: the first stays readable for a while and is not overwritten.
  // After 700 ms the second has taken its place.
  EXPECT_EQ(name(5), L"Bitte 5 Konsonanten wählen");
  EXPECT_FALSE(zustand(5) & STATE_SYSTEM_INVISIBLE);
  laufen(700);
  EXPECT_EQ(name(5), L"Bitte einen Vokal wählen");

  f.knopfname = "B, schon genannt";
  // The name is already different on the surface; this report is what makes the reader hear of it.
  blick_melden(f, Blick{{1}, ""});
  laufen(50);
  EXPECT_EQ(name(2), L"B, schon genannt");
  const auto gesehen = ereignisse();
  auto zahl = [&](DWORD e, LONG k) { return std::count(gesehen.begin(), gesehen.end(), std::make_pair(e, k)); };
  // Skipped only at this point, so the names above are still checked on systems that deliver no
  // events to hooks.
  if (gesehen.empty()) GTEST_SKIP() << "Dieses System meldet keine Ereignisse an Haken";
  // One change for each of the two announcements; exact counts would also catch an event sent
  // twice.
  EXPECT_EQ(zahl(EVENT_OBJECT_NAMECHANGE, 5), 2);
  EXPECT_EQ(zahl(0x8019, 5), 2);
  EXPECT_EQ(zahl(EVENT_OBJECT_NAMECHANGE, 2), 1);
}

TEST_F(Zugang, NachDemTrennenAntwortetDasObjektNichtMehr) {
  ansagen(f, "Eins");
  ansagen(f, "Zwei");
  // Now two things are pending, the second announcement and this press; both were accepted before
  // the disconnect.
  ASSERT_EQ(a->accDoDefaultAction(kind(2)), S_OK);
  zugang_trennen(f);
  long n = 0;
  BSTR s = nullptr;
  // The test still holds a reference, so the object outlives its connection. It has to answer with
  // an error and no longer reach into the surface.
  EXPECT_EQ(a->get_accChildCount(&n), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(a->get_accName(kind(1), &s), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(a->accDoDefaultAction(kind(2)), CO_E_OBJNOTCONNECTED);
  // What was pending when it went is dropped.
  laufen(600);
  EXPECT_TRUE(f.gedrueckt.empty());

  // Asked again, the surface gets an object of its own.
  IAccessible* neu = nullptr;
  // Asking again sends a new WM_GETOBJECT. The fresh object is fully usable, while a stays
  // disconnected.
  ASSERT_TRUE(SUCCEEDED(::AccessibleObjectFromWindow(f.hwnd, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                                     reinterpret_cast<void**>(&neu))));
  EXPECT_EQ(neu->get_accChildCount(&n), S_OK);
  EXPECT_EQ(n, 6);
  neu->Release();
}

}  // namespace
}  // namespace zauber::win32
