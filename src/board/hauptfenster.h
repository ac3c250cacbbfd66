#pragma once
// The main window's events: load, show, activation, resize, repaint, menus.

namespace zauber {

struct Spiel;

// Wires the program's requests and loads and shows the main window.
void programm_starten(Spiel& sp);

void hauptfenster_laden(Spiel& sp);
void hauptfenster_zeigen(Spiel& sp);
void hauptfenster_entladen(Spiel& sp);
void hauptfenster_aktiviert(Spiel& sp);
void hauptfenster_groesse(Spiel& sp, int breite_twips, bool minimiert);
void hauptfenster_neu_zeichnen(Spiel& sp);

// Clicks and keys on the main window's controls, forwarded by the skin.
enum class Form1Knopf { buchst, vokalfeld, drehen, kaufen, loesen };
void form1_knopf_klick(Spiel& sp, Form1Knopf knopf, int index);
void form1_drehen_maus_runter(Spiel& sp);
// A click on the window's free surface, off every control and tile.
void form1_flaeche_klick(Spiel& sp);
void form1_taste(Spiel& sp, int kachel, int zeichen);
// A character typed on the main window without Alt or Ctrl (Windows-1252):
// while a solution is typed it goes to the tiles; otherwise it clicks the
// enabled letter button of that letter, or reaches a tile that has the focus.
void form1_zeichen(Spiel& sp, int zeichen);
// Alt with a character: the enabled button whose caption marks it with '&'.
// A spin started so has no mouse press and takes the last press time.
// False when no button has that access key.
bool form1_zugangstaste(Spiel& sp, int zeichen);

void menue_neues_spiel(Spiel& sp);
void menue_hiscoreliste(Spiel& sp);
void menue_ende(Spiel& sp);
void menue_spieloptionen(Spiel& sp);
void menue_eigene_raetsel(Spiel& sp);
void menue_programminfo(Spiel& sp);
void menue_spielregeln(Spiel& sp);
// Check-mark entries: each switches its setting and its mark.
void menue_hinweiszeile(Spiel& sp);
void menue_vollbild(Spiel& sp);
// F11 on the main and the super-game window: full screen or the designed
// state; the skins show both windows as `sp.anzeige.vollbild` says.
void vollbild_umschalten(Spiel& sp);

}  // namespace zauber
