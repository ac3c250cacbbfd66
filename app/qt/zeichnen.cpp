/*
 * Turns the game's records into Qt drawing: a scale gives pixel rectangles and font sizes, and the
 * painting functions fill, blit and write with them. Underneath lie caches shared by the whole
 * program, for fonts, pictures, paths, laid-out texts and button palettes, because the same things
 * are painted again and again. A picture goes from file bytes through the decoder into the picture
 * cache, then as a smoothly scaled copy to the painter. The caches are plain statics without
 * locks, so everything here belongs on the GUI thread.
 */
#include "qt/zeichnen.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QImage>
#include <QImageReader>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/text.h"
#include "oberflaeche/bilder.h"
#include "services/datei.h"

namespace zauber::qt {

QString text(const std::string& cp) { return QString::fromStdString(utf8(cp)); }

QString dateiname(const std::string& spielpfad) { return QString::fromStdString(systempfad(spielpfad).name); }

QColor farbe(Farbe f, const QPalette& palette) {
  // Two colour values stand for the window's own text and ground and follow the palette; the
  // others are fixed.
  if (f == fenstertext) return palette.color(QPalette::WindowText);
  if (f == fensterhintergrund) return palette.color(QPalette::Window);
  return farbe(oberflaeche::rgb_von(f));
}

QColor farbe(oberflaeche::Rgb c) { return QColor(c.rot, c.gruen, c.blau); }

double entwurfsfaktor() {
  QScreen* s = QGuiApplication::primaryScreen();
  // Without a screen the factor is worked out for a height of 768.
  return oberflaeche::entwurfsfaktor(s ? s->availableGeometry().height() : 768);
}

void grau_einfaerben(QWidget* w) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, farbe(oberflaeche::dialoggrau));
  pal.setColor(QPalette::Button, farbe(oberflaeche::dialoggrau));
  pal.setColor(QPalette::WindowText, Qt::black);
  pal.setColor(QPalette::ButtonText, Qt::black);
  w->setPalette(pal);
  // Without this a child widget would show its parent's ground instead of its own Window colour.
  w->setAutoFillBackground(true);
}

QFont schrift(const Schrift& s, const Masstab& m) {
  const bool serif = s.name == "Times New Roman", fest = s.name == "Courier New";
  // The cache compares the rounded pixel size, not the scale, so scales that round alike share a
  // font.
  const int pixel = oberflaeche::schriftpixel(s, m);
  // One font for each look: a font made anew resolves its family again at
  // every paint of every label.
  struct Eintrag {
    bool serif, fest, fett, kursiv, unterstrichen;
    int pixel;
    QFont schrift;
  };
  static std::vector<Eintrag> schriften;
  for (const Eintrag& e : schriften)
    if (e.pixel == pixel && e.serif == serif && e.fest == fest && e.fett == s.fett && e.kursiv == s.kursiv &&
        e.unterstrichen == s.unterstrichen)
      return e.schrift;
  QFont f(serif ? "Liberation Serif" : fest ? "Liberation Mono" : "Liberation Sans");
  f.setStyleHint(serif ? QFont::Serif : fest ? QFont::TypeWriter : QFont::SansSerif);
  f.setPixelSize(pixel);
  f.setBold(s.fett);
  f.setItalic(s.kursiv);
  f.setUnderline(s.unterstrichen);
  // A window dragged through sizes asks for many; the last few are kept.
  if (schriften.size() >= 48) schriften.erase(schriften.begin(), schriften.begin() + 16);
  schriften.push_back({serif, fest, s.fett, s.kursiv, s.unterstrichen, pixel, f});
  return f;
}

