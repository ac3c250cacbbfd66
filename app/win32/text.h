#pragma once
// The game's Windows-1252 and the UTF-16 of the Win32 calls.
#include <string>
#include <string_view>

namespace zauber::win32 {

std::wstring breit(std::string_view cp1252);
// A character Windows-1252 lacks becomes '?'.
std::string spieltext(std::wstring_view utf16);

}  // namespace zauber::win32
