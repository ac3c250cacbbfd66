#pragma once
// Drawing the game's records with GDI+: the same layout, fonts and colours
// as on Linux, from the toolkit-neutral rules in oberflaeche/.
#include <windows.h>
#include <gdiplus.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "oberflaeche/farben.h"
#include "oberflaeche/fingerabdruck.h"
#include "oberflaeche/geometrie.h"
#include "oberflaeche/masstab.h"
#include "services/steuerelemente.h"

namespace zauber::win32 {

using oberflaeche::Masstab;

inline Gdiplus::RectF zu_gdi(const oberflaeche::Rechteck& r) {
  return {Gdiplus::REAL(r.links), Gdiplus::REAL(r.oben), Gdiplus::REAL(r.breite), Gdiplus::REAL(r.hoehe)};
}
inline Gdiplus::PointF zu_gdi(Punkt p) { return {Gdiplus::REAL(p.x), Gdiplus::REAL(p.y)}; }

// A record's colour; the system colours of window text and background as
// the skin shows them.
Gdiplus::Color farbe(Farbe f);
Gdiplus::Color farbe(oberflaeche::Rgb c);
COLORREF gdi_farbe(Farbe f);

// Pixels per twip for a dialog window at its designed size, on the primary
// monitor, including its DPI.
double entwurfsfaktor();

// The designed fonts ("Times New Roman", "MS Sans Serif", ...) as the system
// has them, at a scale; kept, so a font is made once per size. Where the
// system lacks the designed family, its metric twin (Liberation Serif or
// Sans) stands in: `schriftfamilie` names the family drawn.
const Gdiplus::Font& schrift(const Schrift& s, const Masstab& m);
std::wstring schriftfamilie(const Schrift& s);
// The same as a GDI font, for native controls (buttons, entries, lists).
HFONT gdi_schrift(const Schrift& s, const Masstab& m);

// Pictures by path, decoded once (again only when the file changes): 0, or
// the run-time error number of a file that is missing or does not decode.
int bild_laden(const std::string& spielpfad);
// The decoded picture, nullptr when it cannot be loaded; and scaled
// smoothly to a size in device pixels, once per size.
Gdiplus::Bitmap* bild(const std::string& spielpfad);
Gdiplus::Bitmap* bild(const std::string& spielpfad, int breite, int hoehe);

// A label's text as it is drawn: where, in which font, how laid out. A
// single-line text too wide for its label is set smaller until it fits.
struct Textsatz {
  Gdiplus::RectF rechteck;
  const Gdiplus::Font* schrift;
  std::unique_ptr<Gdiplus::StringFormat> format;
  std::wstring text;
};
Textsatz textsatz(const Beschriftung& b, const Masstab& m);
void beschriftung_zeichnen(Gdiplus::Graphics& g, const Beschriftung& b, const Masstab& m);
// A painted push button, raised or pressed; disabled captions embossed;
// '&' marks the underlined access key.
void knopf_zeichnen(Gdiplus::Graphics& g, const Knopf& k, const Masstab& m, bool gedrueckt);
// The keyboard focus on a painted button: a dark blue frame round it.
void fokusrahmen_zeichnen(Gdiplus::Graphics& g, const Knopf& k, const Masstab& m);
// A frame along a rectangle, square-cornered, unsmoothed.
void rahmenlinie_zeichnen(Gdiplus::Graphics& g, const oberflaeche::Rahmen& r, Gdiplus::Color farbe);
// A board tile: its bitmap scaled to the tile, grey without one, and the
// text printed on it.
void kachel_zeichnen(Gdiplus::Graphics& g, const Bildfeld& b, const Masstab& m);
// A slice of a circle, filled, and outlined when a pen is given.
void torte_zeichnen(Gdiplus::Graphics& g, const Gdiplus::Brush& pinsel, const Gdiplus::RectF& kreis,
                    const oberflaeche::Bogen& b, const Gdiplus::Pen* stift = nullptr);
// A framed 3D text panel of the grey dialog windows.
void tafel_zeichnen(Gdiplus::Graphics& g, const Beschriftung& b, const Masstab& m);
// Such a panel as a frame whose caption stands at its top, above the controls inside it.
void rahmen_zeichnen(Gdiplus::Graphics& g, const Beschriftung& b, const Masstab& m);

}  // namespace zauber::win32

namespace zauber::win32 {

// The dialog windows' native controls: the keys a window handles itself
// (Tab, Return, Escape, Alt+letter) go from the control with the focus to
// its parent first, as `dialogtaste` with wParam 0 and lParam a MSG*; a
// nonzero answer takes the key, and its character never reaches the control.
inline constexpr UINT dialogtaste = WM_APP + 40;
void tasten_weiterreichen(HWND steuerelement);
// What a screen reader calls a native control whose caption does not say it
// (an entry, a scroll bar, a list); empty: the system's own name.
void zugangsname_setzen(HWND steuerelement, const std::string& name);
// Its value for a screen reader, Windows-1252: a list of findings read as
// one text, as Wine's readers get no list entries.
void zugangswert_setzen(HWND steuerelement, const std::string& wert);
// A child control of a system class ("BUTTON", "EDIT", ...), hidden until placed.
HWND steuerelement_anlegen(HWND eltern, const wchar_t* klasse, DWORD stil, int kennung);
// Places it at its designed rectangle, with its font, shown and enabled as the record says.
void steuerelement_setzen(HWND h, const Element& e, const Masstab& m, const Schrift* s);
// Paints through a bitmap of the window's size: Wine's GDI+ sets text on a
// window's device context with plain GDI, unsmoothed; on a bitmap it
// smooths the letters as Windows does everywhere.
void ueber_bild_malen(Gdiplus::Graphics& g, HWND h, const std::function<void(Gdiplus::Graphics&)>& malen);
// A dialog window at its designed place on the primary monitor's work
// area, its inner size the design's, at a scale.
void dialog_platzieren(HWND h, const Element& platz_twips, double faktor, DWORD stil, DWORD exstil);
// A native push button (BS_OWNERDRAW) painted as knopf_zeichnen paints one,
// so the dialogs' buttons look like the main window's: pressed, disabled
// as the system reports it.
void knopf_malen(const DRAWITEMSTRUCT& d, const Knopf& k, const Masstab& m);
// A window's text, and set only where it differs (a set text moves the caret).
std::wstring steuertext(HWND h);
void steuertext_setzen(HWND h, const std::string& cp1252);
// A native LISTBOX showing the record's entries and selection; refilled
// only when the entries differ, so its scroll position stays.
void liste_abgleichen(HWND h, const Listenfeld& l);
// The letter after '&' in a caption, 0 none.
wchar_t zugriffstaste(const std::string& beschriftung);

}  // namespace zauber::win32
