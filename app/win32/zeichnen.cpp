/*
 * Paints the labels, panels, buttons and tiles of the game with GDI+ and sets up and keeps in step
 * the native child controls of its dialogs. Each drawing function turns a designed element into
 * device pixels through the Masstab it is given, then takes fonts and pictures from stores that
 * live as long as the process. Dialogs call steuerelement_anlegen first, which also hooks the
 * control's messages, and steuerelement_setzen after it for place, font and state. The hook offers
 * dialog keys to the parent window and answers accessibility queries from a table of names keyed
 * by window handle. Owner-drawn buttons go through knopf_malen, which shares its painting with the
 * buttons drawn straight onto a window.
 */
#include "win32/zeichnen.h"

#include <commctrl.h>
#include <shellscalingapi.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "services/datei.h"
#include "win32/bilder.h"
#include "win32/flaechenzugang.h"
#include "win32/text.h"

namespace zauber::win32 {

Gdiplus::Color farbe(oberflaeche::Rgb c) { return Gdiplus::Color(255, BYTE(c.rot), BYTE(c.gruen), BYTE(c.blau)); }

// The two system colours are no RGB values and must be sorted out before rgb_von sees them. They
// are asked for at each call, so a changed Windows colour scheme shows at the next painting.
COLORREF gdi_farbe(Farbe f) {
  if (f == fenstertext) return ::GetSysColor(COLOR_WINDOWTEXT);
  if (f == fensterhintergrund) return ::GetSysColor(COLOR_BTNFACE);
  const oberflaeche::Rgb c = oberflaeche::rgb_von(f);
  return RGB(c.rot, c.gruen, c.blau);
}

Gdiplus::Color farbe(Farbe f) {
  const COLORREF c = gdi_farbe(f);
  return Gdiplus::Color(255, GetRValue(c), GetGValue(c), GetBValue(c));
}

// Pixels per design unit for the height of the primary monitor's work area, taskbar excluded. With
// 1050 pixels at 144 DPI, skala is 1.5; the design is fitted to 700 logical pixels and the result
// multiplied by 1.5 again. Without monitor data a height of 768 at scale 1 is assumed.
double entwurfsfaktor() {
  HMONITOR mon = ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  UINT dx = 96, dy = 96;
  if (!mon || !::GetMonitorInfoW(mon, &info)) return oberflaeche::entwurfsfaktor(768);
  // A failed query, or a DPI of 0, falls back to 96, that is scale 1; dividing by a zero scale
  // below would be meaningless.
  if (::GetDpiForMonitor(mon, MDT_EFFECTIVE_DPI, &dx, &dy) != S_OK || dy == 0) dy = 96;
  // The design is laid out in logical pixels, as on Linux, and drawn in the
  // monitor's own.
  const double skala = dy / 96.0;
  return oberflaeche::entwurfsfaktor((info.rcWork.bottom - info.rcWork.top) / skala) * skala;
}

namespace {

// The families the system has, asked once.
bool vorhanden(const std::wstring& name) {
  // Filled at the first call and kept, so a font installed while the game runs is found only after
  // a restart.
  static const std::vector<std::wstring> namen = [] {
    std::vector<std::wstring> v;
    Gdiplus::InstalledFontCollection sammlung;
    const INT n = sammlung.GetFamilyCount();
    std::vector<Gdiplus::FontFamily> familien(static_cast<std::size_t>(std::max(0, n)));
    INT gefunden = 0;
    if (n > 0) sammlung.GetFamilies(n, familien.data(), &gefunden);
    for (INT i = 0; i < gefunden; ++i) {
      WCHAR familienname[LF_FACESIZE] = {};
      familien[std::size_t(i)].GetFamilyName(familienname);
      v.emplace_back(familienname);
    }
    return v;
  }();
  // Compared without regard to case, as Windows treats font names.
  return std::any_of(namen.begin(), namen.end(),
                     [&](const std::wstring& n) { return ::lstrcmpiW(n.c_str(), name.c_str()) == 0; });
}

INT stil(const Schrift& s) {
  return (s.fett ? Gdiplus::FontStyleBold : 0) | (s.kursiv ? Gdiplus::FontStyleItalic : 0) |
         (s.unterstrichen ? Gdiplus::FontStyleUnderline : 0);
}

using Schriftschluessel = std::tuple<std::wstring, int, INT>;

}  // namespace

// Picks the first installed candidate and remembers it under the requested name. "MS Sans Serif"
// tries itself, then Microsoft Sans Serif, then Liberation Sans, and ends at Arial. Size and style
// play no part in the choice, so the name alone is enough as the key.
std::wstring schriftfamilie(const Schrift& s) {
  static std::map<std::string, std::wstring> gewaehlt;
  auto it = gewaehlt.find(s.name);
  if (it != gewaehlt.end()) return it->second;
  const bool serif = s.name == "Times New Roman";
  // The bitmap "MS Sans Serif" is no font for GDI+; its TrueType successor is.
  std::vector<std::wstring> kandidaten{breit(s.name)};
  if (s.name == "MS Sans Serif") kandidaten.push_back(L"Microsoft Sans Serif");
  if (s.name == "Courier New") kandidaten.push_back(L"Liberation Mono");
  kandidaten.push_back(serif ? L"Liberation Serif" : L"Liberation Sans");
  // The last resort is not checked against the installed families; schrift_mit copes with one that
  // is missing.
  std::wstring name = serif ? L"Times New Roman" : L"Arial";
  for (const auto& k : kandidaten)
    if (vorhanden(k)) {
      name = k;
      break;
    }
  return gewaehlt[s.name] = name;
}

namespace {

// Returns one shared font for each family, pixel size and style. Entries are never removed and a
// map does not move its nodes, so the reference stays good for the rest of the run; Textsatz
// relies on that when it keeps a pointer.
const Gdiplus::Font& schrift_mit(const std::wstring& familie, int pixel, INT stil) {
  // Never freed: GDI+ objects must not outlive GDI+, which ends before the
  // statics do.
  static auto& schriften = *new std::map<Schriftschluessel, std::unique_ptr<Gdiplus::Font>>;
  auto& f = schriften[{familie, pixel, stil}];
  if (!f) {
    Gdiplus::FontFamily fam(familie.c_str());
    // A family GDI+ cannot open is replaced by its generic sans serif. The key still holds the
    // requested name, so the replacement is reused as well.
    const Gdiplus::FontFamily* gewaehlt = fam.GetLastStatus() == Gdiplus::Ok ? &fam : Gdiplus::FontFamily::GenericSansSerif();
    f = std::make_unique<Gdiplus::Font>(gewaehlt, Gdiplus::REAL(pixel), stil, Gdiplus::UnitPixel);
  }
  return *f;
}

}  // namespace

const Gdiplus::Font& schrift(const Schrift& s, const Masstab& m) {
  return schrift_mit(schriftfamilie(s), oberflaeche::schriftpixel(s, m), stil(s));
}

// The GDI counterpart of schrift, for native controls. The handle stays in the cache and belongs
// to it: a control given it by WM_SETFONT does not take it over, so no caller may delete it.
HFONT gdi_schrift(const Schrift& s, const Masstab& m) {
  static std::map<Schriftschluessel, HFONT> schriften;
  Schriftschluessel k{schriftfamilie(s), oberflaeche::schriftpixel(s, m), stil(s)};
  // A failed creation leaves a null handle in the map, so the next call for the same key tries
  // again.
  HFONT& f = schriften[k];
  if (!f) {
    LOGFONTW lf{};
    // Negative on purpose: -16 asks for letters with an em of 16 pixels, while +16 would mean a
    // cell of 16 with the leading included, and the text would come out smaller than with GDI+.
    lf.lfHeight = -std::get<1>(k);  // the em, as GDI+ and Qt take a pixel size
    lf.lfWeight = s.fett ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = s.kursiv;
    lf.lfUnderline = s.unterstrichen;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfQuality = ANTIALIASED_QUALITY;
    ::lstrcpynW(lf.lfFaceName, std::get<0>(k).c_str(), LF_FACESIZE);
    f = ::CreateFontIndirectW(&lf);
  }
  return f;
}

namespace {

oberflaeche::Bildspeicher<Bildzeiger>& bilder() {
  // Never freed, as the fonts.
  static auto& speicher = *new oberflaeche::Bildspeicher<Bildzeiger>;
  return speicher;
}

const oberflaeche::Bildspeicher<Bildzeiger>::Werkzeug& werkzeug() {
  static const oberflaeche::Bildspeicher<Bildzeiger>::Werkzeug w{
      &kopfgroesse, [](const std::string& daten) -> std::optional<Bildzeiger> {
        Bildzeiger b = decodieren(daten);
        // An empty pointer becomes nullopt, so the store can tell a failed decoding from a
        // picture.
        if (!b) return std::nullopt;
        return b;
      }};
  return w;
}

}  // namespace

int bild_laden(const std::string& spielpfad) {
  return bilder().laden(schluessel(spielpfad), spielpfad, dateistand(spielpfad), werkzeug());
}

// Loads only when the key is not yet known to the store; an explicit bild_laden is what hands it
// the file's current state again. The pointer is borrowed from the store and must not be deleted,
// and kachel_zeichnen is prepared for a null one.
Gdiplus::Bitmap* bild(const std::string& spielpfad) {
  const std::string k = schluessel(spielpfad);
  if (!bilder().bekannt(k)) bild_laden(spielpfad);
  return bilder().bild(k).get();
}

// The original is brought into the store first, because the scaling function below works from it.
Gdiplus::Bitmap* bild(const std::string& spielpfad, int breite, int hoehe) {
  bild(spielpfad);
  // Device pixels throughout: the scale stays 1.
  return bilder()
      .skaliert(systempfad(spielpfad).name, schluessel(spielpfad), breite, hoehe, 1.0,
                [&](const Bildzeiger& roh) { return skalieren(*roh, breite, hoehe); })
      .get();
}

namespace {

// No padding round the text, blanks at the end take no room, nothing is
// clipped: as Qt sets a text.
std::unique_ptr<Gdiplus::StringFormat> satzformat(Ausrichtung a, bool umbrechen, bool zentriert_senkrecht) {
  // A copy, because GenericTypographic hands out one object shared by the whole process, which
  // must not be changed.
  auto f = std::make_unique<Gdiplus::StringFormat>(Gdiplus::StringFormat::GenericTypographic());
  f->SetAlignment(a == Ausrichtung::rechts  ? Gdiplus::StringAlignmentFar
                  : a == Ausrichtung::mitte ? Gdiplus::StringAlignmentCenter
                                            : Gdiplus::StringAlignmentNear);
  f->SetLineAlignment(zentriert_senkrecht ? Gdiplus::StringAlignmentCenter : Gdiplus::StringAlignmentNear);
  INT flags = Gdiplus::StringFormatFlagsNoClip;
  if (!umbrechen) flags |= Gdiplus::StringFormatFlagsNoWrap;
  // This replaces the flags inherited from the typographic format instead of adding to them, so
  // only those named here apply.
  f->SetFormatFlags(flags);
  f->SetTrimming(Gdiplus::StringTrimmingNone);
  return f;
}

// Smooth letters in grey, as the Linux skin draws them.
void glatte_schrift(Gdiplus::Graphics& g) { g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias); }

// Scales the three colour channels and leaves alpha alone; a factor below 1 darkens. 192 times
// 1.24 gives 238, while 240 times 1.24 gives 298 and is held at 255, since a BYTE would wrap round
// to 42.
Gdiplus::Color heller(Gdiplus::Color c, double faktor) {
  auto k = [&](BYTE v) { return BYTE(std::clamp(std::lround(v * faktor), 0L, 255L)); };
  return Gdiplus::Color(c.GetA(), k(c.GetR()), k(c.GetG()), k(c.GetB()));
}

// Four quarter circles, clockwise from the upper left corner; GDI+ joins them with straight lines
// and CloseFigure adds the left edge. AddArc wants the box of the full circle, hence the diameter:
// radius 2 needs boxes of 4 by 4.
void runder_pfad(Gdiplus::GraphicsPath& p, Gdiplus::RectF r, Gdiplus::REAL radius) {
  const Gdiplus::REAL d = 2 * radius;
  p.AddArc(r.X, r.Y, d, d, 180, 90);
  p.AddArc(r.X + r.Width - d, r.Y, d, d, 270, 90);
  p.AddArc(r.X + r.Width - d, r.Y + r.Height - d, d, d, 0, 90);
  p.AddArc(r.X, r.Y + r.Height - d, d, d, 90, 90);
  p.CloseFigure();
}

}  // namespace

