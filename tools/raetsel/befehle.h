#pragma once
// The subcommands of zauber-raetsel, callable from tests without a process.
#include <iosfwd>
#include <string>
#include <vector>

namespace zauber::raetsel {

// Exit codes: 0 all good, 1 the puzzles have errors, 2 wrong call or unreadable input.
inline constexpr int ende_gut = 0;
inline constexpr int ende_fehler = 1;
inline constexpr int ende_aufruf = 2;

// `argumente` without the program name. Reports go to `aus`, complaints
// about the call and compile messages to `fehler`.
int ausfuehren(const std::vector<std::string>& argumente, std::ostream& aus, std::ostream& fehler);

}  // namespace zauber::raetsel
