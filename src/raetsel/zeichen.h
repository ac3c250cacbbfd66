#pragma once
// Characters of the puzzle texts: UTF-8 at the edges, Windows-1252 inside,
// and which of them the board has a letter button for.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/satzfehler.h"

namespace zauber::raetsel {

// Byte offset of the first broken UTF-8 sequence, or nothing if the text is clean.
std::optional<std::size_t> utf8_fehlerstelle(std::string_view text);
// Characters (code points) of clean UTF-8.
std::size_t utf8_laenge(std::string_view text);
// First character of clean UTF-8 that Windows-1252 lacks, as UTF-8; empty if none.
std::string ohne_codepage(std::string_view text);

// Upper-case letters with a button on the board: A..Z, Ä, Ö, Ü (Windows-1252).
using zauber::hat_knopf;
// Why a Windows-1252 character cannot stand in a puzzle, for a message;
// empty when it has a button. Blank and hyphen are the caller's business.
std::string knopf_problem(char c);
// Every problem of the characters of a text, once each; lower-case letters
// are named together. `erlaubt` lists characters allowed besides the buttons.
std::vector<std::string> zeichen_probleme(std::string_view cp, std::string_view erlaubt);
// A character for a message: „x“, or the byte value where it would not show.
std::string zeichen_anzeige(char c);

// Quoted UTF-8 for messages: „text“ from Windows-1252.
std::string zitat(std::string_view cp);

}  // namespace zauber::raetsel
