#pragma once
// The window "Eigene Rätsel" as a record of its controls and the handlers a
// skin forwards typing and clicks to: the player's puzzles of the rounds on
// the left, the crosswords on the right, each with its board preview and the
// checker's findings, and the switch between mixing them in and playing
// them alone. Texts in the controls are Windows-1252, like every window's.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "raetsel/eigene.h"
#include "raetsel/pruefer.h"
#include "services/steuerelemente.h"

namespace zauber {

// The designed client area in twips, as the options window's.
inline constexpr int form5_breite = 9600;
inline constexpr int form5_hoehe = 6900;

// One side of the window: a list, the fields, a preview of four lines of
// twelve, the findings, and the buttons for the list.
struct Form5Teil {
  Beschriftung rahmen;
  Listenfeld liste;  // the puzzles, then the lines of the file that could not be read
  Beschriftung vorschau_titel;
  std::array<Beschriftung, 4> vorschau;  // fixed-pitch, 12 characters each
  Beschriftung verwendbar;               // what the puzzle can be used for
  Listenfeld meldungen;                  // "Fehler: …", "Warnung: …", "Hinweis: …"
  Knopf neu, aendern, loeschen;
};

struct Form5 {
  std::string titel;
  bool geladen = false;
  bool sichtbar = false;
  bool modal = true;
  int links = 700, oben = 1200;  // twips from the screen's top left
  Farbe hintergrundfarbe = rgb(192, 192, 192);
  Schrift schrift;

  Form5Teil normal;
  Beschriftung kategorie_titel, satz_titel;
  Textfeld kategorie, satz;
  std::vector<std::string> kategorie_vorschlaege;  // the known ones, when the typed one is not

  Form5Teil kreuz;
  Beschriftung titel_zeile, titel_spalte, titel_wort, titel_hinweis;
  std::array<Beschriftung, 4> wortname;  // "1 W", "2 W", "3 S", "4 S"
  std::array<Textfeld, 4> zeile, spalte, wort, hinweis;

  std::array<Kontrollkaestchen, 2> modus;  // "mitspielen", "nur eigene": one of them is set
  Beschriftung modus_meldung;
  Knopf speichern, schliessen;

  // What the window edits, and since when it differs from the files.
  raetsel::EigeneRaetsel raetsel;
  raetsel::EigeneKreuzworte kreuzworte;
  raetsel::Eigenmodus eigenmodus = raetsel::Eigenmodus::mitspielen;
  std::shared_ptr<raetsel::Pruefer> pruefer;
  bool geaendert = false;
  // German, UTF-8: why a file could not be read; such a file is not written.
  std::string ladefehler_raetsel, ladefehler_kreuz;
};

Form5 form5_entwurf();

// Reads the own files and the mode from the game folder and the shipped
// puzzle file (its phrases and categories feed the checks). `erlaubt` and
// `kategorien` are the texts of the word lists where there are any.
void form5_laden(Form5& f, const std::string& normaldatei, const std::string& erlaubt = {},
                 const std::string& kategorien = {}, const std::string& woerterbuch = {});

// Typing: the preview and the findings follow each keystroke.
void form5_kategorie_geaendert(Form5& f, const std::string& text);
void form5_satz_geaendert(Form5& f, const std::string& text);
void form5_liste_klick(Form5& f, int eintrag);
// "Neu" adds what is typed, "Ändern" puts it in place of the selected
// entry (a bad line of the file is thereby mended), "Löschen" removes the
// selected entry or bad line. Buttons are active only where they can act.
void form5_neu_klick(Form5& f);
void form5_aendern_klick(Form5& f);
void form5_loeschen_klick(Form5& f);

// The crossword side; `feld` 0..3 is the word, 0 line, 1 column, 2 word, 3 clue.
void form5_kreuz_geaendert(Form5& f, int wort, int feld, const std::string& text);
void form5_kreuzliste_klick(Form5& f, int eintrag);
void form5_kreuz_neu_klick(Form5& f);
void form5_kreuz_aendern_klick(Form5& f);
void form5_kreuz_loeschen_klick(Form5& f);

// The fields hold a puzzle or crossword the list does not: a new one (no
// entry selected) or a change to the selected entry not applied yet.
bool form5_getipptes_offen(Form5& f);
// Takes it into the list as "Neu" or "Ändern" would: what the window shows
// is what "Speichern" writes.
void form5_getipptes_uebernehmen(Form5& f);

void form5_modus_klick(Form5& f, raetsel::Eigenmodus m);
// Writes both files and the mode, each atomically; false with a German
// reason (UTF-8) when something could not be written (the rest stays as it was).
bool form5_speichern_klick(Form5& f, std::string& fehler);

// Names for screen readers, where a caption alone does not say what a control is.
struct Form5Namen {
  std::string liste, kategorie, satz, vorschau, meldungen;
  std::string kreuzliste, kreuzvorschau, kreuzmeldungen;
  std::array<std::string, 4> zeile, spalte, wort, hinweis;
};
Form5Namen form5_namen();

// The keyboard order of the controls that take the focus.
std::vector<const Element*> form5_tabfolge(const Form5& f);

}  // namespace zauber
