/*
 * Turns named sound cues into text commands for the sound output. A fixed table gives each cue its
 * file, the option that switches it and whether the game waits for it. toene_oeffnen has to run
 * before cues are played, since it binds the cue names as aliases that the later commands use. The
 * answer to each command lands in the shared game state, where the next one overwrites it.
 */
#include "services/toene.h"

#include <array>

#include "game/spielstand.h"
#include "services/ablauf.h"
#include "services/klangausgabe.h"

namespace zauber {
namespace {

// Cues may share a file, as the three with jubel.wav do; each is opened under its own alias.
constexpr std::array<Ton, 18> tabelle = {{
    {"keinkonsonantmehr", "keinkons.wav", Schalter::musik, true},
    {"leider", "leider.wav", Schalter::musik, true},
    {"nichtdrin", "nichtdr.wav", Schalter::musik, true},
    {"ping", "ping.wav", Schalter::musik, true},
    {"raetselerscheint", "raetsers.wav", Schalter::musik, false},
    {"rattata", "rattata.wav", Schalter::geraeusche, false},
    {"vorextra", "jubel.wav", Schalter::musik, false},
    {"jubel", "jubel.wav", Schalter::musik, false},
    {"tusch2", "jubel.wav", Schalter::musik, false},
    {"ankreuzen", "ankreuz1.wav", Schalter::geraeusche, false},
    {"klick1", "klick1.wav", Schalter::geraeusche, false},
    {"klick2", "klick2.wav", Schalter::geraeusche, false},
    {"loesen", "klick5.wav", Schalter::geraeusche, true},
    {"ticken", "tick4.wav", Schalter::geraeusche, false},
    {"zwischenstand", nullptr, Schalter::geraeusche, false},
    {"hiscore", nullptr, Schalter::musik, false},
    {"einstellungen", nullptr, Schalter::musik, false},
    {"info", nullptr, Schalter::musik, false},
}};

constexpr std::array<const char*, 9> zu_schliessen = {
    "keinkonsonantmehr", "leider", "nichtdrin", "ping", "raetselerscheint",
    "rattata", "vorextra", "tusch2", "jubel"};

}  // namespace

// The pointer leads into the constant table, so it stays valid and is not to be freed. An unknown
// name gives nullptr, which callers treat as silence.
const Ton* ton_suchen(const std::string& name) {
  for (const auto& t : tabelle)
    if (name == t.name) return &t;
  return nullptr;
}

bool Toene::an(const Ton& t) const {
  // Only the value 1 means on.
  return (t.schalter == Schalter::musik ? s_.opt_musik : s_.opt_geraeusche) == 1;
}

void Toene::senden(const std::string& befehl) { s_.mci_antwort = k_.senden(befehl); }

void Toene::toene_oeffnen() {
  for (const auto& t : tabelle)
    if (t.datei) senden(std::string("open ") + t.datei + " type waveaudio alias " + t.name);
}

void Toene::ton_spielen(const std::string& name) {
  const Ton* t = ton_suchen(name);
  if (!t || !an(*t)) return;
  // The cues without a file are asked for like the others and stay silent.
  if (!t->datei) return;
  if (!t->wartet) {
    senden("play " + name + " from 0");
    return;
  }
  senden("play " + name + " from 0 wait");
  // Blocks for the sound's length only if the play command was answered with 0; a sound that
  // failed to start holds nothing up.
  if (s_.mci_antwort == 0) a_.blockieren(k_.laenge(name));
}

void Toene::ton_stoppen(const std::string& name) {
  const Ton* t = ton_suchen(name);
  if (!t || !an(*t) || !t->datei) return;
  senden("stop " + name);
}

void Toene::toene_schliessen() {
  for (const char* n : zu_schliessen) senden(std::string("close ") + n);
}

}  // namespace zauber
