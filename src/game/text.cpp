/*
 * Converts text between UTF-8 and Windows-1252 and offers byte-wise helpers for the latter. cp1252
 * and gueltiges_utf8 share one strict decoder, utf8_zeichen, and differ in what they do when it
 * returns 0: the first puts a question mark and moves on, the second gives up. Both directions of
 * the conversion use the same table for 0x80..0x9F, where Windows-1252 departs from Latin-1. The
 * functions keep no state between calls.
 */
#include "game/text.h"

#include <array>
#include <cstdint>

namespace zauber {
namespace {

// Code points of 0x80..0x9F; 0 where the code page leaves the byte undefined.
constexpr std::array<char32_t, 32> hohe_steuerzeichen = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char nach_cp1252(char32_t z) {
  if (z < 0x80 || (z >= 0xA0 && z <= 0xFF)) return static_cast<char>(z);
  for (std::size_t i = 0; i < hohe_steuerzeichen.size(); ++i)
    if (hohe_steuerzeichen[i] == z && z != 0) return static_cast<char>(0x80 + i);
  return '?';
}

char32_t von_cp1252(unsigned char b) {
  if (b >= 0x80 && b < 0xA0) {
    char32_t z = hohe_steuerzeichen[b - 0x80];
    // An undefined byte such as 0x81 becomes U+0081, which nach_cp1252 turns into a question mark,
    // so such a byte does not survive the way there and back.
    return z ? z : b;
  }
  return b;
}

void utf8_anhaengen(std::string& aus, char32_t z) {
  if (z < 0x80) {
    aus += static_cast<char>(z);
  } else if (z < 0x800) {
    aus += static_cast<char>(0xC0 | (z >> 6));
    aus += static_cast<char>(0x80 | (z & 0x3F));
  } else {
    // Three bytes are enough here: the largest code point von_cp1252 yields is 0x2122.
    aus += static_cast<char>(0xE0 | (z >> 12));
    aus += static_cast<char>(0x80 | ((z >> 6) & 0x3F));
    aus += static_cast<char>(0x80 | (z & 0x3F));
  }
}

// Decodes the UTF-8 sequence at s[i]: its length, or 0 when it is malformed
// (overlong forms and surrogates included: "\xC0\x80" must not smuggle in a NUL).
std::size_t utf8_zeichen(std::string_view s, std::size_t i, char32_t& z) {
  auto b = static_cast<unsigned char>(s[i]);
  std::size_t folge = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : 9;
  // A sequence cut off by the end of the text is refused before its following bytes are read; a
  // single ASCII byte passes even in last place.
  if (folge == 9 || i + folge >= s.size() + (folge == 0 ? 1 : 0)) return 0;
  // The mask keeps the payload of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
  // following bytes.
  z = folge == 0 ? b : (b & (0x3F >> folge));
  for (std::size_t k = 1; k <= folge; ++k) {
    auto f = static_cast<unsigned char>(s[i + k]);
    if ((f & 0xC0) != 0x80) return 0;
    z = (z << 6) | (f & 0x3F);
  }
  constexpr char32_t kleinste[] = {0, 0x80, 0x800, 0x10000};
  if (z < kleinste[folge] || (z >= 0xD800 && z <= 0xDFFF) || z > 0x10FFFF) return 0;
  return folge + 1;
}

}  // namespace

std::string cp1252(std::string_view s) {
  std::string aus;
  aus.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    char32_t z = 0;
    std::size_t n = utf8_zeichen(s, i, z);
    aus += n ? nach_cp1252(z) : '?';
    // Only one byte is skipped after a failure, so a stray 0xC4 before an "a" gives "?a" and the
    // valid letter is kept.
    i += n ? n : 1;
  }
  return aus;
}

bool gueltiges_utf8(std::string_view s) {
  char32_t z = 0;
  for (std::size_t i = 0, n = 0; i < s.size(); i += n)
    if ((n = utf8_zeichen(s, i, z)) == 0) return false;
  return true;
}

std::string utf8(std::string_view cp) {
  std::string aus;
  aus.reserve(cp.size() + cp.size() / 8);
  for (char c : cp) utf8_anhaengen(aus, von_cp1252(static_cast<unsigned char>(c)));
  return aus;
}

char gross(char c) {
  auto b = static_cast<unsigned char>(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
  // à..þ map to À..Þ, except ÷ (0xF7); ß (0xDF) has no single upper case.
  if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 32);
  if (b == 0x9A || b == 0x9C || b == 0x9E) return static_cast<char>(b - 16);  // š œ ž
  // Subtracting 32 would give 0xDF, which is ß.
  if (b == 0xFF) return static_cast<char>(0x9F);                               // ÿ
  return c;
}

std::string gross(std::string_view cp) {
  std::string aus(cp);
  for (char& c : aus) c = gross(c);
  return aus;
}

std::string mit_vorzeichenstelle(long long n) {
  return n < 0 ? std::to_string(n) : " " + std::to_string(n);
}

std::string auf_laenge(std::string_view s, std::size_t n) {
  std::string aus(s.substr(0, n));
  aus.resize(n, ' ');
  return aus;
}

std::string ohne_endblanks(std::string_view s) {
  auto ende = s.find_last_not_of(' ');
  return ende == std::string_view::npos ? std::string() : std::string(s.substr(0, ende + 1));
}

std::string getrimmt(std::string_view s) {
  auto anfang = s.find_first_not_of(' ');
  if (anfang == std::string_view::npos) return {};
  return ohne_endblanks(s.substr(anfang));
}

// The views point into the caller's bytes, which must outlive them. An empty line in the middle is
// kept, while a line end at the very end of the text adds no further line.
std::vector<std::string_view> textzeilen(std::string_view inhalt) {
  if (inhalt.starts_with("\xEF\xBB\xBF")) inhalt.remove_prefix(3);
  std::vector<std::string_view> aus;
  while (!inhalt.empty()) {
    auto ende = inhalt.find('\n');
    auto z = inhalt.substr(0, ende);
    inhalt.remove_prefix(ende == std::string_view::npos ? inhalt.size() : ende + 1);
    if (z.ends_with('\r')) z.remove_suffix(1);
    aus.push_back(z);
  }
  return aus;
}

}  // namespace zauber
