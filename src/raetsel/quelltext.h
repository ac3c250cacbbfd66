#pragma once
// Line handling shared by both source formats.
#include <functional>
#include <string_view>
#include <vector>

namespace zauber::raetsel {

// Without blanks and tabs at either end.
std::string_view ohne_rand(std::string_view s);
// The pieces between runs of blanks and tabs.
std::vector<std::string_view> luecken_teile(std::string_view s);

// Calls `zeile` with each line and its number (from 1), without the line end
// (LF or CR LF) and without a byte-order mark. Comment lines ("#" first) are
// skipped; blank lines are passed on as empty only if `leerzeilen` is set.
void quellzeilen(std::string_view inhalt, const std::function<void(std::string_view, int)>& zeile,
                 bool leerzeilen = false);

}  // namespace zauber::raetsel
