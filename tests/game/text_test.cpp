/*
 * Checks the conversion between UTF-8 and Windows-1252 in both directions, the replacement of
 * unusable bytes, upper-casing and the number format with a sign column.
 */
#include "game/text.h"

#include <gtest/gtest.h>

using namespace zauber;

TEST(Text, Cp1252RundreiseMitUmlautenUndEuro) {
  const std::string u = "ÄÖÜäöüß € „Zitat“";
  std::string cp = cp1252(u);
  // Seven letters, a space, the euro sign at index 8, a space and seven quoted characters make 17
  // single bytes.
  EXPECT_EQ(cp.size(), 17u);
  EXPECT_EQ(static_cast<unsigned char>(cp[0]), 0xC4);
  EXPECT_EQ(static_cast<unsigned char>(cp[8]), 0x80);
  EXPECT_EQ(utf8(cp), u);
}

TEST(Text, KaputtesUtf8WirdFragezeichen) {
  EXPECT_EQ(cp1252("a\xC3"), "a?");
  EXPECT_EQ(cp1252("\xFF" "b"), "?b");
  EXPECT_EQ(cp1252("\xE2\x82"), "??");
  EXPECT_EQ(cp1252("漢"), "?");
  EXPECT_EQ(cp1252("\xC0\x80"), "??") << "kein verstecktes NUL";
  EXPECT_EQ(cp1252("\xC1\x81"), "??");
  EXPECT_EQ(cp1252("\xED\xA0\x80"), "???");
}

TEST(Text, GrossMitUmlauten) {
  EXPECT_EQ(gross(T("Straße äöü xyz")), T("STRAßE ÄÖÜ XYZ"));
}

TEST(Text, ZahlMitVorzeichenstelle) {
  EXPECT_EQ(mit_vorzeichenstelle(0), " 0");
  EXPECT_EQ(mit_vorzeichenstelle(1024), " 1024");
  EXPECT_EQ(mit_vorzeichenstelle(-7), "-7");
}