// Works out rectangle, font, format and wide text of a label before it is drawn. Text that may
// wrap keeps its designed font; a single line that is too wide gets a smaller one in proportion: a
// 20 pixel font measuring 125 in a field of 100 becomes 16. The result is cut to whole pixels and
// never falls below 1.
Textsatz textsatz(const Beschriftung& b, const Masstab& m) {
  Textsatz t{zu_gdi(m.rechteck(b)), &schrift(b.schrift, m), satzformat(b.ausrichtung, !b.einzeilig, false),
             breit(b.text)};
  if (!b.einzeilig) return t;
  // Measuring needs a Graphics but no window, so a single pixel will do. It gets the same text
  // smoothing as the drawing, because the hint influences the widths.
  Gdiplus::Bitmap eins(1, 1, PixelFormat32bppPARGB);
  Gdiplus::Graphics g(&eins);
  glatte_schrift(g);
  Gdiplus::RectF mass;
  g.MeasureString(t.text.c_str(), INT(t.text.size()), t.schrift, Gdiplus::PointF(0, 0), t.format.get(), &mass);
  if (mass.Width > t.rechteck.Width)
    t.schrift = &schrift_mit(schriftfamilie(b.schrift),
                             std::max(1, int(oberflaeche::schriftpixel(b.schrift, m) * double(t.rechteck.Width) / mass.Width)),
                             stil(b.schrift));
  return t;
}

