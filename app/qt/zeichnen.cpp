#include "qt/zeichnen.h"

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <tuple>
#include <utility>

#include "game/text.h"
#include "services/datei.h"
#include "services/fehler.h"

namespace zauber::qt {

QString text(const std::string& cp) { return QString::fromStdString(utf8(cp)); }

QString dateiname(const std::string& spielpfad) { return QString::fromStdString(systempfad(spielpfad).name); }

QColor farbe(Farbe f, const QPalette& palette) {
  if (f == fenstertext) return palette.color(QPalette::WindowText);
  if (f == fensterhintergrund) return palette.color(QPalette::Window);
  return QColor(f & 0xFF, (f >> 8) & 0xFF, (f >> 16) & 0xFF);
}

double entwurfsfaktor() {
  QScreen* s = QGuiApplication::primaryScreen();
  double hoehe = s ? s->availableGeometry().height() : 768;
  return std::max(1.0, hoehe / 800.0) / 15.0;
}

void grau_einfaerben(QWidget* w) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, QColor(192, 192, 192));
  pal.setColor(QPalette::Button, QColor(192, 192, 192));
  pal.setColor(QPalette::WindowText, Qt::black);
  pal.setColor(QPalette::ButtonText, Qt::black);
  w->setPalette(pal);
  w->setAutoFillBackground(true);
}

QFont schrift(const Schrift& s, const Masstab& m) {
  QFont f(s.name == "Times New Roman" ? "Liberation Serif" : "Liberation Sans");
  f.setStyleHint(s.name == "Times New Roman" ? QFont::Serif : QFont::SansSerif);
  // One point is 20 twips.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(s.groesse * 20 * m.faktor))));
  f.setBold(s.fett);
  f.setItalic(s.kursiv);
  f.setUnderline(s.unterstrichen);
  return f;
}

Fingerabdruck& Fingerabdruck::operator<<(const std::string& s) {
  for (unsigned char c : s) h_ = (h_ ^ c) * 1099511628211ull;
  return *this << static_cast<long long>(s.size());
}

Fingerabdruck& Fingerabdruck::operator<<(long long n) {
  for (int i = 0; i < 8; ++i, n >>= 8) h_ = (h_ ^ static_cast<unsigned char>(n & 0xFF)) * 1099511628211ull;
  return *this;
}

Fingerabdruck& Fingerabdruck::operator<<(const Element& e) {
  return *this << e.links << e.oben << e.breite << e.hoehe << e.sichtbar << e.aktiv;
}

Fingerabdruck& Fingerabdruck::operator<<(const Schrift& s) {
  return *this << s.name << static_cast<long long>(s.groesse * 100) << s.fett << s.kursiv << s.unterstrichen;
}

Fingerabdruck& Fingerabdruck::operator<<(const Beschriftung& b) {
  return *this << static_cast<const Element&>(b) << b.text << b.schrift << b.farbe << b.hintergrund
               << static_cast<long long>(b.ausrichtung) << b.transparent << b.einzeilig;
}

Fingerabdruck& Fingerabdruck::operator<<(const Knopf& k) {
  return *this << static_cast<const Element&>(k) << k.beschriftung << k.schrift << k.hintergrund;
}

Fingerabdruck& Fingerabdruck::operator<<(const Bildfeld& b) {
  return *this << static_cast<const Element&>(b) << b.bild << b.gedruckt << b.markiert << b.druck_x << b.druck_y << b.schrift
               << b.textfarbe << b.hintergrund;
}

namespace {

std::uint32_t le(const QByteArray& d, int von, int laenge) {
  std::uint32_t w = 0;
  for (int i = laenge - 1; i >= 0; --i) w = (w << 8) | static_cast<unsigned char>(d[von + i]);
  return w;
}

// Qt draws a bitmap cut short with its missing rows black; only the sizes
// in its header tell that rows are missing.
bool bmp_vollstaendig(const QByteArray& d) {
  if (d.size() < 26) return false;
  const std::uint32_t daten_ab = le(d, 10, 4), kopf = le(d, 14, 4);
  std::int64_t breite, hoehe, tiefe, verfahren = 0, bildgroesse = 0;
  if (kopf == 12) {
    breite = le(d, 18, 2);
    hoehe = le(d, 20, 2);
    tiefe = le(d, 24, 2);
  } else {
    if (kopf < 40 || d.size() < 38) return false;
    breite = static_cast<std::int32_t>(le(d, 18, 4));
    hoehe = static_cast<std::int32_t>(le(d, 22, 4));
    tiefe = le(d, 28, 2);
    verfahren = le(d, 30, 4);
    bildgroesse = le(d, 34, 4);
  }
  if (breite <= 0 || hoehe == 0 || tiefe <= 0 || tiefe > 32) return false;
  // Uncompressed rows are padded to four bytes; compressed data gives its size.
  bool roh = verfahren == 0 || verfahren == 3 || verfahren == 6;
  std::int64_t noetig = roh ? (breite * tiefe + 31) / 32 * 4 * std::abs(hoehe) : bildgroesse;
  return static_cast<std::int64_t>(daten_ab) + noetig <= d.size();
}

// What the game decodes at most: 4 bytes a pixel within Qt's own limit of
// 128 MB, as fehler_bild_zu_gross says.
constexpr qint64 hoechste_bildpunkte = (qint64(128) << 20) / 4;

struct Rohbild {
  QDateTime geaendert;
  qint64 groesse = -1;
  int fehler = 0;
  QPixmap pm;  // the last picture that decoded, kept when the file goes bad
};

QHash<QString, Rohbild>& rohbilder() {
  static QHash<QString, Rohbild> zwischenspeicher;
  return zwischenspeicher;
}

}  // namespace

