#pragma once
// Drawing the game's records with Qt: twips to pixels, fonts, colours.
#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRectF>
#include <QRegion>
#include <QString>
#include <QTimer>

#include <cstddef>
#include <functional>

#include "oberflaeche/farben.h"
#include "oberflaeche/fingerabdruck.h"
#include "oberflaeche/geometrie.h"
#include "oberflaeche/masstab.h"
#include "services/steuerelemente.h"

namespace zauber::qt {

QString text(const std::string& cp1252);
// A path in the game's spelling as Qt names the file (the platform's spelling).
QString dateiname(const std::string& spielpfad);
QColor farbe(Farbe f, const QPalette& palette);
QColor farbe(oberflaeche::Rgb c);

using oberflaeche::Fingerabdruck;
using oberflaeche::Masstab;

inline QRectF zu_qt(const oberflaeche::Rechteck& r) { return {r.links, r.oben, r.breite, r.hoehe}; }
inline QPointF zu_qt(Punkt p) { return {p.x, p.y}; }
inline Punkt punkt(QPointF p) { return {p.x(), p.y()}; }

// Pixels per twip for a dialog window at its designed size, on the
// primary screen.
double entwurfsfaktor();
// The light grey of the dialog windows, with black text.
void grau_einfaerben(QWidget* w);

// The designed fonts are drawn with their metric twins.
QFont schrift(const Schrift& s, const Masstab& m);

// The picture in a file's bytes; empty when they are none.
QImage bild_aus_daten(const QByteArray& daten);
// Decodes a picture file once and keeps it for drawing: 0, or the run-time
// error number of a file that is missing or does not decode whole. Decoded
// again only when the file changes.
int bild_laden(const std::string& pfad);
// Pictures by path, loaded once; and scaled smoothly to a size, once per size.
const QPixmap& bild(const std::string& pfad);
const QPixmap& bild(const std::string& pfad, QSize groesse, qreal dpr);

// A picture scaled to `ziel` and drawn there; while its window is being
// dragged through sizes (`eilig`), the last smooth scaling is stretched
// instead, as long as there is one.
void bild_zeichnen(QPainter& p, const std::string& pfad, const QRect& ziel, qreal dpr, bool eilig);
// Draws `teil` a rectangle at a time, `malen(r)` under a clip of `r` alone,
// cut into bands of at most `band` lines (0: whole). Qt's raster engine hands a blit
// under a clip of several rectangles, and any draw of 96 spans or more, to
// its pooled threads and waits for them: for the small repaints that recur
// the wake-ups cost more than the drawing. The rectangles do not overlap, so
// every pixel gets what it would under the whole region.
void je_rechteck(QPainter& p, const QRegion& teil, int band, const std::function<void(const QRect&)>& malen);

// A window's ground: `grund` filled with `farbe` and the picture (if any) on
// it at `ziel`. Where an opaque picture lies the fill is left out, as it
// would only be painted over.
void grund_zeichnen(QPainter& p, const QRect& grund, const QColor& farbe, const std::string& pfad, const QRect& ziel,
                    qreal dpr, bool eilig);

// Whether a window is being dragged through sizes: from its second resize
// within a quarter of a second until a quarter of a second after the last,
// when it is painted whole again, sharp.
class Groessenzug : public QObject {
 public:
  explicit Groessenzug(QWidget* w);
  // From the window's resize event.
  void groesse_geaendert();
  bool eilig() const { return eilig_; }

 private:
  QWidget* w_;
  QElapsedTimer letzte_;
  QTimer ruhe_;
  bool eilig_ = false;
};

// A label's text as it is drawn: where, in which font, with which flags.
struct Textsatz {
  QRectF rechteck;
  QFont schrift;
  int flags;
  QString text;
};
Textsatz textsatz(const Beschriftung& b, const Masstab& m);
// How many laid-out texts are kept, at most, and now.
inline constexpr std::size_t textsatz_grenze = 256;
std::size_t textsatz_vorrat();
void beschriftung_zeichnen(QPainter& p, const Beschriftung& b, const Masstab& m, const QPalette& pal);
void knopf_zeichnen(QPainter& p, QWidget* w, const Knopf& k, const Masstab& m, bool gedrueckt);
// The keyboard focus on a painted button: a dark blue frame round it.
void fokusrahmen_zeichnen(QPainter& p, const Knopf& k, const Masstab& m);
// A frame along a rectangle, square-cornered, unsmoothed.
void rahmenlinie_zeichnen(QPainter& p, const oberflaeche::Rahmen& r, QColor farbe);
// A board tile: its bitmap scaled to the tile, grey without one, and the
// text printed on it.
void kachel_zeichnen(QPainter& p, const Bildfeld& b, const Masstab& m, const QPalette& pal, qreal dpr,
                     bool eilig = false);
// A slice of a circle.
void torte_zeichnen(QPainter& p, const QRectF& kreis, const oberflaeche::Bogen& b);
// A framed 3D text panel.
void tafel_zeichnen(QPainter& p, const Beschriftung& b, const Masstab& m, const QPalette& pal);

}  // namespace zauber::qt