// The background is filled even when there is no text, so an emptied label wipes out what stood
// there before.
void beschriftung_zeichnen(Gdiplus::Graphics& g, const Beschriftung& b, const Masstab& m) {
  if (!b.sichtbar) return;
  const Gdiplus::RectF r = zu_gdi(m.rechteck(b));
  if (!b.transparent) {
    Gdiplus::SolidBrush grund(farbe(b.hintergrund));
    g.FillRectangle(&grund, r);
  }
  if (b.text.empty()) return;
  Textsatz t = textsatz(b, m);
  glatte_schrift(g);
  Gdiplus::SolidBrush stift(farbe(b.farbe));
  g.DrawString(t.text.c_str(), INT(t.text.size()), t.schrift, t.rechteck, t.format.get(), &stift);
}

// Draws a raised panel with its text centred both ways. Unlike beschriftung_zeichnen it does not
// look at sichtbar or at the label's own colours.
void tafel_zeichnen(Gdiplus::Graphics& g, const Beschriftung& b, const Masstab& m) {
  const Gdiplus::RectF r = zu_gdi(m.rechteck(b));
  // The panels stand on the grey dialog windows, in their grey, black text.
  Gdiplus::SolidBrush grund(farbe(oberflaeche::dialoggrau));
  g.FillRectangle(&grund, r);
  const auto d = Gdiplus::REAL(oberflaeche::tafelkante(m));
  Gdiplus::Pen hell(Gdiplus::Color(255, 255, 255, 255), d), dunkel(Gdiplus::Color(255, 128, 128, 128), d);
  const Gdiplus::REAL rechts = r.X + r.Width, unten = r.Y + r.Height;
  g.DrawLine(&hell, r.X, r.Y, rechts, r.Y);
  g.DrawLine(&hell, r.X, r.Y, r.X, unten);
  // The dark edges come after the light ones and so win in the two corners where both meet.
  g.DrawLine(&dunkel, r.X, unten, rechts, unten);
  g.DrawLine(&dunkel, rechts, r.Y, rechts, unten);
  // The text keeps clear of the edges by twice the line width at the sides and once above and
  // below: with d = 2, a panel of 100 by 40 leaves 92 by 36.
  const Gdiplus::RectF innen(r.X + 2 * d, r.Y + d, r.Width - 4 * d, r.Height - 2 * d);
  const std::wstring text = breit(b.text);
  auto format = satzformat(Ausrichtung::mitte, true, true);
  glatte_schrift(g);
  Gdiplus::SolidBrush stift(Gdiplus::Color(255, 0, 0, 0));
  g.DrawString(text.c_str(), INT(text.size()), &schrift(b.schrift, m), innen, format.get(), &stift);
}