int bild_laden(const std::string& pfad) {
  QFileInfo info(dateiname(pfad));
  if (!info.exists()) return fehler_nicht_gefunden;
  Rohbild& r = rohbilder()[info.absoluteFilePath()];
  if (r.groesse == info.size() && r.geaendert == info.lastModified()) return r.fehler;
  r.groesse = info.size();
  r.geaendert = info.lastModified();
  // Through the game's reading, which takes regular files only: a pipe in
  // the picture's place would block here.
  auto lesen = [&](std::size_t hoechstens) {
    std::string bytes;
    int e = datei_lesen(pfad, bytes, hoechstens);
    return std::pair(e, QByteArray::fromStdString(bytes));
  };
  // Qt refuses to decode more than its allocation limit and says only that
  // it failed: the header tells the size, before the whole file is read.
  auto [e, daten] = lesen(1 << 16);
  if (e) return r.fehler = e;
  QBuffer puffer(&daten);
  const QSize groesse = QImageReader(&puffer).size();
  if (groesse.isValid() && qint64(groesse.width()) * groesse.height() > hoechste_bildpunkte)
    return r.fehler = fehler_bild_zu_gross;
  if (info.size() > daten.size()) {
    std::tie(e, daten) = lesen(static_cast<std::size_t>(info.size()) + 1);
    if (e) return r.fehler = e;
  }
  QImage decodiert;
  if (!daten.startsWith("BM") || bmp_vollstaendig(daten)) decodiert = QImage::fromData(daten);
  if (decodiert.isNull()) return r.fehler = fehler_bild;
  r.pm = QPixmap::fromImage(std::move(decodiert));
  return r.fehler = 0;
}

const QPixmap& bild(const std::string& pfad) {
  QString p = QFileInfo(dateiname(pfad)).absoluteFilePath();
  if (!rohbilder().contains(p)) bild_laden(pfad);
  return rohbilder()[p].pm;
}

