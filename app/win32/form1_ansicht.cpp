#include "win32/form1_ansicht.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/hauptfenster.h"
#include "board/rad.h"
#include "oberflaeche/eingaben.h"
#include "spiel.h"
#include "win32/text.h"
#include "win32/win32_fenstersystem.h"
#include "zugang/fensternamen.h"

namespace zauber::win32 {
namespace {

using oberflaeche::flaechenmass;

constexpr UINT zustand_nachricht = WM_APP + 1;  // a window state waits to be taken
constexpr UINT erster_befehl = 1000;
constexpr DWORD hauptstil = WS_OVERLAPPEDWINDOW;
// The designed size of the window with its menu bar, and the least the
// surface keeps, in pixels at 100 %.
constexpr SIZE entwurfsgroesse{1024, 740};
constexpr SIZE kleinste_flaeche{400, 290};

RECT erweitert(RECT r, int um) {
  ::InflateRect(&r, um, um);
  return r;
}

bool schneidet(const RECT& a, const RECT& b) {
  RECT c;
  return ::IntersectRect(&c, &a, &b);
}

// A picture already scaled to its place, copied pixel for pixel.
void kopieren(Gdiplus::Graphics& g, Gdiplus::Bitmap& b, int x, int y) {
  const auto modus = g.GetInterpolationMode();
  const auto versatz = g.GetPixelOffsetMode();
  g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
  g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  const int w = static_cast<int>(b.GetWidth()), h = static_cast<int>(b.GetHeight());
  g.DrawImage(&b, Gdiplus::Rect(x, y, w, h), 0, 0, w, h, Gdiplus::UnitPixel);
  g.SetInterpolationMode(modus);
  g.SetPixelOffsetMode(versatz);
}

Punkt punkt_von(LPARAM l) {
  return {static_cast<double>(static_cast<short>(LOWORD(l))), static_cast<double>(static_cast<short>(HIWORD(l)))};
}

int skaliert(LONG px, unsigned dpi) { return ::MulDiv(px, int(dpi), 96); }

// The outer size of the main window for a surface below its menu bar.
SIZE fenstergroesse(int flaeche_breite, int flaeche_hoehe, unsigned dpi) {
  RECT r{0, 0, flaeche_breite, flaeche_hoehe};
  ::AdjustWindowRectExForDpi(&r, hauptstil, TRUE, 0, dpi);
  return {r.right - r.left, r.bottom - r.top};
}

}  // namespace

RECT ausgerichtet(const oberflaeche::Rechteck& r) {
  return {static_cast<LONG>(std::floor(r.links)), static_cast<LONG>(std::floor(r.oben)),
          static_cast<LONG>(std::ceil(r.rechts())), static_cast<LONG>(std::ceil(r.unten()))};
}

Masstab Form1Ansicht::masstab() const {
  RECT r{};
  ::GetClientRect(hwnd(), &r);
  return oberflaeche::masstab(r.right - r.left, r.bottom - r.top, flaechenmass(sp_));
}

RECT Form1Ansicht::zeiger_bereich() const {
  return erweitert(ausgerichtet(oberflaeche::zeiger_bereich(sp_, masstab())), 2);
}

RECT Form1Ansicht::scheibe_bereich() const {
  return erweitert(ausgerichtet(oberflaeche::scheibe(sp_.form1, masstab())), 3);
}

void Form1Ansicht::neu_malen(const RECT* bereich) { ::InvalidateRect(hwnd(), bereich, FALSE); }

COLORREF Form1Ansicht::grundfarbe() const { return gdi_farbe(sp_.form1.hintergrundfarbe); }

Gdiplus::Color Form1Ansicht::hintergrund_bei(double x, double y) const {
  const Form1& f = sp_.form1;
  if (!f.hintergrundbild.empty()) {
    if (Gdiplus::Bitmap* b = bild(f.hintergrundbild)) {
      const auto p = oberflaeche::bildpunkt({x, y}, flaechenmass(sp_), int(b->GetWidth()), int(b->GetHeight()));
      Gdiplus::Color c;
      if (b->GetPixel(p.x, p.y, &c) == Gdiplus::Ok) return c;
    }
  }
  return farbe(f.hintergrundfarbe);
}

void Form1Ansicht::rad_malen(Gdiplus::Graphics& g, const Masstab& m) {
  const Form1& f = sp_.form1;
  const Spielstand& s = sp_.s;
  const Gdiplus::RectF kreis = zu_gdi(oberflaeche::rad_kreis(sp_, m));
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
  for (int sektor = 0; sektor < 24; ++sektor) {
    const Gdiplus::Color c = farbe(s.radfarbe[sektor]);
    Gdiplus::SolidBrush pinsel(c);
    Gdiplus::Pen stift(c, 1);
    torte_zeichnen(g, pinsel, kreis, oberflaeche::radsektor(sektor), &stift);
  }
  const Gdiplus::Font& schriftart = schrift(f.schrift, m);
  // At the top left of the letter's cell, as the design places it.
  Gdiplus::StringFormat satz(Gdiplus::StringFormat::GenericTypographic());
  for (int sektor = 0; sektor < 24; ++sektor) {
    Gdiplus::SolidBrush pinsel(farbe(sektor_textfarbe(sektor)));
    for (const auto& z : sektor_zeichen(s, sektor, s.kleinbild)) {
      const std::wstring zeichen = breit(std::string(1, z.zeichen));
      g.DrawString(zeichen.c_str(), 1, &schriftart, zu_gdi(m.punkt(z.oben_links.x, z.oben_links.y)), &satz, &pinsel);
    }
  }
  for (const auto& ring : oberflaeche::radringe(sp_, m)) {
    Gdiplus::Pen stift(hintergrund_bei(ring.farbe_bei.x, ring.farbe_bei.y), Gdiplus::REAL(ring.breite));
    g.DrawEllipse(&stift, zu_gdi(ring.kreis));
  }
}

void Form1Ansicht::rad_aus_puffer(Gdiplus::Graphics& g, const Masstab& m) {
  const RECT ziel = ausgerichtet(oberflaeche::rad_bereich(sp_, m));
  const int b = ziel.right - ziel.left, h = ziel.bottom - ziel.top;
  if (b <= 0 || h <= 0) return;
  oberflaeche::Fingerabdruck fa = oberflaeche::stand_rad(sp_);
  fa << ziel.left << ziel.top << b << h << static_cast<long long>(dpi());
  if (fa.wert() != rad_schluessel_ || !rad_puffer_) {
    rad_schluessel_ = fa.wert();
    rad_puffer_ = std::make_unique<Gdiplus::Bitmap>(b, h, PixelFormat32bppPARGB);
    Gdiplus::Graphics q(rad_puffer_.get());
    q.Clear(Gdiplus::Color(0, 0, 0, 0));
    q.TranslateTransform(Gdiplus::REAL(-ziel.left), Gdiplus::REAL(-ziel.top));
    rad_malen(q, m);
  }
  kopieren(g, *rad_puffer_, ziel.left, ziel.top);
}

void Form1Ansicht::scheibe_malen(Gdiplus::Graphics& g, const Masstab& m) {
  const Form1& f = sp_.form1;
  if (f.uhrscheibe.stuecke.empty()) return;
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  const Gdiplus::RectF kreis = zu_gdi(oberflaeche::scheibe(f, m));
  Gdiplus::Pen rand(farbe(oberflaeche::scheibenrand), 1);
  for (const auto& t : f.uhrscheibe.stuecke) {
    Gdiplus::SolidBrush pinsel(farbe(t.farbe));
    torte_zeichnen(g, pinsel, kreis, oberflaeche::scheibenstueck(t), &rand);
  }
  g.SetSmoothingMode(Gdiplus::SmoothingModeNone);
}

void Form1Ansicht::zeiger_malen(Gdiplus::Graphics& g, const Masstab& m) {
  // Exactly one pointer, drawn from its end point: a repaint keeps it, and
  // no line of an earlier spin can be left behind.
  const auto z = oberflaeche::zeiger(sp_, m);
  if (!z) return;
  // Dark blue in the not-XOR mode, which only GDI has: every pixel turns
  // into a colour far from the one beneath, so the pointer shows on the
  // dark sectors too. Unsmoothed, as a half-covered pixel would mix modes.
  const oberflaeche::Rgb c = oberflaeche::fokusfarbe;
  const LOGBRUSH lb{BS_SOLID, RGB(c.rot, c.gruen, c.blau), 0};
  const DWORD breite = static_cast<DWORD>(std::max(1L, std::lround(z->breite)));
  HDC dc = g.GetHDC();
  HPEN stift = ::ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND, breite, &lb, 0, nullptr);
  HGDIOBJ alt = ::SelectObject(dc, stift);
  const int modus = ::SetROP2(dc, R2_NOTXORPEN);
  ::MoveToEx(dc, int(std::lround(z->von.x)), int(std::lround(z->von.y)), nullptr);
  ::LineTo(dc, int(std::lround(z->bis.x)), int(std::lround(z->bis.y)));
  ::SetROP2(dc, modus);
  ::SelectObject(dc, alt);
  ::DeleteObject(stift);
  g.ReleaseHDC(dc);
}