// A frame is a panel without text plus a title in a place of its own. The copy with its text
// cleared keeps tafel_zeichnen from setting the title in the middle.
void rahmen_zeichnen(Gdiplus::Graphics& g, const Beschriftung& b, const Masstab& m) {
  Beschriftung leer = b;
  leer.text.clear();
  tafel_zeichnen(g, leer, m);
  if (b.text.empty()) return;
  const std::wstring t = breit(b.text);
  Gdiplus::StringFormat f(Gdiplus::StringFormat::GenericTypographic());
  f.SetAlignment(Gdiplus::StringAlignmentCenter);
  f.SetFormatFlags(Gdiplus::StringFormatFlagsNoClip);
  Gdiplus::SolidBrush stift(Gdiplus::Color(255, 0, 0, 0));
  g.DrawString(t.c_str(), INT(t.size()), &schrift(b.schrift, m), zu_gdi(oberflaeche::rahmentitel(b, m)), &f, &stift);
}

// Draws surface, outline and caption; the caller's smoothing and offset modes are back in force
// before the caption is set.
void knopf_zeichnen(Gdiplus::Graphics& g, const Knopf& k, const Masstab& m, bool gedrueckt) {
  if (!k.sichtbar) return;
  const oberflaeche::Rechteck e = m.rechteck(k);
  // Whole pixels, as the Linux skin aligns a button.
  const int x = int(std::floor(e.links)), y = int(std::floor(e.oben));
  // Rounded outwards, so no part of the design is cut off: edges at 10.3 and 50.2 give x = 10 and
  // a width of 41.
  const int b = int(std::ceil(e.rechts())) - x, h = int(std::ceil(e.unten())) - y;
  const Gdiplus::GraphicsState vorher = g.Save();
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  // A raised bevel lit from above, darker when pressed, in a rounded outline.
  Gdiplus::Color grund = farbe(k.hintergrund);
  if (gedrueckt) grund = heller(grund, 1 / 1.10);
  // For a background channel of 192 the base is 185 and the gradient runs from 229 at the top to
  // 189 at the bottom; pressed, the base is 168 and it runs from 208 to 171. The outline starts
  // from the undarkened background and stays at 137 either way.
  grund = heller(grund, 1 / 1.04);
  // Half-pixel positions put the one pixel pen exactly onto whole pixels in this offset mode. A
  // button of 100 by 30 at (0, 0) has its outline from 0.5 to 98.5 across and from 1.5 to 29.5
  // down.
  const Gdiplus::RectF aussen(Gdiplus::REAL(x) + 0.5f, Gdiplus::REAL(y) + 1.5f, Gdiplus::REAL(b) - 2,
                              Gdiplus::REAL(h) - 2);
  Gdiplus::GraphicsPath pfad;
  runder_pfad(pfad, aussen, 2);
  Gdiplus::LinearGradientBrush verlauf(Gdiplus::PointF(0, aussen.Y), Gdiplus::PointF(0, aussen.Y + aussen.Height),
                                       heller(grund, 1.24), heller(grund, 1.02));
  g.FillPath(&verlauf, &pfad);
  Gdiplus::Pen rand(heller(farbe(k.hintergrund), 1 / 1.40), 1);
  g.DrawPath(&rand, &pfad);
  // A faint light line just inside the upper edge; a pressed button goes without it.
  if (!gedrueckt) {
    Gdiplus::Pen licht(Gdiplus::Color(90, 255, 255, 255), 1);
    g.DrawLine(&licht, aussen.X + 2, aussen.Y + 1, aussen.X + aussen.Width - 2, aussen.Y + 1);
  }
  g.Restore(vorher);

  const std::wstring text = breit(k.beschriftung);
  auto format = satzformat(Ausrichtung::mitte, false, true);
  // The access key is always underlined, not only after Alt.
  format->SetHotkeyPrefix(Gdiplus::HotkeyPrefixShow);
  const Gdiplus::Font& f = schrift(k.schrift, m);
  const Gdiplus::RectF feld{Gdiplus::REAL(x), Gdiplus::REAL(y), Gdiplus::REAL(b), Gdiplus::REAL(h)};
  glatte_schrift(g);
  if (k.aktiv) {
    Gdiplus::SolidBrush schwarz(Gdiplus::Color(255, 0, 0, 0));
    g.DrawString(text.c_str(), INT(text.size()), &f, feld, format.get(), &schwarz);
  } else {
    // The embossed look of a disabled caption.
    Gdiplus::SolidBrush weiss(Gdiplus::Color(255, 255, 255, 255)), grau(Gdiplus::Color(255, 96, 96, 96));
    const Gdiplus::RectF versetzt(feld.X + 1, feld.Y + 1, feld.Width, feld.Height);
    // White first, one pixel to the lower right, then grey on top; the other way round the white
    // would cover parts of the grey letters.
    g.DrawString(text.c_str(), INT(text.size()), &f, versetzt, format.get(), &weiss);
    g.DrawString(text.c_str(), INT(text.size()), &f, feld, format.get(), &grau);
  }
}

