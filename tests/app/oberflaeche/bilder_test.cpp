// Picture files: what is read, what is refused with which number, and the
// cache rules, over a stand-in for the toolkit's decoder.
#include "oberflaeche/bilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "services/fehler.h"
#include "sim/fifo.h"
#include "sim/nur_posix.h"
#include "sim/sim_fenstersystem.h"

using namespace zauber;
using namespace zauber::oberflaeche;

namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string gelieferte(const char* name) {
  std::ifstream ein(std::string(ZAUBER_DATEN) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(ein), {}};
}

// The temporary stream closes at the end of the statement, so the data is in the file before the
// next read.
void schreiben(const std::string& pfad, const std::string& daten) { std::ofstream(pfad, std::ios::binary) << daten; }

// A bitmap header's size, as a toolkit reads it.
std::optional<std::pair<std::int64_t, std::int64_t>> bmp_kopf(const std::string& d) {
  // 26 bytes reach just past the height: width in bytes 18 to 21, height in 22 to 25.
  if (d.size() < 26 || d.rfind("BM", 0) != 0) return std::nullopt;
  auto le = [&](std::size_t von) {
    std::int32_t w = 0;
    // Starts at the highest byte, as the file stores the lowest first: 2C 01 00 00 becomes 0x012C,
    // 300.
    for (int i = 3; i >= 0; --i) w = (w << 8) | static_cast<unsigned char>(d[von + std::size_t(i)]);
    return w;
  };
  return std::pair<std::int64_t, std::int64_t>(le(18), le(22));
}

TEST(Bilder, EinAbgeschnittenesBitmapGiltNicht) {
  sim::SimSpiel t;
  const std::string stan = gelieferte("STAN5.BMP"), hinterg = gelieferte("HINTERG.BMP");
  // Stops here if the delivered picture is missing, since the cuts below would then all be the
  // same empty string.
  ASSERT_GT(stan.size(), 1000u);
  struct Fall {
    const char* was;
    std::string daten;
    bool ganz;
  };
  const Fall faelle[] = {
      {"ganz", stan, true},
      {"ganz, gross", hinterg, true},
      {"halb", stan.substr(0, stan.size() / 2), false},
      {"ein Byte fehlt", stan.substr(0, stan.size() - 1), false},
      {"nur der Kopf", stan.substr(0, 54), false},
      {"ein Drittel", hinterg.substr(0, hinterg.size() / 3), false},
      {"kürzer als ein Kopf", stan.substr(0, 20), false},
  };
  // Every case is judged twice, first as bytes in memory and then through a real file, so the
  // check and the reader must agree.
  for (const auto& f : faelle) {
    EXPECT_EQ(bmp_vollstaendig(f.daten), f.ganz) << f.was;
    schreiben("bild.bmp", f.daten);
    std::string gelesen;
    EXPECT_EQ(bild_lesen("bild.bmp", std::int64_t(f.daten.size()), bmp_kopf, gelesen), f.ganz ? 0 : fehler_bild)
        << f.was;
    if (f.ganz) {
      EXPECT_EQ(gelesen, f.daten) << "ganz gelesen, auch über 64 KB";
    }
  }
}

TEST(Bilder, ZuGrossFehltOderKeineDatei) {
  sim::SimSpiel t;
  // Only the header: the size it tells is refused before the rest is read.
  std::string kopf = gelieferte("STAN5.BMP").substr(0, 54);
  // 5800 x 5800 pixels at 3 bytes come to 100,920,000 bytes, and the size passed below adds the 54
  // of the header. The file itself stays 54 bytes long, so getting the "too large" number and not
  // the one for a damaged picture shows which test comes first.
  const std::int32_t seite = 5800;
  std::memcpy(kopf.data() + 18, &seite, 4);
  std::memcpy(kopf.data() + 22, &seite, 4);
  schreiben("riesig.bmp", kopf);
  std::string gelesen;
  EXPECT_EQ(bild_lesen("riesig.bmp", std::int64_t(54) + 5800 * 5800 * 3, bmp_kopf, gelesen), fehler_bild_zu_gross);
  EXPECT_EQ(bild_lesen("fehlt.bmp", 10, bmp_kopf, gelesen), fehler_nicht_gefunden);
  schreiben("text.png", "Hallo");
  // bmp_kopf finds no "BM" and gives no size, so neither the size limit nor the check for a
  // complete bitmap applies.
  EXPECT_EQ(bild_lesen("text.png", 5, bmp_kopf, gelesen), 0) << "was kein Bitmap ist, prüft der Decoder";
}

TEST(Bilder, EinePipeStattDesBildesBlockiertNicht) {
  NUR_POSIX("benannte Pipes");
  sim::SimSpiel t;
  // Nobody writes to this pipe, so opening it the ordinary way to read could hang the test.
  sim::Fifo rohr("rohr.bmp");
  std::string gelesen;
  EXPECT_EQ(bild_lesen("rohr.bmp", 0, bmp_kopf, gelesen), fehler_keine_datei);
  EXPECT_FALSE(rohr.gewartet()) << "eine Pipe blockiert nicht";
}

