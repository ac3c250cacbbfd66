#pragma once
// Drawing the game's records with Qt: twips to pixels, fonts, colours.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <functional>

#include "services/steuerelemente.h"

namespace zauber::qt {

QString text(const std::string& cp1252);
// A path in the game's spelling as Qt names the file (the platform's spelling).
QString dateiname(const std::string& spielpfad);
QColor farbe(Farbe f, const QPalette& palette);

// A uniform scale from twips to device-independent pixels, with an offset.
struct Masstab {
  double faktor = 1.0 / 15;  // pixels per twip
  QPointF versatz;
  QRectF rechteck(double l, double o, double b, double h) const {
    return {versatz.x() + l * faktor, versatz.y() + o * faktor, b * faktor, h * faktor};
  }
  QRectF rechteck(const Element& e) const { return rechteck(e.links, e.oben, e.breite, e.hoehe); }
  QPointF punkt(double x, double y) const { return {versatz.x() + x * faktor, versatz.y() + y * faktor}; }
  double laenge(double twips) const { return twips * faktor; }
};

// Pixels per twip for a dialog window at its designed size: larger on
// large screens.
double entwurfsfaktor();
// The light grey of the dialog windows, with black text.
void grau_einfaerben(QWidget* w);

// The designed fonts are drawn with their metric twins.
QFont schrift(const Schrift& s, const Masstab& m);

// A fingerprint of what a window shows: the skin repaints only when it
// changes, so a waiting game stays idle.
class Fingerabdruck {
 public:
  Fingerabdruck& operator<<(const std::string& s);
  Fingerabdruck& operator<<(long long n);
  Fingerabdruck& operator<<(const Element& e);
  Fingerabdruck& operator<<(const Schrift& s);
  Fingerabdruck& operator<<(const Beschriftung& b);
  Fingerabdruck& operator<<(const Knopf& k);
  Fingerabdruck& operator<<(const Bildfeld& b);
  std::size_t wert() const { return h_; }

 private:
  std::size_t h_ = 1469598103934665603ull;
};

// Decodes a picture file once and keeps it for drawing: 0, or the run-time
// error number of a file that is missing or does not decode whole. Decoded
// again only when the file changes.
int bild_laden(const std::string& pfad);
// Pictures by path, loaded once; and scaled smoothly to a size, once per size.
const QPixmap& bild(const std::string& pfad);
const QPixmap& bild(const std::string& pfad, QSize groesse, qreal dpr);

// A label's text as it is drawn: where, in which font, with which flags.
struct Textsatz {
  QRectF rechteck;
  QFont schrift;
  int flags;
  QString text;
};
Textsatz textsatz(const Beschriftung& b, const Masstab& m);
void beschriftung_zeichnen(QPainter& p, const Beschriftung& b, const Masstab& m, const QPalette& pal);
void knopf_zeichnen(QPainter& p, QWidget* w, const Knopf& k, const Masstab& m, bool gedrueckt);
// A board tile: its bitmap scaled to the tile, grey without one, and the
// text printed on it.
// The keyboard focus on a painted button: a dark blue frame round it.
void fokusrahmen_zeichnen(QPainter& p, const Knopf& k, const Masstab& m);
// Tab among n painted buttons in reading order: the next one after `von`
// (before it when going back) that is available, wrapping round; `von`
// itself when no other is.
int naechster_knopf(int n, int von, bool vor, const std::function<bool(int)>& verfuegbar);

void kachel_zeichnen(QPainter& p, const Bildfeld& b, const Masstab& m, const QPalette& pal, qreal dpr);
// A framed 3D text panel.
void tafel_zeichnen(QPainter& p, const Beschriftung& b, const Masstab& m, const QPalette& pal);

}  // namespace zauber::qt
