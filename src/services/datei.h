#pragma once
// Whole-file reading and atomic replacement; failures as run-time error numbers.
#include <cstdint>
#include <string>

namespace zauber {

// Reads at most `hoechstens` bytes of the file. 0 or an error number.
int datei_lesen(const std::string& pfad, std::string& inhalt, std::size_t hoechstens);

// Writes a temporary file beside `pfad`, flushes it and renames it over
// `pfad`, so a crash or a full disk never leaves a half-written file; one
// left by a crash is removed by the next save.
// 0 or an error number; on failure the old file is untouched.
int datei_ersetzen(const std::string& pfad, const std::string& inhalt);
// The same for the first anfang.size() bytes: whatever stands behind them in
// the old file, however much, is copied over unchanged.
int datei_anfang_ersetzen(const std::string& pfad, const std::string& anfang);

}  // namespace zauber

namespace zauber {
// The path as given when it exists, else a file in the same folder whose
// name differs only in case ("STAN5.bmp" finds "STAN5.BMP"), else unchanged.
std::string pfad_aufloesen(const std::string& pfad);
}  // namespace zauber
