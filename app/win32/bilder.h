#pragma once
// Picture files for GDI+: decoded from the bytes the game read, keyed on the
// file as the system names it.
#include <windows.h>
#include <gdiplus.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "oberflaeche/bilder.h"

namespace zauber::win32 {

using Bildzeiger = std::shared_ptr<Gdiplus::Bitmap>;

// Width and height from the first bytes of a BMP, PNG, GIF or JPEG file,
// when they tell it.
std::optional<std::pair<std::int64_t, std::int64_t>> kopfgroesse(const std::string& anfang);
// The whole picture, decoded now; nullptr when the bytes do not decode.
Bildzeiger decodieren(const std::string& daten);
// Scaled smoothly to a size in device pixels.
Bildzeiger skalieren(Gdiplus::Bitmap& roh, int breite, int hoehe);

// The absolute path of a file in the game's spelling, in UTF-8, and what
// the file looks like now (none when it is missing).
std::string schluessel(const std::string& spielpfad);
std::optional<oberflaeche::Dateistand> dateistand(const std::string& spielpfad);

}  // namespace zauber::win32
