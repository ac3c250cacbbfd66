/*
 * Runs the window in which players write their own puzzles, as native controls that mirror the
 * Form5 record in both directions. abgleichen() carries the record to the screen: it creates the
 * controls once, then fills them through inhalte() and zustaende() whenever the record's
 * fingerprint changes, and places them on opening. Input travels back through nachricht(),
 * befehl() and taste() to ereignis(), which runs the game's handlers on the record. im_setzen_
 * separates the two directions, so that text set by the program is not reported as typing. The
 * tables alle_, reihe_ and beschriftungen_ tie the record's fields to their controls by address.
 */
#include "win32/form5_ansicht.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>

#include "oberflaeche/fensterplatz.h"
#include "oberflaeche/fingerabdruck.h"
#include "raetsel/form5_fenster.h"
#include "spiel.h"
#include "win32/form1_ansicht.h"
#include "win32/text.h"
#include "win32/win32_fenstersystem.h"

namespace zauber::win32 {
namespace {

// Creation and platzieren() share these styles, because the frame's size is computed from them and
// must match the real window.
constexpr DWORD fensterstil = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD fensterstil_ex = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
// A pick in the category's drop-down, read once the box has shown it.
constexpr UINT kategorie_gewaehlt = WM_APP + 41;
// Rows the category's drop-down shows at once.
constexpr int vorschlagszeilen = 8;

// The entry inside the drop-down hands the window's own keys to the
// drop-down, which passes them on to the window.
LRESULT CALLBACK durchreichen(HWND h, UINT m, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR) {
  // The subclass sits on the drop-down, so the parent here is the puzzle window, and the result of
  // its taste() travels back to the sender.
  if (m == dialogtaste) return ::SendMessageW(::GetParent(h), m, w, l);
  return ::DefSubclassProc(h, m, w, l);
}

// The drop-down's entry is a window of its own; selection messages, access names and key
// forwarding have to reach it directly. The result is nullptr if the query fails.
HWND eingabe_von(HWND combo) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  return ::GetComboBoxInfo(combo, &info) ? info.hwndItem : nullptr;
}

bool aufgeklappt(HWND combo) { return ::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }

// A field the game may have changed: shown anew only where it differs, and
// typing then goes on at the end.
void feld_setzen(HWND h, const Textfeld& t, UINT grenze) {
  ::SendMessageW(h, grenze, std::min<std::size_t>(eingabegrenze(t), 32767), 0);
  // After typing, the record already holds the same text. Leaving here keeps the caret and the
  // selection where the player has them.
  if (steuertext(h) == breit(t.text)) return;
  steuertext_setzen(h, t.text);
  // The kind of limit message also tells the kind of control: with CB_LIMITTEXT the caret must be
  // set in the inner entry, otherwise in h itself.
  HWND eingabe = grenze == CB_LIMITTEXT ? eingabe_von(h) : h;
  const auto ende = static_cast<WPARAM>(::GetWindowTextLengthW(eingabe));
  ::SendMessageW(eingabe, EM_SETSEL, ende, static_cast<LPARAM>(ende));
}

// The four lines of the preview as one read-only text, so a screen reader
// reads it line by line.
std::string vorschautext(const Form5Teil& t) {
  // A multiline edit control breaks its lines at "\r\n"; a lone "\n" would not start a new one.
  std::string s;
  for (const auto& z : t.vorschau) s += (s.empty() ? "" : "\r\n") + z.text;
  return s;
}

// Left edge and width come from the first line, the height spans from its top to the bottom of the
// last. With tops at 100 and 160 and a line height of 20 that gives 160 + 20 - 100 = 80.
Element vorschaurechteck(const Form5Teil& t) {
  const auto& a = t.vorschau.front();
  const auto& z = t.vorschau.back();
  return Element{a.links, a.oben, a.breite, z.oben + z.hoehe - a.oben};
}

}  // namespace

Form5Ansicht::Form5Ansicht(Spiel& sp, Win32Fenstersystem& fs) : sp_(sp), fs_(fs) {}

// The brushes outlive the window, because the colour messages of its controls return them.
Form5Ansicht::~Form5Ansicht() {
  sperre_.freigeben();
  zerstoeren();
  if (grau_) ::DeleteObject(grau_);
  if (blau_) ::DeleteObject(blau_);
}

COLORREF Form5Ansicht::grundfarbe() const { return gdi_farbe(farbe_von(oberflaeche::dialoggrau)); }

HWND Form5Ansicht::kategorie_eingabe() const { return eingabe_von(kategorie_); }

