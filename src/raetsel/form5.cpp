/*
 * Builds the window for the player's own puzzles and handles its events. form5_entwurf lays out
 * the controls; form5_laden has to follow, as it creates the checker that later events call. A
 * change to a field or a selection runs the check of its side, which fills preview and findings
 * and enables the buttons, and those button states in turn decide what the click handlers and the
 * test for unapplied input do. Edits stay in memory until form5_speichern_klick writes them.
 * Controls hold Windows-1252 and puzzles UTF-8, hence the conversions wherever text passes between
 * them.
 */
#include "raetsel/form5.h"

#include <algorithm>
#include <charconv>

#include "game/text.h"
#include "raetsel/lektorat.h"
#include "raetsel/quelltext.h"

namespace zauber {
namespace {

using namespace raetsel;

Schrift fett(double groesse = 8.25) {
  Schrift s;
  s.groesse = groesse;
  s.fett = true;
  return s;
}

// The preview shows the board's cells: one character, one column.
Schrift gleichbreit() {
  Schrift s;
  s.name = "Courier New";
  s.groesse = 10;
  s.fett = true;
  return s;
}

Beschriftung text(int l, int o, int b, int h, const char* t, Schrift s = fett()) {
  Beschriftung x;
  platzieren(x, l, o, b, h);
  x.text = T(t);
  x.schrift = s;
  return x;
}

Knopf knopf(int l, int o, int b, const char* t) {
  Knopf k;
  platzieren(k, l, o, b, 375);
  k.beschriftung = T(t);
  k.schrift = fett();
  return k;
}

Textfeld feld(int l, int o, int b, std::size_t max) {
  Textfeld t;
  platzieren(t, l, o, b, 315);
  t.schrift = fett();
  t.max_laenge = max;
  return t;
}

// The two sides share their build: list, preview, findings, buttons.
Form5Teil teil(int links, const char* titel, int liste_hoehe, int vorschau_oben, int meldungen_oben) {
  // All positions are relative to links, so one layout serves both halves; the other arguments
  // make room for the input fields, which differ.
  Form5Teil t;
  t.rahmen = text(links, 60, 4620, 5880, titel);
  t.rahmen.transparent = false;
  platzieren(t.liste, links + 120, 330, 4380, liste_hoehe);
  t.liste.schrift = fett();
  t.vorschau_titel = text(links + 120, vorschau_oben, 1800, 255, "Auf der Tafel:");
  // Four rows, 240 apart, starting right under the heading, one for each line of the board.
  for (int i = 0; i < 4; ++i) {
    t.vorschau[i] = text(links + 120, vorschau_oben + 255 + 240 * i, 1800, 240, "", gleichbreit());
    t.vorschau[i].transparent = false;
    t.vorschau[i].hintergrund = rgb(0, 0, 128);
    t.vorschau[i].farbe = rgb(255, 255, 255);
    t.vorschau[i].einzeilig = true;
  }
  t.verwendbar = text(links + 2040, vorschau_oben + 255, 2460, 960, "");
  // The findings take what is left down to 5340, just above the buttons at 5400: starting at 3900
  // they are 1440 high, at 4320 only 1020.
  platzieren(t.meldungen, links + 120, meldungen_oben, 4380, 5340 - meldungen_oben);
  t.meldungen.schrift = fett();
  t.neu = knopf(links + 120, 5400, 1380, "&Neu");
  t.aendern = knopf(links + 1620, 5400, 1380, "Än&dern");
  t.loeschen = knopf(links + 3120, 5400, 1380, "&Löschen");
  return t;
}

// Whatever is neither error nor warning is shown as a hint.
const char* stufenname(Stufe s) {
  return s == Stufe::Fehler ? "Fehler: " : s == Stufe::Warnung ? "Warnung: " : "Hinweis: ";
}

std::vector<std::string> meldungszeilen(const std::vector<Meldung>& m) {
  std::vector<std::string> aus;
  for (const auto& x : m) aus.push_back(T(stufenname(x.stufe)) + cp1252(x.text));
  return aus;
}

// The guard is needed because front() on an empty vector is undefined.
std::string fehlzeile(const Fehlstelle& s) {
  return T("Zeile ") + std::to_string(s.zeile) + T(" (fehlerhaft): ") + cp1252(s.text.empty() ? "" : s.text.front());
}

// Empty or non-numeric text gives 0, which stands for "not given" here. Parsing stops at the first
// character that is no digit, so "5x" gives 5.
int zahl(std::string_view t) {
  auto k = ohne_rand(t);
  int n = 0;
  if (std::from_chars(k.data(), k.data() + k.size(), n).ec != std::errc()) return 0;
  return n;
}

// The same puzzle as a source line: a second "Neu" must not add it twice.
std::string quelle(const EigenesRaetsel& r) { return quellzeile(r); }
// Joins all four lines, so two crosswords are equal only if words, hints and positions agree.
std::string quelle(const EigenesKreuzwort& k) {
  std::string s;
  for (const auto& z : quellzeilen(k)) s += z + '\n';
  return s;
}

// Compares source lines rather than raw fields, so spaces at the edges do not make a puzzle look
// new.
template <class Eintrag>
bool schon_da(const std::vector<Eintrag>& alle, const Eintrag& e) {
  const std::string q = quelle(e);
  return std::any_of(alle.begin(), alle.end(), [&](const Eintrag& x) { return quelle(x) == q; });
}

// -- the puzzles of the rounds --

EigenesRaetsel getippt(const Form5& f) { return {utf8(f.kategorie.text), utf8(f.satz.text)}; }

int ausgewaehlt(const Form5Teil& t) { return t.liste.auswahl; }

// Entries come first, bad places after them. With n entries, row i below n is entry i and any
// later row is bad place i - n; the click handlers rely on this.
void normal_liste(Form5& f) {
  auto& l = f.normal.liste;
  l.eintraege.clear();
  for (const auto& e : f.raetsel.eintraege()) l.eintraege.push_back(cp1252(e.kategorie + " – " + e.satz));
  for (const auto& s : f.raetsel.fehlstellen()) l.eintraege.push_back(fehlzeile(s));
  // After a shorter rebuild the old selection may point past the end.
  if (l.auswahl >= static_cast<int>(l.eintraege.size())) l.auswahl = -1;
}

// Brings preview, findings and buttons in line with the fields. It reads the selection, so that
// has to be set before the call.
void normal_pruefen(Form5& f) {
  auto& t = f.normal;
  const int wahl = ausgewaehlt(t);
  const int n = static_cast<int>(f.raetsel.eintraege().size());
  // The selected entry is left out, or a puzzle being changed would be compared with itself.
  std::vector<EigenesRaetsel> andere;
  for (int i = 0; i < n; ++i)
    if (i != wahl) andere.push_back(f.raetsel.eintraege()[static_cast<std::size_t>(i)]);
  const bool leer = getrimmt(f.kategorie.text).empty() && getrimmt(f.satz.text).empty();
  Vorschau v;
  // Empty fields are not checked, so a blank form shows no findings; v then stays at its defaults.
  if (!leer) v = f.pruefer->raetsel(getippt(f), andere);
  // Without a board the rows are filled with twelve blanks, which clears the previous preview.
  for (int i = 0; i < 4; ++i) t.vorschau[i].text = v.tafel ? (*v.tafel)[i] : std::string(12, ' ');
  t.meldungen.eintraege = meldungszeilen(v.meldungen);
  f.kategorie_vorschlaege.clear();
  // Suggestions are gathered from all findings, as more than one may offer a choice.
  for (const auto& m : v.meldungen)
    for (const auto& k : m.auswahl) f.kategorie_vorschlaege.push_back(cp1252(k));
  const bool gut = !leer && v.fehlerfrei();
  // The last case is reached when the puzzle has no errors but does not suit the rounds.
  t.verwendbar.text = !gut                 ? std::string()
                      : v.runde && v.bonus ? T("Für die Runden und als Bonusrätsel")
                      : v.runde            ? T("Für die Runden")
                                           : T("Nur als Bonusrätsel");
  // Once a puzzle has been added it is in the list, so this also turns the button off after the
  // click.
  t.neu.aktiv = gut && !schon_da(f.raetsel.eintraege(), getippt(f));
  // Unlike Neu, this needs a selected row but does not ask whether the text is new.
  t.aendern.aktiv = gut && wahl >= 0;
  t.loeschen.aktiv = wahl >= 0;
}

// -- the crosswords --

EigenesKreuzwort kreuz_getippt(const Form5& f) {
  // Numbers that cannot be read arrive as 0, and the checker gets to see them that way.
  EigenesKreuzwort k;
  for (int i = 0; i < 4; ++i)
    k.wort[i] = {utf8(f.wort[i].text), utf8(f.hinweis[i].text), zahl(f.zeile[i].text), zahl(f.spalte[i].text)};
  return k;
}

std::string kreuz_eintrag(const EigenesKreuzwort& k) {
  std::string s;
  for (const auto& w : k.wort) s += (s.empty() ? "" : ", ") + w.wort;
  return cp1252(s);
}

// Same row order as normal_liste, with the bad blocks after the crosswords.
void kreuz_liste(Form5& f) {
  auto& l = f.kreuz.liste;
  l.eintraege.clear();
  for (const auto& e : f.kreuzworte.eintraege()) l.eintraege.push_back(kreuz_eintrag(e));
  for (const auto& s : f.kreuzworte.fehlstellen()) l.eintraege.push_back(fehlzeile(s));
  if (l.auswahl >= static_cast<int>(l.eintraege.size())) l.auswahl = -1;
}

void kreuz_felder(Form5& f, const EigenesKreuzwort& k) {
  for (int i = 0; i < 4; ++i) {
    const auto& w = k.wort[i];
    f.wort[i].text = cp1252(w.wort);
    f.hinweis[i].text = cp1252(w.hinweis);
    // A 0 is shown as an empty field, which zahl reads back as 0.
    f.zeile[i].text = w.zeile ? std::to_string(w.zeile) : std::string();
    f.spalte[i].text = w.spalte ? std::to_string(w.spalte) : std::string();
  }
}

// A bad block back into the fields as far as its lines say something.
EigenesKreuzwort aus_zeilen(const std::vector<std::string>& zeilen) {
  // Starts empty, so whatever a line does not supply stays blank for the player to fill in; lines
  // after the fourth are ignored.
  EigenesKreuzwort k;
  for (std::size_t i = 0; i < zeilen.size() && i < 4; ++i) {
    std::string_view z = zeilen[i];
    auto strich = z.find('|');
    // Without a bar, strich is npos and the whole line counts as the front part.
    auto vorn = z.substr(0, strich);
    if (strich != std::string_view::npos) k.wort[i].hinweis = std::string(ohne_rand(z.substr(strich + 1)));
    const auto t = luecken_teile(vorn);
    // Part 0 is the direction letter, parts 1 and 2 are the numbers and part 3 is the word. A line
    // with only three parts still yields its position.
    if (t.size() >= 4) k.wort[i].wort = std::string(t[3]);
    if (t.size() >= 3) {
      int a = zahl(t[1]), b = zahl(t[2]);
      k.wort[i].zeile = i < 2 ? a : b;
      k.wort[i].spalte = i < 2 ? b : a;
    }
  }
  return k;
}

// The crossword counterpart of normal_pruefen; here the checker gets no other entries to compare
// with.
void kreuz_pruefen(Form5& f) {
  auto& t = f.kreuz;
  bool leer = true;
  // One filled field out of the sixteen is enough to start the check.
  for (int i = 0; i < 4; ++i)
    for (const auto* x : {&f.zeile[i], &f.spalte[i], &f.wort[i], &f.hinweis[i]}) leer = leer && getrimmt(x->text).empty();
  Kreuzvorschau v;
  if (!leer) v = f.pruefer->kreuzwort(kreuz_getippt(f));
  for (int i = 0; i < 4; ++i) t.vorschau[i].text = v.tafel ? (*v.tafel)[i] : std::string(12, ' ');
  t.meldungen.eintraege = meldungszeilen(v.meldungen);
  const bool gut = !leer && v.fehlerfrei();
  t.verwendbar.text = gut ? T("Für das Superspiel") : std::string();
  t.neu.aktiv = gut && !schon_da(f.kreuzworte.eintraege(), kreuz_getippt(f));
  t.aendern.aktiv = gut && t.liste.auswahl >= 0;
  t.loeschen.aktiv = t.liste.auswahl >= 0;
}

// The note on missing puzzles depends on the stored puzzles as well as the mode, so it has to be
// refreshed after each change to either list.
void modus_zeigen(Form5& f) {
  f.modus[0].wert = f.eigenmodus == Eigenmodus::mitspielen;
  f.modus[1].wert = f.eigenmodus == Eigenmodus::nur_eigene;
  f.modus_meldung.text =
      f.eigenmodus == Eigenmodus::nur_eigene ? cp1252(eigene_fehlen(f.raetsel, f.kreuzworte)) : std::string();
}

// One side of the window for the buttons: its controls, its file, and how
// it reads the fields and refreshes itself.
template <class Eintrag>
struct Seite {
  Form5Teil& teil;
  Quelldatei<Eintrag>& datei;
  // A copy of the fields taken when the Seite is built, while teil and datei refer to the live
  // form. A Seite is therefore built anew for each event.
  Eintrag getippt;
  // These two pointers let the templates below serve both halves.
  void (*liste)(Form5&);
  void (*pruefen)(Form5&);
};

Seite<EigenesRaetsel> normalseite(Form5& f) { return {f.normal, f.raetsel, getippt(f), normal_liste, normal_pruefen}; }
Seite<EigenesKreuzwort> kreuzseite(Form5& f) {
  return {f.kreuz, f.kreuzworte, kreuz_getippt(f), kreuz_liste, kreuz_pruefen};
}

// The order matters: the list is rebuilt first and may reset the selection, the check then reads
// that selection, and the mode note counts the puzzles as now stored.
template <class Eintrag>
void nachher(Form5& f, const Seite<Eintrag>& s) {
  f.geaendert = f.speichern.aktiv = true;
  s.liste(f);
  s.pruefen(f);
  modus_zeigen(f);
}

template <class Eintrag>
void neu(Form5& f, Seite<Eintrag> s) {
  // The button state carries the result of the last check, so input that is unusable or already
  // listed gets no further.
  if (!s.teil.neu.aktiv) return;
  // The returned entry index is also the list row, because entries stand before the bad places.
  s.teil.liste.auswahl = s.datei.hinzufuegen(s.getippt);
  nachher(f, s);
}

template <class Eintrag>
void aendern(Form5& f, Seite<Eintrag> s) {
  if (!s.teil.aendern.aktiv) return;
  const int wahl = s.teil.liste.auswahl;
  // Taken before anything changes, since it is needed to tell entries from bad places.
  const int n = static_cast<int>(s.datei.eintraege().size());
  if (wahl < n) {
    s.datei.aendern(wahl, s.getippt);
  } else {
    // A mended bad line becomes a puzzle; the line itself goes.
    s.datei.fehlstelle_verwerfen(wahl - n);
    // The puzzle is appended, so in the saved file it stands at the end and not where the bad line
    // was. With three entries and row 4 selected, bad place 1 goes and the new entry takes row 3.
    s.teil.liste.auswahl = s.datei.hinzufuegen(s.getippt);
  }
  nachher(f, s);
}

// What the fields show and the list does not hold yet: a new puzzle, or a
// change to the selected entry (or a mended bad line) not yet applied.
template <class Eintrag>
bool offen(const Seite<Eintrag>& s) {
  const int wahl = s.teil.liste.auswahl;
  const auto& e = s.datei.eintraege();
  // With nothing selected, the input could only become a new puzzle.
  if (wahl < 0) return s.teil.neu.aktiv;
  // Input with errors could not be applied, so it does not count as open.
  if (!s.teil.aendern.aktiv) return false;
  // A usable text on a bad row is always still to be applied; on an entry it is open only if its
  // source line differs from the stored one.
  return wahl >= static_cast<int>(e.size()) || quelle(e[static_cast<std::size_t>(wahl)]) != quelle(s.getippt);
}

// Makes the same choice as offen: without a selection the input is added, otherwise it replaces
// the selected row.
template <class Eintrag>
void uebernehmen(Form5& f, Seite<Eintrag> s) {
  if (!offen(s)) return;
  if (s.teil.liste.auswahl < 0)
    neu(f, s);
  else
    aendern(f, s);
}

template <class Eintrag>
void loeschen(Form5& f, Seite<Eintrag> s) {
  const int wahl = s.teil.liste.auswahl;
  const int n = static_cast<int>(s.datei.eintraege().size());
  // Checks the bounds itself and does not go by the button state.
  if (wahl < 0 || wahl >= static_cast<int>(s.teil.liste.eintraege.size())) return;
  if (wahl < n)
    s.datei.loeschen(wahl);
  else
    s.datei.fehlstelle_verwerfen(wahl - n);
  // Otherwise the selection would move to the next puzzle while the fields still show the deleted
  // one. The fields keep their text, so the check can enable Neu and the puzzle can be added back.
  s.teil.liste.auswahl = -1;
  nachher(f, s);
}

}  // namespace

Form5 form5_entwurf() {
  Form5 f;
  f.titel = T("Eigene Rätsel");
  f.schrift = fett();
  // The halves start at 120 and 4860; at a width of 4620 this leaves a gap of 120 between them.
  f.normal = teil(120, "Rätsel für die Runden", 1455, 2580, 3900);
  f.kategorie_titel = text(240, 1860, 1080, 255, "&Kategorie:");
  f.kategorie = feld(1320, 1830, 1800, 12);
  f.satz_titel = text(240, 2220, 1080, 255, "S&atz:");
  // Longer than the board takes, so the checker can say why it does not fit.
  f.satz = feld(1320, 2190, 3180, 80);

  f.kreuz = teil(4860, "Kreuzworträtsel für das Superspiel", 1035, 3000, 4320);
  // The right half's start at 4860 plus the inner margin of 120.
  const int l = 4980;
  f.titel_zeile = text(l + 480, 1440, 600, 255, "Zeile");
  f.titel_spalte = text(l + 1080, 1440, 600, 255, "Spalte");
  f.titel_wort = text(l + 1680, 1440, 1380, 255, "Wort");
  f.titel_hinweis = text(l + 3120, 1440, 1260, 255, "Hinweis");
  static const char* namen[] = {"1 W", "2 W", "3 S", "4 S"};
  for (int i = 0; i < 4; ++i) {
    // The fourth row starts at 2655 and ends at 2970, just above the preview heading at 3000.
    const int o = 1710 + 315 * i;
    f.wortname[i] = text(l, o + 30, 480, 255, namen[i]);
    // One digit for the line, two for the column.
    f.zeile[i] = feld(l + 480, o, 540, 1);
    f.spalte[i] = feld(l + 1080, o, 540, 2);
    f.wort[i] = feld(l + 1680, o, 1380, 12);
    f.hinweis[i] = feld(l + 3120, o, 1260, 12);
  }

  platzieren(f.modus[0], 120, 6030, 2700, 255);
  f.modus[0].beschriftung = T("Eigene Rätsel &mitspielen");
  platzieren(f.modus[1], 120, 6300, 2700, 255);
  f.modus[1].beschriftung = T("Nur &eigene Rätsel");
  for (auto& m : f.modus) m.schrift = fett();
  f.modus_meldung = text(2880, 6000, 3600, 840, "");
  f.speichern = knopf(6600, 6300, 1380, "&Speichern");
  f.schliessen = knopf(8100, 6300, 1380, "Schließen");
  return f;
}

void form5_laden(Form5& f, const std::string& normaldatei, const std::string& erlaubt, const std::string& kategorien,
                 const std::string& woerterbuch) {
  f.geladen = true;
  // eigene_laden sets the reason only on failure, so an old one would go on blocking the save
  // after a good reload.
  f.ladefehler_raetsel.clear();
  f.ladefehler_kreuz.clear();
  // The results are not tested because the reasons are kept: a file that fails leaves the other
  // one usable, and form5_speichern_klick looks at both.
  eigene_laden(eigene_raetsel_datei, f.raetsel, f.ladefehler_raetsel);
  eigene_laden(eigene_kreuzwort_datei, f.kreuzworte, f.ladefehler_kreuz);
  f.eigenmodus = eigenmodus_lesen();
  std::vector<std::string> saetze;
  auto bekannt = liste_lesen(kategorien);
  // Needs bekannt before the next statement moves it into the checker.
  raetseldatei_lesen(normaldatei, saetze, bekannt);
  // Must exist before the first check, which calls it as soon as a field holds text.
  f.pruefer = std::make_shared<Pruefer>(std::move(bekannt), liste_lesen(erlaubt), std::move(saetze), woerterbuch);
  f.geaendert = false;
  // Lists come before checks, since rebuilding a list may reset the selection that the check
  // reads.
  normal_liste(f);
  kreuz_liste(f);
  normal_pruefen(f);
  kreuz_pruefen(f);
  modus_zeigen(f);
  f.speichern.aktiv = false;
}

void form5_kategorie_geaendert(Form5& f, const std::string& t) {
  f.kategorie.text = t;
  normal_pruefen(f);
}

void form5_satz_geaendert(Form5& f, const std::string& t) {
  f.satz.text = t;
  normal_pruefen(f);
}

void form5_liste_klick(Form5& f, int eintrag) {
  // Set before the check, which leaves out this entry and enables the buttons by it. For -1 the
  // fields keep their text.
  f.normal.liste.auswahl = eintrag;
  const int n = static_cast<int>(f.raetsel.eintraege().size());
  if (eintrag >= 0 && eintrag < n) {
    const auto& e = f.raetsel.eintraege()[static_cast<std::size_t>(eintrag)];
    f.kategorie.text = cp1252(e.kategorie);
    f.satz.text = cp1252(e.satz);
  } else if (eintrag >= n && eintrag < static_cast<int>(f.normal.liste.eintraege.size())) {
    // In this file a bad place is a single line, so the first one is all of it.
    std::string_view z = f.raetsel.fehlstellen()[static_cast<std::size_t>(eintrag - n)].text.front();
    auto strich = z.find('|');
    f.kategorie.text = strich == std::string_view::npos ? std::string() : cp1252(ohne_rand(z.substr(0, strich)));
    // Without a bar the whole line goes into the sentence field, so nothing the player wrote is
    // lost from view.
    f.satz.text = cp1252(ohne_rand(strich == std::string_view::npos ? z : z.substr(strich + 1)));
  }
  normal_pruefen(f);
}

void form5_neu_klick(Form5& f) { neu(f, normalseite(f)); }
void form5_aendern_klick(Form5& f) { aendern(f, normalseite(f)); }
void form5_loeschen_klick(Form5& f) { loeschen(f, normalseite(f)); }

// Field numbers are 0 for the line, 1 for the column, 2 for the word and 3 for the hint; other
// numbers are ignored.
void form5_kreuz_geaendert(Form5& f, int wort, int feld_nr, const std::string& t) {
  if (wort < 0 || wort > 3 || feld_nr < 0 || feld_nr > 3) return;
  Textfeld* felder[] = {&f.zeile[wort], &f.spalte[wort], &f.wort[wort], &f.hinweis[wort]};
  felder[feld_nr]->text = t;
  kreuz_pruefen(f);
}

void form5_kreuzliste_klick(Form5& f, int eintrag) {
  f.kreuz.liste.auswahl = eintrag;
  const int n = static_cast<int>(f.kreuzworte.eintraege().size());
  if (eintrag >= 0 && eintrag < n)
    kreuz_felder(f, f.kreuzworte.eintraege()[static_cast<std::size_t>(eintrag)]);
  else if (eintrag >= n && eintrag < static_cast<int>(f.kreuz.liste.eintraege.size()))
    kreuz_felder(f, aus_zeilen(f.kreuzworte.fehlstellen()[static_cast<std::size_t>(eintrag - n)].text));
  kreuz_pruefen(f);
}

void form5_kreuz_neu_klick(Form5& f) { neu(f, kreuzseite(f)); }
void form5_kreuz_aendern_klick(Form5& f) { aendern(f, kreuzseite(f)); }
void form5_kreuz_loeschen_klick(Form5& f) { loeschen(f, kreuzseite(f)); }

// Relies on the button states, so the last check must have seen the current fields.
bool form5_getipptes_offen(Form5& f) { return offen(normalseite(f)) || offen(kreuzseite(f)); }

// The second Seite is built after the first has been applied; a half with nothing open is left
// alone.
void form5_getipptes_uebernehmen(Form5& f) {
  uebernehmen(f, normalseite(f));
  uebernehmen(f, kreuzseite(f));
}

// The mode is saved with the puzzles, so switching it counts as an unsaved change.
void form5_modus_klick(Form5& f, Eigenmodus m) {
  f.eigenmodus = m;
  f.geaendert = f.speichern.aktiv = true;
  modus_zeigen(f);
}

bool form5_speichern_klick(Form5& f, std::string& fehler) {
  // A file that could not be read is not ours to overwrite.
  if (!f.ladefehler_raetsel.empty() || !f.ladefehler_kreuz.empty()) {
    // One unreadable file holds back the whole save, the other file and the mode included; if both
    // failed, the puzzle file's reason is given.
    fehler = f.ladefehler_raetsel.empty() ? f.ladefehler_kreuz : f.ladefehler_raetsel;
    return false;
  }
  // The first failure ends the chain. Files already written stay written, and geaendert remains
  // set, so another try writes all three again.
  if (!eigene_speichern(eigene_raetsel_datei, f.raetsel.inhalt(), fehler) ||
      !eigene_speichern(eigene_kreuzwort_datei, f.kreuzworte.inhalt(), fehler) ||
      !eigenmodus_schreiben(f.eigenmodus, fehler))
    return false;
  f.geaendert = f.speichern.aktiv = false;
  return true;
}

Form5Namen form5_namen() {
  Form5Namen n;
  n.liste = T("Eigene Rätsel");
  n.kategorie = T("Kategorie");
  n.satz = T("Satz");
  n.vorschau = T("So steht der Satz auf der Tafel");
  n.meldungen = T("Meldungen zum Rätsel");
  n.kreuzliste = T("Eigene Kreuzworträtsel");
  n.kreuzvorschau = T("So steht das Kreuzworträtsel auf der Tafel");
  n.kreuzmeldungen = T("Meldungen zum Kreuzworträtsel");
  for (int i = 0; i < 4; ++i) {
    const std::string w = T("Wort ") + std::to_string(i + 1) + (i < 2 ? T(" waagerecht") : T(" senkrecht"));
    // For an across word the line is fixed and the column is where it starts; for a down word it
    // is the other way round.
    n.zeile[i] = w + (i < 2 ? T(": Zeile") : T(": Startzeile"));
    n.spalte[i] = w + (i < 2 ? T(": Startspalte") : T(": Spalte"));
    n.wort[i] = w;
    n.hinweis[i] = T("Hinweis zu Wort ") + std::to_string(i + 1);
  }
  return n;
}

// The pointers lead into f, so the result is valid only while f lives and stays where it is.
std::vector<const Element*> form5_tabfolge(const Form5& f) {
  std::vector<const Element*> r{&f.normal.liste, &f.kategorie, &f.satz, &f.normal.meldungen,
                                &f.normal.neu,   &f.normal.aendern, &f.normal.loeschen, &f.kreuz.liste};
  // Goes word by word in the order in which the columns are laid out.
  for (int i = 0; i < 4; ++i) r.insert(r.end(), {&f.zeile[i], &f.spalte[i], &f.wort[i], &f.hinweis[i]});
  r.insert(r.end(), {&f.kreuz.meldungen, &f.kreuz.neu, &f.kreuz.aendern, &f.kreuz.loeschen, &f.modus[0], &f.modus[1],
                     &f.speichern, &f.schliessen});
  return r;
}

}  // namespace zauber