void Form1Ansicht::malen(Gdiplus::Graphics& g, const RECT& bereich) {
  const Form1& f = sp_.form1;
  const Masstab m = masstab();
  const auto [breite, hoehe] = flaechenmass(sp_);
  if (!f.hintergrundbild.empty()) {
    const RECT ziel = ausgerichtet(m.rechteck(0, 0, breite, hoehe));
    if (Gdiplus::Bitmap* b = bild(f.hintergrundbild, ziel.right - ziel.left, ziel.bottom - ziel.top))
      kopieren(g, *b, ziel.left, ziel.top);
  }
  if (!f.geladen) return;

  if (schneidet(zeiger_bereich(), bereich)) rad_aus_puffer(g, m);
  scheibe_malen(g, m);
  zeiger_malen(g, m);

  g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
  for (const auto& b : f.bild1) {
    const oberflaeche::Rechteck r = m.rechteck(b);
    if (!schneidet(ausgerichtet(r), bereich)) continue;
    kachel_zeichnen(g, b, m);
    if (b.markiert) {
      // The solving cursor: a dark green frame on the tile that takes the next key.
      const Gdiplus::GraphicsState vorher = g.Save();
      g.SetClip(zu_gdi(r), Gdiplus::CombineModeIntersect);
      rahmenlinie_zeichnen(g, oberflaeche::loesungsmarke(b, m), farbe(oberflaeche::loesungsgruen));
      g.Restore(vorher);
    }
  }
  // Only what lies in the part being painted: a running pointer repaints
  // the wheel, not the buttons and labels.
  auto darin = [&](const Element& el) { return schneidet(erweitert(ausgerichtet(m.rechteck(el)), 2), bereich); };
  for (const auto& a : f.anzeige1) {
    if (!a.sichtbar || a.bild.empty() || !darin(a)) continue;
    const RECT r = ausgerichtet(m.rechteck(a));
    if (Gdiplus::Bitmap* b = bild(a.bild, r.right - r.left, r.bottom - r.top)) kopieren(g, *b, r.left, r.top);
  }
  auto beschriftung = [&](const Beschriftung& b) {
    if (darin(b)) beschriftung_zeichnen(g, b, m);
  };
  for (const auto& b : f.name_anzeige) beschriftung(b);
  for (const auto& b : f.punkte_anzeige) beschriftung(b);
  for (const auto* b : {&f.bezeichnung1, &f.rundenanzeige, &f.umschreib, &f.gedreht, &f.hinweis}) beschriftung(*b);

  auto knopf = [&](const Knopf& k, Form1Knopf art, int i) {
    if (darin(k)) knopf_zeichnen(g, k, m, gedrueckt_.art == int(art) && gedrueckt_.index == i);
  };
  for (int i = 0; i < 24; ++i) knopf(f.buchst[std::size_t(i)], Form1Knopf::buchst, i);
  for (int i = 0; i < 5; ++i) knopf(f.vokalfeld[std::size_t(i)], Form1Knopf::vokalfeld, i);
  knopf(f.drehen, Form1Knopf::drehen, 0);
  knopf(f.kaufen, Form1Knopf::kaufen, 0);
  knopf(f.loesen, Form1Knopf::loesen, 0);

  // The keyboard focus: a frame round the button, drawn only while the
  // surface has the focus and no solution is being typed (the green mark
  // shows the focus then).
  if (::GetFocus() == hwnd() && !f.loesung_eingabe && oberflaeche::verfuegbar(sp_, fokus_))
    fokusrahmen_zeichnen(g, oberflaeche::knopf(sp_, fokus_), m);
}

