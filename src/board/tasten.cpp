/*
 * Finds the button a typed character belongs to, either by its one-letter caption or by its access
 * key. Both ways compare upper-case characters, and 0 stands for no character.
 */
#include "board/tasten.h"

#include "game/text.h"

namespace zauber {

namespace {

char als_grossbuchstabe(int zeichen) {
  // Checked before the cast, which would cut a larger code down to another letter: 0x141 would
  // become 'A'.
  if (zeichen <= 0 || zeichen > 0xFF) return 0;
  return gross(static_cast<char>(zeichen));
}

}  // namespace

std::optional<Buchstabenknopf> buchstabenknopf(const std::array<Knopf, 24>& buchst,
                                               const std::array<Knopf, 5>& vokalfeld, int zeichen) {
  char l = als_grossbuchstabe(zeichen);
  if (!l) return std::nullopt;
  auto ist = [l](const Knopf& k) { return klickbar(k) && k.beschriftung.size() == 1 && k.beschriftung[0] == l; };
  for (int i = 0; i < 24; ++i)
    if (ist(buchst[static_cast<std::size_t>(i)])) return Buchstabenknopf{false, i};
  for (int i = 0; i < 5; ++i)
    if (ist(vokalfeld[static_cast<std::size_t>(i)])) return Buchstabenknopf{true, i};
  return std::nullopt;
}

char zugangsbuchstabe(const std::string& beschriftung) {
  for (std::size_t i = 0; i + 1 < beschriftung.size(); ++i) {
    if (beschriftung[i] != '&') continue;
    // Skips both ampersands, or the second would be taken for a marker.
    if (beschriftung[i + 1] == '&') {
      ++i;
      continue;
    }
    return gross(beschriftung[i + 1]);
  }
  return 0;
}

bool zugangstaste_trifft(const Knopf& k, int zeichen) {
  char l = als_grossbuchstabe(zeichen);
  return l && klickbar(k) && zugangsbuchstabe(k.beschriftung) == l;
}

}  // namespace zauber
