/*
 * Makes a self-painted surface readable for screen readers through IAccessible. zugang_antworten
 * hands out one Flaechenobjekt per surface, kept in a map; its methods ask the Teilflaeche for
 * names, roles, states and rectangles and pass questions about native child windows on to those
 * windows' own objects. A reader may hold the object longer than the surface lives, so
 * zugang_trennen must run before the surface goes; after that the IAccessible methods return
 * CO_E_OBJNOTCONNECTED. Presses and announcements run later from timers, and benannt_antworten
 * wraps the system's object of a native control to give it another name.
 */
#include "win32/flaechenzugang.h"

#include <oleacc.h>

#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "game/text.h"
#include "win32/text.h"

#ifndef EVENT_OBJECT_LIVEREGIONCHANGED
#define EVENT_OBJECT_LIVEREGIONCHANGED 0x8019
#endif

namespace zauber::win32 {
namespace {

// Not IID_IAccessible: the import library of oleacc has that name as a thunk
// into the DLL, whose bytes are no interface id.

// Child ids: 0 the surface, 1..n its controls, n + 1 the announcement, then
// the native child windows in their z-order.
class Flaechenobjekt final : public IAccessible {
 public:
  // The window is read once, so a surface that gets a new window needs a new object. The system's
  // standard object answers for the surface itself; if it cannot be made, standard_ stays null and
  // the calls that need it return S_FALSE.
  explicit Flaechenobjekt(Teilflaeche& f) : f_(&f), hwnd_(f.teilfenster()) {
    ::CreateStdAccessibleObject(hwnd_, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&standard_));
  }
  Flaechenobjekt(const Flaechenobjekt&) = delete;
  Flaechenobjekt& operator=(const Flaechenobjekt&) = delete;

