#include "qt/zeichnen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QHash>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include "game/text.h"

namespace zauber::qt {

QString text(const std::string& cp) { return QString::fromStdString(utf8(cp)); }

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
               << static_cast<long long>(b.ausrichtung) << b.transparent;
}

Fingerabdruck& Fingerabdruck::operator<<(const Knopf& k) {
  return *this << static_cast<const Element&>(k) << k.beschriftung << k.schrift << k.hintergrund;
}

Fingerabdruck& Fingerabdruck::operator<<(const Bildfeld& b) {
  return *this << static_cast<const Element&>(b) << b.bild << b.gedruckt << b.druck_x << b.druck_y << b.schrift
               << b.textfarbe << b.hintergrund;
}

const QPixmap& bild(const std::string& pfad) {
  static QHash<QString, QPixmap> zwischenspeicher;
  QString schluessel = QString::fromStdString(pfad);
  auto it = zwischenspeicher.find(schluessel);
  if (it == zwischenspeicher.end()) it = zwischenspeicher.insert(schluessel, QPixmap(schluessel));
  return *it;
}

const QPixmap& bild(const std::string& pfad, QSize groesse, qreal dpr) {
  struct Eintrag {
    QSize groesse;
    qreal dpr = 0;
    QPixmap pm;
  };
  static QHash<QString, Eintrag> zwischenspeicher;
  QString schluessel = QString::fromStdString(pfad);
  Eintrag& e = zwischenspeicher[schluessel];
  if (e.groesse != groesse || e.dpr != dpr || e.pm.isNull()) {
    const QPixmap& roh = bild(pfad);
    e.groesse = groesse;
    e.dpr = dpr;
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

void beschriftung_zeichnen(QPainter& p, const Beschriftung& b, const Masstab& m, const QPalette& pal) {
  if (!b.sichtbar) return;
  QRectF r = m.rechteck(b);
  if (!b.transparent) p.fillRect(r, farbe(b.hintergrund, pal));
  if (b.text.empty()) return;
  p.setFont(schrift(b.schrift, m));
  p.setPen(farbe(b.farbe, pal));
  int ausrichtung = b.ausrichtung == Ausrichtung::rechts  ? Qt::AlignRight
                    : b.ausrichtung == Ausrichtung::mitte ? Qt::AlignHCenter
                                                          : Qt::AlignLeft;
  p.drawText(r, ausrichtung | Qt::AlignTop | Qt::TextWordWrap, text(b.text));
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
