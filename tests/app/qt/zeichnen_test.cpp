// Drawing helpers that cut a repaint into pieces: the pieces must add up to
// exactly what one draw under the whole region gives.
#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QRegion>
#include <QStyleFactory>

#include <memory>
#include <vector>

#include "qt/streifenstil.h"
#include "qt/zeichnen.h"

#include <QFontMetricsF>
#include "oberflaeche/masstab.h"

using namespace zauber;

namespace {

int argc_ = 1;
char name_[] = "zeichnen_test";
char* argv_[] = {name_, nullptr};

struct Zeichnen : ::testing::Test {
  static void SetUpTestSuite() {
    if (!qApp) new QApplication(argc_, argv_);
  }
};

// Pixels where two pictures differ.
int unterschiede(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

}  // namespace

TEST_F(Zeichnen, JedesRechteckEinesBereichsWirdGenauEinmalGemalt) {
  // Each piece inverts the whole picture under its clip: a pixel painted
  // twice would turn back, one left out or one outside stays as it was.
  struct Fall {
    const char* was;
    QRegion teil;
    int band;
  };
  const QRegion schraeg = QRegion(10, 10, 30, 30) + QRegion(25, 25, 30, 30) + QRegion(40, 40, 30, 30);
  for (const Fall& f : {Fall{"ein Rechteck", QRegion(5, 5, 20, 10), 90}, Fall{"Treppe", schraeg, 90},
                        Fall{"hoch, in Baendern", QRegion(3, 0, 7, 200) + QRegion(50, 120, 40, 80), 16},
                        Fall{"hoch, ungeteilt", QRegion(3, 0, 7, 200) + QRegion(50, 120, 40, 80), 0}}) {
    QImage bild(100, 200, QImage::Format_RGB32);
    bild.fill(Qt::black);
    std::vector<QRect> teile;
    {
      QPainter p(&bild);
      qt::je_rechteck(p, f.teil, f.band, [&](const QRect& r) {
        teile.push_back(r);
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
        p.fillRect(bild.rect(), Qt::white);
      });
      // The painter is left as it was found: no clip of the last piece.
      EXPECT_FALSE(p.hasClipping()) << f.was;
      EXPECT_EQ(p.compositionMode(), QPainter::CompositionMode_SourceOver) << f.was;
    }
    for (int y = 0; y < bild.height(); ++y)
      for (int x = 0; x < bild.width(); ++x)
        ASSERT_EQ(bild.pixelColor(x, y) == Qt::white, f.teil.contains(QPoint(x, y)))
            << f.was << " bei " << x << "," << y;
    for (const QRect& r : teile) {
      EXPECT_TRUE(f.teil.contains(r)) << f.was;
      if (f.band > 0) {
        EXPECT_LE(r.height(), f.band) << f.was;
      }
    }
  }
}

TEST_F(Zeichnen, TextfeldImStreifenstilSiehtAusWieImGrundstil) {
  // Tall enough for many bands, at sizes where the frame's rounded corners
  // and its edges fall on and between band borders.
  std::unique_ptr<QStyle> grund(QStyleFactory::create(QApplication::style()->name()));
  for (QSize groesse : {QSize(300, 24), QSize(300, 25), QSize(420, 157), QSize(90, 300)}) {
    QLineEdit mit, ohne;
    for (QLineEdit* w : {&mit, &ohne}) {
      w->setText("ZAUBERTAFEL");
      w->resize(groesse);
    }
    mit.setStyle(qt::streifenstil());
    ohne.setStyle(grund.get());
    QImage a(groesse, QImage::Format_RGB32), b(groesse, QImage::Format_RGB32);
    a.fill(Qt::magenta);
    b.fill(Qt::magenta);
    mit.render(&a);
    ohne.render(&b);
    EXPECT_EQ(unterschiede(a, b), 0) << groesse.width() << "x" << groesse.height();
  }
}

TEST_F(Zeichnen, TextsatzFolgtSchriftUndGroesseUndBleibtBegrenzt) {
  // A single-line label too narrow for its text gets a smaller font; the
  // kept layouts must follow a change of font and of size, and not grow
  // without end while a window is dragged through sizes.
  Beschriftung b;
  b.text = "EIN LANGER TEXT FUER EIN SCHMALES FELD";
  b.einzeilig = true;
  b.links = 0;
  b.oben = 0;
  b.breite = 1500;
  b.hoehe = 400;
  const oberflaeche::Masstab m = oberflaeche::masstab(800, 600, {9600, 7200});
  const qt::Textsatz klein = qt::textsatz(b, m);
  b.schrift.groesse = 24;
  const qt::Textsatz gross = qt::textsatz(b, m);
  b.schrift.fett = true;
  const qt::Textsatz fett = qt::textsatz(b, m);
  EXPECT_FALSE(klein.schrift.bold());
  EXPECT_TRUE(fett.schrift.bold());
  const qt::Textsatz breiter = qt::textsatz(b, oberflaeche::masstab(1600, 1200, {9600, 7200}));
  EXPECT_GT(breiter.rechteck.width(), fett.rechteck.width());
  EXPECT_GE(breiter.schrift.pixelSize(), fett.schrift.pixelSize());
  // Each as it would be laid out afresh: the text fits its rectangle.
  for (const qt::Textsatz* t : {&klein, &gross, &fett, &breiter}) {
    const double w = QFontMetricsF(t->schrift).boundingRect(t->rechteck, t->flags, t->text).width();
    EXPECT_LE(w, t->rechteck.width() + 1) << t->schrift.pixelSize();
  }
  // Asked again, the same.
  b.schrift.groesse = 8.25;
  b.schrift.fett = false;
  EXPECT_EQ(qt::textsatz(b, m).schrift, klein.schrift);
  for (int breite = 400; breite < 400 + 3 * int(qt::textsatz_grenze); ++breite) {
    qt::textsatz(b, oberflaeche::masstab(breite, 600, {9600, 7200}));
    ASSERT_LE(qt::textsatz_vorrat(), qt::textsatz_grenze);
  }
}
