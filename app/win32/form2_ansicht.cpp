/*
 * Keeps a native window in step with the Form2 record. abgleichen creates the window at first
 * need, shows or hides it, copies title, full-screen state and entry text into it, and invalidates
 * the pixels that changed; malen then draws straight from the record. Clicks and typed characters
 * go the other way, as events handed to sp_.ablauf, and are dropped while fs_.angehalten() holds.
 * The entry is a subclassed EDIT whose text is mirrored in the record, and schreibt_ marks changes
 * the view makes itself, so that they are not read back as typing.
 */
#include "win32/form2_ansicht.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/text.h"
#include "oberflaeche/eingaben.h"
#include "oberflaeche/fingerabdruck.h"
#include "oberflaeche/reihenfolge.h"
#include "spiel.h"
#include "supergame/superspiel.h"
#include "win32/tasten.h"
#include "win32/text.h"
#include "win32/win32_fenstersystem.h"
#include "win32/zeichnen.h"
#include "zugang/fensternamen.h"

namespace zauber::win32 {
namespace {

// Every pixel the rectangle touches.
RECT pixel(const oberflaeche::Rechteck& r) {
  return {LONG(std::floor(r.links)), LONG(std::floor(r.oben)), LONG(std::ceil(r.rechts())),
          LONG(std::ceil(r.unten()))};
}

// Two empty values count as equal, an empty and a filled one as different; the rectangles are
// compared once both are known to exist.
bool gleich(const std::optional<RECT>& a, const std::optional<RECT>& b) {
  if (!a || !b) return !a && !b;
  return ::EqualRect(&*a, &*b);
}

// The extra place holds the terminating null. The second resize cuts the string to what was really
// copied, because the announced length may be larger than the text.
std::wstring fenstertext(HWND h) {
  std::wstring w(std::size_t(::GetWindowTextLengthW(h)) + 1, L'\0');
  w.resize(std::size_t(::GetWindowTextW(h, w.data(), int(w.size()))));
  return w;
}

// The signed macros matter while the mouse is captured: left of or above the window the
// coordinates are negative, and plain LOWORD would turn -1 into 65535.
Punkt punkt(LPARAM l) { return {double(GET_X_LPARAM(l)), double(GET_Y_LPARAM(l))}; }

}  // namespace

Form2Ansicht::Form2Ansicht(Spiel& sp, Win32Fenstersystem& fs) : sp_(sp), fs_(fs), ansager_(sp) {}

// The subclass carries a pointer to this object, so it has to be removed before the object is
// gone; the id 1 must match the one given in anlegen.
Form2Ansicht::~Form2Ansicht() {
  zugang_trennen(*this);
  if (text1_) ::RemoveWindowSubclass(text1_, &Form2Ansicht::eingabe_prozedur, 1);
}

oberflaeche::Masstab Form2Ansicht::masstab() const {
  RECT c{};
  if (hwnd()) ::GetClientRect(hwnd(), &c);
  return oberflaeche::masstab(c.right, c.bottom, oberflaeche::flaechenmass(sp_.form2));
}

void Form2Ansicht::anlegen() {
  const Form2& f = sp_.form2;
  erzeugen(L"ZauberSuperspiel", breit(f.titel), WS_OVERLAPPEDWINDOW, 0);
  // Not maximised, it opens at the designed size.
  const oberflaeche::Flaechenmass mass = oberflaeche::flaechenmass(f);
  const double faktor = entwurfsfaktor();
  // This is the wanted client area. AdjustWindowRectExForDpi widens it by the frame and title bar,
  // so the surface itself gets the designed size.
  RECT r{0, 0, LONG(mass.breite * faktor), LONG(mass.hoehe * faktor)};
  ::AdjustWindowRectExForDpi(&r, WS_OVERLAPPEDWINDOW, FALSE, 0, dpi());
  ::SetWindowPos(hwnd(), nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  text1_ = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0,
                             10, 10, hwnd(), reinterpret_cast<HMENU>(1), ::GetModuleHandleW(nullptr), nullptr);
  ::SetWindowSubclass(text1_, &Form2Ansicht::eingabe_prozedur, 1, reinterpret_cast<DWORD_PTR>(this));
  // The entry was created with a placeholder size, and the WM_SIZE of the resizing above came
  // before it existed, so it is placed here.
  eingabe_einpassen();
}

void Form2Ansicht::eingabe_einpassen() {
  if (!text1_) return;
  const Eingabefeld& e = sp_.form2.text1;
  const oberflaeche::Masstab m = masstab();
  const RECT r = pixel(m.rechteck(e));
  ::MoveWindow(text1_, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  ::SendMessageW(text1_, WM_SETFONT, reinterpret_cast<WPARAM>(gdi_schrift(e.schrift, m)), TRUE);
}

// Brings window, entry and focus in line with the record. It can be called as often as wanted: the
// texts and the pixels to repaint are compared with the last state first.
void Form2Ansicht::abgleichen() {
  const Form2& f = sp_.form2;
  const bool zeigen = f.geladen && f.sichtbar;
  // The window is hidden and not destroyed, so its handle, the entry and the subclass stay usable
  // for the next showing.
  if (!zeigen) {
    if (hwnd() && ::IsWindowVisible(hwnd())) ::ShowWindow(hwnd(), SW_HIDE);
    return;
  }
  if (!hwnd()) anlegen();
  if (fenstertext(hwnd()) != breit(f.titel)) ::SetWindowTextW(hwnd(), breit(f.titel).c_str());
  // Foreground and focus are taken on the change from hidden to visible, not on later calls, which
  // would otherwise pull the user back from other windows.
  if (!::IsWindowVisible(hwnd())) {
    vollbild_.zeigen(hwnd(), f.maximiert ? SW_SHOWMAXIMIZED : SW_SHOW);
    ::SetForegroundWindow(hwnd());
    ::SetFocus(hwnd());
  }
  if (sp_.anzeige.vollbild != vollbild_.an()) {
    vollbild_.folgen(hwnd(), sp_.anzeige.vollbild);
    if (!vollbild_.an() && f.maximiert) ::ShowWindow(hwnd(), SW_SHOWMAXIMIZED);
  }
  // Writing puts the caret at the end of the text, so an unchanged text must be left alone or the
  // caret would jump while the user edits.
  if (fenstertext(text1_) != breit(f.text1.text)) eingabe_schreiben(f.text1.text);
  ::EnableWindow(text1_, f.text1.aktiv);
  ::ShowWindow(text1_, f.text1.sichtbar ? SW_SHOWNA : SW_HIDE);
  // The check for the active window keeps the entry from taking the focus while the user works in
  // another window.
  if (f.text1.aktiv && f.text1.fokus && ::GetFocus() != text1_ && ::GetActiveWindow() == hwnd()) ::SetFocus(text1_);
  // When the focused button has become unusable the focus moves forward to the next usable one. If
  // there is none, fokus_ keeps its value, and the places that use it ask verfuegbar first.
  if (!verfuegbar(fokus_)) {
    const int n = oberflaeche::form2_naechster(f, fokus_, true);
    if (verfuegbar(n)) fokus_setzen(n);
  }
  blick_melden(*this, ansager_.abgleichen());
  // The clock changes the bar and the counter several times a second: only
  // their own pixels are painted again then.
  if (const std::size_t stand = oberflaeche::stand_form2_ohne_uhr(f); stand != stand_) {
    stand_ = stand;
    eingabe_einpassen();
    neu_malen(std::nullopt);
    // Bar and counter are covered by the full repaint, so their remembered values are renewed
    // here; otherwise the next call would paint them a second time.
    balken_ = balkenbereich();
    zaehler_ = f.bezeichnung[oberflaeche::form2_zaehler].text;
    return;
  }
  if (auto b = balkenbereich(); !gleich(b, balken_)) {
    // Both the old and the new rectangle are invalidated: the first clears what the bar has left,
    // the second draws where it is now.
    if (balken_) neu_malen(balken_);
    if (b) neu_malen(b);
    balken_ = b;
  }
  if (const std::string& z = f.bezeichnung[oberflaeche::form2_zaehler].text; z != zaehler_) {
    zaehler_ = z;
    neu_malen(zaehlerbereich());
  }
}

std::optional<RECT> Form2Ansicht::balkenbereich() const {
  if (auto b = oberflaeche::zeitbalken(sp_.form2, masstab())) return pixel(*b);
  return std::nullopt;
}

// Doubling before rounding down gives the number of the half pixel: an edge at 10.3 yields 20 and
// one at 10.6 yields 21. Equal results mean the edge has not moved to another half pixel.
long Form2Ansicht::balkenzeile(double oben) const {
  return std::lround(std::floor(2 * oberflaeche::zeitbalken(sp_.form2.balken, oben, masstab()).oben));
}

RECT Form2Ansicht::zaehlerbereich() const {
  return pixel(masstab().rechteck(sp_.form2.bezeichnung[oberflaeche::form2_zaehler]));
}

// An empty value stands for the whole client area. Before the window exists there is nothing to
// invalidate.
void Form2Ansicht::neu_malen(const std::optional<RECT>& r) {
  if (hwnd()) ::InvalidateRect(hwnd(), r ? &*r : nullptr, FALSE);
}

COLORREF Form2Ansicht::grundfarbe() const { return gdi_farbe(sp_.form2.hintergrundfarbe); }

void Form2Ansicht::malen(Gdiplus::Graphics& g, const RECT& bereich) {
  const Form2& f = sp_.form2;
  const oberflaeche::Masstab m = masstab();
  RECT c;
  ::GetClientRect(hwnd(), &c);
  if (!f.hintergrundbild.empty()) {
    // The picture fills the whole window, as a maximised window's background.
    if (Gdiplus::Bitmap* b = bild(f.hintergrundbild, c.right, c.bottom))
      g.DrawImage(b, 0, 0, INT(b->GetWidth()), INT(b->GetHeight()));
  }
  // An unloaded record still gets its background picture, but none of its elements.
  if (!f.geladen) return;
  // What lies outside the part to paint is left alone.
  auto beruehrt = [&](const Element& e) {
    const RECT r = pixel(m.rechteck(e));
    RECT schnitt;
    return ::IntersectRect(&schnitt, &r, &bereich) != 0;
  };
  for (const auto& b : f.bild1)
    if (beruehrt(b)) kachel_zeichnen(g, b, m);
  for (int n : oberflaeche::form2_beschriftungsfolge)
    if (beruehrt(f.bezeichnung[std::size_t(n)])) beschriftung_zeichnen(g, f.bezeichnung[std::size_t(n)], m);
  if (beruehrt(f.hinweis)) beschriftung_zeichnen(g, f.hinweis, m);
  if (auto balken = oberflaeche::zeitbalken(f, m)) {
    Gdiplus::SolidBrush pinsel(farbe(f.balken.farbe));
    g.FillRectangle(&pinsel, zu_gdi(*balken));
  }
  for (int i = 0; i < oberflaeche::form2_knoepfe; ++i)
    if (const Knopf* k = form2_knopf(f, i); beruehrt(*k)) knopf_zeichnen(g, *k, m, gedrueckt_ == i);
  // The frame comes last so that nothing is drawn over it, and it is left out while the entry has
  // the keyboard focus.
  if (::GetFocus() == hwnd() && verfuegbar(fokus_)) fokusrahmen_zeichnen(g, *form2_knopf(f, fokus_), m);
}

bool Form2Ansicht::verfuegbar(int i) const { return oberflaeche::form2_verfuegbar(sp_.form2, i); }

// Mouse, keyboard and screen reader all end here, so this check is what stops a press on a
// disabled or hidden button.
void Form2Ansicht::klicken(int i) {
  if (!verfuegbar(i) || fs_.angehalten()) return;
  sp_.ablauf.ereignis([this, i] { oberflaeche::form2_klicken(sp_, i); });
}

void Form2Ansicht::fokus_setzen(int i) {
  if (i == fokus_) return;
  // The old button is looked up before fokus_ changes, because both the vanishing and the new
  // frame need a repaint; a number without a button is skipped.
  const Knopf* alt = form2_knopf(sp_.form2, fokus_);
  fokus_ = i;
  const oberflaeche::Masstab m = masstab();
  // The frame lies round the button.
  for (const Knopf* k : {alt, form2_knopf(sp_.form2, i)})
    if (k) {
      RECT r = pixel(m.rechteck(*k));
      ::InflateRect(&r, 6, 6);
      neu_malen(r);
    }
  fokus_melden(*this);
}

bool Form2Ansicht::tab(bool vor) {
  // Tab walks the letter buttons while they can be clicked; in the timed
  // phase the entry keeps the focus.
  const int n = oberflaeche::form2_naechster(sp_.form2, fokus_, vor);
  if (verfuegbar(n)) {
    // The focus must leave the entry first, since the frame is drawn only while the window itself
    // has the keyboard focus.
    if (::GetFocus() != hwnd()) ::SetFocus(hwnd());
    fokus_setzen(n);
  } else if (::IsWindowEnabled(text1_) && ::IsWindowVisible(text1_)) {
    ::SetFocus(text1_);
  }
  return true;
}

void Form2Ansicht::taste(const Tastenmeldung& t) {
  using Art = oberflaeche::Tastenwirkung::Art;
  const oberflaeche::Tastendruck d = tastendruck(t);
  if (t.nachricht && t.vk == VK_TAB && !d.alt && !d.strg) {
    tab(!t.umschalt);
    return;
  }
  // The focused button and the key together decide: click that button, pass a character to the
  // game, or leave the key to the standard handling. A result of nichts swallows the key.
  const auto w = oberflaeche::form2_taste(sp_.form2, fokus_, d);
  if (w.art == Art::klicken) {
    klicken(fokus_);
  } else if (w.art == Art::zeichen) {
    if (!fs_.angehalten()) sp_.ablauf.ereignis([this, z = w.zeichen] { form2_zeichen(sp_, z); });
  } else if (w.art != Art::nichts) {
    standard_behandeln(hwnd(), t);
  }
}

LRESULT Form2Ansicht::nachricht(UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_GETOBJECT:
      // Zero means the request was not for this surface; it then goes on to the base class.
      if (const LRESULT r = zugang_antworten(*this, w, l)) return r;
      break;
    case WM_SIZE:
      // The clock may sleep to the bar's next pixel row at the old size.
      sp_.ablauf.zeitplan.wecken();
      eingabe_einpassen();
      // Remembering the bar at the new size keeps the next abgleichen from comparing it with a
      // rectangle measured at the old one.
      balken_ = balkenbereich();
      neu_malen(std::nullopt);
      return 0;
    case WM_DPICHANGED:
      dpi_rechteck_nehmen(l);
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(w) != WA_INACTIVE) {
        const Eingabefeld& e = sp_.form2.text1;
        ::SetFocus(e.aktiv && e.fokus && ::IsWindowVisible(text1_) ? text1_ : hwnd());
        // Returning here keeps the default handling from setting the focus to the window itself,
        // which would undo the choice of the entry.
        return 0;
      }
      break;
    case WM_SETFOCUS:
      neu_malen(std::nullopt);
      fokus_melden(*this);
      return 0;
    case WM_KILLFOCUS:
      neu_malen(std::nullopt);
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      taste(tastenmeldung(hwnd(), m, w, l));
      return 0;
    case WM_CHAR:
    case WM_SYSCHAR:
      taste(zeichenmeldung(m, w, l));
      return 0;
    case WM_LBUTTONDOWN:
      ::SetFocus(hwnd());
      ::SetCapture(hwnd());
      // The capture taken above brings the release here even when the mouse has left the window by
      // then.
      gedrueckt_ = oberflaeche::form2_knopf_bei(sp_.form2, masstab(), punkt(l));
      neu_malen(std::nullopt);
      return 0;
    case WM_LBUTTONUP: {
      if (::GetCapture() == hwnd()) ::ReleaseCapture();
      // The pressed state is cleared before the click is handled, so the button is no longer drawn
      // as pressed whatever the handler does.
      const int t = std::exchange(gedrueckt_, -1);
      neu_malen(std::nullopt);
      using Art = oberflaeche::Loslassen::Art;
      const auto los = oberflaeche::form2_loslassen(sp_.form2, masstab(), t, punkt(l));
      if (los.art == Art::knopf) klicken(t);
      if (los.art == Art::flaeche && !fs_.angehalten()) sp_.ablauf.ereignis([this] { form2_flaeche_klick(sp_); });
      return 0;
    }
    case WM_COMMAND:
      if (reinterpret_cast<HWND>(l) == text1_ && HIWORD(w) == EN_CHANGE && !schreibt_) eingabe_lesen();
      return 0;
    case WM_CLOSE:
      // The window is not destroyed here; the game is told of the wish to close, and a later
      // abgleichen hides the window if the record says so.
      if (!sp_.ablauf.beendet() && !fs_.angehalten()) sp_.ablauf.ereignis([this] { form2_schliessen(sp_); });
      return 0;
  }
  return Fenster::nachricht(m, w, l);
}