// Draws the picture scaled to the tile, or the plain background colour when none is named or it
// cannot be had, then the text printed on it.
void kachel_zeichnen(Gdiplus::Graphics& g, const Bildfeld& b, const Masstab& m) {
  const oberflaeche::Rechteck r = m.rechteck(b);
  const int x = int(std::floor(r.links)), y = int(std::floor(r.oben));
  const int breite = int(std::ceil(r.rechts())) - x, hoehe = int(std::ceil(r.unten())) - y;
  Gdiplus::Bitmap* pm = b.bild.empty() ? nullptr : bild(b.bild, breite, hoehe);
  if (pm) {
    // With its size given, so GDI+ does not scale it by the file's DPI.
    g.DrawImage(pm, Gdiplus::Rect(x, y, INT(pm->GetWidth()), INT(pm->GetHeight())), 0, 0, INT(pm->GetWidth()),
                INT(pm->GetHeight()), Gdiplus::UnitPixel);
  } else {
    Gdiplus::SolidBrush grund(farbe(b.hintergrund));
    g.FillRectangle(&grund, zu_gdi(r));
  }
  if (b.gedruckt.empty()) return;
  const Gdiplus::GraphicsState vorher = g.Save();
  // The format sets neither clipping nor wrapping, so long text would run over the neighbouring
  // tiles. Intersecting keeps a clip the caller has already set, and Restore takes this one off
  // again.
  g.SetClip(zu_gdi(r), Gdiplus::CombineModeIntersect);
  // The print position is the top of the text cell.
  const Punkt o = oberflaeche::kacheldruck(b, m);
  const std::wstring text = breit(b.gedruckt);
  auto format = satzformat(Ausrichtung::links, false, false);
  glatte_schrift(g);
  Gdiplus::SolidBrush stift(farbe(b.textfarbe));
  g.DrawString(text.c_str(), INT(text.size()), &schrift(b.schrift, m), zu_gdi(o), format.get(), &stift);
  g.Restore(vorher);
}

void fokusrahmen_zeichnen(Gdiplus::Graphics& g, const Knopf& k, const Masstab& m) {
  rahmenlinie_zeichnen(g, oberflaeche::fokusrahmen(k, m), farbe(oberflaeche::fokusfarbe));
}

