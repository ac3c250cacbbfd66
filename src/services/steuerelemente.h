#pragma once
// The controls of the windows as plain records of their state. The skin draws
// them and forwards clicks and keys; the game only reads and writes fields.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/farbe.h"

namespace zauber {

struct Schrift {
  std::string name = "MS Sans Serif";
  double groesse = 8.25;  // points
  bool fett = false;
  bool kursiv = false;
  bool unterstrichen = false;
};

enum class Ausrichtung { links, rechts, mitte };

// Window-system colours that follow the desktop theme.
inline constexpr Farbe fenstertext = -1;
inline constexpr Farbe fensterhintergrund = -2;

struct Element {
  int links = 0, oben = 0, breite = 0, hoehe = 0;  // twips
  bool sichtbar = true;
  bool aktiv = true;
};

inline void platzieren(Element& e, int links, int oben, int breite, int hoehe) {
  e.links = links;
  e.oben = oben;
  e.breite = breite;
  e.hoehe = hoehe;
}

struct Knopf : Element {
  std::string beschriftung;  // '&' marks the access key
  std::string tag;
  Schrift schrift;
  Farbe hintergrund = rgb(0xC0, 0xC0, 0xC0);
};

// A click reaches the button.
inline bool klickbar(const Knopf& k) { return k.aktiv && k.sichtbar; }
// A click reaches one of the row's buttons.
template <typename Knoepfe>
bool einer_klickbar(const Knoepfe& knoepfe) {
  return std::any_of(knoepfe.begin(), knoepfe.end(), [](const Knopf& k) { return klickbar(k); });
}

// The compact layouts' letter buttons: the consonants in rows of six, the
// vowels in one row below them, 310 twips apart.
inline void buchstaben_kompakt(std::array<Knopf, 24>& buchst, std::array<Knopf, 5>& vokalfeld, int links, int oben,
                               int vokale_oben) {
  for (int i = 0; i < 24; ++i) {
    buchst[i].links = links + 310 * (i % 6);
    buchst[i].oben = oben + 320 * (i / 6);
  }
  for (int i = 0; i < 5; ++i) {
    vokalfeld[i].links = links + 310 * i;
    vokalfeld[i].oben = vokale_oben;
  }
}

struct Beschriftung : Element {
  std::string text;
  Schrift schrift;
  Farbe farbe = fenstertext;
  Ausrichtung ausrichtung = Ausrichtung::links;
  bool transparent = true;
  Farbe hintergrund = fensterhintergrund;  // where not transparent
  bool einzeilig = false;  // never wraps; a text too wide is drawn smaller
};

// A picture box: a bitmap, and text printed onto it at a position.
struct Bildfeld : Element {
  std::string bild;      // path of the loaded bitmap; "" = none
  std::string gedruckt;  // what was printed since the picture was set
  bool markiert = false;  // the solving cursor's mark is printed on it
  int druck_x = 0, druck_y = 0;
  int skala_breite = 0, skala_hoehe = 0;  // 0: the box's own size in twips
  Schrift schrift;
  Farbe textfarbe = 0;
  Farbe hintergrund = rgb(0x80, 0x80, 0x80);
};

// An image control: a picture, nothing else.
struct Bildchen : Element {
  std::string bild;
};

// A text box: what the player typed, in Windows-1252.
struct Textfeld : Element {
  std::string text;
  Schrift schrift;
  std::size_t max_laenge = 0;  // characters the player can type; 0: no limit
};

// How many characters an edit may leave in the box: its limit, or the
// length of a longer text the game put there (it may shrink, not grow).
inline std::size_t eingabegrenze(const Textfeld& t) {
  return t.max_laenge == 0 ? std::string::npos : std::max(t.max_laenge, t.text.size());
}

// A check box with its caption.
struct Kontrollkaestchen : Element {
  std::string beschriftung;
  bool wert = false;
  Schrift schrift;
};

// A horizontal scroll bar.
struct Bildlauf : Element {
  int min = 0, max = 0, wert = 0;
  int kleiner_schritt = 1, grosser_schritt = 1;
};

// A list box; `auswahl` is the selected entry's index, -1 none.
struct Listenfeld : Element {
  std::vector<std::string> eintraege;
  int auswahl = -1;
  Schrift schrift;
};

// A menu entry; in its text '&' marks the access key.
struct Menueeintrag {
  std::string text;
  bool aktiv = true;
  bool markiert = false;  // its check mark, for an entry that has one
};

}  // namespace zauber