const QPixmap& bild(const std::string& pfad, QSize groesse, qreal dpr) {
  struct Eintrag {
    QSize groesse;
    qreal dpr = 0;
    qint64 roh = 0;  // cache key of the picture it was scaled from
    QPixmap pm;
  };
  static QHash<QString, Eintrag> zwischenspeicher;
  QString schluessel = dateiname(pfad);
  Eintrag& e = zwischenspeicher[schluessel];
  const QPixmap& roh = bild(pfad);
  if (e.groesse != groesse || e.dpr != dpr || e.roh != roh.cacheKey() || e.pm.isNull()) {
    e.groesse = groesse;
    e.dpr = dpr;
    e.roh = roh.cacheKey();
    if (roh.isNull() || groesse.isEmpty()) {
      e.pm = roh;
    } else {
      // In device pixels, so a high-DPI screen gets every pixel it has.
      e.pm = roh.scaled(groesse * dpr, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      e.pm.setDevicePixelRatio(dpr);
    }
  }
  return e.pm;
}

Textsatz textsatz(const Beschriftung& b, const Masstab& m) {
  Textsatz t{m.rechteck(b), schrift(b.schrift, m), 0, text(b.text)};
  t.flags = Qt::AlignTop | (b.ausrichtung == Ausrichtung::rechts  ? Qt::AlignRight
                            : b.ausrichtung == Ausrichtung::mitte ? Qt::AlignHCenter
                                                                  : Qt::AlignLeft);
  if (!b.einzeilig) {
    t.flags |= Qt::TextWordWrap;
    return t;
  }
  t.flags |= Qt::TextSingleLine;
  // Blanks at the end (the records pad their texts) take no room.
  const double breite = QFontMetricsF(t.schrift).boundingRect(t.rechteck, t.flags, t.text).width();
  if (breite > t.rechteck.width())
    t.schrift.setPixelSize(std::max(1, int(t.schrift.pixelSize() * t.rechteck.width() / breite)));
  return t;
}

void beschriftung_zeichnen(QPainter& p, const Beschriftung& b, const Masstab& m, const QPalette& pal) {
  if (!b.sichtbar) return;
  QRectF r = m.rechteck(b);
  if (!b.transparent) p.fillRect(r, farbe(b.hintergrund, pal));
  if (b.text.empty()) return;
  Textsatz t = textsatz(b, m);
  p.setFont(t.schrift);
  p.setPen(farbe(b.farbe, pal));
  p.drawText(t.rechteck, t.flags, t.text);
}

void tafel_zeichnen(QPainter& p, const Beschriftung& b, const Masstab& m, const QPalette& pal) {
  QRectF r = m.rechteck(b);
  p.fillRect(r, pal.color(QPalette::Button));
  double d = std::max(1.0, m.laenge(15));
  p.setPen(QPen(Qt::white, d));
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(QPen(QColor(128, 128, 128), d));
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
  p.setFont(schrift(b.schrift, m));
  p.setPen(pal.color(QPalette::ButtonText));
  p.drawText(r.adjusted(2 * d, d, -2 * d, -d), Qt::AlignCenter | Qt::TextWordWrap, text(b.text));
}

void knopf_zeichnen(QPainter& p, QWidget* w, const Knopf& k, const Masstab& m, bool gedrueckt) {
  if (!k.sichtbar) return;
  QStyleOptionButton o;
  o.initFrom(w);
  o.rect = m.rechteck(k).toAlignedRect();
  o.text = text(k.beschriftung);
  o.state = QStyle::State_Raised;
  if (k.aktiv) o.state |= QStyle::State_Enabled;
  if (gedrueckt) o.state = (o.state & ~QStyle::State_Raised) | QStyle::State_Sunken;
  o.palette.setColor(QPalette::Button, farbe(k.hintergrund, w->palette()));
  o.palette.setColor(QPalette::ButtonText, Qt::black);
  p.save();
  p.setFont(schrift(k.schrift, m));
  o.fontMetrics = p.fontMetrics();
  w->style()->drawControl(QStyle::CE_PushButtonBevel, &o, &p, w);
  const int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
  if (k.aktiv) {
    p.setPen(Qt::black);
    p.drawText(o.rect, flags, o.text);
  } else {
    // The embossed look of a disabled caption.
    p.setPen(Qt::white);
    p.drawText(o.rect.translated(1, 1), flags, o.text);
    p.setPen(QColor(96, 96, 96));
    p.drawText(o.rect, flags, o.text);
  }
  p.restore();
}

}  // namespace zauber::qt

namespace zauber::qt {

void kachel_zeichnen(QPainter& p, const Bildfeld& b, const Masstab& m, const QPalette& pal, qreal dpr) {
  QRectF r = m.rechteck(b);
  QRect ziel = r.toAlignedRect();
  const QPixmap* pm = b.bild.empty() ? nullptr : &bild(b.bild, ziel.size(), dpr);
  if (pm && !pm->isNull())
    p.drawPixmap(ziel.topLeft(), *pm);
  else
    p.fillRect(r, farbe(b.hintergrund, pal));
  if (b.gedruckt.empty()) return;
  p.save();
  p.setClipRect(r);
  p.setFont(schrift(b.schrift, m));
  p.setPen(farbe(b.textfarbe, pal));
  QFontMetricsF fm(p.font());
  // The print position is the top of the text cell, in the tile's scale.
  double sx = b.skala_breite ? double(b.breite) / b.skala_breite : 1.0;
  double sy = b.skala_hoehe ? double(b.hoehe) / b.skala_hoehe : 1.0;
  QPointF o = m.punkt(b.links + b.druck_x * sx, b.oben + b.druck_y * sy);
  p.drawText(QPointF(o.x(), o.y() + fm.ascent()), text(b.gedruckt));
  p.restore();
}

void fokusrahmen_zeichnen(QPainter& p, const Knopf& k, const Masstab& m) {
  double d = std::max(2.0, m.laenge(30));
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(QColor(0, 0, 128), d, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(Qt::NoBrush);
  p.drawRect(m.rechteck(k).adjusted(-1.5 * d, -1.5 * d, 1.5 * d, 1.5 * d));
  p.restore();
}

int naechster_knopf(int n, int von, bool vor, const std::function<bool(int)>& verfuegbar) {
  int i = von >= 0 && von < n ? von : (vor ? n - 1 : 0);
  for (int schritt = 1; schritt <= n; ++schritt) {
    int j = ((i + (vor ? schritt : -schritt)) % n + n) % n;
    if (verfuegbar(j)) return j;
  }
  return von;
}

}  // namespace zauber::qt