// Fills a slice and, when a pen is given, outlines it. The angles arrive counterclockwise and are
// negated: a span of 33.3 degrees is 532.8 sixteenths, rounded to 533, and goes to GDI+ as
// -33.3125.
void torte_zeichnen(Gdiplus::Graphics& g, const Gdiplus::Brush& pinsel, const Gdiplus::RectF& kreis,
                    const oberflaeche::Bogen& b, const Gdiplus::Pen* stift) {
  // Rounded to sixteenths of a degree as on Linux; GDI+ turns clockwise.
  const auto anfang = Gdiplus::REAL(-std::lround(b.anfang_grad * 16) / 16.0);
  const auto spanne = Gdiplus::REAL(-std::lround(b.spanne_grad * 16) / 16.0);
  g.FillPie(&pinsel, kreis, anfang, spanne);
  if (stift) g.DrawPie(stift, kreis, anfang, spanne);
}

void rahmenlinie_zeichnen(Gdiplus::Graphics& g, const oberflaeche::Rahmen& r, Gdiplus::Color farbe) {
  // A pen of width w along an edge at x covers the pixels from x - w/2 up
  // to x + w/2, the first one included: whole pixels, nothing smoothed.
  const double w = r.breite;
  // With a width of 3 and an edge at 10, von gives 9 and bis gives 12, the first pixel no longer
  // covered: pixels 9, 10 and 11. With a width of 2 they are 9 and 10.
  auto von = [&](double kante) { return int(std::ceil(kante - w / 2)); };
  auto bis = [&](double kante) { return int(std::ceil(kante + w / 2)); };
  const oberflaeche::Rechteck& q = r.rechteck;
  const int l = von(q.links), re = bis(q.rechts()), o = von(q.oben), u = bis(q.unten());
  const int l2 = bis(q.links), re2 = von(q.rechts()), o2 = bis(q.oben), u2 = von(q.unten());
  const Gdiplus::GraphicsState vorher = g.Save();
  g.SetSmoothingMode(Gdiplus::SmoothingModeNone);
  g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeNone);
  Gdiplus::SolidBrush pinsel(farbe);
  // Upper and lower strips take the full width and the side strips only the height between them.
  // None overlap, so a translucent colour is not laid on twice in the corners.
  const Gdiplus::Rect streifen[] = {{l, o, re - l, o2 - o},
                                    {l, u2, re - l, u - u2},
                                    {l, o2, l2 - l, u2 - o2},
                                    {re2, o2, re - re2, u2 - o2}};
  // On a very small rectangle opposite edges meet and the side strips shrink to nothing or turn
  // negative; those are left out.
  for (const auto& s : streifen)
    if (s.Width > 0 && s.Height > 0) g.FillRectangle(&pinsel, s);
  g.Restore(vorher);
}

}  // namespace zauber::win32

namespace zauber::win32 {
namespace {

struct Zugang {
  std::string name, wert;
  // Tells a control whose value is empty from one that reports no value at all.
  bool mit_wert = false;
};

// There is no lock, so names may be set only on the thread that runs the windows.
std::map<HWND, Zugang>& zugangsnamen() {
  static std::map<HWND, Zugang> namen;
  return namen;
}

// Sees the control's messages before the control does. Keys that matter to the dialog are offered
// to the parent first, and only what it declines goes on to the control.
LRESULT CALLBACK weiterreichen(HWND h, UINT m, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR) {
  if (m == WM_GETOBJECT) {
    const auto n = zugangsnamen().find(h);
    // Controls without a name, and queries benannt_antworten answers with 0, fall through to the
    // control's standard accessibility.
    if (n != zugangsnamen().end() && !n->second.name.empty())
      if (const LRESULT r = benannt_antworten(h, n->second.name, w, l, n->second.mit_wert ? &n->second.wert : nullptr))
        return r;
  }
  // Windows hands out old handles again; an entry left behind would give its name to some later
  // window.
  if (m == WM_NCDESTROY) zugangsnamen().erase(h);
  // Tab, Enter, Escape and Alt combinations belong to the dialog. Alt+F4, Alt alone and F10 are
  // left out, so Windows goes on closing the window and opening the menu with them.
  const bool eigen = (m == WM_KEYDOWN && (w == VK_TAB || w == VK_RETURN || w == VK_ESCAPE)) || m == WM_SYSCHAR ||
                     (m == WM_SYSKEYDOWN && w != VK_F4 && w != VK_MENU && w != VK_F10);
  if (eigen) {
    // Lives on the stack, which is enough because SendMessageW returns only after the parent has
    // answered. The parent must not keep the pointer; time and mouse position are not filled in.
    MSG nachricht{h, m, w, l, 0, {}};
    if (::SendMessageW(::GetParent(h), dialogtaste, 0, reinterpret_cast<LPARAM>(&nachricht))) {
      // The character that follows the key stays away from the control too.
      MSG zeichen;
      if (m == WM_KEYDOWN) ::PeekMessageW(&zeichen, h, WM_CHAR, WM_CHAR, PM_REMOVE);
      if (m == WM_SYSKEYDOWN) ::PeekMessageW(&zeichen, h, WM_SYSCHAR, WM_SYSCHAR, PM_REMOVE);
      return 0;
    }
  }
  // The window draws the focus frame round its controls.
  if (m == WM_SETFOCUS || m == WM_KILLFOCUS) ::InvalidateRect(::GetParent(h), nullptr, FALSE);
  // A single-line entry would beep at these.
  if (m == WM_CHAR && (w == L'\t' || w == L'\r' || w == 27)) return 0;
  return ::DefSubclassProc(h, m, w, l);
}

}  // namespace

void zugangsname_setzen(HWND steuerelement, const std::string& name) { zugangsnamen()[steuerelement].name = name; }

// The value is reported only for a control that also has a name, since the hook passes over
// entries with an empty one.
void zugangswert_setzen(HWND steuerelement, const std::string& wert) {
  auto& z = zugangsnamen()[steuerelement];
  z.wert = wert;
  z.mit_wert = true;
}

// Repeating the call for the same control does no harm: the same procedure with the same id is not
// hooked in twice.
void tasten_weiterreichen(HWND steuerelement) { ::SetWindowSubclass(steuerelement, &weiterreichen, 1, 0); }

// The control starts without size or font and stays hidden unless stil says otherwise;
// steuerelement_setzen supplies the rest. For a child window the menu argument carries the
// control's id.
HWND steuerelement_anlegen(HWND eltern, const wchar_t* klasse, DWORD stil, int kennung) {
  HWND h = ::CreateWindowExW(0, klasse, L"", WS_CHILD | stil, 0, 0, 0, 0, eltern,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(kennung)), ::GetModuleHandleW(nullptr),
                             nullptr);
  tasten_weiterreichen(h);
  return h;
}

