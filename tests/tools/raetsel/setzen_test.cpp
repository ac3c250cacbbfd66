#include "raetsel/setzen.h"

#include <gtest/gtest.h>

#include "game/text.h"

using namespace zauber;
using namespace zauber::raetsel;

namespace {

struct Fall {
  const char* satz;
  std::array<const char*, 4> zeilen;  // UTF-8
};

// Board lines as they must be stored, one case per rule of the layout.
const Fall gute_faelle[] = {
    // one line: on line 2, centred, an odd blank goes to the right
    {"KAFFEEKANNE", {"            ", "KAFFEEKANNE ", "            ", "            "}},
    {"ROTE ROSE", {"            ", " ROTE ROSE  ", "            ", "            "}},
    {"GULASCHSUPPE", {"            ", "GULASCHSUPPE", "            ", "            "}},
    // two lines on lines 2 and 3, as even as the words allow
    {"ÜBUNG MACHT DEN MEISTER", {"            ", "ÜBUNG MACHT ", "DEN MEISTER ", "            "}},
    {"ALLER ANFANG IST SCHWER", {"            ", "ALLER ANFANG", " IST SCHWER ", "            "}},
    // three lines: 11/8/7 beats the greedy 11/11/4; the block takes lines 1 to 3
    {"MORGENSTUND HAT GOLD IM MUND", {"MORGENSTUND ", "  HAT GOLD  ", "  IM MUND   ", "            "}},
    // a compound may break after its hyphen
    {"NORDRHEIN-WESTFALEN", {"            ", " NORDRHEIN- ", " WESTFALEN  ", "            "}},
    // ... but only where the fewest lines need it: whole words beat even lines
    {"BADEN-BADEN IST SCHÖN", {"            ", "BADEN-BADEN ", " IST SCHÖN  ", "            "}},
    {"DAS I-TÜPFELCHEN", {"            ", "    DAS     ", "I-TÜPFELCHEN", "            "}},
    {"DER GLÖCKNER VON NOTRE-DAME", {"DER GLÖCKNER", "    VON     ", " NOTRE-DAME ", "            "}},
    // four lines, and the most even of them (10 is the longest line possible)
    {"DER APFEL FÄLLT NICHT WEIT VOM STAMM", {" DER APFEL  ", "   FÄLLT    ", " NICHT WEIT ", " VOM STAMM  "}},
};

}  // namespace

TEST(Setzen, LegtSaetzeSoAufDieTafelWieSieGespeichertWerden) {
  for (const auto& f : gute_faelle) {
    SCOPED_TRACE(f.satz);
    auto g = setzen(cp1252(f.satz));
    ASSERT_TRUE(g.bild) << g.fehler;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(utf8(g.bild->zeilen[i]), f.zeilen[i]) << "Zeile " << i + 1;
    // Nothing lost or doubled: the stored lines give the phrase back.
    EXPECT_EQ(utf8(satz_aus_zeilen(g.bild->zeilen)), f.satz);
  }
}

TEST(Setzen, WasNichtPasstNenntDenGrund) {
  const std::pair<const char*, const char*> faelle[] = {
      {"FUSSBALLWELTMEISTER", "Das Wort „FUSSBALLWELTMEISTER“ hat 19 Zeichen, eine Zeile fasst nur 12"},
      {"ABCDEFGHIJKLM-NOP", "Der Teil „ABCDEFGHIJKLM-“ des Worts „ABCDEFGHIJKLM-NOP“ hat 14 Zeichen"},
      // every word fits, but not in four lines
      {"WER ANDEREN EINE GRUBE GRÄBT FÄLLT SELBST HINEIN", "passt nicht auf die Tafel"},
      {"EINS ZWEI DREI VIER FÜNF SECHS SIEBEN ACHT NEUN ZEHN ELF ZWÖLF", "zu lang für die Tafel"},
      {"", "Der Satz ist leer."},
  };
  for (auto [satz, grund] : faelle) {
    SCOPED_TRACE(satz);
    auto g = setzen(cp1252(satz));
    EXPECT_FALSE(g.bild);
    EXPECT_NE(g.fehler.find(grund), std::string::npos) << g.fehler;
  }
}

TEST(Setzen, SatzAusZeilenVerbindetNachBindestrichOhneLeerzeichen) {
  std::array<std::string, 4> zeilen = {"            ", " KINDER-    ", "  GARTEN    ", "  IST TOLL  "};
  EXPECT_EQ(satz_aus_zeilen(zeilen), "KINDER-GARTEN IST TOLL");
}