// Runs once; later calls find the window and leave. The controls get no size or text here:
// inhalte() and anordnen() supply those from the record.
void Form5Ansicht::anlegen() {
  if (hwnd()) return;
  const Form5& f = sp_.form5;
  grau_ = ::CreateSolidBrush(grundfarbe());
  blau_ = ::CreateSolidBrush(gdi_farbe(f.normal.vorschau[0].hintergrund));
  HWND eigner = fs_.form1() ? fs_.form1()->hwnd() : nullptr;
  erzeugen(L"ZauberEigeneRaetsel", L"", fensterstil, fensterstil_ex, eigner);
  fs_.schuetzen(hwnd());
  HWND h = hwnd();
  // The numbers only keep the controls distinct, since befehl() tells them apart by handle.
  int kennung = 100;
  auto anlegen = [&](const wchar_t* klasse, DWORD stil) { return steuerelement_anlegen(h, klasse, stil, kennung++); };
  auto beschriftung = [&](const Beschriftung& b) {
    HWND s = anlegen(L"STATIC", SS_LEFT);
    // The address of the record's own field is kept, so later passes read its current text. b must
    // therefore be a field of the record and never a temporary.
    beschriftungen_.emplace_back(&b, s);
    return s;
  };
  auto eingabe = [&] {
    // The sunken edge is an extended style added after creation, and Windows takes it into the
    // frame only with SWP_FRAMECHANGED.
    HWND e = anlegen(L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL);
    ::SetWindowLongPtrW(e, GWL_EXSTYLE, WS_EX_CLIENTEDGE);
    ::SetWindowPos(e, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    return e;
  };
  // Owner-drawn, so the picture comes from WM_DRAWITEM and the caption set in inhalte() serves as
  // the control's window text.
  auto knopf = [&] { return anlegen(L"BUTTON", WS_TABSTOP | BS_OWNERDRAW); };
  auto liste = [&](DWORD mehr) {
    // Without LBS_NOINTEGRALHEIGHT Windows would shorten a list to whole rows and miss the
    // designed height.
    return anlegen(L"LISTBOX", WS_TABSTOP | WS_VSCROLL | WS_BORDER | LBS_NOINTEGRALHEIGHT | mehr);
  };
  // Created in reading order, each label before what it names.
  auto teil = [&](Teil& t, const Form5Teil& r, const std::function<void()>& felder) {
    // LBS_NOTIFY brings the LBN_SELCHANGE that befehl() waits for. The list of findings is made
    // without it, as nothing follows from a selection there.
    t.liste = liste(LBS_NOTIFY);
    // The fields in which the two sides differ are created at this point, between the list and the
    // preview.
    felder();
    beschriftung(r.vorschau_titel);
    t.vorschau = anlegen(L"EDIT", ES_MULTILINE | ES_READONLY);
    t.verwendbar = beschriftung(r.verwendbar);
    t.meldungen = liste(WS_HSCROLL);
    t.neu = knopf();
    t.aendern = knopf();
    t.loeschen = knopf();
  };
  teil(normal_, f.normal, [&] {
    beschriftung(f.kategorie_titel);
    kategorie_ = anlegen(L"COMBOBOX", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL);
    ::SetWindowSubclass(kategorie_, &durchreichen, 2, 0);
    // Keys typed into the category go to the inner entry, so it needs the forwarding as well as
    // the drop-down around it.
    if (HWND e = kategorie_eingabe()) tasten_weiterreichen(e);
    beschriftung(f.satz_titel);
    satz_ = eingabe();
  });
  teil(kreuz_, f.kreuz, [&] {
    for (const auto* b : {&f.titel_zeile, &f.titel_spalte, &f.titel_wort, &f.titel_hinweis}) beschriftung(*b);
    for (int i = 0; i < 4; ++i) {
      beschriftung(f.wortname[std::size_t(i)]);
      for (auto& feld : kreuzfelder_[std::size_t(i)]) feld = eingabe();
    }
  });
  // Not the automatic kind: a click leaves the marks alone, and inhalte() sets both from the
  // record once the handler has decided.
  for (auto& m : modus_) m = anlegen(L"BUTTON", WS_TABSTOP | BS_RADIOBUTTON);
  modus_meldung_ = beschriftung(f.modus_meldung);
  speichern_ = knopf();
  schliessen_ = knopf();

  // Pairs each record element with its control, for the enabled and visible states in zustaende()
  // and for the tab order built below.
  alle_ = {
      {&f.normal.liste, normal_.liste}, {&f.normal.meldungen, normal_.meldungen}, {&f.normal.neu, normal_.neu},
      {&f.normal.aendern, normal_.aendern}, {&f.normal.loeschen, normal_.loeschen}, {&f.kreuz.liste, kreuz_.liste},
      {&f.kreuz.meldungen, kreuz_.meldungen}, {&f.kreuz.neu, kreuz_.neu}, {&f.kreuz.aendern, kreuz_.aendern},
      {&f.kreuz.loeschen, kreuz_.loeschen}, {&f.kategorie, kategorie_}, {&f.satz, satz_},
      {&f.modus[0], modus_[0]}, {&f.modus[1], modus_[1]}, {&f.speichern, speichern_}, {&f.schliessen, schliessen_}};
  for (int i = 0; i < 4; ++i) {
    // The order row, column, word, hint is the second index of kreuzfelder_. anordnen() and
    // inhalte() repeat it, and befehl() passes the index on to the game, so a change has to be
    // made in all of these places.
    const Textfeld* r[] = {&f.zeile[std::size_t(i)], &f.spalte[std::size_t(i)], &f.wort[std::size_t(i)],
                           &f.hinweis[std::size_t(i)]};
    for (int j = 0; j < 4; ++j) alle_.emplace_back(r[j], kreuzfelder_[std::size_t(i)][std::size_t(j)]);
  }
  // The outer loop follows the designed tab order and the inner one looks up the handle by
  // address, so reihe_ has the order of form5_tabfolge() and not that of alle_.
  for (const Element* e : form5_tabfolge(f))
    for (const auto& [r, fenster] : alle_)
      if (r == e) reihe_.emplace_back(e, fenster);
  // Labels join only after the tab order is built; from here on their states are followed like
  // those of the other controls.
  for (const auto& [b, fenster] : beschriftungen_) alle_.emplace_back(b, fenster);
}

// Taken from the real client area, so the content follows the window when platzieren() had to make
// it smaller than the design.
Masstab Form5Ansicht::masstab() const {
  RECT innen;
  ::GetClientRect(hwnd(), &innen);
  return oberflaeche::masstab(innen.right, innen.bottom, {form5_breite, form5_hoehe});
}

// Gives each control its place and font for the current scale. It runs on opening and on a change
// of size, not while the player types, because it would disturb the entry.
void Form5Ansicht::anordnen() {
  const Form5& f = sp_.form5;
  const Masstab m = masstab();
  auto teil = [&](const Teil& t, const Form5Teil& r) {
    steuerelement_setzen(t.liste, r.liste, m, &r.liste.schrift);
    steuerelement_setzen(t.vorschau, vorschaurechteck(r), m, &r.vorschau[0].schrift);
    steuerelement_setzen(t.meldungen, r.meldungen, m, &r.meldungen.schrift);
    steuerelement_setzen(t.neu, r.neu, m, &r.neu.schrift);
    steuerelement_setzen(t.aendern, r.aendern, m, &r.aendern.schrift);
    steuerelement_setzen(t.loeschen, r.loeschen, m, &r.loeschen.schrift);
    // The longest line decides the horizontal scroll range of the findings.
    HDC dc = ::GetDC(t.meldungen);
    // Text is measured in the font selected into the device context, so the list's own font has to
    // go in first, and the former one comes back before the context is released.
    auto* alt = ::SelectObject(dc, gdi_schrift(r.meldungen.schrift, m));
    int breite = 0;
    for (const auto& z : r.meldungen.eintraege) {
      const std::wstring w = breit(z);
      SIZE g{};
      ::GetTextExtentPoint32W(dc, w.c_str(), int(w.size()), &g);
      // The 8 pixels leave air behind the longest line: a text 300 pixels wide gives a scroll
      // range of 308.
      breite = std::max(breite, int(g.cx) + 8);
    }
    ::SelectObject(dc, alt);
    ::ReleaseDC(t.meldungen, dc);
    ::SendMessageW(t.meldungen, LB_SETHORIZONTALEXTENT, WPARAM(breite), 0);
  };
  teil(normal_, f.normal);
  teil(kreuz_, f.kreuz);
  for (const auto& [b, h] : beschriftungen_) {
    steuerelement_setzen(h, *b, m, &b->schrift);
    // Follows the placing, because it measures the text against the label's new client area.
    einpassen(h, *b, m);
  }
  steuerelement_setzen(kategorie_, f.kategorie, m, &f.kategorie.schrift);
  {
    // The drop-down's field as high as the design's, its list below it.
    const int hoehe = int(std::lround(m.rechteck(f.kategorie).hoehe));
    ::SendMessageW(kategorie_, CB_SETITEMHEIGHT, WPARAM(-1), std::max(1, hoehe - 6));
    RECT r;
    ::GetWindowRect(kategorie_, &r);
    ::SetWindowPos(kategorie_, nullptr, 0, 0, r.right - r.left, hoehe * (vorschlagszeilen + 1),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  steuerelement_setzen(satz_, f.satz, m, &f.satz.schrift);
  for (int i = 0; i < 4; ++i) {
    const Textfeld* r[] = {&f.zeile[std::size_t(i)], &f.spalte[std::size_t(i)], &f.wort[std::size_t(i)],
                           &f.hinweis[std::size_t(i)]};
    for (int j = 0; j < 4; ++j) steuerelement_setzen(kreuzfelder_[std::size_t(i)][std::size_t(j)], *r[j], m, &r[j]->schrift);
  }
  for (int i = 0; i < 2; ++i) steuerelement_setzen(modus_[std::size_t(i)], f.modus[std::size_t(i)], m, &f.modus[std::size_t(i)].schrift);
  steuerelement_setzen(speichern_, f.speichern, m, &f.speichern.schrift);
  steuerelement_setzen(schliessen_, f.schliessen, m, &f.schliessen.schrift);
  // The preview's cells start at its left edge, its lines in the middle.
  for (const Teil* t : {&normal_, &kreuz_}) {
    RECT r;
    ::GetClientRect(t->vorschau, &r);
    HDC dc = ::GetDC(t->vorschau);
    auto* alt = ::SelectObject(dc, gdi_schrift(f.normal.vorschau[0].schrift, m));
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc, &tm);
    ::SelectObject(dc, alt);
    ::ReleaseDC(t->vorschau, dc);
    // Half of the height left over goes above the text. In a client area 100 high, four lines of
    // 20 leave 20, so the text starts 10 lower; lines too tall for the area leave 0 and start at
    // the top.
    const int rest = std::max(0, int(r.bottom) - 4 * int(tm.tmHeight));
    r.top += rest / 2;
    r.left += 2;
    ::SendMessageW(t->vorschau, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&r));
  }
  ::InvalidateRect(hwnd(), nullptr, FALSE);
}

void Form5Ansicht::einpassen(HWND h, const Beschriftung& b, const Masstab& m) {
  // A text too long for its label, as the mode's message about what is
  // missing, is set smaller until it stands whole.
  RECT platz;
  ::GetClientRect(h, &platz);
  const std::wstring t = breit(b.text);
  Schrift s = b.schrift;
  HDC dc = ::GetDC(h);
  // Starts from the designed size each time, so a shorter text grows back. The size falls by 0.5
  // until the text fits; from 8, the last size tried is 4.5, and if that fails too, 4 is used
  // without measuring.
  for (; s.groesse > 4; s.groesse -= 0.5) {
    auto* alt = ::SelectObject(dc, gdi_schrift(s, m));
    // The width is fixed to that of the label; DT_CALCRECT draws nothing and moves the bottom edge
    // down to where the wrapped text ends.
    RECT r{0, 0, platz.right, 0};
    ::DrawTextW(dc, t.c_str(), int(t.size()), &r, DT_CALCRECT | DT_WORDBREAK);
    ::SelectObject(dc, alt);
    if (r.bottom <= platz.bottom) break;
  }
  ::ReleaseDC(h, dc);
  ::SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(gdi_schrift(s, m)), TRUE);
}

