// The Windows skin's drawing, into bitmaps: no window, no display.
#include "win32/zeichnen.h"

#include <gtest/gtest.h>
#include <shlwapi.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "services/fehler.h"
#include "win32/bilder.h"
#include "win32/fenster.h"
#include "win32/text.h"

namespace zauber::win32 {
namespace {

// Alpha is dropped. Signed ints let nahe subtract two channels without wrapping.
struct Farbpunkt {
  int r, g, b;
};

Farbpunkt punkt(Gdiplus::Bitmap& bm, int x, int y) {
  Gdiplus::Color c;
  bm.GetPixel(x, y, &c);
  return {c.GetR(), c.GetG(), c.GetB()};
}

// Each channel is judged by itself, so a distance of 12 around 96 admits 84 to 108. A distance of
// 0 demands the exact colour.
bool nahe(Farbpunkt p, Farbpunkt soll, int abstand = 8) {
  return std::abs(p.r - soll.r) <= abstand && std::abs(p.g - soll.g) <= abstand && std::abs(p.b - soll.b) <= abstand;
}

// How many pixels of a region meet a test.
int zaehlen(Gdiplus::Bitmap& bm, int x0, int y0, int x1, int y1, const std::function<bool(Farbpunkt)>& test) {
  // The right and bottom edges are exclusive: 10 to 50 covers the pixels 10 to 49.
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += test(punkt(bm, x, y));
  return n;
}

// A white surface to draw on, at 1:1 from pixels (15 twips each).
class Zeichnen : public ::testing::Test {
 protected:
  // Runs once for each suite, so for Zeichnen and again for the derived Bilder; the static local
  // still starts GDI+ only once.
  static void SetUpTestSuite() {
    // Never ended: the skin keeps its fonts and pictures to the program's end.
    static auto* sitzung = new Gdiplus_sitzung;
    (void)sitzung;
  }
  // Tests also call this themselves between cases, to wipe the surface before drawing the next
  // one.
  void SetUp() override {
    Gdiplus::Graphics g(&flaeche);
    g.Clear(Gdiplus::Color(255, 255, 255, 255));
  }
  Gdiplus::Bitmap flaeche{200, 100, PixelFormat32bppARGB};
  Masstab m = oberflaeche::masstab(1.0 / 15);
};

constexpr Farbpunkt weiss{255, 255, 255}, rot{255, 0, 0};

TEST_F(Zeichnen, TorteLaeuftGegenDenUhrzeigerVonDreiUhr) {
  struct Fall {
    oberflaeche::Bogen bogen;
    int x, y;  // a point inside the slice, in a circle of 100 pixels at the origin
  };
  // Angles grow counter-clockwise while y grows downwards. The slice from 0 to 90 degrees is
  // therefore the upper right quarter, with (80, 20) inside it, and the one starting at 90 is the
  // upper left. GDI+ itself counts clockwise, so a missing conversion would swap upper and lower
  // quarters.
  const Fall faelle[] = {{{0, 90}, 80, 20}, {{90, 90}, 20, 20}, {{180, 90}, 20, 80}, {{270, 90}, 80, 80}};
  for (const auto& f : faelle) {
    SetUp();
    {
      Gdiplus::Graphics g(&flaeche);
      Gdiplus::SolidBrush pinsel(Gdiplus::Color(255, 255, 0, 0));
      torte_zeichnen(g, pinsel, Gdiplus::RectF(0, 0, 100, 100), f.bogen);
    }
    // The number comes from the area, 50 * 50 * pi / 4. The tolerance of 120 leaves room for edge
    // pixels that are only partly red.
    const int rot_innen = zaehlen(flaeche, 0, 0, 100, 100, [](Farbpunkt p) { return nahe(p, rot); });
    EXPECT_TRUE(nahe(punkt(flaeche, f.x, f.y), rot)) << f.bogen.anfang_grad;
    // The other three quadrants stay white: a quarter of a circle is ~1963 pixels.
    EXPECT_NEAR(rot_innen, 1963, 120) << f.bogen.anfang_grad;
    // Mirroring the point across each axis probes the two neighbouring quarters: (80, 20) gives
    // (20, 20) and (80, 80). The opposite quarter has no probe and rests on the pixel count.
    EXPECT_TRUE(nahe(punkt(flaeche, 100 - f.x, f.y), weiss)) << f.bogen.anfang_grad;
    EXPECT_TRUE(nahe(punkt(flaeche, f.x, 100 - f.y), weiss)) << f.bogen.anfang_grad;
  }
}

TEST_F(Zeichnen, GesperrterKnopfZeigtSeineBeschriftungGepraegt) {
  Knopf k;
  platzieren(k, 150, 150, 1800, 600);  // 10,10 .. 130,50 in pixels
  k.beschriftung = "&Weiter";
  k.schrift.groesse = 12;
  k.schrift.fett = true;
  // The grey range of 84 to 108 and the black range of 0 to 24 do not overlap, so no pixel counts
  // as both.
  auto grau = [](Farbpunkt p) { return nahe(p, {96, 96, 96}, 12); };
  auto schwarz = [](Farbpunkt p) { return nahe(p, {0, 0, 0}, 24); };
  // Distance 0, so that a pale shade close to white is not mistaken for the white copy of the
  // text.
  auto rein_weiss = [](Farbpunkt p) { return nahe(p, weiss, 0); };
  for (bool aktiv : {true, false}) {
    SetUp();
    k.aktiv = aktiv;
    {
      // The inner block ends the Graphics before the pixels are read, so the drawing is complete
      // by then.
      Gdiplus::Graphics g(&flaeche);
      knopf_zeichnen(g, k, m, false);
    }
    // The button's area less two pixels on each side, which keeps its outermost edge out of the
    // counts.
    const int n_grau = zaehlen(flaeche, 12, 12, 128, 48, grau);
    const int n_schwarz = zaehlen(flaeche, 12, 12, 128, 48, schwarz);
    const int n_weiss = zaehlen(flaeche, 12, 12, 128, 48, rein_weiss);
    if (aktiv) {
      EXPECT_GT(n_schwarz, 40);
      // Smoothed edges of black letters leave some grey pixels even on an active button, hence a
      // share and not zero.
      EXPECT_LT(n_grau, n_schwarz / 4);
    } else {
      EXPECT_EQ(n_schwarz, 0);
      EXPECT_GT(n_grau, 40);
      // The white copy one pixel down and right shows below the grey one.
      EXPECT_GT(n_weiss, 20);
    }
  }
  // The access key's underline: a row of dark pixels under the "W".
  SetUp();
  // The loop ended with a disabled button, whose label has no black; the underline has to be
  // looked for on an active one.
  k.aktiv = true;
  {
    Gdiplus::Graphics g(&flaeche);
    knopf_zeichnen(g, k, m, false);
  }
  // The longest unbroken horizontal run of black pixels. A letter's strokes are cut into short
  // runs by the gaps between them, while an underline runs through, so 8 in a row point to the
  // line. The search starts at y = 30, the middle of the button.
  int laengste = 0;
  for (int y = 30; y < 48; ++y) {
    int lauf = 0;
    for (int x = 12; x < 128; ++x) {
      lauf = schwarz(punkt(flaeche, x, y)) ? lauf + 1 : 0;
      laengste = std::max(laengste, lauf);
    }
  }
  EXPECT_GE(laengste, 8) << "kein unterstrichener Buchstabe";
}

TEST_F(Zeichnen, EinzeiligeBeschriftungWirdKleinerBisSiePasst) {
  Beschriftung b;
  platzieren(b, 150, 150, 900, 450);  // 60 pixels wide
  b.text = "Eine viel zu lange Kategorie   ";
  b.schrift.groesse = 12;
  b.farbe = rgb(0, 0, 0);
  // The size the font has at this scale before any fitting, used as the yardstick for the checks
  // below.
  const Gdiplus::REAL nominal = schrift(b.schrift, m).GetSize();
  b.einzeilig = true;
  Textsatz t = textsatz(b, m);
  EXPECT_LT(t.schrift->GetSize(), nominal);
  EXPECT_GE(t.schrift->GetSize(), 1);
  {
    Gdiplus::Graphics g(&flaeche);
    beschriftung_zeichnen(g, b, m);
  }
  // A loose test that also catches the lighter, smoothed edges of letters, so that faint spill
  // past the field would be noticed too.
  auto tinte = [](Farbpunkt p) { return p.r < 200; };
  EXPECT_GT(zaehlen(flaeche, 10, 10, 70, 40, tinte), 10);
  // The field ends at x = 70; two pixels are left for smoothing. The whole height is searched, so
  // text wrapped onto other lines beyond the edge would show as well.
  EXPECT_EQ(zaehlen(flaeche, 72, 0, 200, 100, tinte), 0) << "Text ragt über das Feld";
  // Wrapped, the same text keeps its size; a text that fits keeps it too.
  b.einzeilig = false;
  EXPECT_EQ(textsatz(b, m).schrift->GetSize(), nominal);
  b.einzeilig = true;
  // Short enough for 60 pixels, so being single-line must not shrink it by itself: only overflow
  // does.
  b.text = "Ja";
  EXPECT_EQ(textsatz(b, m).schrift->GetSize(), nominal);
}

TEST_F(Zeichnen, RahmenlinieDecktGanzePixelOhneGlaettung) {
  const oberflaeche::Rahmen r{{10, 10, 50, 30}, 2};
  {
    Gdiplus::Graphics g(&flaeche);
    // Switched on deliberately: the frame has to come out hard-edged whatever mode the caller has
    // set.
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    rahmenlinie_zeichnen(g, r, Gdiplus::Color(255, 255, 0, 0));
  }
  // A pixel that is neither pure red nor pure white is a blend, the trace that smoothing leaves.
  auto weder_noch = [](Farbpunkt p) { return !nahe(p, rot, 0) && !nahe(p, weiss, 0); };
  EXPECT_EQ(zaehlen(flaeche, 0, 0, 80, 60, weder_noch), 0) << "geglättete Kanten";
  EXPECT_EQ(zaehlen(flaeche, 0, 0, 80, 60, [](Farbpunkt p) { return nahe(p, rot, 0); }), 52 * 32 - 48 * 28);
  EXPECT_TRUE(nahe(punkt(flaeche, 35, 25), weiss, 0));
}

// The data folder's pictures, copied where a test may change them.
class Bilder : public Zeichnen {
 protected:
  void SetUp() override {
    Zeichnen::SetUp();
    // The process id keeps the folders of test programs running at the same time apart.
    ordner = std::filesystem::temp_directory_path() / ("zauber_bilder_" + std::to_string(::GetCurrentProcessId()));
    std::filesystem::create_directories(ordner);
    vorher = std::filesystem::current_path();
    std::filesystem::current_path(ordner);
  }
  void TearDown() override {
    std::filesystem::current_path(vorher);
    // The overload with an error code does not throw, so a file that cannot be deleted does not
    // fail the test.
    std::error_code egal;
    std::filesystem::remove_all(ordner, egal);
  }
  // A bare file name as ziel lands in the temporary folder, which SetUp made the working
  // directory. The data folder is only read.
  static void kopieren(const char* quelle, const std::filesystem::path& ziel) {
    // Removed first: mingw's copy_file refuses to overwrite.
    std::filesystem::remove(ziel);
    std::filesystem::copy_file(std::string(ZAUBER_DATEN) + "/" + quelle, ziel);
  }
  std::filesystem::path ordner, vorher;
};

TEST_F(Bilder, EinmalDecodiertUndNeuNurWennSichDieDateiAendert) {
  kopieren("STAN5.BMP", "kachel.bmp");
  ASSERT_EQ(bild_laden("kachel.bmp"), 0);
  Gdiplus::Bitmap* erstes = bild("kachel.bmp");
  ASSERT_NE(erstes, nullptr);
  // The change is later judged by width and not by address, because a new bitmap may be given the
  // address of a freed one.
  const UINT breite = erstes->GetWidth();
  EXPECT_EQ(bild_laden("kachel.bmp"), 0);
  EXPECT_EQ(bild("kachel.bmp"), erstes) << "unverändert und doch neu decodiert";
  // Scaled once per size.
  Gdiplus::Bitmap* klein = bild("kachel.bmp", 20, 30);
  ASSERT_NE(klein, nullptr);
  EXPECT_EQ(klein->GetWidth(), 20u);
  EXPECT_EQ(klein->GetHeight(), 30u);
  // The same pointer again shows that the scaled copy was kept and not made anew.
  EXPECT_EQ(bild("kachel.bmp", 20, 30), klein);

  // Same name, different content: the name alone must not decide whether the kept picture is still
  // good.
  kopieren("HINTERG.BMP", "kachel.bmp");
  EXPECT_EQ(bild_laden("kachel.bmp"), 0);
  ASSERT_NE(bild("kachel.bmp"), nullptr);
  EXPECT_NE(bild("kachel.bmp")->GetWidth(), breite) << "die geänderte Datei nicht neu gelesen";
  EXPECT_NE(bild("kachel.bmp", 20, 30), nullptr);

  // A file gone bad keeps the last picture for drawing; so does one removed.
  std::ofstream("kachel.bmp", std::ios::binary) << "BM kaputt";
  // The stream above was a temporary and closed at the end of its statement, so the broken file is
  // fully written by now. Loading reports the error, but bild still returns a picture: the two
  // answers are independent.
  EXPECT_EQ(bild_laden("kachel.bmp"), fehler_bild);
  EXPECT_NE(bild("kachel.bmp"), nullptr);
  std::filesystem::remove("kachel.bmp");
  EXPECT_EQ(bild_laden("kachel.bmp"), fehler_nicht_gefunden);
  EXPECT_NE(bild("kachel.bmp"), nullptr);
}

TEST_F(Bilder, FehlerNummernWieAufLinux) {
  const auto groesse = std::filesystem::file_size(std::string(ZAUBER_DATEN) + "/STAN5.BMP");
  {
    std::ifstream ein(std::string(ZAUBER_DATEN) + "/STAN5.BMP", std::ios::binary);
    // One byte short of the full file, so the header is intact and only the length gives the
    // damage away.
    std::string daten(groesse - 1, '\0');
    ein.read(daten.data(), std::streamsize(daten.size()));
    std::ofstream("fast.bmp", std::ios::binary) << daten;
  }
  std::ofstream("kein_bild.png", std::ios::binary) << "Hallo";
  // The signature is complete but no valid chunk follows, so checking the first eight bytes would
  // not be enough to reject it.
  std::ofstream("halb.png", std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8) << "abgebrochen";
  std::filesystem::create_directory("ordner.bmp");
  // Written under its Unicode name but asked for below by its Windows-1252 bytes, so the loader
  // has to convert the name. The literal there is split before the "e", because a hex escape would
  // otherwise swallow that letter as another digit.
  kopieren("STAN5.BMP", L"Gr\u00f6\u00dfe.bmp");
  const std::pair<const char*, int> faelle[] = {
      {"fast.bmp", fehler_bild},        {"kein_bild.png", fehler_bild}, {"halb.png", fehler_bild},
      {"fehlt.bmp", fehler_nicht_gefunden}, {"ordner.bmp", fehler_pfad_zugriff},
      {"Gr\xf6\xdf" "e.bmp", 0},  // the game's Windows-1252
  };
  for (const auto& [datei, fehler] : faelle) {
    EXPECT_EQ(bild_laden(datei), fehler) << datei;
    // A failed load leaves nothing to draw here, unlike a name that had a good picture before.
    EXPECT_EQ(bild(datei) != nullptr, fehler == 0) << datei;
  }
}

// A red picture of 37 x 23 pixels in every format the game takes: made with
// GDI+'s encoders, but for GIF, which Wine's encoder writes unreadably.
std::string rotes_bild(const wchar_t* mime) {
  // The length is passed explicitly because the data contains zero bytes; read as a C string it
  // would end after seven characters.
  if (std::wstring(mime) == L"image/gif")
    return std::string(
        "GIF89a%\x00\x17\x00\xf0\x00\x00\xff\x00\x00\x00\x00\x00!\xf9\x04\x00\x00\x00\x00\x00,\x00\x00\x00\x00"
        "%\x00\x17\x00\x00\x02\x1b\x84\x8f\xa9\xcb\xed\x0f\xa3\x9c\xb4\xda\x8b\xb3\xde\xbc\xfb\x0f\x86\xe2H\x96"
        "\xe6\x89\xa6\xea\xca\x8e\x05\x00;",
        68);
  UINT anzahl = 0, bytes = 0;
  Gdiplus::GetImageEncodersSize(&anzahl, &bytes);
  // GDI+ asks for more bytes than the array of encoders needs, because the strings its entries
  // point to lie behind it in the same buffer. The vector must therefore live as long as kodierer
  // is used.
  std::vector<char> speicher(bytes);
  auto* kodierer = reinterpret_cast<Gdiplus::ImageCodecInfo*>(speicher.data());
  Gdiplus::GetImageEncoders(anzahl, bytes, kodierer);
  Gdiplus::Bitmap quelle(37, 23, PixelFormat24bppRGB);
  {
    Gdiplus::Graphics g(&quelle);
    g.Clear(Gdiplus::Color(255, 255, 0, 0));
  }
  IStream* strom = ::SHCreateMemStream(nullptr, 0);
  for (UINT i = 0; i < anzahl; ++i)
    if (std::wstring(kodierer[i].MimeType) == mime) quelle.Save(strom, &kodierer[i].Clsid, nullptr);
  STATSTG st{};
  strom->Stat(&st, STATFLAG_NONAME);
  std::string daten(static_cast<std::size_t>(st.cbSize.QuadPart), '\0');
  // Saving leaves the stream's position at the end; without going back, the read would return no
  // data.
  strom->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
  ULONG gelesen = 0;
  strom->Read(daten.data(), ULONG(daten.size()), &gelesen);
  strom->Release();
  return daten;
}

TEST_F(Bilder, JedesFormatSagtSeineGroesseImKopf) {
  for (const wchar_t* art : {L"image/bmp", L"image/png", L"image/gif", L"image/jpeg"}) {
    const std::string mime(art, art + std::wcslen(art));
    const std::string daten = rotes_bild(art);
    // BMP, PNG and GIF state their size within the first 30 bytes. JPEG puts its tables before the
    // frame header that holds the size, so it is given 1000.
    const auto g = kopfgroesse(daten.substr(0, mime == "image/jpeg" ? 1000 : 30));
    ASSERT_TRUE(g.has_value()) << mime;
    EXPECT_EQ(g->first, 37) << mime;
    EXPECT_EQ(g->second, 23) << mime;
    Bildzeiger b = decodieren(daten);
    ASSERT_TRUE(b) << mime;
    // The wider tolerance allows for JPEG, which does not give back the exact red.
    EXPECT_TRUE(nahe(punkt(*b, 18, 11), rot, 24)) << mime;
  }
  EXPECT_FALSE(kopfgroesse("Hallo"));
}

TEST_F(Bilder, KachelMitUndOhneBild) {
  std::ofstream("rot.bmp", std::ios::binary) << rotes_bild(L"image/bmp");
  Bildfeld b;
  platzieren(b, 150, 150, 600, 750);  // 10,10 .. 50,60
  b.gedruckt = "A";
  // Measured from the tile's left edge: 10 pixels in, so the print starts at x = 20 on the
  // surface. The two counts at the end rely on that.
  b.druck_x = 150;
  b.schrift.groesse = 18;
  b.schrift.fett = true;
  b.textfarbe = rgb(0, 0, 255);
  // Matches neither ground: the grey has only 128 blue and the red picture has none.
  auto blau = [](Farbpunkt p) { return p.b > 150 && p.r < 100; };
  for (const char* datei : {"", "rot.bmp"}) {
    SetUp();
    b.bild = datei;
    {
      Gdiplus::Graphics g(&flaeche);
      kachel_zeichnen(g, b, m);
    }
    const Farbpunkt grund = *datei ? rot : Farbpunkt{128, 128, 128};
    // The corners show the tile, its whole size, and nothing beyond it.
    for (auto [x, y] : {std::pair{10, 10}, {49, 10}, {10, 59}, {49, 59}})
      EXPECT_TRUE(nahe(punkt(flaeche, x, y), grund)) << datei << " " << x << "," << y;
    // Just outside the tile: its last column is 49 and its last row 59, so 50 and 60 must already
    // be white.
    for (auto [x, y] : {std::pair{9, 9}, {50, 30}, {30, 60}}) EXPECT_TRUE(nahe(punkt(flaeche, x, y), weiss)) << datei;
    EXPECT_GT(zaehlen(flaeche, 20, 10, 50, 60, blau), 20) << datei << ": der Druck fehlt";
    // Stops at x = 18, leaving one column before the print for the smoothed edge of the letter.
    EXPECT_EQ(zaehlen(flaeche, 10, 10, 19, 60, blau), 0) << datei << ": der Druck beginnt zu früh";
  }
}

TEST_F(Zeichnen, SchriftfamilieIstDieEntworfeneOderIhrZwilling) {
  for (const char* name : {"Times New Roman", "Arial", "MS Sans Serif"}) {
    Schrift s;
    s.name = name;
    const std::wstring f = schriftfamilie(s);
    const bool serif = std::string(name) == "Times New Roman";
    // Which of these fonts exists depends on the system, so the substitutes are accepted next to
    // the designed one.
    const std::vector<std::wstring> erlaubt = serif ? std::vector<std::wstring>{L"Times New Roman", L"Liberation Serif"}
                                                    : std::vector<std::wstring>{breit(name), L"Microsoft Sans Serif",
                                                                                L"Liberation Sans"};
    EXPECT_NE(std::find(erlaubt.begin(), erlaubt.end(), f), erlaubt.end()) << name;
    Gdiplus::FontFamily fam(f.c_str());
    // An acceptable name is not enough: the status shows that GDI+ really finds the family on this
    // system.
    EXPECT_EQ(fam.GetLastStatus(), Gdiplus::Ok) << name;
  }
}

}  // namespace
}  // namespace zauber::win32