// Pictures as strings: "kaputt" does not decode; every decoding and scaling counted.
struct Zwischenspeicher : ::testing::Test {
  sim::SimSpiel t;
  Bildspeicher<std::string> speicher;
  int decodiert = 0, skaliert = 0;
  // The first function tells no header size, so these short text files are not measured as
  // pictures. The third, which looks at a file without decoding it, is left out here: loading
  // decodes at once.
  Bildspeicher<std::string>::Werkzeug werkzeug{
      [](const std::string&) { return std::nullopt; },
      [this](const std::string& d) -> std::optional<std::string> {
        ++decodiert;
        if (d == "kaputt") return std::nullopt;
        return "Bild " + d;
      }};
  // The file's state is made of the content's length and an invented time, so a test decides what
  // counts as a change without waiting for a clock.
  int laden(const std::string& inhalt, std::int64_t zeit) {
    schreiben("b.bmp", inhalt);
    return speicher.laden("b", "b.bmp", Dateistand{std::int64_t(inhalt.size()), zeit}, werkzeug);
  }
  // The result names the picture, size and scale it was made from, so a stale entry shows up in
  // the text. It refers to a string the cache holds; compare it before the next call.
  const std::string& klein(int b, int h, double dpr) {
    return speicher.skaliert("b", "b", b, h, dpr, [this, b, h, dpr](const std::string& roh) {
      ++skaliert;
      return roh + " " + std::to_string(b) + "x" + std::to_string(h) + "@" + std::to_string(int(dpr * 100));
    });
  }
};

TEST_F(Zwischenspeicher, DecodiertNurWennSichDieDateiAendert) {
  EXPECT_FALSE(speicher.bekannt("b"));
  EXPECT_EQ(laden("eins", 1), 0);
  EXPECT_EQ(laden("eins", 1), 0);
  EXPECT_EQ(decodiert, 1) << "unverändert: nicht noch einmal";
  EXPECT_EQ(speicher.bild("b"), "Bild eins");
  // "eins" has 4 bytes and "sieben" 6, at the same time 1. "sechs!" has 6 again, so there the time
  // alone tells the files apart.
  EXPECT_EQ(laden("sieben", 1), 0) << "andere Größe";
  EXPECT_EQ(speicher.bild("b"), "Bild sieben");
  EXPECT_EQ(laden("sechs!", 2), 0) << "andere Zeit";
  EXPECT_EQ(decodiert, 3);
  EXPECT_EQ(speicher.bild("b"), "Bild sechs!");
}

TEST_F(Zwischenspeicher, BehaeltDasLetzteGuteBild) {
  ASSERT_EQ(laden("eins", 1), 0);
  EXPECT_EQ(laden("kaputt", 2), fehler_bild);
  EXPECT_EQ(laden("kaputt", 2), fehler_bild) << "der Fehler bleibt, ohne neu zu lesen";
  // One decoding for "eins" and one for the first "kaputt"; the repeated load answers from the
  // remembered state.
  EXPECT_EQ(decodiert, 2);
  EXPECT_EQ(speicher.bild("b"), "Bild eins");
  std::filesystem::remove("b.bmp");
  EXPECT_EQ(speicher.laden("b", "b.bmp", std::nullopt, werkzeug), fehler_nicht_gefunden);
  EXPECT_EQ(speicher.bild("b"), "Bild eins") << "gezeichnet wird ohne die Datei";
  EXPECT_EQ(speicher.laden("neu", "neu.bmp", std::nullopt, werkzeug), fehler_nicht_gefunden);
  // A failed first load must not leave an entry behind that passes for a known picture.
  EXPECT_FALSE(speicher.bekannt("neu"));
}

TEST_F(Zwischenspeicher, SkaliertEinmalJeGroesseUndMassstab) {
  EXPECT_EQ(klein(10, 10, 1), "") << "ohne Bild nichts zu skalieren";
  ASSERT_EQ(laden("eins", 1), 0);
  EXPECT_EQ(klein(10, 20, 1), "Bild eins 10x20@100");
  EXPECT_EQ(klein(10, 20, 1), "Bild eins 10x20@100");
  // One call scaled and one was answered from the cache; the call before loading did not reach the
  // scaler either.
  EXPECT_EQ(skaliert, 1);
  EXPECT_EQ(klein(10, 20, 2), "Bild eins 10x20@200");
  EXPECT_EQ(klein(11, 20, 2), "Bild eins 11x20@200");
  // Size and scale together form the key: 10x20 at 1, 10x20 at 2 and 11x20 at 2.
  EXPECT_EQ(skaliert, 3);
  EXPECT_EQ(klein(0, 20, 2), "Bild eins") << "eine leere Größe: das Bild selbst";
  ASSERT_EQ(laden("zwei", 2), 0);
  EXPECT_EQ(klein(11, 20, 2), "Bild zwei 11x20@200") << "ein neues Bild wird neu skaliert";
  EXPECT_EQ(laden("kaputt", 3), fehler_bild);
  EXPECT_EQ(klein(11, 20, 2), "Bild zwei 11x20@200");
  // The fourth scaling is the one for "zwei". The failed load after it keeps the picture and its
  // scaled copy.
  EXPECT_EQ(skaliert, 4);
}

