#pragma once
// The small settings file beside "zauber.opt", for what its 28 lines (which
// others read too) have no room for: lines "Name=Wert", CR LF. Each feature
// owns its key; the lines of keys it does not know stay as they are.
#include <string>
#include <string_view>
#include <vector>

#include "services/datei.h"

namespace zauber {

inline constexpr const char* zusatzdatei = "zusatz.opt";

// The file's bytes; "" when it is missing, unreadable or too large to be ours.
std::string zusatz_lesen(const std::string& datei = zusatzdatei);
// The values of every line with key `schluessel`, in the file's order.
std::vector<std::string> zusatz_werte(const std::string& inhalt, std::string_view schluessel);
// `alt` with its first line of `schluessel` set to `wert` (or that line
// added), later lines of the key dropped, the other lines kept.
std::string zusatz_setzen(const std::string& alt, std::string_view schluessel, std::string_view wert);
// The same in the file, replaced atomically.
Dateifehler zusatz_schreiben(std::string_view schluessel, std::string_view wert, const std::string& datei = zusatzdatei);

}  // namespace zauber
