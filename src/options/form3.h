#pragma once
// The options window "Spieloptionen" as a record of its controls, and the
// handlers the skin forwards clicks, typing and scrolling to.
#include <array>
#include <string>

#include "services/steuerelemente.h"

namespace zauber {

struct Spiel;

// The designed client area in twips; the skin scales it to the window.
inline constexpr int form3_breite = 9600;
inline constexpr int form3_hoehe = 6900;

// What the main window's name labels show in full, in ordinary letters.
inline constexpr std::size_t name_hoechstlaenge = 10;

// One numeric setting: its label panel, a default button whose caption shows
// the scroll bar's value, and the scroll bar.
struct Zahleinstellung {
  Beschriftung panel;
  Knopf standard;
  Bildlauf leiste;
  int vorgabe = 0;
};

// The rows of numeric settings, left group then right group.
enum Zahlzeile : int {
  zahl_superspiel,    // SSPanel1, Befehl2, HBildlauf2
  zahl_bonusrunde,    // SSPanel2, Befehl5, HBildlauf1
  zahl_auswahl,       // SSPanel3, Befehl1, HBildlauf3
  zahl_loesung,       // SSPanel4, Befehl12, HBildlauf7
  zahl_vokalpreis,    // SSPanel5, Befehl3, HBildlauf4
  zahl_rad,           // SSPanel9, Befehl4, HBildlauf5
  zahl_konsonanten,   // SSPanel10, Befehl7, HBildlauf6
  zahl_schrift,       // SSPanel11, Befehl13, HBildlauf8
  zahl_staerke,       // SSPanel12, Befehl14, HBildlauf9
  zahlzeilen
};

// The four files, each a panel and an "Ändern" button.
enum Dateizeile : int {
  datei_bildserie,    // bezeichnung11, Befehl11
  datei_hintergrund,  // bezeichnung8, Befehl8
  datei_normalrunde,  // bezeichnung9, Befehl9
  datei_superrunde,   // bezeichnung10, Befehl10
  dateizeilen
};

struct Form3 {
  std::string titel;
  bool geladen = false;
  bool sichtbar = false;
  bool modal = false;
  bool maximiert = false;
  int links = 1395, oben = 1140;  // twips from the screen's top left
  Farbe hintergrundfarbe = rgb(192, 192, 192);
  Schrift schrift;

  Beschriftung sspanel6, sspanel7, sspanel13, sspanel8;  // frames
  std::array<Textfeld, 3> text;                         // Text1..Text3
  std::array<Kontrollkaestchen, 6> kontroll;            // Kontroll1..kontroll6
  Knopf befehl6, befehl15;                              // "WEITER", "Abbruch ohne Sichern"
  std::array<Zahleinstellung, zahlzeilen> zahl;
  Listenfeld liste1;
  Bildfeld bild1;  // the colour swatch: its background
  std::array<Beschriftung, dateizeilen> datei;
  std::array<Knopf, dateizeilen> aendern;
  Bildchen anzeige1;  // preview of the picture series
};

Form3 form3_entwurf();

// "Einstellungen – Spieloptionen": the window, modally, unless a computer
// player is on the move. Returns whether the window was shown.
bool spieloptionen_oeffnen(Spiel& sp);
// Loads and shows the window modally; returns when it is closed.
void form3_zeigen(Spiel& sp);

void form3_text_geaendert(Spiel& sp, int feld, const std::string& text);
void form3_leiste_geaendert(Spiel& sp, Zahlzeile zeile, int wert);
void form3_standard_klick(Spiel& sp, Zahlzeile zeile);
void form3_kontroll_klick(Spiel& sp, int kaestchen);
void form3_liste_klick(Spiel& sp, int eintrag);
void form3_farbfeld_klick(Spiel& sp);
void form3_aendern_klick(Spiel& sp, Dateizeile zeile);
void form3_weiter_klick(Spiel& sp);
void form3_abbruch_klick(Spiel& sp);

// Whether a computer player is on the move.
bool computer_am_zug(const Spiel& sp);

// The name the game keeps for a file chosen in a dialog: without its folder
// when it lies in the program directory, so a moved game folder keeps
// working, else the full path. All in Windows-1252.
std::string gewaehlter_dateiname(const std::string& gewaehlt, const std::string& programmverzeichnis);

}  // namespace zauber
