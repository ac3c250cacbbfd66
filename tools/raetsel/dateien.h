#pragma once
// Reading and writing whole files. A written file appears complete or not at
// all: it goes to a temporary file in the same folder and is renamed.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zauber::raetsel {

// The file's bytes; nothing, with a German reason in `fehler`, if it cannot be read.
std::optional<std::string> datei_lesen(const std::filesystem::path& p, std::string& fehler);
bool datei_schreiben(const std::filesystem::path& ziel, std::string_view inhalt, std::string& fehler);

// The ".txt" files of a folder, in file-name order.
std::vector<std::filesystem::path> textdateien(const std::filesystem::path& ordner);

}  // namespace zauber::raetsel