  HWND fenster() const { return hwnd_; }
  bool verbunden() const { return f_ != nullptr; }
  Teilflaeche* flaeche() const { return f_; }
  // With 5 controls the announcement has id 6 and the first native child window id 7. Uses f_
  // unchecked, so callers must know that the object is still connected.
  int ansageteil() const { return f_->teilzahl() + 1; }
  // Runs from zugang_trennen and once more from the last Release; the null check and the reset of
  // standard_ make the second run harmless. Readers and waiting timers may still hold the object
  // afterwards.
  void trennen() {
    f_ = nullptr;
    warteschlange.clear();
    if (standard_) standard_->Release();
    standard_ = nullptr;
  }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** p) override {
    if (!p) return E_POINTER;
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
      *p = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *p = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(::InterlockedIncrement(&zaehler_)); }
  // The last reference deletes the object, whoever holds it: the map, a reader or a waiting timer.
  // Nothing may touch a member after that, so the count is returned from the local copy.
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG n = ::InterlockedDecrement(&zaehler_);
    if (n == 0) {
      trennen();
      delete this;
    }
    return ULONG(n);
  }

  // IDispatch: readers call the methods of IAccessible directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
    if (!n) return E_POINTER;
    *n = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** p) override {
    if (!f_) return CO_E_OBJNOTCONNECTED;
    return standard_ ? standard_->get_accParent(p) : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* n) override {
    if (!f_) return CO_E_OBJNOTCONNECTED;
    if (!n) return E_POINTER;
    *n = ansageteil() + long(kindfenster().size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT v, IDispatch** p) override {
    if (!f_) return CO_E_OBJNOTCONNECTED;
    if (!p) return E_POINTER;
    *p = nullptr;
    // S_OK comes back for native windows alone, which geben relies on to tell them from controls.
    const long k = kind(v);
    if (k < 0) return E_INVALIDARG;
    if (HWND h = kindfenster_zu(k))
      return ::AccessibleObjectFromWindow(h, DWORD(OBJID_CLIENT), __uuidof(IDispatch), reinterpret_cast<void**>(p));
    return S_FALSE;  // the controls are simple elements of the surface
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT v, BSTR* s) override {
    return text(v, s, [this](long k) -> std::string {
      if (k == CHILDID_SELF) return f_->flaechenname();
      if (k == ansageteil()) return ansage;
      // Ids start at 1 and the surface counts its controls from 0, hence k - 1 here and in the
      // methods below. Ids of native windows do not get this far, since text passes them on first.
      return f_->teilname(int(k - 1));
    }, &IAccessible::get_accName);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT v, BSTR* s) override {
    // The empty text makes a control answer S_FALSE, while the surface asks the standard object
    // and native windows give their own value.
    return text(v, s, [](long) { return std::string(); }, &IAccessible::get_accValue);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT v, BSTR* s) override {
    return text(v, s, [this](long k) {
      return k == CHILDID_SELF || k == ansageteil() ? std::string() : f_->teilbeschreibung(int(k - 1));
    }, &IAccessible::get_accDescription);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT v, VARIANT* r) override {
    if (!f_) return CO_E_OBJNOTCONNECTED;
    if (!r) return E_POINTER;
    const long k = kind(v);
    if (k < 0) return E_INVALIDARG;
    // The surface and native windows have real system objects that know their role; the controls
    // exist only as painting and get theirs from the Teilflaeche.
    if (k == CHILDID_SELF || kindfenster_zu(k)) return weiter(&IAccessible::get_accRole, v, r);
    r->vt = VT_I4;
    r->lVal = k == ansageteil() ? ROLE_SYSTEM_ALERT : f_->teilrolle(int(k - 1));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT v, VARIANT* r) override {
    if (!f_) return CO_E_OBJNOTCONNECTED;
    if (!r) return E_POINTER;
    const long k = kind(v);
    if (k < 0) return E_INVALIDARG;
    if (k == CHILDID_SELF || kindfenster_zu(k)) return weiter(&IAccessible::get_accState, v, r);
    long s = 0;
    if (k == ansageteil()) {
      // Before the first announcement there is no text, so the element counts as invisible.
      if (ansage.empty()) s |= STATE_SYSTEM_INVISIBLE;
    } else {
      s = f_->teilzustand(int(k - 1));
      // The surface may name a focus control even while the keyboard is elsewhere, so the window's
      // own focus is checked as well.
      if (::GetFocus() == hwnd_ && f_->fokusteil() == k - 1) s |= STATE_SYSTEM_FOCUSED;
    }
    if (!::IsWindowVisible(hwnd_)) s |= STATE_SYSTEM_INVISIBLE;
    // Comes after the state is complete, since it tests the focusable bit: whatever cannot take
    // the focus, the announcement included, is reported as read-only.
    if (!(s & STATE_SYSTEM_FOCUSABLE)) s |= STATE_SYSTEM_READONLY;
    r->vt = VT_I4;
    r->lVal = s;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT v, BSTR* s) override {
    return text(v, s, [](long) { return std::string(); }, &IAccessible::get_accHelp);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* datei, VARIANT, long* thema) override {
    if (!f_) return CO_E_OBJNOTCONNECTED;
    if (datei) *datei = nullptr;
    if (thema) *thema = 0;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT v, BSTR* s) override {
    return text(v, s, [this](long k) {
      return k == CHILDID_SELF || k == ansageteil() ? std::string() : f_->teilkuerzel(int(k - 1));
    }, &IAccessible::get_accKeyboardShortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* r) override {
    if (!f_) return CO_E_OBJNOTCONNECTED;
    if (!r) return E_POINTER;
    ::VariantInit(r);
    HWND fokus = ::GetFocus();
    if (fokus == hwnd_) {
      const int t = f_->fokusteil();
      r->vt = VT_I4;
      // Control 2 becomes id 3; a negative value, no control, becomes the surface itself.
      r->lVal = t >= 0 ? t + 1 : CHILDID_SELF;
      return S_OK;
    }
    // The focus may sit deeper than a direct child, as in the edit field of a combo box, so
    // IsChild is asked too. With 5 controls a hit on the second window, i = 1, gives 6 + 1 + 1 =
    // 8.
    const auto kinder = kindfenster();
    for (std::size_t i = 0; i < kinder.size(); ++i)
      if (fokus && (fokus == kinder[i] || ::IsChild(kinder[i], fokus))) return geben(ansageteil() + 1 + long(i), r);
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* r) override {
    if (!f_) return CO_E_OBJNOTCONNECTED;
    if (!r) return E_POINTER;
    ::VariantInit(r);
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT v, BSTR* s) override {
    return text(v, s, [this](long k) {
      return k != CHILDID_SELF && k != ansageteil() && f_->drueckbar(int(k - 1)) ? T("Drücken") : std::string();
    }, &IAccessible::get_accDefaultAction);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long art, VARIANT v) override {
    if (!f_) return CO_E_OBJNOTCONNECTED;
    const long k = kind(v);
    if (k < 0) return E_INVALIDARG;
    if (k == CHILDID_SELF) return standard_ ? standard_->accSelect(art, v) : S_FALSE;
    // Selecting single controls or native children through the surface is not supported; the focus
    // moves by other ways.
    return DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* x, long* y, long* b, long* h, VARIANT v) override {
    if (!f_) return CO_E_OBJNOTCONNECTED;
    if (!x || !y || !b || !h) return E_POINTER;
    const long k = kind(v);
    if (k < 0) return E_INVALIDARG;
    if (k == CHILDID_SELF) return standard_ ? standard_->accLocation(x, y, b, h, v) : S_FALSE;
    RECT r{};
    POINT p{};
    if (HWND kf = kindfenster_zu(k)) {
      ::GetWindowRect(kf, &r);
      p = {r.left, r.top};
    } else {
      // The announcement has no place on the surface: its rectangle stays empty and lands on the
      // client area's top left corner.
      if (k != ansageteil()) r = f_->teilbereich(int(k - 1));
      // Only the corner is converted to screen coordinates; width and height come from the
      // unconverted rectangle, which a shift does not change. Native windows above already deliver
      // screen coordinates.
      p = {r.left, r.top};
      ::ClientToScreen(hwnd_, &p);
    }
    *x = p.x;
    *y = p.y;
    *b = r.right - r.left;
    *h = r.bottom - r.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long richtung, VARIANT v, VARIANT* r) override {
    if (!f_) return CO_E_OBJNOTCONNECTED;
    if (!r) return E_POINTER;
    ::VariantInit(r);
    const long k = kind(v);
    if (k < 0) return E_INVALIDARG;
    // Siblings form one flat row of controls, announcement and native windows. With 5 controls and
    // 2 windows the last id is 6 + 2 = 8: next from 8 gives 9 and previous from 1 gives 0, and
    // both end in S_FALSE.
    const long letztes = ansageteil() + long(kindfenster().size());
    // Stays -1 for directions such as up or left, so they too end in S_FALSE.
    long ziel = -1;
    if (k == CHILDID_SELF) {
      if (richtung == NAVDIR_FIRSTCHILD) ziel = 1;
      else if (richtung == NAVDIR_LASTCHILD) ziel = letztes;
      else return standard_ ? standard_->accNavigate(richtung, v, r) : S_FALSE;
    } else if (richtung == NAVDIR_NEXT) {
      ziel = k + 1;
    } else if (richtung == NAVDIR_PREVIOUS) {
      ziel = k - 1;
    }
    if (ziel < 1 || ziel > letztes) return S_FALSE;
    return geben(ziel, r);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* r) override {
    if (!f_) return CO_E_OBJNOTCONNECTED;
    if (!r) return E_POINTER;
    ::VariantInit(r);
    POINT p{x, y};
    ::ScreenToClient(hwnd_, &p);
    RECT innen;
    ::GetClientRect(hwnd_, &innen);
    if (!::PtInRect(&innen, p)) return S_FALSE;
    // Native windows lie above the painted surface, so they are tried before the controls. Their
    // rectangles are in screen coordinates and are compared with x and y, not with the converted
    // point.
    const auto kinder = kindfenster();
    for (std::size_t i = 0; i < kinder.size(); ++i) {
      RECT kr;
      ::GetWindowRect(kinder[i], &kr);
      if (::IsWindowVisible(kinder[i]) && ::PtInRect(&kr, POINT{x, y})) return geben(ansageteil() + 1 + long(i), r);
    }
    // The surface itself is the answer unless a visible control contains the point. Where controls
    // overlap, the one with the lowest index wins.
    r->vt = VT_I4;
    r->lVal = CHILDID_SELF;
    for (int t = 0; t < f_->teilzahl(); ++t)
      if (!(f_->teilzustand(t) & STATE_SYSTEM_INVISIBLE)) {
        const RECT tr = f_->teilbereich(t);
        if (::PtInRect(&tr, p)) {
          r->lVal = t + 1;
          break;
        }
      }
    return S_OK;
  }
  // Defined further down, because it needs beauftragen, which is declared after the class.
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT v) override;
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return f_ ? E_NOTIMPL : CO_E_OBJNOTCONNECTED; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return f_ ? E_NOTIMPL : CO_E_OBJNOTCONNECTED; }

  // The text now being announced, read by get_accName under the announcement's id. It stays until
  // the next one replaces it.
  std::string ansage;
  // Announcements not yet made: one at a time, since a screen reader
  // fetches the text only when it handles the event.
  std::deque<std::string> warteschlange;
  // True from the first announcement until a timer finds the queue empty. While it is set, ansagen
  // only adds to the queue, so no second chain of timers starts.
  bool sagt = false;

 private:
  // Private, so that the object can end only through Release.
  ~Flaechenobjekt() = default;

  // The child id of a VARIANT, -1 when it names none of ours.
  long kind(const VARIANT& v) const {
    // A VARIANT without a value is taken as the surface itself, as if it held CHILDID_SELF.
    if (v.vt == VT_EMPTY) return CHILDID_SELF;
    if (v.vt != VT_I4) return -1;
    // The windows are counted afresh on each call, so an id that was valid earlier may be refused
    // once a child window has gone.
    const long letztes = ansageteil() + long(kindfenster().size());
    return v.lVal >= 0 && v.lVal <= letztes ? v.lVal : -1;
  }
  // A child as a reader takes it: a native window as its own object, a
  // control by its id.
  HRESULT geben(long k, VARIANT* r) {
    VARIANT v{};
    v.vt = VT_I4;
    v.lVal = k;
    IDispatch* d = nullptr;
    // The reference that get_accChild returns passes to the caller inside the VARIANT and must not
    // be released here. If a window's object cannot be had, the plain id goes out instead.
    if (get_accChild(v, &d) == S_OK && d) {
      r->vt = VT_DISPATCH;
      r->pdispVal = d;
    } else {
      *r = v;
    }
    return S_OK;
  }
  std::vector<HWND> kindfenster() const {
    std::vector<HWND> k;
    // GetWindow walks from the top of the z-order down, so a change in that order also changes
    // which window an id names.
    for (HWND h = ::GetWindow(hwnd_, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) k.push_back(h);
    return k;
  }
  HWND kindfenster_zu(long k) const {
    // With 5 controls id 7 gives 7 - 6 - 1 = 0, the first window. The surface, the controls and
    // the announcement come out negative and yield nullptr.
    const long i = k - ansageteil() - 1;
    if (i < 0) return nullptr;
    const auto kinder = kindfenster();
    return std::size_t(i) < kinder.size() ? kinder[std::size_t(i)] : nullptr;
  }
  template <typename Methode, typename... Ergebnis>
  HRESULT weiter(Methode m, VARIANT v, Ergebnis*... e) {
    // The member pointer names the IAccessible method to repeat, and the pack carries its output
    // pointers, none at all for accDoDefaultAction. Callers must have checked f_ before.
    if (kind(v) == CHILDID_SELF) return standard_ ? (standard_->*m)(v, e...) : S_FALSE;
    // A native child window answers for itself.
    IDispatch* d = nullptr;
    if (get_accChild(v, &d) != S_OK || !d) return S_FALSE;
    IAccessible* a = nullptr;
    HRESULT hr = d->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&a));
    // The IDispatch is no longer needed whether or not the query succeeded; the IAccessible
    // carries its own reference and is released after the call.
    d->Release();
    if (FAILED(hr) || !a) return S_FALSE;
    // Within its own object the window is the element itself, so our id for it would mean
    // something else there.
    VARIANT selbst{};
    selbst.vt = VT_I4;
    selbst.lVal = CHILDID_SELF;
    hr = (a->*m)(selbst, e...);
    a->Release();
    return hr;
  }
  // A text of a control; the surface and the native windows leave theirs to the system.
  template <typename Quelle>
  HRESULT text(VARIANT v, BSTR* s, Quelle quelle, HRESULT (STDMETHODCALLTYPE IAccessible::*m)(VARIANT, BSTR*)) {
    if (!f_) return CO_E_OBJNOTCONNECTED;
    if (!s) return E_POINTER;
    *s = nullptr;
    const long k = kind(v);
    if (k < 0) return E_INVALIDARG;
    if (kindfenster_zu(k)) return weiter(m, v, s);
    const std::wstring w = breit(quelle(k));
    // An empty text is no error: the surface falls back on the standard object's answer, and a
    // control or the announcement reports that it has none.
    if (w.empty()) return k == CHILDID_SELF ? weiter(m, v, s) : S_FALSE;
    *s = ::SysAllocStringLen(w.data(), UINT(w.size()));
    // The string now belongs to the caller, who frees it.
    return *s ? S_OK : E_OUTOFMEMORY;
  }

  // Starts at 1 for the creator; zugang_antworten leaves that reference with the map.
  LONG zaehler_ = 1;
  // Not owned, and null once trennen has run.
  Teilflaeche* f_;
  HWND hwnd_;
  IAccessible* standard_ = nullptr;
};

