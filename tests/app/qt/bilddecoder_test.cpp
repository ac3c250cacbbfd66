// The game's own bitmap decoding gives the toolkit's picture to the pixel,
// and leaves every file it does not take to the toolkit.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <cstdint>
#include <fstream>
#include <string>

#include "oberflaeche/bilder.h"
#include "qt/zeichnen.h"

namespace {

QImage von_qt(const std::string& bytes) {
  QByteArray daten = QByteArray::fromStdString(bytes);
  QBuffer puffer(&daten);
  QImageReader leser(&puffer, "bmp");
  return leser.read();
}

void zahl(std::string& d, std::uint32_t w, int laenge) {
  for (int i = 0; i < laenge; ++i) d += char((w >> (8 * i)) & 0xff);
}

struct Bitmap {
  int breite = 3, hoehe = 2;  // a negative height stores the top row first
  int tiefe = 24;
  std::uint32_t kopf = 40, farben = 0, ebenen = 1, verfahren = 0;
  int luecke = 0;  // bytes between header (and colour table) and rows
};

// Rows of changing bytes, their padding not zero either, so that a row
// taken from the wrong place or a padding byte drawn shows.
std::string bitmap(const Bitmap& b) {
  const int hoch = b.hoehe < 0 ? -b.hoehe : b.hoehe;
  const int zeile = (b.breite * b.tiefe + 31) / 32 * 4;
  const std::uint32_t daten_ab = 14 + b.kopf + 4 * b.farben + std::uint32_t(b.luecke);
  std::string d = "BM";
  zahl(d, daten_ab + std::uint32_t(zeile * hoch), 4);
  zahl(d, 0, 4);
  zahl(d, daten_ab, 4);
  zahl(d, b.kopf, 4);
  zahl(d, std::uint32_t(b.breite), 4);
  zahl(d, std::uint32_t(b.hoehe), 4);
  zahl(d, b.ebenen, 2);
  zahl(d, std::uint32_t(b.tiefe), 2);
  zahl(d, b.verfahren, 4);
  zahl(d, std::uint32_t(zeile * hoch), 4);
  zahl(d, 2835, 4);
  zahl(d, 2835, 4);
  zahl(d, b.farben, 4);
  zahl(d, 0, 4);
  d.resize(14 + b.kopf, '\0');
  for (std::uint32_t i = 0; i < b.farben; ++i) zahl(d, 0x00406080u + i, 4);
  d.append(std::size_t(b.luecke), '\x55');
  for (int i = 0; i < zeile * hoch; ++i) d += char((i * 37 + 11) & 0xff);
  return d;
}

std::string gelieferte(const char* name) {
  std::ifstream ein(std::string(ZAUBER_DATEN) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(ein), {}};
}

TEST(Bilddecoder, GleichtDemToolkitBisAufsPixel) {
  struct Fall {
    const char* was;
    std::string bytes;
    bool eigen;  // decoded by the game itself
  };
  auto b = [](auto aendern) {
    Bitmap x;
    aendern(x);
    return bitmap(x);
  };
  const std::string stan = gelieferte("STAN5.BMP");
  const Fall faelle[] = {
      {"3 breit", b([](Bitmap&) {}), true},
      {"1 breit", b([](Bitmap& x) { x.breite = 1; }), true},
      {"2 breit, 5 hoch", b([](Bitmap& x) { x.breite = 2, x.hoehe = 5; }), true},
      {"4 breit", b([](Bitmap& x) { x.breite = 4; }), true},
      {"5 breit", b([](Bitmap& x) { x.breite = 5; }), true},
      {"von oben", b([](Bitmap& x) { x.breite = 5, x.hoehe = -4; }), true},
      {"Lücke vor den Zeilen", b([](Bitmap& x) { x.luecke = 6; }), true},
      {"Farbtabelle", b([](Bitmap& x) { x.farben = 2; }), false},
      {"Kopf der vierten Fassung", b([](Bitmap& x) { x.kopf = 108; }), false},
      {"32 Bit", b([](Bitmap& x) { x.tiefe = 32; }), false},
      {"8 Bit", b([](Bitmap& x) { x.tiefe = 8, x.farben = 256; }), false},
      {"komprimiert", b([](Bitmap& x) { x.verfahren = 1; }), false},
      {"zwei Ebenen", b([](Bitmap& x) { x.ebenen = 2; }), false},
      {"ein Byte zu kurz", b([](Bitmap&) {}).substr(0, 54 + 2 * 12 - 1), false},
      {"nur der Kopf", b([](Bitmap&) {}).substr(0, 54), false},
      {"STAN5.BMP", stan, true},
      {"HINTERG.BMP", gelieferte("HINTERG.BMP"), true},
  };
  ASSERT_GT(stan.size(), 1000u);
  for (const auto& f : faelle) {
    EXPECT_EQ(zauber::oberflaeche::bmp24(f.bytes).has_value(), f.eigen) << f.was;
    const QImage qt = von_qt(f.bytes);
    const QImage eigen = zauber::qt::bild_aus_daten(QByteArray::fromStdString(f.bytes));
    EXPECT_EQ(eigen.isNull(), qt.isNull()) << f.was;
    EXPECT_EQ(eigen.format(), qt.format()) << f.was;
    EXPECT_EQ(eigen.size(), qt.size()) << f.was;
    // Of a file cut short the toolkit leaves the missing rows as it found the memory.
    if (zauber::oberflaeche::bmp_vollstaendig(f.bytes)) {
      EXPECT_TRUE(eigen == qt) << f.was;
    }
  }
}

}  // namespace

namespace {

// The background lives in memory of its own, given back with its last copy.
TEST(Bilddecoder, EinGrossesBildBleibtBisZurLetztenKopie) {
  const std::string bytes = gelieferte("HINTERG.BMP");
  const QImage qt = von_qt(bytes);
  QImage kopie;
  {
    const QImage bild = zauber::qt::bild_aus_daten(QByteArray::fromStdString(bytes));
    kopie = bild;
  }
  ASSERT_TRUE(kopie == qt) << "das Original ist fort, die Kopie nicht";
  QImage bemalt = kopie;
  bemalt.setPixel(0, 0, 0xff123456u);
  EXPECT_EQ(kopie.pixel(0, 0), qt.pixel(0, 0)) << "wer malt, malt auf seine eigene Kopie";
  kopie = QImage();
  EXPECT_EQ(bemalt.pixel(1, 0), qt.pixel(1, 0));
}

}  // namespace
