/*
 * Turns the bytes of a WAV file into mono 16-bit samples at the mixer's rate, or into a German
 * error text with no samples. One pass over the chunks finds the format and the sample data, then
 * the format is checked before any sample is read. Data already in the mixer's format is copied as
 * integers; the rest goes through floating point, mixed down first and resampled after.
 */
#include "sdl/wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "oberflaeche/kleinendig.h"

namespace zauber {
namespace {

using oberflaeche::kleinendig;

Wav fehler(const char* text) { return {{}, text}; }

// One sample of `bits` at `p`, as a value in [-1, 1].
double probe(const std::string& d, std::size_t p, int bits, bool gleitkomma) {
  if (gleitkomma) {
    if (bits == 32) {
      const std::uint32_t roh = kleinendig(d, p, 4);
      float f;
      std::memcpy(&f, &roh, 4);
      // NaN or infinity counts as silence, or one bad sample would spoil the mixdown and the
      // rounding.
      return std::isfinite(f) ? f : 0.0;
    }
    const std::uint64_t roh = std::uint64_t(kleinendig(d, p, 4)) | (std::uint64_t(kleinendig(d, p + 4, 4)) << 32);
    double f;
    std::memcpy(&f, &roh, 8);
    return std::isfinite(f) ? f : 0.0;
  }
  // 8-bit WAV samples are unsigned with silence at 128: byte 0 gives -1, byte 192 gives 0.5.
  if (bits == 8) return (static_cast<unsigned char>(d[p]) - 128) / 128.0;
  // Shifted to the top of 32 bits, the sign comes with it.
  const std::uint32_t oben = kleinendig(d, p, bits / 8) << (32 - bits);
  return static_cast<double>(static_cast<std::int32_t>(oben)) / 2147483648.0;
}

}  // namespace

Wav wav_lesen(const std::string& d) {
  if (d.size() < 12 || d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0)
    return fehler("Keine WAV-Datei");
  int format = 0, kanaele = 0, bits = 0;
  std::uint32_t rate = 0;
  std::size_t daten = 0, laenge = 0;
  bool fmt = false, gefunden = false;
  // Chunks in any order; a data chunk cut short plays what is there.
  for (std::size_t p = 12; p + 8 <= d.size();) {
    const std::string name = d.substr(p, 4);
    const std::size_t groesse = kleinendig(d, p + 4, 4), inhalt = p + 8;
    if (name == "fmt " && groesse >= 16 && inhalt + 16 <= d.size()) {
      format = int(kleinendig(d, inhalt, 2));
      kanaele = int(kleinendig(d, inhalt + 2, 2));
      rate = kleinendig(d, inhalt + 4, 4);
      bits = int(kleinendig(d, inhalt + 14, 2));
      // WAVE_FORMAT_EXTENSIBLE names the real format in its sub-format.
      if (format == 0xFFFE && groesse >= 40 && inhalt + 26 <= d.size()) format = int(kleinendig(d, inhalt + 24, 2));
      fmt = true;
    } else if (name == "data") {
      daten = inhalt;
      // The loop condition keeps inhalt within the file, so the subtraction cannot wrap.
      laenge = std::min<std::size_t>(groesse, d.size() - inhalt);
      gefunden = true;
      break;
    }
    if (groesse > d.size()) break;
    // Chunks are padded to even length, and the size leaves the padding out: 5 bytes of content
    // move on by 6.
    p = inhalt + groesse + (groesse & 1);
  }
  if (!fmt || !gefunden) return fehler("Keine WAV-Datei");
  const bool gleitkomma = format == 3;
  const bool ganz = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  if (!(ganz || (gleitkomma && (bits == 32 || bits == 64))) || kanaele < 1 || kanaele > 16 || rate < 1000 ||
      rate > 384000)
    return fehler("Das Klangformat wird nicht unterstützt");

  // Bytes per frame, at least 1 after the check above; an incomplete frame at the end is dropped
  // by the division.
  const std::size_t block = std::size_t(kanaele) * std::size_t(bits / 8);
  const std::size_t rahmen = laenge / block;
  Wav w;
  // The game's own cues are already in the mixer's format.
  if (ganz && bits == 16 && kanaele == 1 && rate == wav_rate) {
    w.proben.resize(rahmen);
    for (std::size_t i = 0; i < rahmen; ++i)
      w.proben[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(kleinendig(d, daten + 2 * i, 2)));
    return w;
  }
  // The channels mixed down, then taken to the mixer's rate between neighbours.
  std::vector<double> mono(rahmen);
  for (std::size_t i = 0; i < rahmen; ++i) {
    double summe = 0;
    for (int k = 0; k < kanaele; ++k) summe += probe(d, daten + i * block + std::size_t(k) * std::size_t(bits / 8), bits, gleitkomma);
    mono[i] = summe / kanaele;
  }
  const std::size_t n = rate == wav_rate ? rahmen : std::size_t(double(rahmen) * wav_rate / rate);
  w.proben.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    double wert;
    if (rate == wav_rate) {
      wert = mono[i];
    } else {
      const double ort = double(i) * rate / wav_rate;
      // At 11025 Hz, output 3 lies at 1.5, halfway between frames 1 and 2. Past the last frame
      // both indices stay on it, so its value is held.
      const std::size_t a = std::min(std::size_t(ort), rahmen - 1), b = std::min(a + 1, rahmen - 1);
      wert = mono[a] + (mono[b] - mono[a]) * (ort - double(a));
    }
    // Full scale 1.0 would give 32768, one more than 16 bits hold.
    w.proben[i] = static_cast<std::int16_t>(std::clamp(std::lround(wert * 32768.0), -32768L, 32767L));
  }
  return w;
}

}  // namespace zauber