// One object per surface, found by the surface's address, with one reference held for each entry.
// There is no lock, so the map relies on being used from the window thread alone.
std::map<const Teilflaeche*, Flaechenobjekt*>& objekte() {
  static std::map<const Teilflaeche*, Flaechenobjekt*> o;
  return o;
}

Flaechenobjekt* objekt_von(const Teilflaeche& f) {
  auto it = objekte().find(&f);
  return it == objekte().end() ? nullptr : it->second;
}

// Work the message loop does later: a press that a reader asked for (it
// may start a wait of the game, and the reader's call must return first),
// and the next announcement. Each holds a reference to its object.
struct Auftrag {
  Flaechenobjekt* objekt;
  int teil;  // the control to press, -1: the next announcement
};
// Keyed on the timer id, because that is what the timer callback is given to find its work.
std::map<UINT_PTR, Auftrag>& auftraege() {
  static std::map<UINT_PTR, Auftrag> a;
  return a;
}

// Three texts queued together go out at about 0, 400 and 800 ms; the timer at 1200 ms finds the
// queue empty and clears sagt.
constexpr UINT ansage_abstand_ms = 400;

void naechste_ansage(Flaechenobjekt& o);

// Windows timers repeat, so this one is ended first and its work is done once.
void CALLBACK auftrag_faellig(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  auto it = auftraege().find(id);
  if (it == auftraege().end()) return;
  // Copied and taken out of the map before the work runs: a press may start a wait that handles
  // further messages, and with them new entries in the map.
  const Auftrag a = it->second;
  auftraege().erase(it);
  // The surface may have gone while the timer was waiting; the reference kept the object alive,
  // but there is nothing left to press or announce.
  if (a.objekt->verbunden()) {
    if (a.teil >= 0) a.objekt->flaeche()->druecken(a.teil);
    else naechste_ansage(*a.objekt);
  }
  // Gives back the reference taken in beauftragen and may delete the object, so it comes last.
  a.objekt->Release();
}

