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

void menue_neues_spiel(Spiel& sp);
void menue_hiscoreliste(Spiel& sp);
void menue_ende(Spiel& sp);
void menue_spieloptionen(Spiel& sp);
void menue_programminfo(Spiel& sp);

}  // namespace zauber
