// WAV files as the mixer takes them: what converts to which samples, and
// what is refused with which reason.
#include "sdl/wav.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Writes the low n bytes of v, least significant first, as RIFF numbers are stored: le(0x7FFFFF,
// 3) gives FF FF 7F. n may be at most 4, since a shift by 32 or more is undefined for this type.
std::string le(std::uint32_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// The test cases fill this by position, so {1, 2, 22050, 16} means format, channels, rate, bits.
// Reordering the fields would silently change those cases.
struct Kopf {
  int format = 1, kanaele = 1;
  std::uint32_t rate = 22050;
  int bits = 16;
  bool erweitert = false;  // WAVE_FORMAT_EXTENSIBLE, the real format in its sub-format
};

// davor goes in raw before the format chunk and must bring its own chunk header and padding. A
// datenlaenge of 0 means the real size of daten; another value lets the header announce more than
// follows.
std::string wav(const Kopf& k, const std::string& daten, const std::string& davor = "",
                std::uint32_t datenlaenge = 0) {
  const int block = k.kanaele * k.bits / 8;
  std::string fmt = le(k.erweitert ? 0xFFFE : std::uint32_t(k.format), 2) + le(std::uint32_t(k.kanaele), 2) +
                    le(k.rate, 4) + le(k.rate * std::uint32_t(block), 4) + le(std::uint32_t(block), 2) +
                    le(std::uint32_t(k.bits), 2);
  // The 22 announced here counts the bytes after it: 2 for the bits, 4 zeros, 2 for the real
  // format and 14 of filler.
  if (k.erweitert)
    fmt += le(22, 2) + le(std::uint32_t(k.bits), 2) + le(0, 4) + le(std::uint32_t(k.format), 2) + std::string(14, 'x');
  const std::string inhalt = "WAVE" + davor + "fmt " + le(std::uint32_t(fmt.size()), 4) + fmt + "data" +
                             le(datenlaenge ? datenlaenge : std::uint32_t(daten.size()), 4) + daten;
  return "RIFF" + le(std::uint32_t(inhalt.size()), 4) + inhalt;
}

// The cast to unsigned keeps the bit pattern, so -2 becomes 0xFFFE and is written FE FF.
std::string proben16(const std::vector<std::int16_t>& p) {
  std::string s;
  for (std::int16_t v : p) s += le(static_cast<std::uint16_t>(v), 2);
  return s;
}

std::string gleitend(const std::vector<float>& p) {
  std::string s;
  for (float f : p) {
    std::uint32_t roh;
    std::memcpy(&roh, &f, 4);
    s += le(roh, 4);
  }
  return s;
}

}  // namespace

TEST(Wav, WandeltInMono16BitZumTaktDesMischers) {
  struct Fall {
    const char* was;
    std::string datei;
    std::vector<std::int16_t> proben;
  };
  // 8-bit samples are centred on 128 and scaled by 256: 0xFF gives 127 * 256 = 32512. 24 bits keep
  // the upper 16, so 0x000100 gives 1. Float 0.5 gives 16384, while 2.0 is clamped to 32767. At
  // half rate the last sample has no successor and is repeated. The LIST chunk of 3 bytes needs a
  // zero byte to reach an even length. In the truncated file the lone fifth byte makes no sample
  // and is dropped.
  const Fall faelle[] = {
      {"wie die Töne des Spiels", wav({}, proben16({1, -2, 32767, -32768})), {1, -2, 32767, -32768}},
      {"8 Bit ohne Vorzeichen", wav({1, 1, 22050, 8}, std::string("\x80\xFF\x00\x40", 4)), {0, 32512, -32768, -16384}},
      {"Stereo, gemittelt", wav({1, 2, 22050, 16}, proben16({1000, 3000, -500, -1500})), {2000, -1000}},
      {"doppelter Takt", wav({1, 1, 44100, 16}, proben16({10, 11, 20, 21, 30, 31})), {10, 20, 30}},
      {"halber Takt, dazwischen gemittelt", wav({1, 1, 11025, 16}, proben16({0, 100, 200})), {0, 50, 100, 150, 200, 200}},
      {"24 Bit", wav({1, 1, 22050, 24}, le(0x7FFFFF, 3) + le(0x800000, 3) + le(0x000100, 3)), {32767, -32768, 1}},
      {"Gleitkomma", wav({3, 1, 22050, 32}, gleitend({0.5f, -1.0f, 2.0f})), {16384, -32768, 32767}},
      {"erweiterter Kopf", wav({1, 1, 22050, 16, true}, proben16({7, 8})), {7, 8}},
      {"ein Abschnitt vor dem Format", wav({}, proben16({5}), "LIST" + le(3, 4) + "abc" + '\0'), {5}},
      {"Daten kürzer als angegeben", wav({}, proben16({4, 5}) + "\x01", "", 100), {4, 5}},
      {"ohne Proben", wav({}, ""), {}},
  };
  for (const auto& f : faelle) {
    const zauber::Wav w = zauber::wav_lesen(f.datei);
    EXPECT_EQ(w.fehler, "") << f.was;
    EXPECT_EQ(w.proben, f.proben) << f.was;
  }
}

TEST(Wav, WasKeinKlangIstSagtWarum) {
  const std::string gut = wav({}, proben16({1, 2}));
  // Cutting at 30 bytes ends inside the format chunk, which starts its 16 bytes at offset 20. The
  // fourth entry has a valid head but no chunks.
  const std::pair<std::string, const char*> faelle[] = {
      {"", "Keine WAV-Datei"},
      {"Hallo, ich bin kein Klang", "Keine WAV-Datei"},
      {gut.substr(0, 30), "Keine WAV-Datei"},
      {"RIFF" + le(4, 4) + "WAVE", "Keine WAV-Datei"},
      {wav({2, 1, 22050, 4}, "abcd"), "Das Klangformat wird nicht unterstützt"},
      {wav({1, 1, 22050, 12}, "abcd"), "Das Klangformat wird nicht unterstützt"},
      {wav({1, 0, 22050, 16}, "abcd"), "Das Klangformat wird nicht unterstützt"},
      {wav({1, 1, 0, 16}, "abcd"), "Das Klangformat wird nicht unterstützt"},
  };
  for (const auto& [datei, grund] : faelle) {
    const zauber::Wav w = zauber::wav_lesen(datei);
    EXPECT_EQ(w.fehler, grund) << datei.size() << " Bytes";
    EXPECT_TRUE(w.proben.empty());
  }
}
