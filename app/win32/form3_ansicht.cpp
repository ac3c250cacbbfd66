/*
 * Runs the options dialog as native controls on a painted background. abgleichen creates the
 * controls at first need, copies the Form3 record into them and shows or hides the window;
 * anordnen places them by the same scale that painting uses. What the user does arrives as
 * command, scroll and key messages and is passed to sp_.ablauf as events, so the handlers change
 * the record and a later abgleichen shows the result. While the record is being copied, im_setzen_
 * keeps the controls' own notifications from counting as input.
 */
#include "win32/form3_ansicht.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>

#include "oberflaeche/fingerabdruck.h"
#include "spiel.h"
#include "win32/form1_ansicht.h"
#include "win32/text.h"
#include "win32/win32_fenstersystem.h"
#include "zugang/fensternamen.h"

namespace zauber::win32 {
namespace {

// Both styles are used for creating the window and again for placing it, so the frame reckoned
// with there is the one the window has. WS_CLIPCHILDREN keeps the painted background off the
// controls.
constexpr DWORD fensterstil = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;
constexpr DWORD fensterstil_ex = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

const COLORREF knopftext = RGB(0, 0, 0);

// A file panel: its text from the left, a long path shortened in the middle.
void dateitafel_zeichnen(Gdiplus::Graphics& g, const Beschriftung& b, const Masstab& m) {
  // A copy without text draws the bare panel; the path is then drawn separately, as it needs its
  // own alignment and shortening.
  Beschriftung leer = b;
  leer.text.clear();
  tafel_zeichnen(g, leer, m);
  const Gdiplus::RectF r = zu_gdi(oberflaeche::dateitext(b, m));
  const Gdiplus::Font& fnt = schrift(b.schrift, m);
  // The same format serves for measuring and drawing, so a text found to fit also fits when drawn.
  Gdiplus::StringFormat f(Gdiplus::StringFormat::GenericTypographic());
  f.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  f.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
  const std::wstring ganz = breit(b.text);
  auto breite = [&](const std::wstring& s) {
    Gdiplus::RectF mass;
    g.MeasureString(s.c_str(), INT(s.size()), &fnt, Gdiplus::PointF(0, 0), &f, &mass);
    return mass.Width;
  };
  std::wstring t = ganz;
  // As many characters from both ends as fit round the ellipsis.
  for (std::size_t weg = 1; weg < ganz.size() && breite(t) > r.Width; ++weg) {
    // The odd character goes to the left end. Of ten characters with three removed, seven stay:
    // the first four, the ellipsis, the last three. The loop ends with one character left, so a
    // very narrow panel still shows that one and the ellipsis.
    const std::size_t bleibt = ganz.size() - weg, links = (bleibt + 1) / 2;
    t = ganz.substr(0, links) + L"\u2026" + ganz.substr(ganz.size() - (bleibt - links));
  }
  Gdiplus::SolidBrush stift(Gdiplus::Color(255, 0, 0, 0));
  g.DrawString(t.c_str(), INT(t.size()), &fnt, r, &f, &stift);
}

}  // namespace

Form3Ansicht::Form3Ansicht(Spiel& sp, Win32Fenstersystem& fs) : sp_(sp), fs_(fs) {}

Form3Ansicht::~Form3Ansicht() {
  sperre_.freigeben();
  // The brush is handed to Windows for colouring controls but stays owned here; it exists only if
  // anlegen has run.
  if (grau_) ::DeleteObject(grau_);
}

COLORREF Form3Ansicht::grundfarbe() const { return gdi_farbe(farbe_von(oberflaeche::dialoggrau)); }

void Form3Ansicht::anlegen() {
  // abgleichen calls this each time the form is to be seen, so an existing window ends it at once.
  if (hwnd()) return;
  grau_ = ::CreateSolidBrush(grundfarbe());
  // With the main window as owner the dialog stays above it; without a main window it is created
  // unowned.
  HWND eigner = fs_.form1() ? fs_.form1()->hwnd() : nullptr;
  erzeugen(L"ZauberOptionen", L"", fensterstil, fensterstil_ex, eigner);
  HWND h = hwnd();
  // The ids merely have to differ, because messages are matched by window handle and not by id.
  int kennung = 100;
  // Owner-drawn buttons paint nothing themselves; their look comes from WM_DRAWITEM in nachricht.
  auto knopf = [&] { return steuerelement_anlegen(h, L"BUTTON", WS_TABSTOP | BS_OWNERDRAW, kennung++); };
  for (auto& t : text_) {
    t = steuerelement_anlegen(h, L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, kennung++);
    ::SetWindowLongPtrW(t, GWL_EXSTYLE, WS_EX_CLIENTEDGE);
    ::SetWindowPos(t, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  }
  // BS_CHECKBOX does not tick itself on a click. The handler changes the record, and abgleichen
  // sets the tick from there, so box and record cannot drift apart.
  for (auto& k : kontroll_) k = steuerelement_anlegen(h, L"BUTTON", WS_TABSTOP | BS_CHECKBOX, kennung++);
  befehl6_ = knopf();
  befehl15_ = knopf();
  for (int i = 0; i < zahlzeilen; ++i) {
    standard_[std::size_t(i)] = knopf();
    leiste_[std::size_t(i)] = steuerelement_anlegen(h, L"SCROLLBAR", WS_TABSTOP | SBS_HORZ, kennung++);
  }
  liste1_ = steuerelement_anlegen(h, L"LISTBOX", WS_TABSTOP | WS_VSCROLL | WS_BORDER | LBS_NOTIFY, kennung++);
  // The colour swatch: a button of its own, so the keyboard reaches it too.
  farbfeld_ = steuerelement_anlegen(h, L"BUTTON", WS_TABSTOP | BS_OWNERDRAW, kennung++);
  for (auto& a : aendern_) a = knopf();
}

Masstab Form3Ansicht::masstab() const {
  RECT innen;
  ::GetClientRect(hwnd(), &innen);
  return oberflaeche::masstab(innen.right, innen.bottom, oberflaeche::flaechenmass_optionen());
}

// Places the controls by the current scale. A null font is passed for those that show no text of
// their own.
void Form3Ansicht::anordnen() {
  const Form3& f = sp_.form3;
  const Masstab m = masstab();
  for (int i = 0; i < 3; ++i) steuerelement_setzen(text_[std::size_t(i)], f.text[std::size_t(i)], m, &f.text[std::size_t(i)].schrift);
  for (int i = 0; i < 6; ++i)
    steuerelement_setzen(kontroll_[std::size_t(i)], f.kontroll[std::size_t(i)], m, &f.kontroll[std::size_t(i)].schrift);
  steuerelement_setzen(befehl6_, f.befehl6, m, &f.befehl6.schrift);
  steuerelement_setzen(befehl15_, f.befehl15, m, &f.befehl15.schrift);
  for (int i = 0; i < zahlzeilen; ++i) {
    const Zahleinstellung& z = f.zahl[std::size_t(i)];
    steuerelement_setzen(standard_[std::size_t(i)], z.standard, m, &z.standard.schrift);
    steuerelement_setzen(leiste_[std::size_t(i)], z.leiste, m, nullptr);
  }
  steuerelement_setzen(liste1_, f.liste1, m, &f.liste1.schrift);
  steuerelement_setzen(farbfeld_, f.bild1, m, nullptr);
  for (int i = 0; i < dateizeilen; ++i)
    steuerelement_setzen(aendern_[std::size_t(i)], f.aendern[std::size_t(i)], m, &f.aendern[std::size_t(i)].schrift);
  ::InvalidateRect(hwnd(), nullptr, FALSE);
}

void Form3Ansicht::abgleichen() {
  const Form3& f = sp_.form3;
  if (!(f.geladen && f.sichtbar)) {
    if (hwnd() && ::IsWindowVisible(hwnd())) {
      // The lock taken on showing is released before the window disappears, as a window still
      // locked by a modal dialog could not take over the activation.
      sperre_.freigeben();
      ::ShowWindow(hwnd(), SW_HIDE);
    }
    return;
  }
  anlegen();
  // Setting a text makes an EDIT send EN_CHANGE before the call returns; befehl ignores it while
  // this flag is set, so copying the record raises no events.
  im_setzen_ = true;
  ::SetWindowTextW(hwnd(), breit(f.titel).c_str());
  for (int i = 0; i < 3; ++i) {
    const Textfeld& t = f.text[std::size_t(i)];
    HWND feld = text_[std::size_t(i)];
    ::SendMessageW(feld, EM_SETLIMITTEXT, std::min<std::size_t>(eingabegrenze(t), 32767), 0);
    // Only a differing text is written, since writing moves the caret to the end and would disturb
    // someone typing in the middle.
    if (steuertext(feld) != breit(t.text)) {
      steuertext_setzen(feld, t.text);
      // Typing goes on at the end, as it does on Linux after the game changed the text.
      const auto ende = static_cast<WPARAM>(::GetWindowTextLengthW(feld));
      ::SendMessageW(feld, EM_SETSEL, ende, static_cast<LPARAM>(ende));
    }
  }
  for (int i = 0; i < 6; ++i) {
    steuertext_setzen(kontroll_[std::size_t(i)], f.kontroll[std::size_t(i)].beschriftung);
    ::SendMessageW(kontroll_[std::size_t(i)], BM_SETCHECK, f.kontroll[std::size_t(i)].wert ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  steuertext_setzen(befehl6_, f.befehl6.beschriftung);
  steuertext_setzen(befehl15_, f.befehl15.beschriftung);
  for (int i = 0; i < zahlzeilen; ++i) {
    const Bildlauf& l = f.zahl[std::size_t(i)].leiste;
    // Qt's range: the thumb reaches max, however long it is.
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = l.min;
    si.nPage = UINT(std::max(1, l.grosser_schritt));
    // Windows lets the thumb go no further than nMax - nPage + 1, so the page is added on top.
    // With max 100 and a page of 10, nMax becomes 109 and the highest position is 100 again. The
    // page is at least 1, which leaves nMax at max for a step of 0.
    si.nMax = l.max + int(si.nPage) - 1;
    si.nPos = l.wert;
    ::SetScrollInfo(leiste_[std::size_t(i)], SB_CTL, &si, TRUE);
    steuertext_setzen(standard_[std::size_t(i)], f.zahl[std::size_t(i)].standard.beschriftung);
  }
  liste_abgleichen(liste1_, f.liste1);
  for (int i = 0; i < dateizeilen; ++i) steuertext_setzen(aendern_[std::size_t(i)], f.aendern[std::size_t(i)].beschriftung);
  // Names for screen readers where the caption alone does not say it.
  const Form3Namen namen = form3_namen(f);
  for (int i = 0; i < 3; ++i) zugangsname_setzen(text_[std::size_t(i)], namen.name[std::size_t(i)]);
  zugangsname_setzen(liste1_, namen.farbliste);
  zugangsname_setzen(farbfeld_, namen.farbfeld);
  for (int i = 0; i < zahlzeilen; ++i) {
    zugangsname_setzen(leiste_[std::size_t(i)], namen.leiste[std::size_t(i)]);
    zugangsname_setzen(standard_[std::size_t(i)], namen.standard[std::size_t(i)]);
  }
  for (int i = 0; i < dateizeilen; ++i) zugangsname_setzen(aendern_[std::size_t(i)], namen.aendern[std::size_t(i)]);
  im_setzen_ = false;

  // Placing, locking and focusing happen on the change from hidden to visible, so a later
  // abgleichen leaves a moved window and the focus where they are.
  if (!::IsWindowVisible(hwnd())) {
    ::SendMessageW(hwnd(), WM_SYSCOMMAND, SC_RESTORE, 0);
    // The window was restored just before, because one left maximised from the last showing would
    // not take the normal size and place properly.
    dialog_platzieren(hwnd(), Element{f.links, f.oben, form3_breite, form3_hoehe}, entwurfsfaktor(), fensterstil,
                      fensterstil_ex);
    sperre_.setzen(hwnd(), f.modal);
    ::ShowWindow(hwnd(), f.maximiert ? SW_SHOWMAXIMIZED : SW_SHOW);
    ::SetForegroundWindow(hwnd());
    // The controls get their places before the first of them receives the focus.
    anordnen();
    ::SetFocus(text_[0]);
  }
  // The fingerprint of the record spares the layout and repaint when nothing in it has changed.
  if (std::size_t stand = oberflaeche::stand_form3(f); stand != stand_) {
    stand_ = stand;
    anordnen();
    ::InvalidateRect(farbfeld_, nullptr, FALSE);
  }
}

// Input is dropped while the game is held. The record then keeps its old text, so the next
// abgleichen also puts that text back into the field.
void Form3Ansicht::ereignis(std::function<void()> handler) {
  if (fs_.angehalten()) return;
  sp_.ablauf.ereignis(std::move(handler));
}

void Form3Ansicht::befehl(HWND h, WORD meldung) {
  if (im_setzen_) return;
  for (int i = 0; i < 3; ++i)
    if (h == text_[std::size_t(i)] && meldung == EN_CHANGE) {
      // The text is taken now and copied into the handler, so it does not depend on what the field
      // holds when the handler runs.
      std::string cp = spieltext(steuertext(h));
      return ereignis([this, i, cp] { form3_text_geaendert(sp_, i, cp); });
    }
  // Notification codes are shared between control classes, so the code counts only together with
  // the list's handle.
  if (meldung == LBN_SELCHANGE && h == liste1_) {
    const int zeile = int(::SendMessageW(liste1_, LB_GETCURSEL, 0, 0));
    // LB_GETCURSEL gives a negative number without a selection. A click on the row already chosen
    // raises no event.
    if (zeile >= 0 && zeile != sp_.form3.liste1.auswahl) ereignis([this, zeile] { form3_liste_klick(sp_, zeile); });
    return;
  }
  if (meldung != BN_CLICKED) return;
  for (int i = 0; i < 6; ++i)
    if (h == kontroll_[std::size_t(i)]) return ereignis([this, i] { form3_kontroll_klick(sp_, i); });
  if (h == befehl6_) return ereignis([this] { form3_weiter_klick(sp_); });
  if (h == befehl15_) return ereignis([this] { form3_abbruch_klick(sp_); });
  if (h == farbfeld_) return ereignis([this] { form3_farbfeld_klick(sp_); });
  // The position in the array is turned straight into the row's enumerator, so both must keep the
  // same order.
  for (int i = 0; i < zahlzeilen; ++i)
    if (h == standard_[std::size_t(i)]) return ereignis([this, z = Zahlzeile(i)] { form3_standard_klick(sp_, z); });
  for (int i = 0; i < dateizeilen; ++i)
    if (h == aendern_[std::size_t(i)]) return ereignis([this, z = Dateizeile(i)] { form3_aendern_klick(sp_, z); });
}

void Form3Ansicht::bildlauf(HWND h, WORD art) {
  const auto* stelle = std::find(leiste_.begin(), leiste_.end(), h);
  if (stelle == leiste_.end()) return;
  const auto z = Zahlzeile(stelle - leiste_.begin());
  const Bildlauf& l = sp_.form3.zahl[std::size_t(z)].leiste;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  ::GetScrollInfo(h, SB_CTL, &si);
  // Steps are counted from the value in the record, not from the bar's own position.
  int v = l.wert;
  switch (art) {
    case SB_LINELEFT: v -= l.kleiner_schritt; break;
    case SB_LINERIGHT: v += l.kleiner_schritt; break;
    case SB_PAGELEFT: v -= l.grosser_schritt; break;
    case SB_PAGERIGHT: v += l.grosser_schritt; break;
    case SB_LEFT: v = l.min; break;
    case SB_RIGHT: v = l.max; break;
    case SB_THUMBTRACK:
      // Like the designed scroll bars: a change is reported when the thumb is let go.
      ::SetScrollPos(h, SB_CTL, si.nTrackPos, TRUE);
      return;
    // nTrackPos holds the full 32-bit position, whereas the message itself carries only 16 bits of
    // it.
    case SB_THUMBPOSITION: v = si.nTrackPos; break;
    default: return;
  }
  // A page of 10 from 95 would give 105; with a maximum of 100 it stops at 100. A bar already at
  // its end yields the same value and therefore no event.
  v = std::clamp(v, l.min, l.max);
  if (v != l.wert) ereignis([this, z, v] { form3_leiste_geaendert(sp_, z, v); });
}

// Finds the record of an owner-drawn push button. Check boxes, the colour swatch and the other
// controls yield null, which the callers use to tell them apart.
const Knopf* Form3Ansicht::knopf(HWND h) const {
  const Form3& f = sp_.form3;
  if (h == befehl6_) return &f.befehl6;
  if (h == befehl15_) return &f.befehl15;
  for (int i = 0; i < zahlzeilen; ++i)
    if (h == standard_[std::size_t(i)]) return &f.zahl[std::size_t(i)].standard;
  for (int i = 0; i < dateizeilen; ++i)
    if (h == aendern_[std::size_t(i)]) return &f.aendern[std::size_t(i)];
  return nullptr;
}

// Translates a place in the keyboard order into its control. The index matters only for the kinds
// that are kept in arrays.
HWND Form3Ansicht::steuerelement(const oberflaeche::Optionsteil& t) const {
  using A = oberflaeche::Optionsteil::Art;
  const auto i = static_cast<std::size_t>(t.index);
  switch (t.art) {
    case A::text: return text_[i];
    case A::kontroll: return kontroll_[i];
    case A::befehl6: return befehl6_;
    case A::befehl15: return befehl15_;
    case A::standard: return standard_[i];
    case A::leiste: return leiste_[i];
    case A::liste1: return liste1_;
    case A::farbfeld: return farbfeld_;
    case A::aendern: return aendern_[i];
  }
  return nullptr;
}

// Handles Tab and Alt+letter before the focused control sees them; true means the key is used up.
bool Form3Ansicht::taste(const MSG& t) {
  if (t.message == WM_KEYDOWN && t.wParam == VK_TAB) {
    const auto& reihe = oberflaeche::optionsreihe();
    const int n = int(reihe.size());
    const bool zurueck = ::GetKeyState(VK_SHIFT) < 0;
    // If the focus is on none of the listed controls, the search starts from the first one.
    int von = 0;
    for (int i = 0; i < n; ++i)
      if (steuerelement(reihe[std::size_t(i)]) == t.hwnd) von = i;
    for (int schritt = 1; schritt <= n; ++schritt) {
      // The remainder keeps its sign in C++, so n is added before taking it again: with five
      // controls, one step back from 0 gives -1, then 4, the last. After n steps the search is
      // back at its start, so it ends even if no control can take the focus.
      HWND h = steuerelement(reihe[std::size_t(((von + (zurueck ? -schritt : schritt)) % n + n) % n)]);
      if (::IsWindowVisible(h) && ::IsWindowEnabled(h)) {
        ::SetFocus(h);
        break;
      }
    }
    return true;
  }
  if (t.message == WM_SYSCHAR) {
    // CharUpperW converts a single character when it gets that character in place of a pointer,
    // and returns it the same way.
    const auto zeichen = static_cast<wchar_t>(reinterpret_cast<std::uintptr_t>(
        ::CharUpperW(reinterpret_cast<LPWSTR>(static_cast<std::uintptr_t>(t.wParam)))));
    const Form3& f = sp_.form3;
    for (const auto& teil : oberflaeche::optionsreihe()) {
      HWND h = steuerelement(teil);
      const Knopf* k = knopf(h);
      const std::string* text = k ? &k->beschriftung
                                  : teil.art == oberflaeche::Optionsteil::Art::kontroll
                                      ? &f.kontroll[std::size_t(teil.index)].beschriftung
                                      : nullptr;
      // BM_CLICK makes the button send BN_CLICKED, so the letter takes the same path through
      // befehl as the mouse. Hidden and disabled controls are passed over, and a later control
      // with the same letter may answer.
      if (text && zugriffstaste(*text) == zeichen && ::IsWindowVisible(h) && ::IsWindowEnabled(h)) {
        ::SetFocus(h);
        ::SendMessageW(h, BM_CLICK, 0, 0);
        return true;
      }
    }
    // No beep for a letter nothing answers to.
    return true;
  }
  return false;
}

LRESULT Form3Ansicht::nachricht(UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_COMMAND:
      // Without a control handle the command does not come from a control, so there is nothing to
      // match.
      if (l) befehl(reinterpret_cast<HWND>(l), HIWORD(w));
      return 0;
    case WM_HSCROLL:
      if (l) bildlauf(reinterpret_cast<HWND>(l), LOWORD(w));
      return 0;
    case dialogtaste:
      // The message carries a pointer to the key message, and the result tells the sender whether
      // the key was used up.
      return taste(*reinterpret_cast<const MSG*>(l));
    case WM_SYSCHAR:
      return 0;
    case WM_SIZE:
      // Windows sends a first size while the window is being created, when the controls do not
      // exist yet; a null list shows that state.
      if (liste1_) anordnen();
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      ::SetBkColor(reinterpret_cast<HDC>(w), grundfarbe());
      ::SetTextColor(reinterpret_cast<HDC>(w), knopftext);
      // The returned brush fills the control's background, which makes check boxes blend into the
      // grey of the dialog.
      return reinterpret_cast<LRESULT>(grau_);
    case WM_DRAWITEM: {
      const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
      // The swatch has no Knopf record, so it is filled here with the colour from the record
      // before the lookup for ordinary buttons.
      if (d->hwndItem == farbfeld_) {
        HBRUSH b = ::CreateSolidBrush(gdi_farbe(sp_.form3.bild1.hintergrund));
        ::FillRect(d->hDC, &d->rcItem, b);
        ::DeleteObject(b);
      } else if (const Knopf* k = knopf(d->hwndItem)) {
        knopf_malen(*d, *k, masstab());
      }
      return TRUE;
    }
    case WM_CLOSE:
      // Closed from outside: as "Abbruch ohne Sichern".
      if (sp_.form3.geladen) ereignis([this] { form3_abbruch_klick(sp_); });
      return 0;
  }
  return Fenster::nachricht(m, w, l);
}

void Form3Ansicht::malen(Gdiplus::Graphics& fenster, const RECT&) {
  ueber_bild_malen(fenster, hwnd(), [this](Gdiplus::Graphics& g) {
    const Form3& f = sp_.form3;
    const Masstab m = masstab();
    Gdiplus::SolidBrush grund(farbe(oberflaeche::dialoggrau));
    RECT innen;
    ::GetClientRect(hwnd(), &innen);
    g.FillRectangle(&grund, 0, 0, innen.right, innen.bottom);
    g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    for (const auto* r : {&f.sspanel6, &f.sspanel7, &f.sspanel13, &f.sspanel8}) rahmen_zeichnen(g, *r, m);
    for (const auto& z : f.zahl) tafel_zeichnen(g, z.panel, m);
    for (const auto& d : f.datei) dateitafel_zeichnen(g, d, m);

    const oberflaeche::Rechteck v = m.rechteck(f.anzeige1);
    // The picture covers each pixel its rectangle touches: from 10.3 to 50.2 x is 10 and the width
    // 51 - 10 = 41.
    const int x = int(std::floor(v.links)), y = int(std::floor(v.oben));
    const int b = int(std::ceil(v.rechts())) - x, h = int(std::ceil(v.unten())) - y;
    if (!f.anzeige1.bild.empty())
      if (Gdiplus::Bitmap* pm = bild(f.anzeige1.bild, b, h))
        g.DrawImage(pm, Gdiplus::Rect(x, y, b, h), 0, 0, b, h, Gdiplus::UnitPixel);
    // A line one pixel wide is centred on its path, so the half pixel makes it fill whole pixels.
    // For x 10 and width 41 it runs from 10.5 to 50.5, which is the first and the last column of
    // the picture.
    rahmenlinie_zeichnen(g, {{x + 0.5, y + 0.5, b - 1.0, h - 1.0}, 1}, Gdiplus::Color(255, 0, 0, 0));

    // The focus mark is drawn last so that panels and picture do not cover it.
    fokus_malen(g, hwnd(), ::GetFocus(), m);
  });
}

}  // namespace zauber::win32
