/*
 * Holds the player's puzzle files as a sequence of pieces, so that reading, editing and writing
 * back leaves comments and unreadable lines where they were. lesen fills pieces, entries and bad
 * places, which refer to each other by index; the editing methods keep those indices in step, and
 * inhalt walks the pieces to rebuild the text. saetze sends the entries through the source reader
 * once more to get game records with numbers derived from their text. Loading, saving and the mode
 * setting rest on the file services, and eigene_fehlen counts what saetze yields against what a
 * game needs.
 */
#include "raetsel/eigene.h"

#include <set>

#include "game/text.h"
#include "raetsel/normal.h"
#include "raetsel/quelltext.h"
#include "raetsel/setzen.h"
#include "services/datei.h"
#include "services/fehler.h"

namespace zauber::raetsel {
namespace {

bool kommentar_oder_leer(std::string_view z) {
  auto k = ohne_rand(z);
  return k.empty() || k.starts_with('#');
}

std::string zahl(int n) { return std::to_string(n); }

// Own numbers that collide (two texts, one hash) move down to the next free one.
std::int16_t freie_nummer(std::int16_t n, std::set<std::int16_t>& vergeben) {
  while (!vergeben.insert(n).second) n = n == -32767 ? -1 : static_cast<std::int16_t>(n - 1);
  // The loop ends when insert succeeds, so n is already marked as taken here. With -5 and -6
  // taken, -5 becomes -7; after -32767 the search goes on at -1, which keeps the result in the
  // range of own numbers.
  return n;
}

}  // namespace

std::int16_t eigene_nummer(std::string_view text) {
  std::uint32_t h = 2166136261u;  // FNV-1a: fixed across builds and platforms
  for (char c : text) {
    // Without the cast, bytes above 127 would be sign-extended where char is signed, and the
    // number would differ between platforms.
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  // The remainder is 0 to 32766, so adding 1 and negating gives -1 to -32767, which fits 16 bits
  // and leaves out 0.
  return static_cast<std::int16_t>(-static_cast<int>(1 + h % 32767));
}

// Adds the puzzle at the end of the file and returns its entry index.
template <class Eintrag>
int Quelldatei<Eintrag>::hinzufuegen(Eintrag e) {
  eintraege_.push_back(std::move(e));
  // Taken before the piece is pushed, so the size is the index the new piece will get.
  stueck_von_.push_back(static_cast<int>(stuecke_.size()));
  stuecke_.push_back({Art::eintrag, static_cast<int>(eintraege_.size()) - 1, {}, false});
  return static_cast<int>(eintraege_.size()) - 1;
}

// The piece is left alone, so a changed puzzle keeps its place in the file. A bad index throws.
template <class Eintrag>
void Quelldatei<Eintrag>::aendern(int i, Eintrag e) {
  eintraege_.at(static_cast<std::size_t>(i)) = std::move(e);
}

// The piece is only marked, not erased, because erasing it would shift the positions held in
// stueck_von_.
template <class Eintrag>
void Quelldatei<Eintrag>::loeschen(int i) {
  auto k = static_cast<std::size_t>(i);
  eintraege_.erase(eintraege_.begin() + static_cast<std::ptrdiff_t>(k));
  stuecke_[static_cast<std::size_t>(stueck_von_.at(k))].verworfen = true;
  stueck_von_.erase(stueck_von_.begin() + static_cast<std::ptrdiff_t>(k));
  // The entries behind the deleted one moved down, so their pieces must follow: after deleting
  // entry 1 of three, the piece that pointed to 2 points to 1.
  for (std::size_t j = k; j < stueck_von_.size(); ++j) --stuecke_[static_cast<std::size_t>(stueck_von_[j])].index;
}

// Bad places have no map back to their pieces, so the pieces are searched. A dropped piece keeps
// its index and may later share it with the next bad place; marking it again changes nothing. The
// index must be valid.
template <class Eintrag>
void Quelldatei<Eintrag>::fehlstelle_verwerfen(int i) {
  for (auto& s : stuecke_)
    if (s.art == Art::fehler && s.index == i) s.verworfen = true;
  fehlstellen_.erase(fehlstellen_.begin() + i);
  for (auto& s : stuecke_)
    if (s.art == Art::fehler && s.index > i) --s.index;
}

// The member definitions stand in this source file, so other files can link only against the types
// instantiated here. A further entry type needs its own line.
template class Quelldatei<EigenesRaetsel>;
template class Quelldatei<EigenesKreuzwort>;

// Edges are stripped, so puzzles that differ only there give the same line; the window's test for
// duplicates builds on that.
std::string quellzeile(const EigenesRaetsel& r) {
  return std::string(ohne_rand(r.kategorie)) + " | " + std::string(ohne_rand(r.satz));
}

std::array<std::string, 4> quellzeilen(const EigenesKreuzwort& k) {
  std::array<std::string, 4> aus;
  for (int i = 0; i < 4; ++i) {
    const auto& w = k.wort[i];
    aus[i] = (i < 2 ? "W " : "S ") + zahl(i < 2 ? w.zeile : w.spalte) + " " + zahl(i < 2 ? w.spalte : w.zeile) + " " +
             std::string(ohne_rand(w.wort)) + " | " + std::string(ohne_rand(w.hinweis));
  }
  return aus;
}

// Replaces everything held before. Each line becomes exactly one piece, which is what lets inhalt
// restore the order.
void EigeneRaetsel::lesen(std::string_view inhalt, const std::string& name) {
  *this = {};
  int nr = 0;
  for (auto z : textzeilen(inhalt)) {
    ++nr;
    if (kommentar_oder_leer(z)) {
      stuecke_.push_back({Art::kommentar, 0, std::string(z), false});
      continue;
    }
    // A new report per line, so a bad line keeps only its own messages.
    Bericht b;
    auto kern = ohne_rand(z);
    if (normal_zeile_lesen(kern, name + ":" + zahl(nr), b)) {
      auto strich = kern.find('|');
      hinzufuegen({std::string(ohne_rand(kern.substr(0, strich))), std::string(ohne_rand(kern.substr(strich + 1)))});
      continue;
    }
    // The untrimmed line is stored, so it goes back into the file unchanged.
    fehlstellen_.push_back({nr, {std::string(z)}, b.meldungen()});
    stuecke_.push_back({Art::fehler, static_cast<int>(fehlstellen_.size()) - 1, {}, false});
  }
}

// Comments and bad lines come out as they were read, while puzzles are written anew and so lose
// odd spacing around the bar.
std::string EigeneRaetsel::inhalt() const {
  std::string aus;
  for (const auto& s : stuecke_) {
    if (s.verworfen) continue;
    if (s.art == Art::kommentar) aus += s.text;
    if (s.art == Art::eintrag) aus += quellzeile(eintraege_[static_cast<std::size_t>(s.index)]);
    if (s.art == Art::fehler) aus += fehlstellen_[static_cast<std::size_t>(s.index)].text.front();
    aus += '\n';
  }
  return aus;
}

// Entries are parsed again because hinzufuegen and aendern take them unchecked.
std::vector<std::pair<std::int16_t, Normalraetsel>> EigeneRaetsel::saetze() const {
  std::vector<std::pair<std::int16_t, Normalraetsel>> aus;
  std::set<std::int16_t> vergeben;
  std::set<std::string> gesehen;
  for (const auto& e : eintraege_) {
    Bericht b;
    auto r = normal_zeile_lesen(quellzeile(e), {}, b);
    if (!r) continue;
    auto satz = satz_aus_zeilen(r->zeile);
    // Entries with the same text from satz_aus_zeilen count once. The test comes before
    // freie_nummer, so a duplicate uses up no number.
    if (!gesehen.insert(satz).second) continue;
    aus.emplace_back(freie_nummer(eigene_nummer(satz), vergeben), *r);
  }
  return aus;
}

// Collects up to four data lines into a block. A blank line, a fifth data line or the end of the
// file closes it, and abschliessen turns it into a puzzle or a bad place.
void EigeneKreuzworte::lesen(std::string_view inhalt, const std::string& name) {
  *this = {};
  const auto zeilen = textzeilen(inhalt);
  std::vector<int> block;  // line numbers (from 1) of the data lines
  std::vector<std::string> innen;  // comments inside the block, kept before it
  auto abschliessen = [&] {
    // Several blank lines in a row arrive here with nothing collected.
    if (block.empty()) return;
    const int von = block.front(), bis = block.back();
    // Blank lines in front keep the line numbers of the messages true.
    std::string text(static_cast<std::size_t>(von - 1), '\n');
    for (int n : block) text += std::string(zeilen[static_cast<std::size_t>(n - 1)]) + "\n";
    std::vector<Kreuzeintrag> gut;
    Bericht b;
    kreuz_quelle_lesen(text, name, gut, b);
    // The block must give exactly one crossword without errors; otherwise all of it is kept as a
    // bad place.
    if (gut.size() == 1 && !b.hat_fehler()) {
      // A puzzle's piece has no room for comments, so they become pieces of their own just ahead
      // of it.
      for (auto& c : innen) stuecke_.push_back({Art::kommentar, 0, std::move(c), false});
      EigenesKreuzwort k;
      for (int i = 0; i < 4; ++i) {
        const auto& w = gut[0].lage.wort[i];
        k.wort[i] = {utf8(w.wort), utf8(w.hinweis), w.zeile, w.spalte};
      }
      hinzufuegen(std::move(k));
    } else {
      Fehlstelle f{von, {}, b.meldungen()};
      // Runs over all lines from first to last, comments inside included, so the bad block stays
      // verbatim and innen need not be stored separately.
      for (int n = von; n <= bis; ++n) f.text.emplace_back(zeilen[static_cast<std::size_t>(n - 1)]);
      fehlstellen_.push_back(std::move(f));
      stuecke_.push_back({Art::fehler, static_cast<int>(fehlstellen_.size()) - 1, {}, false});
    }
    block.clear();
    innen.clear();
  };
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    auto z = zeilen[i];
    auto kern = ohne_rand(z);
    // A comment does not close an open block, not even after its fourth line; with no block open
    // it falls through to the next test.
    if (kern.starts_with('#') && !block.empty()) {
      innen.emplace_back(z);
      continue;
    }
    if (kommentar_oder_leer(z)) {
      abschliessen();
      stuecke_.push_back({Art::kommentar, 0, std::string(z), false});
      continue;
    }
    // As the tool does: a fifth line starts the next crossword.
    if (block.size() == 4) abschliessen();
    block.push_back(static_cast<int>(i) + 1);
  }
  // The last block may end with the file instead of a blank line.
  abschliessen();
}

std::string EigeneKreuzworte::inhalt() const {
  std::string aus;
  bool daten_davor = false;  // the last line written belongs to a crossword
  auto zeile = [&](const std::string& z, bool daten) {
    aus += z + '\n';
    daten_davor = daten;
  };
  for (const auto& s : stuecke_) {
    if (s.verworfen) continue;
    if (s.art == Art::kommentar) {
      // After a crossword a comment still counts as part of it, because lesen would take it as
      // inside the block; only a blank line ends that.
      zeile(s.text, daten_davor && !ohne_rand(s.text).empty());
      continue;
    }
    // Two crosswords need a blank line between them, or a short bad block runs into the next.
    if (daten_davor) zeile({}, false);
    if (s.art == Art::eintrag)
      for (const auto& z : quellzeilen(eintraege_[static_cast<std::size_t>(s.index)])) zeile(z, true);
    else
      for (const auto& z : fehlstellen_[static_cast<std::size_t>(s.index)].text) zeile(z, true);
  }
  return aus;
}

// The key is the four words alone, so crosswords differing only in hints count as one.
std::vector<std::pair<std::int16_t, Superspielraetsel>> EigeneKreuzworte::saetze() const {
  std::vector<std::pair<std::int16_t, Superspielraetsel>> aus;
  std::set<std::int16_t> vergeben;
  std::set<std::string> gesehen;
  for (const auto& e : eintraege_) {
    std::string text;
    for (const auto& z : quellzeilen(e)) text += z + "\n";
    std::vector<Kreuzeintrag> gut;
    Bericht b;
    kreuz_quelle_lesen(text, {}, gut, b);
    if (gut.size() != 1) continue;
    std::string woerter;
    for (const auto& w : gut[0].satz.wort) woerter += ohne_endblanks(w) + " ";
    if (!gesehen.insert(woerter).second) continue;
    aus.emplace_back(freie_nummer(eigene_nummer(woerter), vergeben), gut[0].satz);
  }
  return aus;
}

namespace {

// On failure d is left as it was and fehler holds the reason; on success fehler is not touched.
template <class Datei>
bool laden(const std::string& pfad, Datei& d, std::string& fehler) {
  std::string inhalt;
  // Own files are small; the cap keeps a wrong file from filling memory, and
  // such a file is refused whole, since saving a part of it would lose the rest.
  constexpr std::size_t hoechstens = 16 << 20;
  // One byte more than the cap is asked for, so a file that is too large shows by its size.
  int e = datei_lesen(pfad, inhalt, hoechstens + 1);
  if (e == 0 && inhalt.size() > hoechstens) {
    fehler = "Die Datei „" + utf8(pfad) + "“ ist größer als 16 MB und keine Rätselquelle; sie bleibt, wie sie ist.";
    return false;
  }
  if (e == fehler_nicht_gefunden) {
    d = {};
    return true;
  }
  if (e != 0) {
    fehler = "Die Datei „" + utf8(pfad) + "“ lässt sich nicht lesen (" + utf8(fehlertext(e)) +
             "); sie bleibt, wie sie ist.";
    return false;
  }
  d.lesen(inhalt, utf8(pfad));
  return true;
}

}  // namespace

bool eigene_laden(const std::string& pfad, EigeneRaetsel& r, std::string& fehler) { return laden(pfad, r, fehler); }
bool eigene_laden(const std::string& pfad, EigeneKreuzworte& k, std::string& fehler) { return laden(pfad, k, fehler); }

bool eigene_speichern(const std::string& pfad, const std::string& inhalt, std::string& fehler) {
  if (Dateifehler f = datei_ersetzen(pfad, inhalt)) {
    fehler = utf8(f.text()) + " Die Datei bleibt, wie sie war.";
    return false;
  }
  return true;
}

namespace {

constexpr const char* modus_schluessel = "EigeneRaetsel";

}  // namespace

// A missing key or any other value means mitspielen.
Eigenmodus eigenmodus_lesen(const std::string& pfad) {
  for (const std::string& w : zusatz_werte(zusatz_lesen(pfad), modus_schluessel))
    if (w == "nur") return Eigenmodus::nur_eigene;
  return Eigenmodus::mitspielen;
}

// Reads the settings file first and changes one key in it, so the other lines are written back
// too.
bool eigenmodus_schreiben(Eigenmodus m, std::string& fehler, const std::string& pfad) {
  const char* wert = m == Eigenmodus::nur_eigene ? "nur" : "mitspielen";
  return eigene_speichern(pfad, zusatz_setzen(zusatz_lesen(pfad), modus_schluessel, wert), fehler);
}

std::string eigene_fehlen(const EigeneRaetsel& r, const EigeneKreuzworte& k) {
  std::vector<Normaleintrag> eintraege;
  // Only what saetze returns is counted, so unusable and repeated entries do not help.
  for (auto& [nr, s] : r.saetze()) eintraege.push_back({s, {}});
  Bericht egal;
  auto n = normal_bestand(eintraege, egal);
  const int runde = zuletzt_normal + rundenraetsel_je_spiel;
  const int bonus = noetige_bonusraetsel(n);
  const int kreuz = zuletzt_superspiel + 1;
  const int kreuz_da = static_cast<int>(k.saetze().size());
  std::vector<std::string> fehlt;
  if (n.runde < runde) fehlt.push_back(zahl(runde - n.runde) + " Rundenrätsel (mindestens 11 Zeichen)");
  if (n.bonus < bonus) fehlt.push_back(zahl(bonus - n.bonus) + " Bonusrätsel (auf einer Zeile)");
  if (kreuz_da < kreuz) fehlt.push_back(zahl(kreuz - kreuz_da) + " Kreuzworträtsel");
  if (fehlt.empty()) return {};
  std::string liste;
  // Joins the parts with commas and a final "und": three parts read "a, b und c", a single one
  // gets no connector.
  for (std::size_t i = 0; i < fehlt.size(); ++i)
    liste += (i == 0 ? "" : i + 1 == fehlt.size() ? " und " : ", ") + fehlt[i];
  return "Für „Nur eigene Rätsel“ fehlen noch " + liste +
         ". Bis dahin füllt das Spiel mit mitgelieferten Rätseln auf; die eigenen kommen zuerst.";
}

}  // namespace zauber::raetsel
