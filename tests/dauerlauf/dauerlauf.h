#pragma once
// The soak: whole games on the simulated window system with random options,
// computers and scripted people acting at random but legally, and the game's
// invariants checked whenever it waits.
#include <cstdint>
#include <optional>
#include <string>

namespace zauber::dauerlauf {

// The first broken invariant: what, in which game.
struct Befund {
  long spiel = 0;
  std::string text;  // UTF-8
};

// What the games went through, to see that the soak reaches every part.
struct Bilanz {
  long zu_ende = 0, abgebrochen = 0, hiscorelisten = 0;  // to the game end; cut short by "Neues Spiel"; the menu's list
  long runden = 0, superspiele = 0, bonusrunden = 0;
  long aktionen = 0, auszeiten = 0, loesungen = 0, falsch_geloest = 0, extradreh_fragen = 0;
};

// Games are played in sessions of this many, each a fresh program in a fresh
// folder seeded from the run seed and its own number, so a failing game is
// replayed by playing its session alone.
inline constexpr long spiele_je_sitzung = 12;

// Plays games `von`..`bis` (1-based) of the run with seed `saat`; calls
// `fortschritt` after each finished game. Nothing on success.
std::optional<Befund> spielen(std::uint64_t saat, long von, long bis, const std::string& daten,
                              Bilanz* bilanz = nullptr);

}  // namespace zauber::dauerlauf