void Form5Ansicht::vorschlaege() {
  const auto& soll = sp_.form5.kategorie_vorschlaege;
  // Once offered, the known categories stay on offer: a pick in the list
  // makes the typed category known, and the list must not empty under the
  // arrow keys.
  if (soll.empty()) return;
  const int n = int(::SendMessageW(kategorie_, CB_GETCOUNT, 0, 0));
  // An unchanged list is left alone, so an open drop-down keeps its rows and its selection. The
  // counts are compared first, then the entries in order until one differs.
  bool gleich = n == int(soll.size());
  for (int i = 0; gleich && i < n; ++i) {
    // The buffer has room for the terminating null that the message writes; the returned length,
    // which leaves it out, then trims the string.
    std::wstring e(std::size_t(::SendMessageW(kategorie_, CB_GETLBTEXTLEN, WPARAM(i), 0)) + 1, L'\0');
    e.resize(std::size_t(::SendMessageW(kategorie_, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(e.data()))));
    gleich = e == breit(soll[std::size_t(i)]);
  }
  if (gleich) return;
  // Item by item: emptying the whole box would clear its entry too.
  for (int i = n - 1; i >= 0; --i) ::SendMessageW(kategorie_, CB_DELETESTRING, WPARAM(i), 0);
  // The drop-down is created without sorting, so entries keep the order of the record, which the
  // comparison by index above relies on.
  for (const auto& k : soll) ::SendMessageW(kategorie_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(breit(k).c_str()));
}

