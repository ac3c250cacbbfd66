#pragma once
// Text inside the game is Windows-1252 bytes, exactly as in the files:
// "Ä" is one byte and a board line is 12 bytes. UTF-8 only at the edges.
#include <string>
#include <string_view>
#include <vector>

namespace zauber {

// UTF-8 to Windows-1252; a character the code page lacks becomes '?'.
std::string cp1252(std::string_view utf8);
// Whether the bytes are well-formed UTF-8 (ASCII alone counts).
bool gueltiges_utf8(std::string_view s);
// Windows-1252 to UTF-8.
std::string utf8(std::string_view cp);
// Shorthand for the game's own German literals, written in UTF-8 in the source.
inline std::string T(std::string_view utf8_text) { return cp1252(utf8_text); }

// Upper case over Windows-1252, umlauts included ("ä" -> "Ä"); "ß" stays.
char gross(char c);
std::string gross(std::string_view cp);

// A number with one blank where a minus sign would stand, nothing behind it.
std::string mit_vorzeichenstelle(long long n);

// Blank-padded or cut to exactly n characters.
std::string auf_laenge(std::string_view s, std::size_t n);
// Without trailing blanks.
std::string ohne_endblanks(std::string_view s);
// Without blanks at either end.
std::string getrimmt(std::string_view s);
// The lines of a text file without their line ends (LF or CR LF); a
// byte-order mark an editor put first is no part of the first line.
std::vector<std::string_view> textzeilen(std::string_view inhalt);

}  // namespace zauber