void beauftragen(Flaechenobjekt& o, int teil, UINT ms) {
  const UINT_PTR id = ::SetTimer(nullptr, 0, ms, &auftrag_faellig);
  if (!id) return;
  // Taken only once the timer exists, since auftrag_faellig is what gives the reference back.
  o.AddRef();
  auftraege()[id] = {&o, teil};
}

// Works as a chain: each call makes one announcement and orders the next call, until one finds the
// queue empty. The caller must make sure the object is connected, since ansageteil asks the
// surface.
void naechste_ansage(Flaechenobjekt& o) {
  if (o.warteschlange.empty()) {
    o.sagt = false;
    return;
  }
  o.sagt = true;
  // The text is in place before the events go out, because a reader answers them by asking for the
  // name of this id.
  o.ansage = std::move(o.warteschlange.front());
  o.warteschlange.pop_front();
  const LONG kind = o.ansageteil();
  ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, o.fenster(), OBJID_CLIENT, kind);
  ::NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, o.fenster(), OBJID_CLIENT, kind);
  // Ordered after the last text too: that extra round keeps the distance to a text arriving
  // shortly afterwards and then clears sagt.
  beauftragen(o, -1, ansage_abstand_ms);
}

// Checks the id and whether the control can be pressed, then leaves the press to a timer. S_OK
// therefore means that the press was ordered, not that it has happened.
HRESULT Flaechenobjekt::accDoDefaultAction(VARIANT v) {
  if (!f_) return CO_E_OBJNOTCONNECTED;
  const long k = kind(v);
  if (k < 0) return E_INVALIDARG;
  if (k == CHILDID_SELF || kindfenster_zu(k)) return weiter(&IAccessible::accDoDefaultAction, v);
  if (k == ansageteil() || !f_->drueckbar(int(k - 1))) return DISP_E_MEMBERNOTFOUND;
  // Even with 0 ms the timer fires only when the message loop runs again, after this call has
  // returned.
  beauftragen(*this, int(k - 1), 0);
  return S_OK;
}

