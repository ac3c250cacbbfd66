#pragma once
// The super-game window "Superspiel" as a record of its controls; the same
// window later hosts the bonus round.
#include <array>
#include <deque>
#include <string>

#include "services/steuerelemente.h"
#include "services/zeitplan.h"

namespace zauber {

struct Spiel;

// The area the designed layout fills, in twips, with the counter and the
// time bar at its right edge; the compact layout fills a smaller one.
inline constexpr int form2_breite = 11460;
inline constexpr int form2_hoehe = 8560;
inline constexpr int form2_breite_klein = 9640;
inline constexpr int form2_hoehe_klein = 7200;

// A one-line text entry. The skin edits `text` as a text box does; the game
// reads it on Enter and may empty it.
struct Eingabefeld : Element {
  std::string text;
  Schrift schrift;
  bool fokus = false;
};

// The time bar: lines drawn tick by tick from the base upwards, kept as the
// span they cover so a repaint restores it.
struct Zeitbalken {
  bool sichtbar = false;
  int x1 = 0, x2 = 0;
  double unten = 0, oben = 0;  // y of the first and of the latest line, twips
  Farbe farbe = 0;
};

struct Form2 {
  std::string titel;
  bool geladen = false;
  bool sichtbar = false;
  bool maximiert = false;
  bool kompakt = false;  // the layout for a screen 640 pixels wide
  Farbe hintergrundfarbe = rgb(0xC0, 0xC0, 0xC0);
  std::string hintergrundbild;
  Schrift schrift;
  int linienbreite_pixel = 2;

  Zeitgeber zeit1;
  Eingabefeld text1;
  std::array<Knopf, 24> buchst;
  std::array<Knopf, 5> vokalfeld;
  std::array<Bildfeld, 48> bild1;
  std::array<Beschriftung, 12> bezeichnung;  // 1..11
  // What to do now: letters still to choose, what to type, seconds left.
  Beschriftung hinweis;
  Zeitbalken balken;
  // Letter keys typed while the last choice was still being taken: they
  // take the next choices, in order.
  std::deque<int> tastenpuffer;
  // A letter choice runs: only then is a letter key a choice.
  bool wahl_laeuft = false;
};

// What the window keeps beyond its unloading.
struct Form2Lokal {
  std::array<std::int16_t, 6> gefunden{};  // 1..4 words found, 5 their number
  std::int16_t takte = 0;
  std::int16_t bonus_spieler = 0;
  std::int16_t bonus_betrag = 0;
  std::string buchstabenwahl;
  double takt_start = 0;  // Ablauf::spieluhr() when the running phase's clock began
};

// The designed state, as the window is loaded.
Form2 form2_entwurf();
// Moves the controls for a screen 640 pixels wide.
void form2_kleinbild(Form2& f);

// Whether the window hosts the bonus round: its caption says so, from the
// moment `bonusrunde_ansagen` names the player.
bool bonusrunde_laeuft(const Form2& f);
void bonusrunde_ansagen(Form2& f, const std::string& spieler);
// Whether a game runs in the window: the super game or the bonus round,
// by its caption.
bool form2_spielt(const Form2& f);

}  // namespace zauber
