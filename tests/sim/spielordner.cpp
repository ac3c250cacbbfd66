/*
 * Fills the game's working directory with default options and tiny picture and sound files, then
 * starts the program in it. spielordner_anlegen() belongs before starten().
 */
#include "sim/spielordner.h"

#include "board/hauptfenster.h"
#include "options/optionen.h"
#include "services/info.h"

namespace zauber::sim {

void spielordner_anlegen(SimSpiel& t) {
  Spielstand s;
  standardoptionen(s);
  t.datei("zauber.opt", optionen_text(s));
  for (const char* n : {"STAN1.BMP", "STAN2.BMP", "STAN3.BMP", "STAN4.BMP", "STAN5.BMP", "HINTERG.BMP"})
    t.datei(n, "BM");
  for (const char* n : {"keinkons.wav", "leider.wav", "nichtdr.wav", "ping.wav", "raetsers.wav", "rattata.wav",
                        "jubel.wav", "ankreuz1.wav", "klick1.wav", "klick2.wav", "klick5.wav", "tick4.wav"})
    t.datei(n, "RIFF");
}

void starten(SimSpiel& t) {
  Spiel& sp = *t.spiel;
  // Queued before the start, so the click is already waiting when the program first handles input.
  t.fs.eingabe([&sp] { info_befehl1_klick(sp); });
  programm_starten(sp);
}

}  // namespace zauber::sim
