#pragma once
// Where the game meets the file system. Paths inside the game are Windows-1252
// like all its text; a Systempfad spells them in UTF-8 (services/plattform.h
// takes it on to the system). Every function here takes the game's spelling
// and converts, unless it takes a Systempfad.
//
// Only regular files are read: a named pipe or a device in a file's place is
// refused without waiting, so nothing blocks the game.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "services/plattform.h"

namespace zauber {

Systempfad systempfad(std::string_view spielpfad);
// The game's spelling of a file-system path, or nothing when a character of
// it has no place in Windows-1252 (or the bytes are no UTF-8).
std::optional<std::string> spielpfad(std::string_view systempfad);
// For messages: the game's spelling, a character it lacks shown as '?'.
std::string anzeigepfad(std::string_view systempfad);

// Reads at most `hoechstens` bytes of the file. 0 or an error number.
int datei_lesen(const std::string& pfad, std::string& inhalt, std::size_t hoechstens);
int datei_lesen(const Systempfad& pfad, std::string& inhalt, std::size_t hoechstens);

// Replaces the file as a whole: services/plattform.h's ersetzen.
Dateifehler datei_ersetzen(const std::string& pfad, const std::string& inhalt);
Dateifehler datei_ersetzen(const Systempfad& pfad, const std::string& inhalt);
// The same for the first anfang.size() bytes: whatever stands behind them in
// the old file, however much, is copied over unchanged.
Dateifehler datei_anfang_ersetzen(const std::string& pfad, const std::string& anfang);

// The folder lock, as services/plattform.h's sperre_nehmen.
int sperre_nehmen(const std::string& pfad, Griff& griff);

// The path as given when it exists, else a file in the same folder whose
// name differs only in case ("STAN5.bmp" finds "STAN5.BMP"), else unchanged.
// A folder's names are read once and again only when the folder changes.
std::string pfad_aufloesen(const std::string& pfad);
// How often pfad_aufloesen has read a folder's names.
std::uint64_t ordner_durchsuchungen();

}  // namespace zauber