// ---- The entry -----------------------------------------------------------

LRESULT CALLBACK Form2Ansicht::eingabe_prozedur(HWND h, UINT m, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR selbst) {
  return reinterpret_cast<Form2Ansicht*>(selbst)->eingabe_nachricht(h, m, w, l);
}

LRESULT Form2Ansicht::eingabe_nachricht(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      eingabe_taste(h, tastenmeldung(h, m, w, l));
      return 0;
    case WM_CHAR:
    case WM_SYSCHAR:
      eingabe_taste(h, zeichenmeldung(m, w, l));
      return 0;
    case WM_GETDLGCODE:
      // Asks for all keys including Tab, so that eingabe_taste gets to decide about them.
      return DLGC_WANTALLKEYS | DLGC_WANTCHARS;
    case WM_GETOBJECT:
      if (const LRESULT r = benannt_antworten(h, form2_eingabename(), w, l)) return r;
      break;
  }
  return ::DefSubclassProc(h, m, w, l);
}

void Form2Ansicht::eingabe_taste(HWND h, const Tastenmeldung& t) {
  using Art = oberflaeche::Tastenwirkung::Art;
  const oberflaeche::Tastendruck d = tastendruck(t);
  if (t.nachricht && t.vk == VK_TAB && !d.alt && !d.strg) {
    tab(!t.umschalt);
    return;
  }
  const auto w = oberflaeche::form2_eingabe_taste(d);
  if (w.art == Art::nichts) return;
  if (w.art != Art::zeichen) {
    // Editing keys work as in any text box.
    if (t.nachricht) ::DefSubclassProc(h, t.nachricht, t.vk, t.l);
    if (t.zeichennachricht) ::DefSubclassProc(h, t.zeichennachricht, t.zeichen, t.l);
    // The record follows the edit at once; otherwise the next abgleichen would find a difference
    // and write the old text back.
    sp_.form2.text1.text = spieltext(fenstertext(h));
    return;
  }
  // The handler must see the entry as it stands before the new character, so the record is brought
  // up to date first.
  sp_.form2.text1.text = spieltext(fenstertext(h));
  if (fs_.angehalten()) return;
  int ergebnis = 0;
  sp_.ablauf.ereignis([this, z = w.zeichen, &ergebnis] { ergebnis = form2_text1_taste(sp_, z); });
  // A result of 0 means nothing is to be inserted. The handler may also have closed the window,
  // hence the check that the entry still exists.
  if (ergebnis && ::IsWindow(h)) {
    const std::wstring z = breit(std::string(1, static_cast<char>(ergebnis)));
    // Inserting text makes the EDIT send EN_CHANGE before the call returns; the flag keeps
    // nachricht from answering it with eingabe_lesen.
    schreibt_ = true;
    ::SendMessageW(h, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(z.c_str()));
    schreibt_ = false;
    sp_.form2.text1.text = spieltext(fenstertext(h));
  }
}

