// zauber-zugang: what a screen reader finds in the game's windows. Prints
// the accessible tree of each shown window whose title contains a text, one
// line per object; can press a control by its name, as a reader does.
//
//   zauber-zugang [--titel TEXT] [--warten SEKUNDEN] [--druecken NAME]
//
// Output in UTF-8. Exit code 0; 1 when the control to press is not there;
// 2 when no window matches (within the time to wait); 3 on a wrong call.
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// With CP_UTF8 the last two arguments must be null, or the call fails.
std::string utf8(const std::wstring& w) {
  if (w.empty()) return {};
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(std::size_t(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), s.data(), n, nullptr, nullptr);
  return s;
}

// Flushed at once, so what has been read so far is out even if the next call into the other
// program hangs.
void schreiben(const std::string& s) {
  std::fwrite(s.data(), 1, s.size(), stdout);
  std::fflush(stdout);
}

// The child number IAccessible's methods expect: CHILDID_SELF means the object itself, a positive
// number a simple child without an interface of its own.
VARIANT kind(long k) {
  VARIANT v;
  ::VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = k;
  return v;
}

// The getter comes as a member pointer, so name, value, shortcut, action and description share one
// path. Any result but S_OK reads as empty. The string belongs to the caller, hence the copy and
// the free.
std::wstring text(IAccessible* a, long k, HRESULT (STDMETHODCALLTYPE IAccessible::*m)(VARIANT, BSTR*)) {
  BSTR b = nullptr;
  if ((a->*m)(kind(k), &b) != S_OK || !b) return {};
  std::wstring w(b, ::SysStringLen(b));
  ::SysFreeString(b);
  return w;
}

std::wstring rolle(IAccessible* a, long k) {
  VARIANT r;
  ::VariantInit(&r);
  // A role may also come as a string instead of a number; that prints as "?", like a failed call.
  if (a->get_accRole(kind(k), &r) != S_OK || r.vt != VT_I4) return L"?";
  wchar_t puffer[80] = {};
  ::GetRoleTextW(DWORD(r.lVal), puffer, 80);
  return puffer;
}

std::wstring zustand(IAccessible* a, long k) {
  VARIANT z;
  ::VariantInit(&z);
  if (a->get_accState(kind(k), &z) != S_OK || z.vt != VT_I4) return {};
  std::wstring s;
  // GetStateTextW names one bit per call, so the mask is taken apart from the lowest bit up:
  // 0x100004 gives the text for 0x4 (focused), then the one for 0x100000 (focusable).
  for (DWORD bit = 1; bit && bit <= STATE_SYSTEM_VALID; bit <<= 1)
    if (DWORD(z.lVal) & bit) {
      wchar_t puffer[80] = {};
      ::GetStateTextW(bit, puffer, 80);
      if (!s.empty()) s += L", ";
      s += puffer;
    }
  return s;
}

// One line: role, name, states, place, shortcut, default action.
void zeile(IAccessible* a, long k, int tiefe) {
  std::wstring z(std::size_t(tiefe) * 2, L' ');
  z += L"[" + rolle(a, k) + L"] \"" + text(a, k, &IAccessible::get_accName) + L"\"";
  if (std::wstring s = text(a, k, &IAccessible::get_accValue); !s.empty()) z += L" = \"" + s + L"\"";
  if (std::wstring s = zustand(a, k); !s.empty()) z += L" (" + s + L")";
  long x = 0, y = 0, b = 0, h = 0;
  // Screen pixels, as left,top widthxheight: 120,80 200x24.
  if (a->accLocation(&x, &y, &b, &h, kind(k)) == S_OK)
    z += L" " + std::to_wstring(x) + L"," + std::to_wstring(y) + L" " + std::to_wstring(b) + L"x" +
         std::to_wstring(h);
  if (std::wstring s = text(a, k, &IAccessible::get_accKeyboardShortcut); !s.empty()) z += L" Kürzel: " + s;
  if (std::wstring s = text(a, k, &IAccessible::get_accDefaultAction); !s.empty()) z += L" Aktion: " + s;
  if (std::wstring s = text(a, k, &IAccessible::get_accDescription); !s.empty()) z += L" — " + s;
  schreiben(utf8(z) + "\n");
}

struct Suche {
  std::wstring name;  // the control to press, empty: none
  bool gedrueckt = false;
};

