#pragma once
// Whole numbers as picture and sound files store them, the lowest byte first.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zauber::oberflaeche {

// The `laenge` bytes (1 to 4) of `d` from `von`; the caller has checked the size.
inline std::uint32_t kleinendig(std::string_view d, std::size_t von, int laenge) {
  std::uint32_t w = 0;
  for (int i = laenge - 1; i >= 0; --i) w = (w << 8) | static_cast<unsigned char>(d[von + std::size_t(i)]);
  return w;
}

}  // namespace zauber::oberflaeche
