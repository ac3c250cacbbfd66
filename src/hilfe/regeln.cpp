/*
 * Composes the game's rules as German prose and shows them in a modal window. spielregeln weaves
 * the current settings into fixed paragraphs, and abschnitt converts each finished paragraph to
 * Windows-1252 in one go. regeln_zeigen stores that text in sp.regeln, has the windows brought in
 * line and then waits until `sichtbar` turns false. regeln_schliessen clears the flag and so ends
 * the wait; it also runs whenever the wait is left in another way. The text is a snapshot taken on
 * opening, so a setting changed later shows up the next time the window opens.
 */
#include "hilfe/regeln.h"

#include "game/spielstand.h"
#include "game/text.h"
#include "hilfe/hinweis.h"
#include "services/fenstersystem.h"
#include "spiel.h"

namespace zauber {
namespace {

std::string zahl(long long n) { return std::to_string(n); }

// Picks the singular for exactly 1: 1 gives "1 Sekunde", while 0 and 30 give "0 Sekunden" and "30
// Sekunden".
std::string sekunden(long long n) { return zahl(n) + (n == 1 ? " Sekunde" : " Sekunden"); }

// Worded as an object, since callers place it after "wählen Sie" or "Er wählt": 1 becomes "einen
// Konsonanten", 4 becomes "4 Konsonanten".
std::string konsonantenzahl(long long n) { return n == 1 ? std::string("einen Konsonanten") : zahl(n) + " Konsonanten"; }

// Plain UTF-8 literals and numbers in, Windows-1252 out.
Regelabschnitt abschnitt(const char* ueberschrift, std::initializer_list<std::string> absaetze) {
  // T runs over the whole paragraph after it has been put together, so every piece a caller
  // inserts must still be UTF-8. Text converted beforehand would be converted twice and lose its
  // umlauts.
  Regelabschnitt a{T(ueberschrift), {}};
  for (const std::string& t : absaetze) a.absaetze.push_back(T(t));
  return a;
}

}  // namespace

// The numbers taken from `s` follow the settings; everything else is literal text, such as the
// three rounds, the four words or the third of the sum. Whoever changes those rules in the game
// has to change the sentences here by hand.
std::vector<Regelabschnitt> spielregeln(const Spielstand& s) {
  // geld returns Windows-1252, so the price goes back to UTF-8 before it joins a paragraph that
  // abschnitt converts.
  const std::string preis = utf8(geld(s.vokalpreis));
  std::vector<Regelabschnitt> r;
  // The choice between the two texts on BANKR is wrapped in std::string because both branches are
  // plain literals, and the EXTRADREH text could not be appended to a bare pointer.
  r.push_back(abschnitt(
      "Eine Runde",
      {"Drei Spieler raten reihum einen verdeckten Begriff auf der Tafel; darüber steht seine Umschreibung. "
       "Wer am Zug ist, ist unterstrichen und kann drehen, einen Vokal kaufen oder lösen.",
       "Drehen: Je länger Sie „Drehen“ gedrückt halten, desto weiter läuft der Zeiger; wer etwa eine Sekunde "
       "oder länger hält, lässt ihn zufällig weit laufen. Bleibt er auf einem Betrag stehen, nennen Sie "
       "einen Konsonanten: Für jedes Vorkommen auf der Tafel gibt es den Betrag. Kommt der Buchstabe nicht "
       "vor oder war er schon genannt, ist der Nächste am Zug.",
       std::string(s.opt_negativfelder != 0
                       ? "BANKR: Das Geld dieser Runde ist weg, und der Nächste ist am Zug. AUSSETZEN: Der "
                         "Nächste ist am Zug. "
                       : "BANKR und AUSSETZEN stehen nur auf dem Rad, wenn in den Spieloptionen "
                         "„Negativ-Felder“ eingeschaltet ist; jetzt ist es aus. ") +
           "EXTRADREH: Sie bekommen einen Extradreh, das Zeichen neben Ihrem Namen. Wer ihn hat, wird nach "
           "einem schlechten Feld, einem Fehlgriff oder einer falschen Lösung gefragt, ob er ihn einsetzt: "
           "Dann bleibt er am Zug.",
       "Kaufen: Ein Vokal kostet " + preis +
           " vom Geld dieser Runde, ob er vorkommt oder nicht; kaufen kann, wer so viel hat. Kommt er nicht "
           "vor, ist der Nächste am Zug.",
       "Lösen: Sie tippen die fehlenden Buchstaben der Reihe nach direkt auf die Tafel; die Rücktaste geht "
       "ein Feld zurück. Der erste falsche Buchstabe beendet den Versuch, und der Nächste ist am Zug. Wer "
       "richtig löst, behält das Geld dieser Runde, die anderen verlieren ihres. Die Lösung bleibt " +
           sekunden(s.zeit_loesung) + " stehen; ein Klick auf die freie Fläche verkürzt das.",
       "Nach drei Runden folgt das Superspiel."}));
  r.push_back(abschnitt("Die Auswahlzeit",
                        {"Für den Konsonanten haben Sie " + sekunden(s.zeit_auswahl) +
                         "; die Uhrscheibe füllt sich jede Sekunde um ein Stück. Ist sie voll, ist der Nächste "
                         "am Zug."}));
  // The sentence about the computers sitting out appears only while opt_computergegner is 0;
  // otherwise an empty string takes its place and the paragraph reads on without a gap.
  r.push_back(abschnitt(
      "Die Computer",
      {"Wessen Name mit „Computer“ beginnt, den spielt das Programm. Die Computer kennen die Lösung; ihre "
       "Spielstärke (jetzt " +
       zahl(s.spielstaerke) +
       ", von 1 bis 3) entscheidet nur, wie früh sie lösen: Je höher, desto früher. " +
       (s.opt_computergegner != 0 ? std::string()
                                  : std::string("Jetzt sind in den Spieloptionen die „Computergegner“ aus: "
                                                "Die Computer setzen aus. ")) +
       "Solange ein Computer am Zug ist, sind die Knöpfe gesperrt."}));
  r.push_back(abschnitt(
      "Das Superspiel",
      {"Alle drei spielen zusammen ein Kreuzworträtsel aus vier Wörtern, zwei waagerecht und zwei "
       "senkrecht, mit je einem Hinweis. Zuerst wählen Sie " +
           konsonantenzahl(s.superspiel_konsonanten) +
           " und einen Vokal; sie werden aufgedeckt. Dann tippen Sie die Wörter ein, jedes mit Enter, in " +
           sekunden(s.zeit_superspiel) + ". Die Zahl zählt die Sekunden, der Balken wächst bis zum Ende der "
           "Zeit. „ENDE“ beendet die Zeit sofort.",
       "Sind alle vier Wörter gefunden, bekommt jeder Spieler ein Drittel der Summe aller Spielstände "
       "dazu; läuft die Zeit ab, gibt es nichts."}));
  // The number of consonants comes from superspiel_konsonanten, the same setting the super game
  // uses, while the time has a setting of its own. The prize range is fixed text.
  r.push_back(abschnitt(
      "Die Bonusrunde",
      {"Der Führende spielt sie allein (bei Gleichstand ein Mensch vor einem Computer; führt ein Computer, "
       "entfällt sie). Er wählt " +
       konsonantenzahl(s.superspiel_konsonanten) + " und einen Vokal und hat dann " + sekunden(s.zeit_bonusrunde) +
       ", die Lösung einzutippen und Enter zu drücken. Richtig gelöst, gewinnt er den Preis, der unten "
       "steht: zwischen 5.000 DM und 10.000 DM."}));
  r.push_back(abschnitt(
      "Ergebnisse, Statistik und Bestenliste",
      {"Nach jeder Runde zeigt das Spiel den Zwischenstand, am Ende das Endergebnis mit dem Gewinner. Die "
       "Statistik zeigt die Stände der letzten zehn Spiele, die Hiscore-Liste (Menü „Spiel“) die zehn "
       "besten Stände aller Spiele. Danach beginnt das nächste Spiel."}));
  r.push_back(abschnitt(
      "Mit der Tastatur",
      {"Alt+D Drehen, Alt+K Kaufen, Alt+L Lösen. Ein Buchstabe wählt den Konsonanten oder Vokal, wenn die "
       "Wahl offen ist, und beim Lösen tippt er in das markierte Feld; die Rücktaste geht ein Feld zurück.",
       "Tab geht zum nächsten Knopf, Leertaste oder Enter drückt ihn. Im Superspiel tippen Sie die Wörter "
       "und schicken jedes mit Enter ab.",
       "Alt+S, Alt+E und Alt+I öffnen die Menüs Spiel, Einstellungen und Infos. F1 zeigt diese Spielregeln, "
       "Escape schließt sie wieder. F11 schaltet zwischen Vollbild und normaler Größe um."}));
  return r;
}

// Blocks its caller until the window is closed. A call while it is already visible returns at
// once, so no second wait nests inside the first and the shown text stays as it is.
void regeln_zeigen(Spiel& sp) {
  Regelfenster& r = sp.regeln;
  if (r.sichtbar) return;
  r.titel = T("Zaubertafel für Windows - Spielregeln");
  r.schliessen.beschriftung = T("Schließen");
  r.abschnitte = spielregeln(sp.s);
  r.geladen = r.sichtbar = r.modal = true;
  // A new game or the end asked for meanwhile unwinds this wait: the window
  // goes with it.
  struct Offen {
    // Being a destructor, this runs on a normal return as well as when an exception leaves the
    // wait. After a normal close it merely clears flags that are already false.
    Spiel& sp;
    ~Offen() { regeln_schliessen(sp); }
  } offen{sp};
  // The flags must be set before this call, which makes the window appear; only then does the wait
  // begin.
  sp.fs.abgleichen();
  sp.ablauf.warten_bis([&] { return !r.sichtbar; });
}

// Changes the record only and does no waiting. Clearing `sichtbar` is what the condition in
// regeln_zeigen looks for, and calling it repeatedly does no harm.
void regeln_schliessen(Spiel& sp) {
  sp.regeln.sichtbar = false;
  sp.regeln.modal = false;
  sp.regeln.geladen = false;
}

}  // namespace zauber