// The system's object of a native control, with a name of ours.
class Benannt final : public IAccessible {
 public:
  // Takes over the caller's reference to innen without adding one; the last Release gives it back.
  // A null wert leaves the value to the system, while a pointer to an empty string sets an empty
  // value.
  Benannt(IAccessible* innen, std::wstring name, const std::string* wert)
      : innen_(innen), name_(std::move(name)), mit_wert_(wert != nullptr), wert_(wert ? breit(*wert) : std::wstring()) {}
  Benannt(const Benannt&) = delete;
  Benannt& operator=(const Benannt&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** p) override {
    if (!p) return E_POINTER;
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
      *p = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    // Other interfaces of the system's object (IEnumVARIANT, IOleWindow) stay its own.
    return innen_->QueryInterface(iid, p);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(::InterlockedIncrement(&zaehler_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG n = ::InterlockedDecrement(&zaehler_);
    if (n == 0) {
      innen_->Release();
      delete this;
    }
    return ULONG(n);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override { return innen_->GetTypeInfoCount(n); }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT i, LCID l, ITypeInfo** t) override { return innen_->GetTypeInfo(i, l, t); }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID r, LPOLESTR* n, UINT z, LCID l, DISPID* d) override {
    return innen_->GetIDsOfNames(r, n, z, l, d);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID d, REFIID r, LCID l, WORD f, DISPPARAMS* p, VARIANT* e, EXCEPINFO* x,
                                   UINT* a) override {
    return innen_->Invoke(d, r, l, f, p, e, x, a);
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT v, BSTR* s) override {
    // Only the control itself is renamed; its parts, such as the items of a list, keep the names
    // the system gives them.
    if (v.vt != VT_I4 || v.lVal != CHILDID_SELF) return innen_->get_accName(v, s);
    if (!s) return E_POINTER;
    *s = ::SysAllocStringLen(name_.data(), UINT(name_.size()));
    return *s ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** p) override { return innen_->get_accParent(p); }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* n) override { return innen_->get_accChildCount(n); }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT v, IDispatch** p) override { return innen_->get_accChild(v, p); }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT v, BSTR* s) override {
    // mit_wert_ is needed because an empty wert_ alone could not tell an empty value from none.
    if (!mit_wert_ || v.vt != VT_I4 || v.lVal != CHILDID_SELF) return innen_->get_accValue(v, s);
    if (!s) return E_POINTER;
    *s = ::SysAllocStringLen(wert_.data(), UINT(wert_.size()));
    return *s ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT v, BSTR* s) override {
    return innen_->get_accDescription(v, s);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT v, VARIANT* r) override { return innen_->get_accRole(v, r); }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT v, VARIANT* r) override { return innen_->get_accState(v, r); }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT v, BSTR* s) override { return innen_->get_accHelp(v, s); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* d, VARIANT v, long* t) override {
    return innen_->get_accHelpTopic(d, v, t);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT v, BSTR* s) override {
    return innen_->get_accKeyboardShortcut(v, s);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* r) override { return innen_->get_accFocus(r); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* r) override { return innen_->get_accSelection(r); }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT v, BSTR* s) override {
    return innen_->get_accDefaultAction(v, s);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long a, VARIANT v) override { return innen_->accSelect(a, v); }
  HRESULT STDMETHODCALLTYPE accLocation(long* x, long* y, long* b, long* h, VARIANT v) override {
    return innen_->accLocation(x, y, b, h, v);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long r, VARIANT v, VARIANT* e) override { return innen_->accNavigate(r, v, e); }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* r) override { return innen_->accHitTest(x, y, r); }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT v) override { return innen_->accDoDefaultAction(v); }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT v, BSTR s) override { return innen_->put_accName(v, s); }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT v, BSTR s) override { return innen_->put_accValue(v, s); }

 private:
  ~Benannt() = default;
  LONG zaehler_ = 1;
  IAccessible* innen_;
  std::wstring name_;
  // Whether wert_ replaces the system's value.
  bool mit_wert_;
  std::wstring wert_;
};