void Form1Ansicht::fokus_setzen(Treffer t) {
  if (t == fokus_) return;
  fokus_ = t;
  neu_malen();
  if (::GetFocus() == hwnd()) fokus_melden(*this);
}

void Form1Ansicht::fokus_nachfuehren() { fokus_setzen(oberflaeche::fokus_nachgefuehrt(sp_, fokus_)); }

void Form1Ansicht::klicken(Treffer t) { oberflaeche::tastenklick(sp_, t); }

void Form1Ansicht::druecken_bei(Punkt p) {
  const oberflaeche::Form1Druck d = oberflaeche::form1_druecken(sp_, masstab(), p);
  gedrueckt_ = d.knopf;
  if (d.drehen_runter) sp_.ablauf.ereignis([this] { form1_drehen_maus_runter(sp_); });
  if (oberflaeche::form1_druck_fokus(sp_, d)) fokus_setzen(gedrueckt_);
  neu_malen();
}

void Form1Ansicht::loslassen_bei(Punkt p) {
  const Treffer t = std::exchange(gedrueckt_, {});
  neu_malen();
  using Art = oberflaeche::Loslassen::Art;
  const auto l = oberflaeche::form1_loslassen(sp_, masstab(), t, p);
  if (l.art == Art::knopf) sp_.ablauf.ereignis([this, t] { form1_knopf_klick(sp_, Form1Knopf(t.art), t.index); });
  if (l.art == Art::flaeche) sp_.ablauf.ereignis([this] { form1_flaeche_klick(sp_); });
}

