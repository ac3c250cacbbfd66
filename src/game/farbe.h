#pragma once
// A colour as the files and the options window keep it.
#include <cstdint>

namespace zauber {

using Farbe = std::int32_t;  // red + 256 * green + 65536 * blue

constexpr Farbe rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

}  // namespace zauber