bool com_bereit() {
  // The object goes to the reader through COM: the first reader to ask
  // starts it on the window thread, where the program's own use of COM, if
  // any, finds it already running.
  static const bool bereit = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  return bereit;
}

}  // namespace

LRESULT benannt_antworten(HWND fenster, const std::string& name, WPARAM w, LPARAM l, const std::string* wert) {
  // OBJID_CLIENT is negative, and in 64 bits the parameter may arrive with or without its sign
  // extended. Cut to 32 bits both forms are 0xFFFFFFFC and compare equal. For other object ids the
  // 0 tells the caller that there is no answer of ours.
  if (static_cast<DWORD>(l) != static_cast<DWORD>(OBJID_CLIENT)) return 0;
  com_bereit();
  IAccessible* innen = nullptr;
  if (FAILED(::CreateStdAccessibleObject(fenster, OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&innen))) ||
      !innen)
    return 0;
  // Made anew for each request, unlike the surface's object. It owns innen from here on, so innen
  // is not released separately.
  auto* b = new Benannt(innen, breit(name), wert);
  const LRESULT r = ::LresultFromObject(__uuidof(IAccessible), w, b);
  // LresultFromObject holds its own reference for the reader, so the creator's can go.
  b->Release();
  return r;
}

LRESULT zugang_antworten(Teilflaeche& f, WPARAM w, LPARAM l) {
  if (static_cast<DWORD>(l) != static_cast<DWORD>(OBJID_CLIENT)) return 0;
  com_bereit();
  Flaechenobjekt* o = objekt_von(f);
  if (o && o->fenster() != f.teilfenster()) {
    // The surface has a new window: what a reader holds of the old one is dead.
    zugang_trennen(f);
    o = nullptr;
  }
  if (!o) {
    // The reference from construction stays with the map until zugang_trennen, which is why
    // nothing is released after the answer. Repeated requests get the same object, so the
    // announcement and its queue are shared by its readers.
    o = new Flaechenobjekt(f);
    objekte()[&f] = o;
  }
  return ::LresultFromObject(__uuidof(IAccessible), w, o);
}

