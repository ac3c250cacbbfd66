/*
 * Checks a puzzle record byte by byte and words the first obstacle to playing it: satzfehler goes
 * through the board lines, then the category, then asks whether a letter turned up at all.
 */
#include "game/satzfehler.h"

#include <cstdio>
#include <cstring>

#include "game/alphabet.h"
#include "game/text.h"

namespace zauber {
namespace {

// Where char is signed, Ä (0xC4) would otherwise be negative and pass for a control character
// below 0x20.
unsigned char byte(char c) { return static_cast<unsigned char>(c); }

}  // namespace

std::string zeichen_anzeige(char c) {
  if (steuerzeichen(c) || byte(c) == 0xA0) {
    char puffer[16];
    std::snprintf(puffer, sizeof puffer, "Byte 0x%02X", byte(c));
    return puffer;
  }
  return T("„") + c + T("“");
}

// strchr also finds the terminating zero, so a NUL byte has to be ruled out first.
bool hat_knopf(char c) { return c != 0 && (std::strchr(konsonanten, c) || std::strchr(vokale, c)); }

bool steuerzeichen(char c) {
  auto b = byte(c);
  return b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

std::string satzfehler(const Normalraetsel& r) {
  bool buchstabe = false;
  for (std::size_t l = 0; l < r.zeile.size(); ++l)
    for (char c : r.zeile[l]) {
      if (hat_knopf(c)) {
        buchstabe = true;
      } else if (c != ' ' && c != '-') {
        return T("Zeile ") + std::to_string(l + 1) + T(" der Tafel enthält ") + zeichen_anzeige(c) +
               T(", dafür gibt es keinen Buchstabenknopf");
      }
    }
  for (char c : r.umschreibung)
    if (steuerzeichen(c)) return T("die Kategorie enthält ein Steuerzeichen (") + zeichen_anzeige(c) + ")";
  if (!buchstabe) return T("die Tafel ist leer");
  return {};
}

}  // namespace zauber