namespace {

oberflaeche::Bildspeicher<QPixmap>& bilder() {
  static oberflaeche::Bildspeicher<QPixmap> speicher;
  return speicher;
}

// The formats Qt reads itself, named from their first bytes: left to guess,
// or even told the format, Qt loads and asks every picture plugin it has.
QByteArray bildformat(const QByteArray& daten) {
  if (daten.startsWith("BM")) return "bmp";
  if (daten.startsWith("\x89PNG")) return "png";
  return {};
}

// An empty format means the first bytes were not recognised: then, and only then, Qt may try its
// plugins.
void einrichten(QImageReader& leser, const QByteArray& format) {
  leser.setFormat(format);
  leser.setAutoDetectImageFormat(format.isEmpty());
}

// The three functions the picture cache works with: the size from a file's beginning, the decoded
// pixmap, and whether the data look readable. The first two answer nullopt on failure. fromRawData
// copies nothing, so the string has to outlive the reader, as it does within each call.
const oberflaeche::Bildspeicher<QPixmap>::Werkzeug& qt_werkzeug() {
  static const oberflaeche::Bildspeicher<QPixmap>::Werkzeug w{
      [](const std::string& anfang) -> std::optional<std::pair<std::int64_t, std::int64_t>> {
        QByteArray daten = QByteArray::fromRawData(anfang.data(), qsizetype(anfang.size()));
        QBuffer puffer(&daten);
        QImageReader leser(&puffer);
        einrichten(leser, bildformat(daten));
        const QSize groesse = leser.size();
        if (!groesse.isValid()) return std::nullopt;
        return std::pair<std::int64_t, std::int64_t>(groesse.width(), groesse.height());
      },
      [](const std::string& daten) -> std::optional<QPixmap> {
        QImage decodiert = bild_aus_daten(QByteArray::fromRawData(daten.data(), qsizetype(daten.size())));
        if (decodiert.isNull()) return std::nullopt;
        return QPixmap::fromImage(std::move(decodiert));
      },
      [](const std::string& daten) {
        QByteArray bytes = QByteArray::fromRawData(daten.data(), qsizetype(daten.size()));
        QBuffer puffer(&bytes);
        QImageReader leser(&puffer);
        einrichten(leser, bildformat(bytes));
        return leser.canRead() && leser.size().isValid();
      }};
  return w;
}

// The picture caches are keyed by absolute path. Asking the file engine for
// it cost more than a clock repaint's blits, on every paint; the answer
// changes only with the working directory.
std::string absoluter_pfad(const std::string& pfad) {
  static std::string ordner;
  static std::unordered_map<std::string, std::string> pfade;
  char puffer[4096];
  // Also reached when the directory's name does not fit the buffer; the path is then worked out
  // without the cache.
  if (!::getcwd(puffer, sizeof puffer)) return QFileInfo(dateiname(pfad)).absoluteFilePath().toStdString();
  // Relative paths mean something else in another directory, so a change empties the map. The size
  // is tested before inserting: it holds at most 65 paths, and the call after that starts afresh.
  if (ordner != puffer || pfade.size() > 64) {
    ordner = puffer;
    pfade.clear();
  }
  auto [eintrag, neu] = pfade.try_emplace(pfad);
  if (neu) eintrag->second = QFileInfo(dateiname(pfad)).absoluteFilePath().toStdString();
  return eintrag->second;
}

// The mapping as mmap gave it. The image starts at an aligned address inside it, which munmap
// could not use to release the whole.
struct Abbildung {
  void* anfang;
  std::size_t laenge;
};

// A picture the size of the screen in huge pages where the system gives
// them: each small page is a fault when first written, a few thousand of
// them for one background.
QImage grosses_bild(int breite, int hoehe) {
  // Four bytes a pixel, against a huge page of 2 MiB: 800 x 600 needs 1920000 bytes, less than one
  // page, and gets an ordinary QImage; 1920 x 1080 needs 8294400 and is mapped.
  const std::size_t bytes = std::size_t(breite) * std::size_t(hoehe) * 4, seite = std::size_t(2) << 20;
  if (bytes < seite) return QImage(breite, hoehe, QImage::Format_RGB32);
  // One page more than needed, because rounding the start up can skip nearly a whole page.
  const std::size_t laenge = bytes + seite;
  void* p = ::mmap(nullptr, laenge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return QImage(breite, hoehe, QImage::Format_RGB32);
  // Rounds up to the next multiple of 2 MiB: 0x201000 becomes 0x400000, while an aligned address
  // stays put. The advice after it is a hint whose result does not matter; the memory works with
  // small pages too.
  auto* ausgerichtet = reinterpret_cast<uchar*>((reinterpret_cast<std::uintptr_t>(p) + seite - 1) & ~(seite - 1));
  ::madvise(ausgerichtet, bytes, MADV_HUGEPAGE);
  // Qt calls this when the last QImage sharing the buffer goes, so the image owns the mapping and
  // the record.
  auto freigeben = [](void* i) {
    auto* abb = static_cast<Abbildung*>(i);
    ::munmap(abb->anfang, abb->laenge);
    delete abb;
  };
  return QImage(ausgerichtet, breite, hoehe, qsizetype(breite) * 4, QImage::Format_RGB32, freigeben,
                new Abbildung{p, laenge});
}

}  // namespace

QImage bild_aus_daten(const QByteArray& daten) {
  const std::string_view bytes(daten.constData(), std::size_t(daten.size()));
  // 24-bit bitmaps are unpacked here row by row, straight into the large image; whatever `bmp24`
  // does not accept goes to Qt's reader below, which returns a null image on failure.
  if (const auto b = oberflaeche::bmp24(bytes)) {
    QImage bild = grosses_bild(b->breite, b->hoehe);
    if (bild.isNull()) return bild;
    for (int y = 0; y < b->hoehe; ++y)
      oberflaeche::bmp24_zeile(bytes, *b, y, reinterpret_cast<std::uint32_t*>(bild.scanLine(y)));
    return bild;
  }
  QByteArray kopie = daten;
  QBuffer puffer(&kopie);
  QImageReader leser(&puffer);
  einrichten(leser, bildformat(daten));
  return leser.read();
}

int bild_laden(const std::string& pfad) {
  QFileInfo info(dateiname(pfad));
  std::optional<oberflaeche::Dateistand> stand;
  // Size and time of change identify the file's state; a missing file leaves `stand` empty, and
  // the cache gets that instead of a state.
  if (info.exists()) stand = oberflaeche::Dateistand{info.size(), info.lastModified().toMSecsSinceEpoch()};
  return bilder().laden(absoluter_pfad(pfad), pfad, stand, qt_werkzeug());
}

const QPixmap& bild(const std::string& pfad) {
  const std::string p = absoluter_pfad(pfad);
  // A known path is not checked against the disk again, which keeps painting cheap: a changed file
  // is noticed by the next `bild_laden`. The error number is dropped here, so callers test the
  // pixmap with isNull.
  if (!bilder().bekannt(p)) bild_laden(pfad);
  return bilder().bild(p);
}

const QPixmap& bild(const std::string& pfad, QSize groesse, qreal dpr) {
  // Called for its effect: the unscaled picture has to be in the cache before a scaled copy is
  // asked for.
  bild(pfad);
  return bilder().skaliert(dateiname(pfad).toStdString(), absoluter_pfad(pfad),
                           groesse.width(), groesse.height(), dpr, [&](const QPixmap& roh) {
                             // In device pixels, so a high-DPI screen gets every pixel it has.
                             QPixmap pm = roh.scaled(groesse * dpr, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                             // Makes the copy count in logical pixels again: 100 x 80 at a ratio
                             // of 1.5 is scaled to 150 x 120 and still covers 100 x 80 when drawn.
                             pm.setDevicePixelRatio(dpr);
                             return pm;
                           });
}

void bild_zeichnen(QPainter& p, const std::string& pfad, const QRect& ziel, qreal dpr, bool eilig) {
  if (eilig) {
    bild(pfad);
    // Null as long as no smooth copy exists; the code then falls through and makes one, even in
    // the middle of a drag.
    if (const QPixmap* alt = bilder().zuletzt_skaliert(dateiname(pfad).toStdString(), absoluter_pfad(pfad))) {
      p.save();
      p.setRenderHint(QPainter::SmoothPixmapTransform, false);
      p.drawPixmap(ziel, *alt);
      p.restore();
      return;
    }
  }
  const QPixmap& pm = bild(pfad, ziel.size(), dpr);
  if (!pm.isNull()) p.drawPixmap(ziel.topLeft(), pm);
}

// `malen` is called once for each strip and may draw its whole content, as the clip cuts out the
// strip. A rectangle with rows 10 to 59 and a band of 24 gives rows 10–33, 34–57 and 58–59, the
// last shortened by the min. Restoring after each strip matters: the clips intersect, so the next
// one would otherwise come out empty.
void je_rechteck(QPainter& p, const QRegion& teil, int band, const std::function<void(const QRect&)>& malen) {
  for (const QRect& r : teil)
    for (int y = r.top(), h = band > 0 ? band : r.height(); y <= r.bottom(); y += h) {
      const QRect streifen(r.left(), y, r.width(), std::min(h, r.bottom() + 1 - y));
      p.save();
      p.setClipRect(streifen, Qt::IntersectClip);
      malen(streifen);
      p.restore();
    }
}

void grund_zeichnen(QPainter& p, const QRect& grund, const QColor& farbe, const std::string& pfad, const QRect& ziel,
                    qreal dpr, bool eilig) {
  const QPixmap* roh = pfad.empty() ? nullptr : &bild(pfad);
  // The whole ground is filled when nothing opaque will cover it: no picture, one that did not
  // load, or one with an alpha channel that lets the colour through.
  if (!roh || roh->isNull() || roh->hasAlphaChannel()) {
    p.fillRect(grund, farbe);
  } else {
    // A copy scaled at a fractional ratio may fall a rounded pixel short of
    // `ziel`: its last row and column are filled too, beneath the picture.
    for (const QRect& r : QRegion(grund).subtracted(ziel.adjusted(0, 0, -1, -1))) p.fillRect(r, farbe);
  }
  if (roh) bild_zeichnen(p, pfad, ziel, dpr, eilig);
}

// A child of the widget, so it goes when the widget does and `w_` stays valid for the timer.
Groessenzug::Groessenzug(QWidget* w) : QObject(w), w_(w) {
  ruhe_.setSingleShot(true);
  ruhe_.setInterval(250);
  connect(&ruhe_, &QTimer::timeout, this, [this] {
    eilig_ = false;
    w_->update();
  });
}

void Groessenzug::groesse_geaendert() {
  // The first resize just starts the clock. With resizes at 0, 100 and 200 ms, the second sets
  // `eilig_`, the third restarts the timer, and at 450 ms the window is repainted smoothly.
  if (letzte_.isValid() && letzte_.elapsed() < ruhe_.interval()) {
    eilig_ = true;
    ruhe_.start();
  }
  letzte_.restart();
}

namespace {

// Laid out once for each text, font and rectangle: a label's text is
// measured at every paint, and a resize paints every label at each size.
std::unordered_map<std::string, Textsatz>& textsaetze() {
  static std::unordered_map<std::string, Textsatz> vorrat;
  return vorrat;
}

// Works out what `textsatz` keeps. Texts of several lines wrap at the rectangle's width and keep
// their size; a single line too wide for it gets a smaller font.
Textsatz textsatz_setzen(const Beschriftung& b, const Masstab& m) {
  Textsatz t{zu_qt(m.rechteck(b)), schrift(b.schrift, m), 0, text(b.text)};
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
  // Shrinks in proportion, rounded down: 20 pixels, 125 wide in a space of 100, become 16. The
  // minimum of 1 is needed because Qt accepts no pixel size of 0. `t.schrift` is a copy, so the
  // shared font keeps its size.
  if (breite > t.rechteck.width())
    t.schrift.setPixelSize(std::max(1, int(t.schrift.pixelSize() * t.rechteck.width() / breite)));
  return t;
}

}  // namespace

Textsatz textsatz(const Beschriftung& b, const Masstab& m) {
  const QRectF r = zu_qt(m.rechteck(b));
  const QFont f = schrift(b.schrift, m);
  // The key holds whatever decides the layout: text, rectangle, font, alignment and line mode. The
  // rectangle goes in as the raw bytes of its doubles, so the smallest shift makes a new entry.
  // Colours are left out, being set at drawing; a field that comes to affect the layout has to be
  // added here.
  std::string schluessel = b.text;
  schluessel.push_back('\0');
  for (double z : {r.x(), r.y(), r.width(), r.height()})
    schluessel.append(reinterpret_cast<const char*>(&z), sizeof z);
  schluessel += f.key().toStdString();
  schluessel.push_back(char('0' + int(b.ausrichtung)));
  schluessel.push_back(b.einzeilig ? 'e' : 'm');
  auto& vorrat = textsaetze();
  if (auto it = vorrat.find(schluessel); it != vorrat.end()) return it->second;
  // Emptied as a whole at the limit, and refilled by the next paints. The result is returned by
  // value, so clearing does not touch texts already handed out.
  if (vorrat.size() >= textsatz_grenze) vorrat.clear();
  return vorrat.emplace(std::move(schluessel), textsatz_setzen(b, m)).first->second;
}

std::size_t textsatz_vorrat() { return textsaetze().size(); }

void beschriftung_zeichnen(QPainter& p, const Beschriftung& b, const Masstab& m, const QPalette& pal) {
  if (!b.sichtbar) return;
  QRectF r = zu_qt(m.rechteck(b));
  // The ground is filled before the test for an empty text, so a label without text still covers
  // what lay there. Font and pen stay set on the painter afterwards.
  if (!b.transparent) p.fillRect(r, farbe(b.hintergrund, pal));
  if (b.text.empty()) return;
  Textsatz t = textsatz(b, m);
  p.setFont(t.schrift);
  p.setPen(farbe(b.farbe, pal));
  p.drawText(t.rechteck, t.flags, t.text);
}

void tafel_zeichnen(QPainter& p, const Beschriftung& b, const Masstab& m, const QPalette& pal) {
  QRectF r = zu_qt(m.rechteck(b));
  p.fillRect(r, pal.color(QPalette::Button));
  double d = oberflaeche::tafelkante(m);
  p.setPen(QPen(Qt::white, d));
  // White above and on the left, grey below and on the right make the panel look raised; the grey
  // lines come later and so take the corners they share with the white ones.
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(QPen(QColor(128, 128, 128), d));
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
  p.setFont(schrift(b.schrift, m));
  p.setPen(pal.color(QPalette::ButtonText));
  p.drawText(r.adjusted(2 * d, d, -2 * d, -d), Qt::AlignCenter | Qt::TextWordWrap, text(b.text));
}

namespace {

// The style keeps a drawn bevel under its palette's identity, and a palette
// changed here would be a new one at every paint: one palette for each look
// keeps that cache from filling with copies of the same buttons, game after
// game, in windows that come and go.
QPalette knopfpalette(const QPalette& fenster, QColor grund) {
  struct Eintrag {
    QPalette fenster, knopf;
    QRgb grund;
  };
  static std::vector<Eintrag> paletten;
  // Compared by content, but the stored copy is returned: copies of one QPalette share its
  // identity, which is what the style's cache goes by.
  for (const Eintrag& e : paletten)
    if (e.grund == grund.rgba() && e.fenster == fenster) return e.knopf;
  if (paletten.size() >= 32) paletten.erase(paletten.begin());
  QPalette knopf = fenster;
  knopf.setColor(QPalette::Button, grund);
  knopf.setColor(QPalette::ButtonText, Qt::black);
  paletten.push_back({fenster, knopf, grund.rgba()});
  return knopf;
}

}  // namespace

void knopf_zeichnen(QPainter& p, QWidget* w, const Knopf& k, const Masstab& m, bool gedrueckt) {
  if (!k.sichtbar) return;
  QStyleOptionButton o;
  // Has to come first, as it fills rectangle, state, palette and font metrics from the widget. The
  // lines below replace them with the record's, so the state of the widget `w` itself does not
  // show on the painted button.
  o.initFrom(w);
  o.rect = zu_qt(m.rechteck(k)).toAlignedRect();
  o.text = text(k.beschriftung);
  o.state = QStyle::State_Raised;
  if (k.aktiv) o.state |= QStyle::State_Enabled;
  if (gedrueckt) o.state = (o.state & ~QStyle::State_Raised) | QStyle::State_Sunken;
  o.palette = knopfpalette(w->palette(), farbe(k.hintergrund, w->palette()));
  p.save();
  p.setFont(schrift(k.schrift, m));
  o.fontMetrics = p.fontMetrics();
  // The style draws the bevel alone; the caption follows by hand, where `&` underlines the next
  // letter.
  w->style()->drawControl(QStyle::CE_PushButtonBevel, &o, &p, w);
  const int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
  if (k.aktiv) {
    p.setPen(Qt::black);
    p.drawText(o.rect, flags, o.text);
  } else {
    // The embossed look of a disabled caption.
    p.setPen(Qt::white);
    // White first and one pixel down to the right, then the grey caption over it, leaving the
    // white as a lit edge.
    p.drawText(o.rect.translated(1, 1), flags, o.text);
    p.setPen(QColor(96, 96, 96));
    p.drawText(o.rect, flags, o.text);
  }
  p.restore();
}

}  // namespace zauber::qt

namespace zauber::qt {

void kachel_zeichnen(QPainter& p, const Bildfeld& b, const Masstab& m, const QPalette& pal, qreal dpr, bool eilig) {
  QRectF r = zu_qt(m.rechteck(b));
  QRect ziel = r.toAlignedRect();
  // The test for an empty name keeps a tile without a picture from asking the cache; one whose
  // picture did not load gets the plain ground as well.
  if (!b.bild.empty() && !bild(b.bild).isNull())
    bild_zeichnen(p, b.bild, ziel, dpr, eilig);
  else
    p.fillRect(r, farbe(b.hintergrund, pal));
  if (b.gedruckt.empty()) return;
  p.save();
  p.setClipRect(r, Qt::IntersectClip);
  p.setFont(schrift(b.schrift, m));
  p.setPen(farbe(b.textfarbe, pal));
  QFontMetricsF fm(p.font());
  // The print position is the top of the text cell.
  QPointF o = zu_qt(oberflaeche::kacheldruck(b, m));
  // drawText at a point takes the baseline, so the ascent is added: a cell top at 10 with an
  // ascent of 12 puts the baseline at 22. The clip set above keeps long texts inside the tile.
  p.drawText(QPointF(o.x(), o.y() + fm.ascent()), text(b.gedruckt));
  p.restore();
}

void fokusrahmen_zeichnen(QPainter& p, const Knopf& k, const Masstab& m) {
  rahmenlinie_zeichnen(p, oberflaeche::fokusrahmen(k, m), farbe(oberflaeche::fokusfarbe));
}

void torte_zeichnen(QPainter& p, const QRectF& kreis, const oberflaeche::Bogen& b) {
  // In sixteenths of a degree.
  p.drawPie(kreis, int(std::lround(b.anfang_grad * 16)), int(std::lround(b.spanne_grad * 16)));
}

void rahmenlinie_zeichnen(QPainter& p, const oberflaeche::Rahmen& r, QColor farbe) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(farbe, r.breite, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  // drawRect also fills with the painter's brush; without one, what lies inside the frame stays
  // visible.
  p.setBrush(Qt::NoBrush);
  p.drawRect(zu_qt(r.rechteck));
  p.restore();
}

}  // namespace zauber::qt
