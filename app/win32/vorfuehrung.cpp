#include "win32/vorfuehrung.h"

#include <set>

#include "spiel.h"
#include "vorfuehrung/vorfuehrung.h"

namespace zauber::win32 {
namespace {

// Keys and mouse buttons that ended it and are still held.
std::set<WPARAM> tasten;
std::set<UINT> knoepfe;

bool beenden(Spiel& sp) {
  if (!vorfuehrung_laeuft(sp)) return false;
  bool genommen = false;
  sp.ablauf.ereignis([&] { genommen = vorfuehrung_unterbrechen(sp); });
  return genommen;
}

// A key pressed while one that ended it is still held belongs to that
// input, as the S of Alt+S once Alt has ended it: its character would
// otherwise open the menu. A key let go unseen counts as let go.
bool zum_griff() {
  std::erase_if(tasten, [](WPARAM t) { return ::GetKeyState(static_cast<int>(t)) >= 0; });
  return !tasten.empty();
}

// The press message of a button's release, 0 for anything else.
UINT druck_zu(UINT los) {
  switch (los) {
    case WM_LBUTTONUP: return WM_LBUTTONDOWN;
    case WM_RBUTTONUP: return WM_RBUTTONDOWN;
    case WM_MBUTTONUP: return WM_MBUTTONDOWN;
    case WM_NCLBUTTONUP: return WM_NCLBUTTONDOWN;
    case WM_NCRBUTTONUP: return WM_NCRBUTTONDOWN;
    default: return 0;
  }
}

}  // namespace

bool vorfuehrung_nimmt(Spiel& sp, const MSG& m) {
  switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (!tasten.count(m.wParam) && !zum_griff() && !beenden(sp)) return false;
      tasten.insert(m.wParam);
      return true;
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_DEADCHAR:
      return !tasten.empty();
    case WM_KEYUP:
    case WM_SYSKEYUP:
      return tasten.erase(m.wParam) > 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_MOUSEWHEEL: {
      const UINT druck = m.message == WM_LBUTTONDBLCLK ? WM_LBUTTONDOWN
                         : m.message == WM_RBUTTONDBLCLK ? WM_RBUTTONDOWN
                                                         : m.message;
      if (knoepfe.count(druck)) return true;
      if (!beenden(sp)) return false;
      if (m.message != WM_MOUSEWHEEL) knoepfe.insert(druck);
      return true;
    }
    default:
      if (UINT druck = druck_zu(m.message)) return knoepfe.erase(druck) > 0;
      return false;
  }
}

}  // namespace zauber::win32
