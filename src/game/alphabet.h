#pragma once
// The letters that have a button, in the buttons' order (Windows-1252).

namespace zauber {

inline constexpr const char* konsonanten = "BCDFGHJKLMNPQRSTVWXYZ\xC4\xD6\xDC";
inline constexpr const char* vokale = "AEIOU";

}  // namespace zauber