// Prints the object, then its children in depth-first order. `suche` is shared by the whole walk
// and by all windows, so after one successful press nothing more is pressed.
void baum(IAccessible* a, int tiefe, Suche& suche) {
  zeile(a, CHILDID_SELF, tiefe);
  long n = 0;
  // The depth limit ends a tree that leads back into itself: an object at depth 7 is still
  // printed, but its children are not.
  if (tiefe > 6 || a->get_accChildCount(&n) != S_OK || n <= 0) return;
  std::vector<VARIANT> kinder(static_cast<std::size_t>(n));
  long bekommen = 0;
  if (FAILED(::AccessibleChildren(a, 0, n, kinder.data(), &bekommen))) return;
  for (long i = 0; i < bekommen; ++i) {
    VARIANT& v = kinder[std::size_t(i)];
    if (v.vt == VT_I4) {
      zeile(a, v.lVal, tiefe + 1);
      // Pressed after its line is printed, so that line shows the state before the action and
      // later ones may show its effect. A refused action leaves the search open for another
      // control of that name.
      if (!suche.name.empty() && !suche.gedrueckt && text(a, v.lVal, &IAccessible::get_accName) == suche.name)
        suche.gedrueckt = a->accDoDefaultAction(kind(v.lVal)) == S_OK;
    } else if (v.vt == VT_DISPATCH && v.pdispVal) {
      IAccessible* k = nullptr;
      // QueryInterface adds a reference of its own, released below; the one in the VARIANT goes
      // with VariantClear.
      if (SUCCEEDED(v.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&k))) && k) {
        // A child window stands for its client area, as a reader follows
        // it; Wine's object for the window itself answers nothing.
        HWND eigenes = nullptr, kindfenster = nullptr;
        IAccessible* innen = nullptr;
        // An element without a window of its own reports its parent's handle and is kept as it is.
        // Swapped as well, it would become the parent's client area again and the walk would
        // circle down to the depth limit.
        if (SUCCEEDED(::WindowFromAccessibleObject(a, &eigenes)) &&
            SUCCEEDED(::WindowFromAccessibleObject(k, &kindfenster)) && kindfenster && kindfenster != eigenes &&
            SUCCEEDED(::AccessibleObjectFromWindow(kindfenster, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                                   reinterpret_cast<void**>(&innen))) &&
            innen) {
          k->Release();
          k = innen;
        }
        baum(k, tiefe + 1, suche);
        k->Release();
      }
    }
    ::VariantClear(&v);
  }
}

struct Fenstersuche {
  std::wstring titel;
  std::vector<HWND> gefunden;
};

// Returns TRUE even after a match, since FALSE would end the enumeration and further matching
// windows would be missed. The title is compared by case.
BOOL CALLBACK fenster_pruefen(HWND h, LPARAM l) {
  auto& s = *reinterpret_cast<Fenstersuche*>(l);
  DWORD prozess = 0;
  ::GetWindowThreadProcessId(h, &prozess);
  if (prozess == ::GetCurrentProcessId() || !::IsWindowVisible(h)) return TRUE;
  wchar_t puffer[512] = {};
  ::GetWindowTextW(h, puffer, 512);
  const std::wstring t = puffer;
  if (!t.empty() && t.find(s.titel) != std::wstring::npos) s.gefunden.push_back(h);
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  Fenstersuche fenster;
  Suche suche;
  double warten = 0;
  for (int i = 1; i < argc; ++i) {
    const std::wstring a = argv[i];
    // An option given last, without its value, fails the `i + 1` test and ends in the usage
    // message.
    if (i + 1 < argc && a == L"--titel") fenster.titel = argv[++i];
    else if (i + 1 < argc && a == L"--druecken") suche.name = argv[++i];
    else if (i + 1 < argc && a == L"--warten") warten = std::wcstod(argv[++i], nullptr);
    else {
      std::fprintf(stderr, "Aufruf: zauber-zugang [--titel TEXT] [--warten SEKUNDEN] [--druecken NAME]\n");
      return 3;
    }
  }
  ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  // "--warten 2.5" sets the end 2500 ms from now; without the option it is already reached at the
  // first check.
  const ULONGLONG ende = ::GetTickCount64() + ULONGLONG(warten * 1000);
  // Looks before it checks the time, so even a wait of 0 gets one pass. The loop ends with the
  // first pass that finds something, so no window is listed twice.
  for (;;) {
    ::EnumWindows(fenster_pruefen, reinterpret_cast<LPARAM>(&fenster));
    if (!fenster.gefunden.empty() || ::GetTickCount64() >= ende) break;
    ::Sleep(200);
  }
  if (fenster.gefunden.empty()) {
    std::fprintf(stderr, "Kein Fenster gefunden, dessen Titel \"%s\" enth\xC3\xA4lt.\n", utf8(fenster.titel).c_str());
    return 2;
  }
  for (HWND h : fenster.gefunden) {
    wchar_t titel[512] = {};
    ::GetWindowTextW(h, titel, 512);
    schreiben("Fenster \"" + utf8(titel) + "\"\n");
    IAccessible* a = nullptr;
    if (SUCCEEDED(::AccessibleObjectFromWindow(h, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                               reinterpret_cast<void**>(&a))) &&
        a) {
      baum(a, 1, suche);
      // Every interface must be released before CoUninitialize below.
      a->Release();
    } else {
      schreiben("  (keine Antwort)\n");
    }
  }
  ::CoUninitialize();
  // Judged only after all windows are printed, so a failed press still leaves the full output.
  if (!suche.name.empty() && !suche.gedrueckt) {
    // The literal is split because the c of "cken" is a hex digit and would be read as part of
    // \xBC.
    std::fprintf(stderr, "Kein Teil namens \"%s\" zum Dr\xC3\xBC" "cken gefunden.\n", utf8(suche.name).c_str());
    return 1;
  }
  return 0;
}
