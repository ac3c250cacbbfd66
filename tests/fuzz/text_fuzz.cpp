// libFuzzer: any bytes through the conversions at the game's edges. UTF-8
// out is always well-formed, a Windows-1252 text survives the trip through
// UTF-8 byte for byte (but the five bytes the code page leaves undefined),
// and well-formed UTF-8 keeps one byte per character.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/text.h"

namespace {

bool undefiniert(unsigned char b) { return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D; }

std::size_t zeichen(std::string_view utf8_text) {
  std::size_t n = 0;
  for (char c : utf8_text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  const std::string_view roh(reinterpret_cast<const char*>(daten), laenge);

  const std::string u = zauber::utf8(roh);
  if (!zauber::gueltiges_utf8(u)) std::abort();
  const std::string zurueck = zauber::cp1252(u);
  if (zurueck.size() != roh.size()) std::abort();
  for (std::size_t i = 0; i < roh.size(); ++i) {
    auto b = static_cast<unsigned char>(roh[i]);
    if (zurueck[i] != (undefiniert(b) ? '?' : roh[i])) std::abort();
  }

  const std::string cp = zauber::cp1252(roh);
  if (cp.size() > roh.size()) std::abort();
  if (zauber::gueltiges_utf8(roh) && cp.size() != zeichen(roh)) std::abort();

  const std::string g = zauber::gross(roh);
  if (g.size() != roh.size() || zauber::gross(g) != g) std::abort();
  for (char c : g)
    if (c >= 'a' && c <= 'z') std::abort();

  const std::string t = zauber::getrimmt(roh);
  if (!t.empty() && (t.front() == ' ' || t.back() == ' ')) std::abort();
  if (zauber::auf_laenge(roh, 12).size() != 12) std::abort();
  return 0;
}