void Form2Ansicht::eingabe_lesen() {
  // Pasted text is upper-cased like typed text, so it can match.
  const std::string t = gross(spieltext(fenstertext(text1_)));
  sp_.form2.text1.text = t;
  // Rewriting moves the caret to the end, so the selection is saved and restored around it. With
  // "abc" pasted before "XYZ" the caret stands at 3; eingabe_schreiben would leave it at 6, and
  // EM_SETSEL puts it back to 3.
  if (fenstertext(text1_) != breit(t)) {
    DWORD anfang = 0, ende = 0;
    ::SendMessageW(text1_, EM_GETSEL, reinterpret_cast<WPARAM>(&anfang), reinterpret_cast<LPARAM>(&ende));
    eingabe_schreiben(t);
    ::SendMessageW(text1_, EM_SETSEL, anfang, ende);
  }
}

void Form2Ansicht::eingabe_schreiben(const std::string& text) {
  schreibt_ = true;
  ::SetWindowTextW(text1_, breit(text).c_str());
  // As a text box set from outside: the caret after the text.
  const int n = ::GetWindowTextLengthW(text1_);
  ::SendMessageW(text1_, EM_SETSEL, WPARAM(n), LPARAM(n));
  schreibt_ = false;
}

}  // namespace zauber::win32