// Meant to be called again whenever the scale or the element changes. A null s leaves the
// control's font as it is.
void steuerelement_setzen(HWND h, const Element& e, const Masstab& m, const Schrift* s) {
  const oberflaeche::Rechteck r = m.rechteck(e);
  // Whole pixels round the designed rectangle, as the Linux skin aligns it.
  const int x = int(std::floor(r.links)), y = int(std::floor(r.oben));
  ::MoveWindow(h, x, y, int(std::ceil(r.rechts())) - x, int(std::ceil(r.unten())) - y, TRUE);
  if (s) ::SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(gdi_schrift(*s, m)), TRUE);
  ::EnableWindow(h, e.aktiv);
  ::ShowWindow(h, e.sichtbar ? SW_SHOWNA : SW_HIDE);
}

namespace {

// The upper left of the primary monitor's work area and its DPI: the dialog
// windows are placed there by their design.
RECT arbeitsflaeche(UINT& dpi) {
  // Fills dpi in every case; without a usable monitor it returns a work area of 1024 by 768 at the
  // origin.
  HMONITOR mon = ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  UINT dy = 96;
  dpi = 96;
  if (mon && ::GetDpiForMonitor(mon, MDT_EFFECTIVE_DPI, &dpi, &dy) != S_OK) dpi = 96;
  if (!mon || !::GetMonitorInfoW(mon, &info)) return RECT{0, 0, 1024, 768};
  return info.rcWork;
}

}  // namespace

