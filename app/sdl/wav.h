#pragma once
// WAV files read into the one format the mixer plays: mono, 16 bits,
// `wav_rate` samples a second. The game's cues are stored so; other PCM
// files (8 to 32 bits, float, several channels, another rate) are
// converted on reading.
#include <cstdint>
#include <string>
#include <vector>

namespace zauber {

inline constexpr int wav_rate = 22050;

struct Wav {
  std::vector<std::int16_t> proben;
  std::string fehler;  // why the bytes are no sound, German; empty when they are
};

Wav wav_lesen(const std::string& bytes);

}  // namespace zauber