void Form5Ansicht::inhalte() {
  const Form5& f = sp_.form5;
  // Setting a text makes an edit control report EN_CHANGE at once, before the call returns. While
  // this flag is set, befehl() ignores such reports; otherwise the game would receive its own
  // values as input.
  im_setzen_ = true;
  ::SetWindowTextW(hwnd(), breit(f.titel).c_str());
  // The list changes before the entry is set, so that feld_setzen() has the last word on what the
  // entry shows.
  vorschlaege();
  feld_setzen(kategorie_, f.kategorie, CB_LIMITTEXT);
  feld_setzen(satz_, f.satz, EM_SETLIMITTEXT);
  for (int i = 0; i < 4; ++i) {
    const Textfeld* r[] = {&f.zeile[std::size_t(i)], &f.spalte[std::size_t(i)], &f.wort[std::size_t(i)],
                           &f.hinweis[std::size_t(i)]};
    for (int j = 0; j < 4; ++j) feld_setzen(kreuzfelder_[std::size_t(i)][std::size_t(j)], *r[j], EM_SETLIMITTEXT);
  }
  const Form5Namen namen = form5_namen();
  auto teil = [&](const Teil& t, const Form5Teil& r, const std::string& liste, const std::string& vorschau,
                  const std::string& meldungen) {
    liste_abgleichen(t.liste, r.liste);
    liste_abgleichen(t.meldungen, r.meldungen);
    steuertext_setzen(t.vorschau, vorschautext(r));
    steuertext_setzen(t.neu, r.neu.beschriftung);
    steuertext_setzen(t.aendern, r.aendern.beschriftung);
    steuertext_setzen(t.loeschen, r.loeschen.beschriftung);
    zugangsname_setzen(t.liste, liste);
    zugangsname_setzen(t.vorschau, vorschau);
    zugangsname_setzen(t.meldungen, meldungen);
    // The findings are also joined into one value for the list, so that assistive technology can
    // get them all without going through the rows.
    std::string alle;
    for (const auto& z : r.meldungen.eintraege) alle += (alle.empty() ? "" : "\n") + z;
    zugangswert_setzen(t.meldungen, alle);
  };
  teil(normal_, f.normal, namen.liste, namen.vorschau, namen.meldungen);
  teil(kreuz_, f.kreuz, namen.kreuzliste, namen.kreuzvorschau, namen.kreuzmeldungen);
  for (const auto& [b, h] : beschriftungen_)
    if (steuertext(h) != breit(b->text)) {
      // A changed text may need another font size, and anordnen() does not run between openings,
      // so the fitting is done here.
      steuertext_setzen(h, b->text);
      einpassen(h, *b, masstab());
    }
  for (int i = 0; i < 2; ++i) {
    steuertext_setzen(modus_[std::size_t(i)], f.modus[std::size_t(i)].beschriftung);
    ::SendMessageW(modus_[std::size_t(i)], BM_SETCHECK, f.modus[std::size_t(i)].wert ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  steuertext_setzen(speichern_, f.speichern.beschriftung);
  steuertext_setzen(schliessen_, f.schliessen.beschriftung);
  zugangsname_setzen(kategorie_, namen.kategorie);
  // The focus sits in the inner entry, so it carries the category's name as well as the drop-down.
  if (HWND e = kategorie_eingabe()) zugangsname_setzen(e, namen.kategorie);
  zugangsname_setzen(satz_, namen.satz);
  for (int i = 0; i < 4; ++i) {
    const std::string* n[] = {&namen.zeile[std::size_t(i)], &namen.spalte[std::size_t(i)], &namen.wort[std::size_t(i)],
                              &namen.hinweis[std::size_t(i)]};
    for (int j = 0; j < 4; ++j) zugangsname_setzen(kreuzfelder_[std::size_t(i)][std::size_t(j)], *n[j]);
  }
  im_setzen_ = false;
}

// Nothing is touched while the window is open and the fingerprint is unchanged. On opening, texts
// and states are set while the window is still hidden, then it is placed and shown.
void Form5Ansicht::abgleichen() {
  const Form5& f = sp_.form5;
  if (!(f.geladen && f.sichtbar)) {
    if (hwnd() && ::IsWindowVisible(hwnd())) {
      // Lifted before hiding, so that an enabled window of the game is there to take over the
      // activation.
      sperre_.freigeben();
      ::ShowWindow(hwnd(), SW_HIDE);
    }
    stand_ = 0;
    return;
  }
  anlegen();
  const std::size_t stand = oberflaeche::stand_form5(f);
  if (stand == stand_ && ::IsWindowVisible(hwnd())) return;
  stand_ = stand;
  inhalte();
  zustaende();
  if (!::IsWindowVisible(hwnd())) {
    platzieren();
    sperre_.setzen(hwnd(), f.modal);
    // taste() compares the time of a key message with this moment to recognise letters typed
    // before the window opened.
    gezeigt_ = ::GetTickCount();
    ::ShowWindow(hwnd(), SW_SHOW);
    ::SetForegroundWindow(hwnd());
    // Called outright, because placing the window at its former size brings no WM_SIZE.
    anordnen();
    // The player comes to write a puzzle.
    ::SetFocus(kategorie_);
  }
}

void Form5Ansicht::zustaende() {
  // Placing a control anew, or giving it its font again, would disturb the
  // entry being typed in: between openings only these two change.
  for (const auto& [e, h] : alle_) {
    if (bool(::IsWindowEnabled(h)) != e->aktiv) {
      // The focus is asked for before disabling and moved on after it: weiterruecken() passes over
      // disabled controls, so h must already be one.
      const bool fokus = steuerelement(::GetFocus()) == h;
      ::EnableWindow(h, e->aktiv);
      // "Speichern" done: the keyboard goes on from there, and Escape still closes.
      if (fokus && !e->aktiv) weiterruecken(h, false);
    }
    // A child of a hidden window counts as invisible whatever its own state, so the comparison
    // only means something while the window is shown.
    if (bool(::IsWindowVisible(h)) != e->sichtbar && ::IsWindowVisible(hwnd()))
      ::ShowWindow(h, e->sichtbar ? SW_SHOWNA : SW_HIDE);
  }
}

void Form5Ansicht::platzieren() {
  const Form5& f = sp_.form5;
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  // If the monitor cannot be queried, a work area of 1024 by 768 at the origin stands in.
  if (!::GetMonitorInfoW(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &mi))
    mi.rcWork = RECT{0, 0, 1024, 768};
  const RECT& w = mi.rcWork;
  // Adjusting an empty rectangle leaves just the frame. If it becomes -8, -31, 8, 8, the frame
  // adds 16 to the width and 39 to the height.
  RECT rahmen{0, 0, 0, 0};
  ::AdjustWindowRectExForDpi(&rahmen, fensterstil, FALSE, fensterstil_ex, dpi());
  const int rahmen_b = rahmen.right - rahmen.left, rahmen_h = rahmen.bottom - rahmen.top;
  // On a screen too small for the design the whole free area; the content
  // scales along.
  const auto p = oberflaeche::dialogplatz(Element{f.links, f.oben, form5_breite, form5_hoehe}, entwurfsfaktor(),
                                          {w.left, w.top, w.right - w.left, w.bottom - w.top}, rahmen_b, rahmen_h);
  ::SetWindowPos(hwnd(), nullptr, p.rechteck.x, p.rechteck.y, p.rechteck.breite + rahmen_b, p.rechteck.hoehe + rahmen_h,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// The one way from this window to the game's handlers. While the window system is halted the input
// is dropped, not kept for later.
void Form5Ansicht::ereignis(std::function<void()> handler) {
  if (fs_.angehalten()) return;
  sp_.ablauf.ereignis(std::move(handler));
}

void Form5Ansicht::befehl(HWND h, WORD meldung) {
  if (im_setzen_) return;
  Form5& f = sp_.form5;
  if (h == kategorie_) {
    // The focus frame is painted by the window around the control, so it must be redrawn when the
    // drop-down gains or loses the focus.
    if (meldung == CBN_SETFOCUS || meldung == CBN_KILLFOCUS) ::InvalidateRect(hwnd(), nullptr, FALSE);
    if (meldung == CBN_EDITCHANGE) {
      std::string cp = spieltext(steuertext(h));
      ereignis([&f, cp] { form5_kategorie_geaendert(f, cp); });
    }
    // During this notification the entry still shows the former text, so reading it now would
    // report the category before the pick.
    if (meldung == CBN_SELCHANGE) ::PostMessageW(hwnd(), kategorie_gewaehlt, 0, 0);
    // The drop-down must not reach the branches below: CBN_SELCHANGE and LBN_SELCHANGE are the
    // same number, and a pick would be taken for a click in a list.
    return;
  }
  if (meldung == EN_CHANGE) {
    std::string cp = spieltext(steuertext(h));
    if (h == satz_) return ereignis([&f, cp] { form5_satz_geaendert(f, cp); });
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        if (h == kreuzfelder_[std::size_t(i)][std::size_t(j)])
          return ereignis([&f, i, j, cp] { form5_kreuz_geaendert(f, i, j, cp); });
    return;
  }
  if (meldung == LBN_SELCHANGE) {
    // Without a selection this is LB_ERR, which is negative and fails the tests below, as does a
    // row the record already has selected.
    const int zeile = int(::SendMessageW(h, LB_GETCURSEL, 0, 0));
    if (h == normal_.liste && zeile >= 0 && zeile != f.normal.liste.auswahl)
      ereignis([&f, zeile] { form5_liste_klick(f, zeile); });
    if (h == kreuz_.liste && zeile >= 0 && zeile != f.kreuz.liste.auswahl)
      ereignis([&f, zeile] { form5_kreuzliste_klick(f, zeile); });
    return;
  }
  if (meldung != BN_CLICKED) return;
  // The handlers in this table take only the record; saving and closing need the whole game and
  // are called separately further down.
  const std::pair<HWND, void (*)(Form5&)> knoepfe[] = {
      {normal_.neu, form5_neu_klick},     {normal_.aendern, form5_aendern_klick},
      {normal_.loeschen, form5_loeschen_klick}, {kreuz_.neu, form5_kreuz_neu_klick},
      {kreuz_.aendern, form5_kreuz_aendern_klick}, {kreuz_.loeschen, form5_kreuz_loeschen_klick}};
  for (const auto& [k, tun] : knoepfe)
    if (h == k) return ereignis([&f, tun = tun] { tun(f); });
  if (h == modus_[0]) return ereignis([&f] { form5_modus_klick(f, raetsel::Eigenmodus::mitspielen); });
  if (h == modus_[1]) return ereignis([&f] { form5_modus_klick(f, raetsel::Eigenmodus::nur_eigene); });
  if (h == speichern_) return ereignis([this] { form5_speichern(sp_); });
  if (h == schliessen_) return ereignis([this] { form5_schliessen(sp_); });
}

// Finds the record for painting a push button, and also tells taste() whether a control is one. A
// null handle matches nothing, even before the controls exist.
const Knopf* Form5Ansicht::knopf(HWND h) const {
  const Form5& f = sp_.form5;
  const std::pair<HWND, const Knopf*> knoepfe[] = {
      {normal_.neu, &f.normal.neu}, {normal_.aendern, &f.normal.aendern}, {normal_.loeschen, &f.normal.loeschen},
      {kreuz_.neu, &f.kreuz.neu},   {kreuz_.aendern, &f.kreuz.aendern},   {kreuz_.loeschen, &f.kreuz.loeschen},
      {speichern_, &f.speichern},   {schliessen_, &f.schliessen}};
  for (const auto& [k, r] : knoepfe)
    if (h && h == k) return r;
  return nullptr;
}

// Moves the focus to the next usable control in the tab order, forwards or backwards and round the
// ends. A control that is not in the order counts as standing at the first place.
void Form5Ansicht::weiterruecken(HWND von, bool zurueck) {
  const int n = int(reihe_.size());
  int stelle = 0;
  for (int i = 0; i < n; ++i)
    if (reihe_[std::size_t(i)].second == von) stelle = i;
  for (int schritt = 1; schritt <= n; ++schritt) {
    // Adding n before the second remainder keeps the index from going negative: with five
    // controls, one step back from 0 is -1, which becomes 4, the last. The final step returns to
    // the start, so the focus stays put if nothing else is usable.
    HWND h = reihe_[std::size_t(((stelle + (zurueck ? -schritt : schritt)) % n + n) % n)].second;
    if (::IsWindowVisible(h) && ::IsWindowEnabled(h)) {
      ::SetFocus(h);
      return;
    }
  }
}

// Maps the drop-down's inner entry to the drop-down, because the tables know only the latter while
// the focus and the key messages belong to the former.
HWND Form5Ansicht::steuerelement(HWND h) const {
  if (h && ::GetParent(h) == kategorie_) return kategorie_;
  return h;
}

// Returns true for a key that is used up and false for one the control should get. Both controls
// that forward their keys and the window itself come here.
bool Form5Ansicht::taste(const MSG& t) {
  const HWND von = steuerelement(t.hwnd);
  // The open drop-down takes its keys itself.
  if (von == kategorie_ && aufgeklappt(kategorie_) && t.message == WM_KEYDOWN && t.wParam != VK_TAB) return false;
  if (t.message == WM_KEYDOWN && t.wParam == VK_TAB) {
    weiterruecken(von, ::GetKeyState(VK_SHIFT) < 0);
    return true;
  }
  if (t.message == WM_KEYDOWN && t.wParam == VK_ESCAPE) {
    ereignis([this] { form5_schliessen(sp_); });
    return true;
  }
  if (t.message == WM_KEYDOWN && t.wParam == VK_RETURN) {
    // BM_CLICK comes back as a WM_COMMAND and so takes the same way as a mouse click. In other
    // controls Enter is used up without effect.
    if (knopf(von) || von == modus_[0] || von == modus_[1]) ::SendMessageW(von, BM_CLICK, 0, 0);
    return true;
  }
  // Whether a letter came before the window is read from the sign of the difference, which holds
  // even when the tick counter wraps: a key at 1000 and an opening at 1200 give -200, and the
  // letter is swallowed. The time comes from GetMessageTime(), since the message nachricht()
  // builds itself carries none.
  if (t.message == WM_SYSCHAR) {
    // The letter of the menu entry that opened the window is no access
    // key in it, though it may come after the window.
    if (LONG(DWORD(::GetMessageTime()) - gezeigt_) < 0) return true;
    // CharUpperW takes a single character in place of a pointer and returns it the same way, so
    // the letter is compared as a capital whether or not Shift was held.
    const auto zeichen = static_cast<wchar_t>(reinterpret_cast<std::uintptr_t>(
        ::CharUpperW(reinterpret_cast<LPWSTR>(static_cast<std::uintptr_t>(t.wParam)))));
    const Form5& f = sp_.form5;
    // Both sides have "Neu", "Ändern", "Löschen": the letter presses the
    // button of the side the focus is on.
    bool kreuzseite = von == kreuz_.liste || von == kreuz_.meldungen || knopf(von) == &f.kreuz.neu ||
                      knopf(von) == &f.kreuz.aendern || knopf(von) == &f.kreuz.loeschen;
    // Typing in one of the crossword side's fields also counts as being on that side.
    for (const auto& zeile : kreuzfelder_) kreuzseite = kreuzseite || std::count(zeile.begin(), zeile.end(), von) > 0;
    // The other side stays in the search as second choice: its button answers if the one on the
    // focused side is disabled or hidden.
    const Teil& zuerst = kreuzseite ? kreuz_ : normal_;
    const Teil& danach = kreuzseite ? normal_ : kreuz_;
    struct Ziel {
      const std::string& text;
      HWND h;
      bool druecken;
    };
    // The first usable match wins, so the order decides between equal letters. A caption's letter
    // leads to the field it names, which is only focused; buttons are focused and pressed.
    const Ziel ziele[] = {{f.kategorie_titel.text, kategorie_, false},
                          {f.satz_titel.text, satz_, false},
                          {knopf(zuerst.neu)->beschriftung, zuerst.neu, true},
                          {knopf(zuerst.aendern)->beschriftung, zuerst.aendern, true},
                          {knopf(zuerst.loeschen)->beschriftung, zuerst.loeschen, true},
                          {knopf(danach.neu)->beschriftung, danach.neu, true},
                          {knopf(danach.aendern)->beschriftung, danach.aendern, true},
                          {knopf(danach.loeschen)->beschriftung, danach.loeschen, true},
                          {f.modus[0].beschriftung, modus_[0], true},
                          {f.modus[1].beschriftung, modus_[1], true},
                          {f.speichern.beschriftung, speichern_, true},
                          {f.schliessen.beschriftung, schliessen_, true}};
    for (const auto& z : ziele)
      if (zugriffstaste(z.text) == zeichen && ::IsWindowVisible(z.h) && ::IsWindowEnabled(z.h)) {
        ::SetFocus(z.h);
        if (z.druecken) ::SendMessageW(z.h, BM_CLICK, 0, 0);
        return true;
      }
    // No beep for a letter nothing answers to.
    return true;
  }
  return false;
}

LRESULT Form5Ansicht::nachricht(UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_COMMAND:
      // l is the handle of the reporting control; it is 0 for commands from menus and
      // accelerators, which have nothing to do here.
      if (l) befehl(reinterpret_cast<HWND>(l), HIWORD(w));
      return 0;
    case kategorie_gewaehlt:
      if (kategorie_ && !im_setzen_) {
        std::string cp = spieltext(steuertext(kategorie_));
        // A pick that leaves the text as the record has it is not reported as a change.
        if (cp != sp_.form5.kategorie.text) ereignis([this, cp] { form5_kategorie_geaendert(sp_.form5, cp); });
      }
      return 0;
    case dialogtaste:
      // The pointer is valid only while the message is being sent, so the key is dealt with at
      // once and the result tells the sender whether it was used up.
      return taste(*reinterpret_cast<const MSG*>(l));
    case WM_KEYDOWN:
    case WM_SYSCHAR: {
      // With no control focused the window itself gets the keys.
      const MSG t{hwnd(), m, w, l, 0, {}};
      if (taste(t) || m == WM_SYSCHAR) return 0;
      break;
    }
    case WM_SIZE:
      // Sizes can arrive while the window is still being built. schliessen_ is created last, so
      // once it is set the other handles are too.
      if (schliessen_) anordnen();
      return 0;
    case WM_CTLCOLORSTATIC:
      // A read-only edit control asks for its colours with this message, not with WM_CTLCOLOREDIT,
      // so the previews have to be told apart from the labels here.
      if (const HWND h = reinterpret_cast<HWND>(l); h == normal_.vorschau || h == kreuz_.vorschau) {
        const Beschriftung& z = sp_.form5.normal.vorschau[0];
        ::SetBkColor(reinterpret_cast<HDC>(w), gdi_farbe(z.hintergrund));
        ::SetTextColor(reinterpret_cast<HDC>(w), gdi_farbe(z.farbe));
        return reinterpret_cast<LRESULT>(blau_);
      }
      [[fallthrough]];
    case WM_CTLCOLORBTN:
      ::SetBkColor(reinterpret_cast<HDC>(w), grundfarbe());
      ::SetTextColor(reinterpret_cast<HDC>(w), RGB(0, 0, 0));
      return reinterpret_cast<LRESULT>(grau_);
    case WM_DRAWITEM: {
      const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
      if (const Knopf* k = knopf(d->hwndItem)) knopf_malen(*d, *k, masstab());
      return TRUE;
    }
    case WM_CLOSE:
      // Closing only runs the game's handler; the window is hidden by abgleichen() when the record
      // says so. With the record unloaded there is nothing to close.
      if (sp_.form5.geladen) ereignis([this] { form5_schliessen(sp_); });
      return 0;
  }
  return Fenster::nachricht(m, w, l);
}

void Form5Ansicht::malen(Gdiplus::Graphics& fenster, const RECT&) {
  ueber_bild_malen(fenster, hwnd(), [this](Gdiplus::Graphics& g) {
    const Form5& f = sp_.form5;
    const Masstab m = masstab();
    Gdiplus::SolidBrush grund(farbe(oberflaeche::dialoggrau));
    RECT innen;
    ::GetClientRect(hwnd(), &innen);
    g.FillRectangle(&grund, 0, 0, innen.right, innen.bottom);
    g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    rahmen_zeichnen(g, f.normal.rahmen, m);
    rahmen_zeichnen(g, f.kreuz.rahmen, m);
    // A dark blue frame round the control with the keyboard focus.
    HWND fokus = steuerelement(::GetFocus());
    // Only a visible direct child gets the frame, so none is drawn when the focus is on the window
    // itself or in another window.
    if (fokus && ::GetParent(fokus) == hwnd() && ::IsWindowVisible(fokus)) {
      // GetWindowRect gives screen coordinates, which are mapped to the client area before
      // drawing.
      RECT r;
      ::GetWindowRect(fokus, &r);
      // The drop-down's window reaches down over its list.
      if (fokus == kategorie_) r.bottom = r.top + LONG(std::lround(m.rechteck(f.kategorie).hoehe));
      ::MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&r), 2);
      rahmenlinie_zeichnen(g,
                           oberflaeche::fokusrahmen(oberflaeche::Rechteck{double(r.left), double(r.top),
                                                                          double(r.right - r.left),
                                                                          double(r.bottom - r.top)},
                                                    m),
                           farbe(oberflaeche::fokusfarbe));
    }
  });
}

}  // namespace zauber::win32
