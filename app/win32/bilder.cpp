/*
 * Reads picture sizes from file headers, decodes and scales pictures with GDI+, and identifies
 * picture files by full path, size and write time. The size comes from a few header bytes, without
 * decoding. Game paths pass through systempfad and become UTF-16 before Windows sees them, while
 * keys go back to UTF-8. Failures come back as an empty optional or a null pointer, not as
 * exceptions of its own.
 */
#include "win32/bilder.h"

#include <shlwapi.h>

#include <cstdlib>

#include "services/datei.h"

namespace zauber::win32 {
namespace {

// The bytes 01 02 give 258 big-endian and 513 little-endian. There is no bounds check: the caller
// makes sure that the bytes exist, and more than four would overflow the result.
std::uint32_t zahl(const std::string& d, std::size_t von, int laenge, bool gross_endig) {
  std::uint32_t w = 0;
  for (int i = 0; i < laenge; ++i) {
    const auto b = static_cast<unsigned char>(d[von + std::size_t(gross_endig ? i : laenge - 1 - i)]);
    w = (w << 8) | b;
  }
  return w;
}

std::wstring utf16(const std::string& utf8) {
  // Windows treats a length of 0 as an error, so empty text is answered here.
  if (utf8.empty()) return {};
  // The first call only measures, the second fills. With an explicit length no terminator is
  // counted or written.
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
  return w;
}

std::string utf8(const std::wstring& w) {
  if (w.empty()) return {};
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
  return s;
}

std::wstring systemname(const std::string& spielpfad) { return utf16(systempfad(spielpfad).name); }

}  // namespace

std::optional<std::pair<std::int64_t, std::int64_t>> kopfgroesse(const std::string& d) {
  using Groesse = std::pair<std::int64_t, std::int64_t>;
  if (d.size() >= 26 && d.rfind("BM", 0) == 0) {
    // The old 12-byte BMP header holds 16-bit sizes; the later ones hold signed 32-bit sizes.
    if (zahl(d, 14, 4, false) == 12) return Groesse(zahl(d, 18, 2, false), zahl(d, 20, 2, false));
    const auto hoehe = static_cast<std::int32_t>(zahl(d, 22, 4, false));
    // A negative height marks rows stored top to bottom. Widening to 64 bits first lets even the
    // smallest 32-bit value be negated.
    return Groesse(static_cast<std::int32_t>(zahl(d, 18, 4, false)), std::abs(std::int64_t(hoehe)));
  }
  if (d.size() >= 24 && d.rfind("\x89PNG\r\n\x1a\n", 0) == 0 && d.compare(12, 4, "IHDR") == 0)
    return Groesse(zahl(d, 16, 4, true), zahl(d, 20, 4, true));
  if (d.size() >= 10 && d.rfind("GIF8", 0) == 0) return Groesse(zahl(d, 6, 2, false), zahl(d, 8, 2, false));
  if (d.size() >= 4 && d.rfind("\xff\xd8", 0) == 0) {
    // Segment by segment up to the frame header, which holds the size.
    std::size_t i = 2;
    // Nine bytes reach from the marker to the end of the width: marker 2, length 2, precision 1,
    // height 2, width 2.
    while (i + 9 <= d.size() && static_cast<unsigned char>(d[i]) == 0xFF) {
      const auto marke = static_cast<unsigned char>(d[i + 1]);
      // C4, C8 and CC lie in the range of the frame headers but are none. Height comes before
      // width in the file, hence offset 7 ahead of 5.
      if (marke >= 0xC0 && marke <= 0xCF && marke != 0xC4 && marke != 0xC8 && marke != 0xCC)
        return Groesse(zahl(d, i + 7, 2, true), zahl(d, i + 5, 2, true));
      // The length counts its own two bytes but not the marker: a segment at 2 with length 16 is
      // followed by one at 20.
      i += 2 + zahl(d, i + 2, 2, true);
    }
  }
  return std::nullopt;
}

Bildzeiger decodieren(const std::string& daten) {
  IStream* strom = ::SHCreateMemStream(reinterpret_cast<const BYTE*>(daten.data()), static_cast<UINT>(daten.size()));
  if (!strom) return nullptr;
  Bildzeiger ergebnis;
  {
    Gdiplus::Bitmap gelesen(strom);
    const UINT b = gelesen.GetWidth(), h = gelesen.GetHeight();
    if (gelesen.GetLastStatus() == Gdiplus::Ok && b > 0 && h > 0) {
      // Drawn into a bitmap of its own, so the stream can go and the
      // decoding happens here, not at the first paint.
      auto kopie = std::make_shared<Gdiplus::Bitmap>(INT(b), INT(h), PixelFormat32bppPARGB);
      Gdiplus::Graphics g(kopie.get());
      // The copy is handed out only if its memory was obtained and the drawing succeeded;
      // otherwise the result stays null.
      if (kopie->GetLastStatus() == Gdiplus::Ok &&
          g.DrawImage(&gelesen, Gdiplus::Rect(0, 0, INT(b), INT(h)), 0, 0, INT(b), INT(h), Gdiplus::UnitPixel) ==
              Gdiplus::Ok)
        ergebnis = std::move(kopie);
    }
  }
  strom->Release();
  return ergebnis;
}

Bildzeiger skalieren(Gdiplus::Bitmap& roh, int breite, int hoehe) {
  auto pm = std::make_shared<Gdiplus::Bitmap>(breite, hoehe, PixelFormat32bppPARGB);
  Gdiplus::Graphics g(pm.get());
  g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
  g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
  // The edges repeat the picture's own border, not a transparent one.
  Gdiplus::ImageAttributes rand;
  rand.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
  // The whole source is stretched to exactly the given size, so keeping the proportions is up to
  // the caller.
  g.DrawImage(&roh, Gdiplus::Rect(0, 0, breite, hoehe), 0, 0, INT(roh.GetWidth()), INT(roh.GetHeight()),
              Gdiplus::UnitPixel, &rand);
  return pm;
}

std::string schluessel(const std::string& spielpfad) {
  const std::wstring name = systemname(spielpfad);
  // With no buffer the call returns the size including the terminator, 9 for "C:\a.bmp".
  const DWORD n = ::GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  if (n == 0) return utf8(name);
  std::wstring voll(n, L'\0');
  const DWORD m = ::GetFullPathNameW(name.c_str(), n, voll.data(), nullptr);
  // On success the length comes without the terminator, 8 in that case, so m < n. If the path no
  // longer fits, the key becomes empty rather than holding a half-filled buffer.
  voll.resize(m < n ? m : 0);
  return utf8(voll);
}

std::optional<oberflaeche::Dateistand> dateistand(const std::string& spielpfad) {
  WIN32_FILE_ATTRIBUTE_DATA a;
  if (!::GetFileAttributesExW(systemname(spielpfad).c_str(), GetFileExInfoStandard, &a)) return std::nullopt;
  // The low half is unsigned, so joining it cannot disturb the high bits.
  const auto groesse = (std::int64_t(a.nFileSizeHigh) << 32) | a.nFileSizeLow;
  const auto zeit = (std::int64_t(a.ftLastWriteTime.dwHighDateTime) << 32) | a.ftLastWriteTime.dwLowDateTime;
  return oberflaeche::Dateistand{groesse, zeit};
}

}  // namespace zauber::win32
