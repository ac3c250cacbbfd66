#pragma once
// The main window "Zaubertafel für Windows" as a record of its controls.
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "game/alphabet.h"
#include "game/spielstand.h"
#include "services/steuerelemente.h"
#include "services/zeitplan.h"

namespace zauber {

// The area the designed layout fills, in twips; the skin scales it to the
// window. The compact layout for 640-pixel screens fills a smaller one.
inline constexpr int form1_breite = 12000;
inline constexpr int form1_hoehe = 8640;
inline constexpr int form1_breite_klein = 9600;
inline constexpr int form1_hoehe_klein = 6900;

// One slice of the choice timer's clock disc; angles in radians.
struct Tortenstueck {
  double anfang, ende;
  Farbe farbe;
};

// The clock disc beside the buttons: no slices means erased.
struct Uhrscheibe {
  int x = 0, y = 0, radius = 0;  // twips
  std::vector<Tortenstueck> stuecke;
};

struct Form1 {
  std::string titel;
  bool geladen = false;
  bool sichtbar = false;
  bool maximiert = true;
  bool minimiert = false;
  Farbe hintergrundfarbe = rgb(0xC0, 0xC0, 0xC0);
  std::string hintergrundbild;  // the loaded background picture, "" = none
  Schrift schrift;              // the window's font: wheel labels

  std::array<Bildfeld, 48> bild1;
  std::array<Knopf, 24> buchst;
  std::array<Knopf, 5> vokalfeld;
  Knopf drehen, kaufen, loesen;
  Beschriftung bezeichnung1;
  std::array<Beschriftung, 6> name_anzeige;
  std::array<Beschriftung, 3> punkte_anzeige;
  std::array<Bildchen, 3> anzeige1;
  Beschriftung rundenanzeige, umschreib, gedreht;
  // Whose turn it is, what they can do and what the last action did; on the
  // free strip between the board and the names, hidden when switched off.
  Beschriftung hinweis;
  Zeitgeber zeit1, zeit2;

  Menueeintrag neuesspiel, vorfuehrung, hiscoreliste, ende, spieloptionen, eigeneraetsel, programminfo;
  Menueeintrag hinweiszeile, vollbild, spielregeln;

  Uhrscheibe uhrscheibe;
  // The tile that has the keyboard focus, -1 none; its keys go to the solve.
  int fokus_kachel = -1;
  // Keys that came while the last one was still being handled.
  std::deque<std::int16_t> tastenpuffer;
  // A solution is being typed on the tiles: letters are the solution then,
  // not the letter buttons' keys.
  bool loesung_eingabe = false;

  // The wheel as last drawn: whether it is on the surface, and the x at
  // which the four rings take the colour of the background (0: no rings).
  bool rad_gezeichnet = false;
  int ring_x = 0;
};

// Window-local state that outlives the window's unloading.
struct Form1Lokal {
  std::int16_t radposition = 0;
  double zeiger_x = 0;
  std::int16_t zeiger_y = 0;
  Flag zeiger_weg = 0;
  // When `Drehen` was last pressed, on the monotonic clock, so a press over
  // midnight never gives a negative hold time. Before any press it lies far
  // back, like the time of day 0 the press time starts with.
  double drueckzeit = -1e6;
  std::int16_t auswahl_sekunden = 0;
  bool dreht = false;  // the pointer is running round the wheel
};

// Facts the window's controls carry for the game. They are read and written
// only here, so what a tag or an underline means is said once.

// A letter button's letter was named in this round: its tag is "0".
inline bool genannt(const Knopf& k) { return k.tag == "0"; }
inline void als_genannt(Knopf& k) { k.tag.assign(1, '0'); }
inline void als_ungenannt(Knopf& k) { k.tag.assign(1, '1'); }

// The player to move, k (1..3), has both name labels underlined; 0: nobody.
inline bool unterstrichen(const Form1& f, int k) {
  return k >= 1 && k <= 3 && f.name_anzeige[static_cast<std::size_t>(k - 1)].schrift.unterstrichen;
}
inline void unterstreichen(Form1& f, int k) {
  for (int i = 1; i <= 3; ++i) {
    f.name_anzeige[static_cast<std::size_t>(i - 1)].schrift.unterstrichen = i == k;
    f.name_anzeige[static_cast<std::size_t>(i + 2)].schrift.unterstrichen = i == k;
  }
}

// Player k (1..3) holds an Extradreh token: its picture shows.
inline bool extradreh(const Form1& f, int k) { return k >= 1 && k <= 3 && f.anzeige1[static_cast<std::size_t>(k - 1)].sichtbar; }
inline void extradreh_setzen(Form1& f, int k, bool hat) { f.anzeige1[static_cast<std::size_t>(k - 1)].sichtbar = hat; }

// The designed state, as the window is loaded.
Form1 form1_entwurf();
// Moves and shrinks the controls for a screen 640 pixels wide.
void form1_kleinbild(Form1& f);

}  // namespace zauber
