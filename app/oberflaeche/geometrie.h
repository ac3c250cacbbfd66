#pragma once
// Where the painted parts of the windows lie, in pixels of a surface: the
// wheel, its rings and the pointer, the clock disc, the time bar, the marks
// on tiles and buttons. A skin only rasterises these.
#include <optional>
#include <vector>

#include "board/form1.h"
#include "oberflaeche/masstab.h"
#include "results/ergebnis.h"
#include "supergame/form2.h"

namespace zauber::oberflaeche {

// A slice of a circle, counter-clockwise from three o'clock, in degrees.
struct Bogen {
  double anfang_grad, spanne_grad;
};
struct Linie {
  Punkt von, bis;
  double breite;
};
// A frame drawn along a rectangle with a pen of a width.
struct Rahmen {
  Rechteck rechteck;
  double breite;
};

Rechteck rad_kreis(const Spiel& sp, const Masstab& m);
Bogen radsektor(int sektor);
// The four rings round the wheel, each in the colour of the background at a
// point (in twips); none before the wheel was put on the surface.
struct Ring {
  Rechteck kreis;
  Punkt farbe_bei;
  double breite;
};
std::vector<Ring> radringe(const Spiel& sp, const Masstab& m);
// What the wheel with its rings covers, and what the pointer may reach.
Rechteck rad_bereich(const Spiel& sp, const Masstab& m);
Rechteck zeiger_bereich(const Spiel& sp, const Masstab& m);
// Exactly one pointer, from its end point; none before the first round.
std::optional<Linie> zeiger(const Spiel& sp, const Masstab& m);

Rechteck scheibe(const Form1& f, const Masstab& m);
Bogen scheibenstueck(const Tortenstueck& t);

// The super game's time bar: lines two pixels wide stacked from its base,
// as the span they cover; none while it is hidden.
std::optional<Rechteck> zeitbalken(const Form2& f, const Masstab& m);
// The same for a bar with its top line at `oben` twips.
Rechteck zeitbalken(const Zeitbalken& b, double oben, const Masstab& m);

// The top left of the text printed on a tile, in the tile's own scale.
Punkt kacheldruck(const Bildfeld& b, const Masstab& m);
// The solving cursor's frame, inside its tile.
Rahmen loesungsmarke(const Bildfeld& b, const Masstab& m);
// The keyboard focus: a frame round a painted button.
Rahmen fokusrahmen(const Element& e, const Masstab& m);
// ... and round a control of a dialog, given its rectangle in pixels.
Rahmen fokusrahmen(const Rechteck& r, const Masstab& m);
// The width of a framed panel's light and dark edges.
double tafelkante(const Masstab& m);
// The caption of a frame of the options window, at its top; the text of a
// file panel, kept off its edges.
Rechteck rahmentitel(const Beschriftung& b, const Masstab& m);
Rechteck dateitext(const Beschriftung& b, const Masstab& m);

// The pixel of a picture spread over the whole surface that lies under a
// point of the design (in twips); the picture has that many pixels.
struct Bildpunkt {
  int x, y;
};
Bildpunkt bildpunkt(Punkt twips, Flaechenmass mass, int bild_breite, int bild_hoehe);

// The results grid at a dialog scale: its columns' widths, one height for
// every row, and which cells are the fixed ones (grey, bold), of which
// only the row captions are set flush left.
int spaltenbreite(const Gitter& g, int spalte, double faktor);
int zeilenhoehe(const Gitter& g, double faktor);
bool feste_zelle(const Gitter& g, int zeile, int spalte);
bool linksbuendig(const Gitter& g, int zeile, int spalte);

}  // namespace zauber::oberflaeche