// Places the outer frame relative to the work area, so a taskbar at the left or top is not
// covered. If the frame adds 8 pixels at the sides and bottom and 31 at the top, an inner size of
// 400 by 300 becomes a window of 416 by 339.
void dialog_platzieren(HWND h, const Element& platz_twips, double faktor, DWORD stil, DWORD exstil) {
  UINT dpi = 96;
  const RECT frei = arbeitsflaeche(dpi);
  const auto platz = oberflaeche::entwurfsrechteck(platz_twips, faktor);
  // The design gives the inner size; the frame comes round it.
  RECT r{0, 0, platz.breite, platz.hoehe};
  ::AdjustWindowRectExForDpi(&r, stil, FALSE, exstil, dpi);
  ::SetWindowPos(h, nullptr, frei.left + platz.x, frei.top + platz.y, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// Paints into a bitmap and copies it over in one go, so the window does not flicker between
// background and content. Whatever malen leaves untouched shows the system's dialog grey.
void ueber_bild_malen(Gdiplus::Graphics& g, HWND h, const std::function<void(Gdiplus::Graphics&)>& malen) {
  RECT innen;
  ::GetClientRect(h, &innen);
  // A minimised window has an empty client area, and GDI+ cannot make a bitmap without size.
  if (innen.right <= 0 || innen.bottom <= 0) return;
  Gdiplus::Bitmap bild(innen.right, innen.bottom, PixelFormat32bppPARGB);
  {
    // The inner block ends this Graphics, and with it any drawing still pending, before the bitmap
    // is copied.
    Gdiplus::Graphics b(&bild);
    const COLORREF grund = ::GetSysColor(COLOR_BTNFACE);
    b.Clear(Gdiplus::Color(255, GetRValue(grund), GetGValue(grund), GetBValue(grund)));
    malen(b);
  }
  g.DrawImage(&bild, Gdiplus::Rect(0, 0, innen.right, innen.bottom), 0, 0, innen.right, innen.bottom,
              Gdiplus::UnitPixel);
}

// Answers an owner-draw request. Pressed and disabled come from the state Windows passes in, not
// from the Knopf.
void knopf_malen(const DRAWITEMSTRUCT& d, const Knopf& k, const Masstab& m) {
  const int b = d.rcItem.right - d.rcItem.left, h = d.rcItem.bottom - d.rcItem.top;
  if (b <= 0 || h <= 0) return;
  Gdiplus::Bitmap bild(b, h, PixelFormat32bppPARGB);
  {
    Gdiplus::Graphics g(&bild);
    g.Clear(farbe(oberflaeche::dialoggrau));
    // The button's own surface: its designed rectangle from (0, 0).
    Masstab hier = m;
    const oberflaeche::Rechteck r = m.rechteck(k);
    // Only the whole pixels are taken off. A button from 20.6 to 80.4 moves to 0.6 to 60.4 and
    // still rounds to a width of 61, like the control itself; moved to exactly 0 it would be 60
    // and leave a column unpainted.
    hier.versatz = {m.versatz.x - std::floor(r.links), m.versatz.y - std::floor(r.oben)};
    Knopf wie = k;
    // Windows asks only for buttons on show, and knopf_zeichnen would draw nothing for a hidden
    // one.
    wie.sichtbar = true;
    wie.aktiv = !(d.itemState & ODS_DISABLED);
    knopf_zeichnen(g, wie, hier, (d.itemState & ODS_SELECTED) != 0);
  }
  Gdiplus::Graphics ziel(d.hDC);
  ziel.DrawImage(&bild, Gdiplus::Rect(d.rcItem.left, d.rcItem.top, b, h), 0, 0, b, h, Gdiplus::UnitPixel);
}

// The capital letter after the first single ampersand, or 0 without one: "&Ja" gives J. An
// ampersand at the very end counts for nothing.
wchar_t zugriffstaste(const std::string& beschriftung) {
  const std::wstring t = breit(beschriftung);
  for (std::size_t i = 0; i + 1 < t.size(); ++i) {
    if (t[i] != L'&') continue;
    // CharUpperW converts a single character when it is passed in place of the pointer with the
    // upper bits zero, and returns it the same way.
    if (t[i + 1] != L'&') return static_cast<wchar_t>(reinterpret_cast<std::uintptr_t>(::CharUpperW(
               reinterpret_cast<LPWSTR>(static_cast<std::uintptr_t>(t[i + 1])))));
    // Steps over the second half of a doubled ampersand, which stands for a literal one; otherwise
    // "&&x" would yield X.
    ++i;
  }
  return 0;
}

std::wstring steuertext(HWND h) {
  // One more than the length, for the closing NUL that GetWindowTextW writes; the count it returns
  // then trims the string, as the announced length can be too large.
  std::wstring t(static_cast<std::size_t>(::GetWindowTextLengthW(h)) + 1, L'\0');
  t.resize(static_cast<std::size_t>(::GetWindowTextW(h, t.data(), static_cast<int>(t.size()))));
  return t;
}

void steuertext_setzen(HWND h, const std::string& cp1252) {
  const std::wstring t = breit(cp1252);
  // Setting equal text again would send an entry's caret back to the start and report a change
  // that never happened.
  if (steuertext(h) != t) ::SetWindowTextW(h, t.c_str());
}

// Brings the list box in line with the model but rebuilds it only when the entries differ, since
// clearing it loses the scroll position. The box must not sort by itself, or its order would never
// match eintraege and the indices would point to other entries.
void liste_abgleichen(HWND h, const Listenfeld& l) {
  std::vector<std::wstring> jetzt;
  const int n = int(::SendMessageW(h, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    std::wstring e(std::size_t(::SendMessageW(h, LB_GETTEXTLEN, WPARAM(i), 0)) + 1, L'\0');
    e.resize(std::size_t(::SendMessageW(h, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(e.data()))));
    jetzt.push_back(e);
  }
  std::vector<std::wstring> soll;
  for (const auto& e : l.eintraege) soll.push_back(breit(e));
  if (jetzt != soll) {
    ::SendMessageW(h, LB_RESETCONTENT, 0, 0);
    for (const auto& e : soll) ::SendMessageW(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.c_str()));
  }
  // Comes after the filling, because clearing the box drops the selection too. An auswahl of -1
  // means none, both as the answer and as the request.
  if (int(::SendMessageW(h, LB_GETCURSEL, 0, 0)) != l.auswahl) ::SendMessageW(h, LB_SETCURSEL, WPARAM(l.auswahl), 0);
}

}  // namespace zauber::win32