// Two windows, or a window and a preview, ask for two sizes in turn: each
// is scaled once. A window dragged through many sizes keeps only the last few.
TEST_F(Zwischenspeicher, BehaeltEinigeGroessenUndVergisstDieAeltesten) {
  ASSERT_EQ(laden("eins", 1), 0);
  EXPECT_EQ(speicher.zuletzt_skaliert("b", "b"), nullptr);
  for (int i = 0; i < 3; ++i) {
    klein(40, 30, 1);
    klein(8, 6, 1);
  }
  // Six calls in turn, two scalings: a second size does not push out the first.
  EXPECT_EQ(skaliert, 2);
  const int n = int(Bildspeicher<std::string>::groessen_je_bild);
  // As many new widths as the cache keeps, 100 to 99 + n, which displaces both 40x30 and 8x6.
  for (int b = 100; b < 100 + n; ++b) klein(b, 50, 1);
  ASSERT_NE(speicher.zuletzt_skaliert("b", "b"), nullptr);
  EXPECT_EQ(*speicher.zuletzt_skaliert("b", "b"), "Bild eins " + std::to_string(99 + n) + "x50@100");
  skaliert = 0;
  // Ask for the kept size first: the miss below scales again and takes a place in the cache.
  klein(100 + n - 1, 50, 1);
  EXPECT_EQ(skaliert, 0) << "eine der letzten Größen ist noch da";
  klein(40, 30, 1);
  EXPECT_EQ(skaliert, 1) << "die älteste ist verworfen";
  ASSERT_EQ(laden("zwei", 2), 0);
  EXPECT_EQ(speicher.zuletzt_skaliert("b", "b"), nullptr) << "nichts vom alten Bild";
  EXPECT_EQ(klein(40, 30, 1), "Bild zwei 40x30@100");
}

}  // namespace

namespace {

// A toolkit that judges a file by its header: "kaputt" passes the look and
// fails only the decoding, "falsch" fails the look.
struct Aufgeschoben : Zwischenspeicher {
  // The base's tools are already built at this point. The copied decoder still counts in the same
  // `decodiert`.
  Bildspeicher<std::string>::Werkzeug nachsehend{werkzeug.kopfgroesse, werkzeug.decodieren,
                                                 [](const std::string& d) { return d != "falsch"; }};
  // Hides the base's version to pass `nachsehend`; klein() is inherited and works on the same
  // cache.
  int laden(const std::string& inhalt, std::int64_t zeit) {
    schreiben("b.bmp", inhalt);
    return speicher.laden("b", "b.bmp", Dateistand{std::int64_t(inhalt.size()), zeit}, nachsehend);
  }
};

}  // namespace

TEST_F(Aufgeschoben, DecodiertErstBeimErstenZeichnen) {
  ASSERT_EQ(laden("eins", 1), 0);
  EXPECT_EQ(decodiert, 0) << "geprüft, nicht decodiert";
  // With the file gone, the first drawing can decode only what loading has kept in memory.
  std::filesystem::remove("b.bmp");
  EXPECT_EQ(klein(10, 20, 1), "Bild eins 10x20@100") << "gezeichnet ohne die Datei";
  EXPECT_EQ(speicher.bild("b"), "Bild eins");
  // klein() brought about the decoding and bild() reused its result.
  EXPECT_EQ(decodiert, 1);
  ASSERT_EQ(laden("zwei", 2), 0);
  EXPECT_EQ(decodiert, 1);
  EXPECT_EQ(speicher.zuletzt_skaliert("b", "b"), nullptr) << "nichts vom alten Bild, ob decodiert oder nicht";
  EXPECT_EQ(speicher.bild("b"), "Bild zwei");
  EXPECT_EQ(klein(10, 20, 1), "Bild zwei 10x20@100") << "neu skaliert";
}

TEST_F(Aufgeschoben, WasErstBeimZeichnenScheitertMeldetDasNaechsteLaden) {
  ASSERT_EQ(laden("eins", 1), 0);
  EXPECT_EQ(speicher.bild("b"), "Bild eins");
  EXPECT_EQ(laden("falsch", 2), fehler_bild) << "schon der Kopf verrät es";
  EXPECT_EQ(laden("kaputt", 3), 0) << "der Kopf sieht gut aus";
  // This call is what tries to decode "kaputt". The failure stays with the entry, and the next
  // load of the same file state returns it.
  EXPECT_EQ(speicher.bild("b"), "Bild eins") << "das letzte gute Bild bleibt";
  EXPECT_EQ(laden("kaputt", 3), fehler_bild) << "gemeldet, ohne neu zu lesen";
  // "eins" and "kaputt" once each; "falsch" was turned away before the decoder.
  EXPECT_EQ(decodiert, 2);
}