void zugang_trennen(Teilflaeche& f) {
  auto it = objekte().find(&f);
  if (it == objekte().end()) return;
  Flaechenobjekt* o = it->second;
  // Taken out of the map first, so a later request makes a fresh object. The Release below drops
  // only the map's reference; a reader's keeps the disconnected object in memory.
  objekte().erase(it);
  o->trennen();
  o->Release();
}

void fokus_melden(Teilflaeche& f) {
  const Flaechenobjekt* o = objekt_von(f);
  // Without an object no reader has asked for this surface, and without the keyboard focus a
  // report would pull the reader away from the window that has it.
  if (!o || ::GetFocus() != f.teilfenster()) return;
  if (const int t = f.fokusteil(); t >= 0) ::NotifyWinEvent(EVENT_OBJECT_FOCUS, o->fenster(), OBJID_CLIENT, t + 1);
}

// Tells readers to fetch the control's name again. t counts from 0, so control 0 is reported as id
// 1.
void teil_geaendert(Teilflaeche& f, int t) {
  if (const Flaechenobjekt* o = objekt_von(f))
    ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, o->fenster(), OBJID_CLIENT, t + 1);
}

void ansagen(Teilflaeche& f, const std::string& text) {
  // Nobody has asked for the surface: no reader listens.
  Flaechenobjekt* o = objekt_von(f);
  // An empty text is dropped, since it would take up a whole interval of the queue with nothing to
  // read.
  if (!o || text.empty()) return;
  o->warteschlange.push_back(text);
  // Starts the chain when none is running; otherwise the waiting timer picks the text up in its
  // turn.
  if (!o->sagt) naechste_ansage(*o);
}

// The changed controls are reported at once and before the announcement, which may still have to
// wait behind earlier ones.
void blick_melden(Teilflaeche& f, const Blick& blick) {
  for (int t : blick.geaendert) teil_geaendert(f, t);
  if (!blick.ansage.empty()) ansagen(f, blick.ansage);
}

}  // namespace zauber::win32