bool Form1Ansicht::taste(const Tastenmeldung& t) {
  if (t.vk == VK_TAB && t.nachricht == WM_KEYDOWN && !t.strg && !t.alt && !t.windows) {
    fokus_setzen(oberflaeche::fokus_tab(sp_, fokus_, !t.umschalt));
    return true;
  }
  using Art = oberflaeche::Tastenwirkung::Art;
  const auto w = oberflaeche::form1_taste(sp_, fokus_, tastendruck(t));
  switch (w.art) {
    case Art::klicken: klicken(fokus_); return true;
    case Art::zeichen: sp_.ablauf.ereignis([this, z = w.zeichen] { form1_zeichen(sp_, z); }); return true;
    case Art::zugangstaste: {
      bool getroffen = false;
      sp_.ablauf.ereignis([&] { getroffen = form1_zugangstaste(sp_, w.zeichen); });
      return getroffen;
    }
    case Art::nichts: return true;
    case Art::toolkit: break;
  }
  return false;
}

Form1Ansicht::Form1Ansicht(Spiel& sp, Win32Fenstersystem& fs) : sp_(sp), fs_(fs), ansager_(sp) {
  menue_bauen();
  erzeugen(L"Zaubertafel.Form1", L"", hauptstil, 0, nullptr, menue_);
  const unsigned d = dpi();
  const SIZE g = fenstergroesse(skaliert(entwurfsgroesse.cx, d),
                                skaliert(entwurfsgroesse.cy, d) - ::GetSystemMetricsForDpi(SM_CYMENU, d), d);
  ::SetWindowPos(hwnd(), nullptr, 0, 0, g.cx, g.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

Form1Ansicht::~Form1Ansicht() { zugang_trennen(*this); }

UINT Form1Ansicht::menueart(const Menuepunkt& p, const Menueeintrag& e) {
  return MF_STRING | (e.aktiv ? MF_ENABLED : MF_GRAYED) | (p.abhakbar && e.markiert ? MF_CHECKED : MF_UNCHECKED);
}

std::wstring Form1Ansicht::menuetext(const Menuepunkt& p, const Menueeintrag& e) {
  // The system sets what follows the tab flush right: the key beside the entry.
  return breit(p.kurztaste ? e.text + "\t" + p.kurztaste : e.text);
}

void Form1Ansicht::menue_bauen() {
  menue_ = ::CreateMenu();
  for (const Menue& m : form1_menues()) {
    HMENU unter = ::CreatePopupMenu();
    for (const zauber::Menuepunkt& p : m.punkte) {
      const Menueeintrag& e = sp_.form1.*p.eintrag;
      const UINT id = erster_befehl + UINT(menuepunkte_.size());
      menuepunkte_.push_back({p.eintrag, p.handler, p.abhakbar, p.kurztaste, e});
      ::AppendMenuW(unter, menueart(menuepunkte_.back(), e), id, menuetext(menuepunkte_.back(), e).c_str());
    }
    ::AppendMenuW(menue_, MF_POPUP, reinterpret_cast<UINT_PTR>(unter), breit(m.titel).c_str());
  }
}

void Form1Ansicht::menue_abgleichen() {
  bool geaendert = false;
  for (std::size_t i = 0; i < menuepunkte_.size(); ++i) {
    Menuepunkt& p = menuepunkte_[i];
    const Menueeintrag& e = sp_.form1.*p.eintrag;
    if (e.text == p.gezeigt.text && e.aktiv == p.gezeigt.aktiv && e.markiert == p.gezeigt.markiert) continue;
    const UINT id = erster_befehl + UINT(i);
    ::ModifyMenuW(menue_, id, MF_BYCOMMAND | menueart(p, e), id, menuetext(p, e).c_str());
    p.gezeigt = e;
    geaendert = true;
  }
  if (geaendert) ::DrawMenuBar(hwnd());
}

void Form1Ansicht::zeigen(const Fensterwunsch& w) {
  if (w.minimiert)
    // Minimised alone, without taking the activation from the window that
    // comes up in front of it.
    vollbild_.zeigen(hwnd(), SW_SHOWMINNOACTIVE);
  else if (w.maximiert)
    vollbild_.zeigen(hwnd(), SW_SHOWMAXIMIZED);
  else
    vollbild_.zeigen(hwnd(), SW_SHOWNORMAL);
}

void Form1Ansicht::abgleichen() {
  const Form1& f = sp_.form1;
  if (std::wstring t = breit(f.titel); t != titel_) {
    titel_ = t;
    ::SetWindowTextW(hwnd(), titel_.c_str());
  }
  menue_abgleichen();
  const bool soll = f.geladen && f.sichtbar;
  const bool ist = ::IsWindowVisible(hwnd());
  // A state is applied when the game's record changes, never because the
  // window differs from the record for a moment: the player's own minimise
  // or maximise stands until the game asks for another.
  const Fensterwunsch wunsch{f.minimiert, f.maximiert};
  if (soll && !ist) {
    angewandt_ = wunsch;
    zeigen(wunsch);
    if (!wunsch.minimiert) ::SetForegroundWindow(hwnd());
    ::SetFocus(hwnd());
  } else if (!soll && ist) {
    ::ShowWindow(hwnd(), SW_HIDE);
  } else if (soll && wunsch != angewandt_) {
    // The round end minimises the window behind the results and restores it.
    angewandt_ = wunsch;
    zeigen(wunsch);
  }
  if (soll && !wunsch.minimiert && sp_.anzeige.vollbild != vollbild_.an()) {
    vollbild_.folgen(hwnd(), sp_.anzeige.vollbild);
    // Back from full screen: the state the game asks for, maximised or not.
    if (!vollbild_.an() && wunsch.maximiert) zeigen(wunsch);
  }
  const std::size_t stand = oberflaeche::stand_form1(sp_), zeiger = oberflaeche::stand_zeiger(sp_),
                    scheibe = oberflaeche::stand_scheibe(f);
  fokus_nachfuehren();
  blick_melden(*this, ansager_.abgleichen());
  if (stand != stand_) {
    stand_ = stand;
    zeiger_stand_ = zeiger;
    scheibe_stand_ = scheibe;
    neu_malen();
    return;
  }
  // While the pointer runs or the disc fills, only their parts are painted.
  if (zeiger != zeiger_stand_) {
    zeiger_stand_ = zeiger;
    const RECT r = zeiger_bereich();
    neu_malen(&r);
  }
  if (scheibe != scheibe_stand_) {
    scheibe_stand_ = scheibe;
    const RECT r = scheibe_bereich();
    neu_malen(&r);
  }
}

void Form1Ansicht::zustand_melden() {
  // Taken later, from the message loop, and at most once at a time: the
  // game's repaint lets messages run, and a state change arriving meanwhile
  // must not start another repaint inside it.
  if (zustand_geplant_) return;
  zustand_geplant_ = true;
  ::PostMessageW(hwnd(), zustand_nachricht, 0, 0);
}

void Form1Ansicht::zustand_uebernehmen() {
  zustand_.laufen(
      [this] {
        zustand_geplant_ = false;
        RECT r{};
        ::GetClientRect(hwnd(), &r);
        const int breite = ::MulDiv(r.right - r.left, 96, int(dpi())) * oberflaeche::twips_je_pixel;
        const bool minimiert = ::IsIconic(hwnd());
        const bool neu_zeichnen = std::exchange(wiederhergestellt_, false) && !minimiert;
        sp_.ablauf.ereignis([this, breite, minimiert] { hauptfenster_groesse(sp_, breite, minimiert); });
        // Restored from the taskbar: the window repaints, and so does the game.
        if (neu_zeichnen) sp_.ablauf.ereignis([this] { hauptfenster_neu_zeichnen(sp_); });
      },
      [this] { return sp_.ablauf.beendet(); });
}

LRESULT Form1Ansicht::nachricht(UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_SIZE:
      if (w == SIZE_MINIMIZED) {
        war_minimiert_ = true;
      } else if (std::exchange(war_minimiert_, false)) {
        wiederhergestellt_ = true;
      }
      // The game decides what a size means.
      zustand_melden();
      return 0;
    case zustand_nachricht:
      zustand_uebernehmen();
      return 0;
    case WM_GETMINMAXINFO: {
      const unsigned d = dpi();
      const SIZE k = fenstergroesse(skaliert(kleinste_flaeche.cx, d), skaliert(kleinste_flaeche.cy, d), d);
      reinterpret_cast<MINMAXINFO*>(l)->ptMinTrackSize = {k.cx, k.cy};
      return 0;
    }
    case WM_DPICHANGED:
      dpi_rechteck_nehmen(l);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (fs_.angehalten()) return 0;
      ::SetCapture(hwnd());
      druecken_bei(punkt_von(l));
      return 0;
    case WM_LBUTTONUP:
      if (::GetCapture() == hwnd()) ::ReleaseCapture();
      if (fs_.angehalten()) return 0;
      loslassen_bei(punkt_von(l));
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      const Tastenmeldung t = tastenmeldung(hwnd(), m, w, l);
      if (fs_.angehalten()) return 0;
      return taste_geben(hwnd(), t, [&] { return taste(t); });
    }
    case WM_CHAR:
    case WM_SYSCHAR: {
      const Tastenmeldung t = zeichenmeldung(m, w, l);
      if (fs_.angehalten()) return 0;
      return taste_geben(hwnd(), t, [&] { return taste(t); });
    }
    case WM_SETFOCUS:
      neu_malen();
      fokus_melden(*this);
      return 0;
    case WM_KILLFOCUS:
      neu_malen();
      return 0;
    case WM_GETOBJECT:
      if (LRESULT r = zugang_antworten(*this, w, l)) return r;
      break;
    case WM_COMMAND:
      if (HIWORD(w) == 0 && LOWORD(w) >= erster_befehl && LOWORD(w) < erster_befehl + menuepunkte_.size()) {
        auto* handler = menuepunkte_[LOWORD(w) - erster_befehl].handler;
        sp_.ablauf.ereignis([this, handler] { handler(sp_); });
        return 0;
      }
      break;
    case WM_CLOSE:
      // Closing the window is the menu entry "Ende".
      if (!sp_.ablauf.beendet()) sp_.ablauf.ereignis([this] { menue_ende(sp_); });
      return 0;
  }
  return Fenster::nachricht(m, w, l);
}

}  // namespace zauber::win32
