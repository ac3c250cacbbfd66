/*
 * Checks UTF-8 puzzle text and explains in German why a Windows-1252 character cannot stand on the
 * board. utf8_fehlerstelle comes first, since the length and code-page functions assume
 * well-formed input. The message functions work on single code-page bytes, and zeichen_probleme
 * gathers their answers for a whole text.
 */
#include "raetsel/zeichen.h"

#include <algorithm>

#include "game/text.h"

namespace zauber::raetsel {
namespace {

// Plain char may be signed, and a negative value would fail comparisons such as b >= 0xC2.
unsigned char u(char c) { return static_cast<unsigned char>(c); }

// Sequence length of a lead byte, 0 for a byte that cannot lead.
std::size_t folgelaenge(unsigned char b) {
  if (b < 0x80) return 1;
  // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 would exceed U+10FFFF.
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  return 0;
}

}  // namespace

std::optional<std::size_t> utf8_fehlerstelle(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    auto b = u(s[i]);
    auto n = folgelaenge(b);
    if (n == 0 || i + n > s.size()) return i;
    // The shifted mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for two to four
    // bytes. E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    char32_t z = n == 1 ? b : (b & (0x7F >> n));
    for (std::size_t k = 1; k < n; ++k) {
      auto f = u(s[i + k]);
      if ((f & 0xC0) != 0x80) return i;
      z = (z << 6) | (f & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are not text.
    if ((n == 3 && z < 0x800) || (n == 4 && (z < 0x10000 || z > 0x10FFFF)) || (z >= 0xD800 && z <= 0xDFFF))
      return i;
    i += n;
  }
  return std::nullopt;
}

std::size_t utf8_laenge(std::string_view s) {
  std::size_t n = 0;
  for (char c : s)
    if ((u(c) & 0xC0) != 0x80) ++n;
  return n;
}

std::string ohne_codepage(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    auto n = folgelaenge(u(s[i]));
    if (n == 0) n = 1;
    auto zeichen = s.substr(i, n);
    // cp1252 puts "?" for what it lacks, so a real question mark has to be ruled out first.
    if (zeichen != "?" && cp1252(zeichen) == "?") return std::string(zeichen);
    i += n;
  }
  return {};
}

std::string zeichen_anzeige(char c) { return utf8(zauber::zeichen_anzeige(c)); }

std::string knopf_problem(char c) {
  auto b = u(c);
  if (hat_knopf(c)) return {};
  auto z = zeichen_anzeige(c);
  if (b == 0xDF) return "„ß“ hat keinen Knopf auf der Tafel: bitte „SS“ schreiben";
  if (b == '\t') return "Tabulator: bitte ein einfaches Leerzeichen";
  if (b == 0xA0) return "geschütztes Leerzeichen (Byte 0xA0): bitte ein einfaches Leerzeichen";
  if (steuerzeichen(c)) return "Steuerzeichen (" + z + ") gehört nicht in ein Rätsel";
  if (gross(c) != c)
    return "Kleinbuchstabe " + z + ": die Tafel kennt nur Großbuchstaben (" + zitat(std::string(1, gross(c))) + ")";
  if (b >= '0' && b <= '9') return "Ziffer " + z + " hat keinen Knopf auf der Tafel: Zahlen bitte als Wort schreiben";
  // Capitals without a button, such as É; 0xD7 is the multiplication sign amid the letters, and
  // the four single bytes are Š, Œ, Ž and Ÿ.
  if ((b >= 0xC0 && b <= 0xDE && b != 0xD7) || b == 0x8A || b == 0x8C || b == 0x8E || b == 0x9F)
    return "Buchstabe " + z + " hat keinen Knopf auf der Tafel (nur A bis Z, Ä, Ö, Ü)";
  if (b < 0x80) return "Satzzeichen " + z + " hat keinen Knopf auf der Tafel (erlaubt ist nur der Bindestrich „-“)";
  return "Zeichen " + z + " hat keinen Knopf auf der Tafel";
}

std::vector<std::string> zeichen_probleme(std::string_view cp, std::string_view erlaubt) {
  std::vector<std::string> aus;
  std::string klein;
  for (char c : cp) {
    if (erlaubt.find(c) != std::string_view::npos || hat_knopf(c)) continue;
    // ß is left to knopf_problem for its own advice. Other lower-case letters are gathered once
    // each, so "abca" gives one message naming a, b and c.
    if (c != '\xDF' && gross(c) != c) {
      if (klein.find(c) == std::string::npos) klein += c;
      continue;
    }
    auto p = knopf_problem(c);
    if (std::find(aus.begin(), aus.end(), p) == aus.end()) aus.push_back(p);
  }
  if (!klein.empty()) {
    std::string liste;
    for (char c : klein) liste += (liste.empty() ? "" : ", ") + zeichen_anzeige(c);
    aus.insert(aus.begin(), (klein.size() == 1 ? "Kleinbuchstabe " : "Kleinbuchstaben ") + liste +
                                ": die Tafel kennt nur Großbuchstaben");
  }
  return aus;
}

std::string zitat(std::string_view cp) { return "„" + utf8(cp) + "“"; }

}  // namespace zauber::raetsel
