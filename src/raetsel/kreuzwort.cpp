/*
 * Turns four lines of text, two words across and two down, into a board of 4 lines by 12 columns,
 * and in the other direction recovers the words' places from a finished board record. Text is cut
 * into blocks, each line parsed, each word and clue checked, and the block laid out; a record is
 * searched for its words instead. Both ways end in kreuzwort_legen, which holds the rules for
 * crossing and spacing. Lines and columns count from 1 and are shifted by one on indexing, and
 * words 0 and 1 are across, 2 and 3 down. Findings go into the Bericht, while the return value or
 * a missing entry tells that a crossword was refused.
 */
#include "raetsel/kreuzwort.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <map>

#include "game/text.h"
#include "raetsel/quelltext.h"
#include "raetsel/zeichen.h"

namespace zauber::raetsel {
namespace {

std::string nr(int n) { return std::to_string(n); }

// Messages count words from 1 while the array starts at 0, so i = 2 is named "Wort 3".
std::string benennung(const Kreuzwort& k, int i) {
  return "Wort " + nr(i + 1) + " " + zitat(k.wort[i].wort);
}

// Words are Windows-1252, one byte per letter, so the byte count is the number of cells taken,
// umlauts included.
int laenge(const Wortplatz& w) { return static_cast<int>(w.wort.size()); }

// Cell (line, column), 1-based, of letter i.
std::pair<int, int> zelle(const Wortplatz& w, int i) {
  return w.senkrecht ? std::pair{w.zeile + i, w.spalte} : std::pair{w.zeile, w.spalte + i};
}

// The end is exclusive: an across word of 5 letters from column 3 covers columns 3 to 7, and
// column 8 is already outside.
bool deckt(const Wortplatz& w, int zeile, int spalte) {
  if (w.senkrecht) return spalte == w.spalte && zeile >= w.zeile && zeile < w.zeile + laenge(w);
  return zeile == w.zeile && spalte >= w.spalte && spalte < w.spalte + laenge(w);
}

std::string stelle(int zeile, int spalte) { return "Zeile " + nr(zeile) + ", Spalte " + nr(spalte); }

// Goes through every check instead of stopping at the first, so one word can bring several
// findings in a single pass.
bool wort_zeichen_pruefen(const std::string& wort, int i, const std::string& ort, Bericht& b) {
  auto name = "Wort " + nr(i + 1) + " " + zitat(wort);
  bool gut = true;
  if (wort.find(' ') != std::string::npos) {
    b.fehler(ort, name + " enthält ein Leerzeichen: jedes Wort des Kreuzworträtsels ist ein einziges Wort.");
    gut = false;
  }
  if (wort.find('-') != std::string::npos) {
    b.fehler(ort, name + " enthält einen Bindestrich: im Kreuzworträtsel stehen nur Buchstaben.");
    gut = false;
  }
  for (const auto& p : zeichen_probleme(wort, " -")) {
    b.fehler(ort, name + ": " + p + ".");
    gut = false;
  }
  // Any entry containing ENDE stops the clock: the word could not be typed
  // without giving up the rest of the crossword.
  if (gross(wort).find("ENDE") != std::string::npos) {
    b.fehler(ort, name + " enthält „ENDE“: wer es im Superspiel eintippt, beendet damit die Zeit.");
    gut = false;
  }
  return gut;
}

// Unlike the word check this stops at the first finding. The length is taken untrimmed, so blanks
// at the edges count towards the 12 that kreuzwort_satz stores.
bool hinweis_pruefen(const std::string& hinweis, int i, const std::string& ort, Bericht& b) {
  auto name = "Der Hinweis zu Wort " + nr(i + 1);
  if (getrimmt(hinweis).empty()) {
    b.fehler(ort, name + " fehlt.");
    return false;
  }
  if (hinweis.size() > 12) {
    b.fehler(ort, name + " " + zitat(hinweis) + " hat " + nr(static_cast<int>(hinweis.size())) +
                      " Zeichen, erlaubt sind höchstens 12 (Leerzeichen mitgezählt).");
    return false;
  }
  for (char c : hinweis) {
    // Plain char may be signed; without the cast an umlaut such as 0xE4 would be negative, fall
    // below 0x20 and be reported as a control character.
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) {
      b.fehler(ort, name + " enthält ein Steuerzeichen (" + zeichen_anzeige(c) + ").");
      return false;
    }
  }
  return true;
}

// Makes sure that each letter of the word falls on the board. kreuzwort_legen indexes its arrays
// without further tests, so this has to succeed for all four words first. At most one finding is
// reported per word.
bool lage_pruefen(const Kreuzwort& k, int i, Bericht& b) {
  const auto& w = k.wort[i];
  const auto name = benennung(k, i);
  const int n = laenge(w);
  if (n < 2) {
    b.fehler(w.ort, name + " ist zu kurz: ein Wort hat mindestens 2 Buchstaben.");
    return false;
  }
  if (!w.senkrecht) {
    const int erste = i == 0 ? 1 : 3;
    if (w.zeile != erste && w.zeile != erste + 1) {
      b.fehler(w.ort, name + " steht waagerecht in Zeile " + nr(erste) + " oder " + nr(erste + 1) +
                          ", nicht in Zeile " + nr(w.zeile) + ".");
      return false;
    }
    if (w.spalte < 1 || w.spalte > 12) {
      b.fehler(w.ort, name + ": die Startspalte " + nr(w.spalte) + " liegt nicht auf der Tafel (Spalten 1 bis 12).");
      return false;
    }
    // The last letter stands in column spalte + n - 1: 5 letters from column 8 end in column 12
    // and fit, from column 9 they would end in 13.
    if (w.spalte + n - 1 > 12) {
      b.fehler(w.ort, name + " (" + nr(n) + " Buchstaben ab Spalte " + nr(w.spalte) +
                          ") reicht über Spalte 12 hinaus.");
      return false;
    }
    return true;
  }
  if (w.spalte < 1 || w.spalte > 12) {
    b.fehler(w.ort, name + ": die Spalte " + nr(w.spalte) + " liegt nicht auf der Tafel (Spalten 1 bis 12).");
    return false;
  }
  if (w.zeile < 1 || w.zeile > 4) {
    b.fehler(w.ort, name + ": die Startzeile " + nr(w.zeile) + " liegt nicht auf der Tafel (Zeilen 1 bis 4).");
    return false;
  }
  if (w.zeile + n - 1 > 4) {
    b.fehler(w.ort, name + " (" + nr(n) + " Buchstaben ab Zeile " + nr(w.zeile) + ") reicht über Zeile 4 hinaus.");
    return false;
  }
  return true;
}

}  // namespace

// Expects words 0 and 1 across and 2 and 3 down, because the rules below pick the words by index.
// Once the places are known to be on the board, the errors are collected to the end rather than
// stopping at the first; warnings alone still give a grid.
std::optional<Gitter> kreuzwort_legen(const Kreuzwort& k, Bericht& b) {
  bool gut = true;
  // The check stands left of && so that it runs for each word; the other way round, the first
  // failure would hide the findings of the later words.
  for (int i = 0; i < 4; ++i) gut = lage_pruefen(k, i, b) && gut;
  // Has to come before the laying: a word reaching off the board would index past the arrays.
  if (!gut) return std::nullopt;

  Gitter g;
  for (auto& z : g) z = std::string(12, ' ');
  std::array<std::array<int, 12>, 4> eigner{};  // word index + 1 of the first word in a cell
  for (int i = 0; i < 4; ++i) {
    const auto& w = k.wort[i];
    for (int j = 0; j < laenge(w); ++j) {
      auto [z, s] = zelle(w, j);
      char& feld = g[z - 1][s - 1];
      char buchstabe = w.wort[j];
      // A blank marks a free cell. Two words may share a cell if they have the same letter there,
      // which is what a crossing is; the comparison is exact, upper and lower case differ.
      if (feld != ' ' && feld != buchstabe) {
        // A filled cell has an owner, so the entry is at least 1 and the index after subtracting
        // is valid.
        int andere = eigner[z - 1][s - 1] - 1;
        b.fehler(w.ort, stelle(z, s) + ": " + zitat(std::string(1, buchstabe)) + " aus " + benennung(k, i) +
                            " trifft auf " + zitat(std::string(1, feld)) + " aus " + benennung(k, andere) + ".");
        gut = false;
        // The letter laid first stays, and the checks below go on with it.
        continue;
      }
      feld = buchstabe;
      // At a crossing the first word remains the owner.
      if (eigner[z - 1][s - 1] == 0) eigner[z - 1][s - 1] = i + 1;
    }
  }

  // The columns must differ by at least 2: columns 4 and 6 are accepted, 4 and 5 are not. The same
  // column gets its own message.
  const auto &w3 = k.wort[2], &w4 = k.wort[3];
  if (w3.spalte == w4.spalte) {
    b.fehler(w4.ort, "Wort 3 und Wort 4 stehen beide in Spalte " + nr(w3.spalte) + ".");
    gut = false;
  } else if (std::abs(w3.spalte - w4.spalte) < 2) {
    b.fehler(w4.ort, "Wort 3 (Spalte " + nr(w3.spalte) + ") und Wort 4 (Spalte " + nr(w4.spalte) +
                         ") stehen direkt nebeneinander; dazwischen bleibt mindestens eine Spalte frei.");
    gut = false;
  }

  for (int i = 2; i < 4; ++i) {
    const auto& w = k.wort[i];
    bool kreuzt = false;
    for (int j = 0; j < 2; ++j) kreuzt = kreuzt || (deckt(w, k.wort[j].zeile, w.spalte) && deckt(k.wort[j], k.wort[j].zeile, w.spalte));
    if (!kreuzt) {
      b.fehler(w.ort, benennung(k, i) + " kreuzt kein waagerechtes Wort.");
      gut = false;
    }
  }

  // Along a line, neighbouring letters must be one across word, or the line
  // reads as a longer word than the one asked for.
  for (int z = 1; z <= 4; ++z) {
    // Ends at 11 because each step compares column s with s + 1.
    for (int s = 1; s < 12; ++s) {
      if (g[z - 1][s - 1] == ' ' || g[z - 1][s] == ' ') continue;
      bool ein_wort = false;
      // One and the same across word must cover both cells. If it ends in column 4 and a down word
      // passes its line in column 5, no word covers both and the pair is reported.
      for (int j = 0; j < 2; ++j) ein_wort = ein_wort || (deckt(k.wort[j], z, s) && deckt(k.wort[j], z, s + 1));
      if (ein_wort) continue;
      b.fehler(k.ort, "Zeile " + nr(z) + ": " + zitat(std::string(1, g[z - 1][s - 1])) + " (Spalte " + nr(s) +
                          ") und " + zitat(std::string(1, g[z - 1][s])) + " (Spalte " + nr(s + 1) +
                          ") stoßen aneinander, gehören aber zu verschiedenen Wörtern; bitte eine Spalte Abstand lassen.");
      gut = false;
    }
  }

  // The whole column is uncovered when a down word is found, so a letter
  // right above or below it shows and reads as part of it.
  for (int i = 2; i < 4; ++i) {
    const auto& w = k.wort[i];
    for (int z : {w.zeile - 1, w.zeile + laenge(w)}) {
      if (z < 1 || z > 4 || g[z - 1][w.spalte - 1] == ' ') continue;
      b.warnung(w.ort, "Spalte " + nr(w.spalte) + ": " + (z < w.zeile ? "über " : "unter ") + benennung(k, i) +
                           " steht noch " + zitat(std::string(1, g[z - 1][w.spalte - 1])) + " (Zeile " + nr(z) +
                           "); die Spalte liest sich wie ein längeres Wort.");
    }
  }

  // The game takes the first word an entry contains: a word inside another
  // would make one of them impossible to enter.
  for (int i = 0; i < 4; ++i) {
    for (int j = i + 1; j < 4; ++j) {
      const auto &a = k.wort[i].wort, &c = k.wort[j].wort;
      if (a == c) {
        b.fehler(k.wort[j].ort, "Wort " + nr(i + 1) + " und Wort " + nr(j + 1) + " sind gleich (" + zitat(a) + ").");
        gut = false;
      } else if (a.find(c) != std::string::npos || c.find(a) != std::string::npos) {
        // Equal words were dealt with above, so exactly one of the two contains the other. With
        // STERN as word 1 and ERN as word 3, i_innen is false and word 1 is named as the outer
        // one.
        bool i_innen = c.find(a) != std::string::npos;
        int aussen = i_innen ? j : i, innen = i_innen ? i : j;
        b.fehler(k.wort[j].ort, benennung(k, aussen) + " enthält " + benennung(k, innen) +
                                    ": im Spiel ließe sich dann eines der beiden nicht eingeben.");
        gut = false;
      }
    }
  }
  if (!gut) return std::nullopt;
  return g;
}

// The record keeps the line of an across word and the column of a down word, but not where along
// it the word starts. kreuz_satz_pruefen therefore has to search for the starts again.
Superspielraetsel kreuzwort_satz(const Kreuzwort& k, const Gitter& g) {
  Superspielraetsel r;
  r.zeile = g;
  for (int i = 0; i < 4; ++i) {
    r.wort[i] = auf_laenge(k.wort[i].wort, 12);
    r.hinweis[i] = auf_laenge(k.wort[i].hinweis, 12);
  }
  r.zahl = {static_cast<std::int16_t>(k.wort[0].zeile), static_cast<std::int16_t>(k.wort[1].zeile),
            static_cast<std::int16_t>(k.wort[2].spalte), static_cast<std::int16_t>(k.wort[3].spalte)};
  return r;
}

namespace {

// The numbers a and b are kept in the order written: line then column for W, column then line for
// S. block_auswerten sorts them out. As gut starts false, each early return of angabe_lesen leaves
// an entry that counts as failed.
struct Angabe {
  char art = '?';
  int a = 0, b = 0;
  std::string wort, hinweis;  // Windows-1252
  std::string ort;
  bool gut = false;
};

// The whole text must be a number: "12" is read, "12a" is not. Three characters cannot overflow an
// int. A value like 0 or -1 is read as well and is refused later by lage_pruefen.
bool zahl_lesen(std::string_view t, int& aus) {
  if (t.empty() || t.size() > 3) return false;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), aus);
  return ec == std::errc() && p == t.data() + t.size();
}

// The line must not be empty, as its first character is read; kreuz_quelle_lesen treats empty
// lines as separators beforehand. A faulty line still gives an entry, so the block keeps its count
// and no second finding about missing lines follows.
Angabe angabe_lesen(std::string_view zeile, const std::string& ort, Bericht& b) {
  Angabe a;
  a.ort = ort;
  if (auto f = utf8_fehlerstelle(zeile)) {
    b.fehler(ort, "Kein gültiges UTF-8 (Byte " + nr(static_cast<int>(*f + 1)) +
                      " der Zeile): bitte die Datei als UTF-8 speichern.");
    return a;
  }
  // This letter picks the pattern shown in messages. It does not accept the line yet: one
  // beginning with "WORT" also gets art W and is refused below, where the first part must be
  // exactly W or S.
  if (zeile[0] == 'W' || zeile[0] == 'S') a.art = zeile[0];
  const char* muster = a.art == 'S' ? "„S <Spalte> <Zeile> <WORT> | <Hinweis>“" : "„W <Zeile> <Spalte> <WORT> | <Hinweis>“";
  // The first stroke separates; any further one is part of the clue.
  auto strich = zeile.find('|');
  if (strich == std::string_view::npos) {
    b.fehler(ort, std::string("Es fehlt der Strich „|“ vor dem Hinweis; erwartet ist ") + muster + ".");
    return a;
  }
  const auto teile = luecken_teile(zeile.substr(0, strich));
  if (teile.empty() || (teile[0] != "W" && teile[0] != "S")) {
    b.fehler(ort, "Eine Zeile des Kreuzworträtsels beginnt mit „W“ (waagerecht) oder „S“ (senkrecht).");
    return a;
  }
  if (teile.size() < 4) {
    b.fehler(ort, std::string("Zu wenige Angaben; erwartet ist ") + muster + ".");
    return a;
  }
  if (teile.size() > 4) {
    // Joins what stands from the fourth part on, so "W 1 2 ROTER HUT | ..." is reported as "ROTER
    // HUT".
    std::string rest(teile[3]);
    for (std::size_t i = 4; i < teile.size(); ++i) rest += " " + std::string(teile[i]);
    b.fehler(ort, "„" + rest + "“: ein Wort des Kreuzworträtsels ist ein einziges Wort ohne Leerzeichen.");
    return a;
  }
  bool gut = true;
  for (int i = 1; i <= 2; ++i) {
    if (!zahl_lesen(teile[i], i == 1 ? a.a : a.b)) {
      b.fehler(ort, "„" + std::string(teile[i]) + "“ ist keine Zeilen- oder Spaltennummer.");
      gut = false;
    }
  }
  auto hinweis = ohne_rand(zeile.substr(strich + 1));
  // Looks for characters Windows-1252 does not have before the conversion below, while the
  // original text can still be quoted.
  for (auto [text, was] : {std::pair{teile[3], "im Wort"}, std::pair{hinweis, "im Hinweis"}}) {
    if (auto z = ohne_codepage(text); !z.empty()) {
      b.fehler(ort, "Das Zeichen „" + z + "“ " + was + " kennt das Spiel nicht.");
      gut = false;
    }
  }
  a.wort = cp1252(teile[3]);
  a.hinweis = cp1252(hinweis);
  a.gut = gut;
  return a;
}

// The block must hold at least one line. An entry is added to aus only when all checks pass;
// otherwise just the findings remain.
void block_auswerten(const std::vector<Angabe>& block, std::vector<Kreuzeintrag>& aus, Bericht& b) {
  const auto& ort = block.front().ort;
  if (block.size() != 4) {
    b.fehler(ort, "Ein Kreuzworträtsel hat genau vier Zeilen (W, W, S, S), dieses hat " +
                      nr(static_cast<int>(block.size())) + ".");
    return;
  }
  bool gut = true;
  for (int i = 0; i < 4; ++i) {
    const char soll = i < 2 ? 'W' : 'S';
    // A line that failed to parse has its finding already, so its letter is not complained about
    // as well.
    if (block[i].gut && block[i].art != soll) {
      b.fehler(block[i].ort, std::string("Zeile ") + nr(i + 1) + " des Kreuzworträtsels beginnt mit „" + soll +
                                 "“: erst die zwei waagerechten Wörter, dann die zwei senkrechten.");
      gut = false;
    }
    gut = gut && block[i].gut;
  }
  if (!gut) return;
  Kreuzwort k;
  k.ort = ort;
  for (int i = 0; i < 4; ++i) {
    auto& w = k.wort[i];
    w.senkrecht = i >= 2;
    w.zeile = w.senkrecht ? block[i].b : block[i].a;
    w.spalte = w.senkrecht ? block[i].a : block[i].b;
    w.wort = block[i].wort;
    w.hinweis = block[i].hinweis;
    w.ort = block[i].ort;
    // The field is set before each check so that the findings can be tied to it, and cleared after
    // the loop because the layout concerns the crossword as a whole.
    b.feld(Feld::wort, i + 1);
    gut = wort_zeichen_pruefen(w.wort, i, w.ort, b) && gut;
    b.feld(Feld::hinweis, i + 1);
    gut = hinweis_pruefen(w.hinweis, i, w.ort, b) && gut;
  }
  b.feld(Feld::keines);
  if (!gut) return;
  if (auto g = kreuzwort_legen(k, b))
    aus.push_back({kreuzwort_satz(k, *g), ort, {block[0].ort, block[1].ort, block[2].ort, block[3].ort}, k});
}

}  // namespace

// A block ends at an empty line, when a fifth line follows four, or at the end of the text. Eight
// lines in a row become two crosswords; of five, the fifth is left as a block of one and reported
// for its count.
void kreuz_quelle_lesen(std::string_view inhalt, const std::string& name, std::vector<Kreuzeintrag>& aus,
                        Bericht& b) {
  std::vector<Angabe> block;
  auto abschliessen = [&] {
    // Several empty lines in a row close nothing twice, and block_auswerten gets no empty block,
    // whose front() would be undefined.
    if (!block.empty()) block_auswerten(block, aus, b);
    block.clear();
  };
  quellzeilen(
      inhalt,
      [&](std::string_view zeile, int n) {
        if (zeile.empty()) {
          abschliessen();
          return;
        }
        // A forgotten blank line between two crosswords is forgiven.
        if (block.size() == 4) abschliessen();
        block.push_back(angabe_lesen(zeile, name + ":" + nr(n), b));
      },
      true);
  // The last block need not be followed by an empty line.
  abschliessen();
}

// Works back from a record to the four placements. The board lines must have 12 characters, as
// they are indexed by column. The result is the placement found, or nothing when there was any
// error.
std::optional<Kreuzwort> kreuz_satz_pruefen(const Superspielraetsel& r, const std::string& ort, Bericht& b) {
  bool gut = true;
  const auto z1 = r.zahl[0], z2 = r.zahl[1];
  if (z1 != 1 && z1 != 2) {
    b.fehler(ort, "Die Zeile von Wort 1 ist " + nr(z1) + ", erlaubt sind 1 und 2.");
    gut = false;
  }
  if (z2 != 3 && z2 != 4) {
    b.fehler(ort, "Die Zeile von Wort 2 ist " + nr(z2) + ", erlaubt sind 3 und 4.");
    gut = false;
  }
  for (int i = 2; i < 4; ++i) {
    if (r.zahl[i] < 1 || r.zahl[i] > 12) {
      b.fehler(ort, "Die Spalte von Wort " + nr(i + 1) + " ist " + nr(r.zahl[i]) + ", erlaubt sind 1 bis 12.");
      gut = false;
    }
  }
  Kreuzwort k;
  k.ort = ort;
  for (int i = 0; i < 4; ++i) {
    // The game drops trailing blanks and upper-cases; nothing else.
    auto wort = ohne_endblanks(r.wort[i]);
    // Stored in upper case for the search on the board, while the character check below sees the
    // word as the record spells it.
    k.wort[i].wort = gross(wort);
    k.wort[i].hinweis = ohne_endblanks(r.hinweis[i]);
    k.wort[i].senkrecht = i >= 2;
    k.wort[i].ort = ort;
    if (wort.empty()) {
      b.fehler(ort, "Wort " + nr(i + 1) + " ist leer.");
      gut = false;
    } else if (wort[0] == ' ') {
      b.fehler(ort, "Wort " + nr(i + 1) + " " + zitat(wort) +
                        " beginnt mit einem Leerzeichen; so ließe es sich im Spiel nicht eingeben.");
      gut = false;
    } else {
      gut = wort_zeichen_pruefen(wort, i, ort, b) && gut;
    }
    gut = hinweis_pruefen(k.wort[i].hinweis, i, ort, b) && gut;
  }
  // The search below uses the numbers as indexes and searches for the words, so wrong numbers or
  // empty words must not get past here.
  if (!gut) return std::nullopt;

  // Every place where each word stands; a word may occur twice on its line.
  std::array<std::vector<int>, 4> moeglich;
  for (int i = 0; i < 4; ++i) {
    const auto& w = k.wort[i].wort;
    std::string folge;
    if (i < 2) {
      folge = r.zeile[r.zahl[i] - 1];
    } else {
      // Reads the column from top to bottom into a string of four, so that down words are searched
      // just like across words and a position in it is the line.
      for (const auto& z : r.zeile) folge += z[r.zahl[i] - 1];
    }
    // Continues one character further, not after the match, so overlapping places count too: AA in
    // AAA is found at 1 and 2.
    for (std::size_t p = folge.find(w); p != std::string::npos; p = folge.find(w, p + 1))
      moeglich[i].push_back(static_cast<int>(p) + 1);
    if (moeglich[i].empty()) {
      b.fehler(ort, i < 2 ? benennung(k, i) + " steht nicht in Zeile " + nr(r.zahl[i]) + " (dort: " + zitat(folge) + ")."
                          : benennung(k, i) + " steht nicht senkrecht in Spalte " + nr(r.zahl[i]) +
                                " (dort von oben: " + zitat(folge) + ").");
      gut = false;
    }
  }
  if (!gut) return std::nullopt;

  // Of all placements take the one that explains the most letters.
  int beste_deckung = -1;
  // Each word has at least one place by now, so the loops run and replace this copy, which has no
  // positions yet.
  Kreuzwort beste = k;
  for (int a : moeglich[0])
    for (int c : moeglich[1])
      for (int d : moeglich[2])
        for (int e : moeglich[3]) {
          Kreuzwort v = k;
          v.wort[0].zeile = r.zahl[0], v.wort[0].spalte = a;
          v.wort[1].zeile = r.zahl[1], v.wort[1].spalte = c;
          v.wort[2].spalte = r.zahl[2], v.wort[2].zeile = d;
          v.wort[3].spalte = r.zahl[3], v.wort[3].zeile = e;
          // Counts board cells, not letters of words, so a crossing counts once.
          int deckung = 0;
          for (int z = 1; z <= 4; ++z)
            for (int s = 1; s <= 12; ++s)
              if (r.zeile[z - 1][s - 1] != ' ' &&
                  std::any_of(v.wort.begin(), v.wort.end(), [&](const Wortplatz& w) { return deckt(w, z, s); }))
                ++deckung;
          // On a tie the placement found first stays, that is the one with starts furthest left or
          // up in loop order.
          if (deckung > beste_deckung) beste_deckung = deckung, beste = v;
        }
  // A letter that even the best placement leaves uncovered belongs to no word, and the record is
  // refused.
  for (int z = 1; z <= 4; ++z)
    for (int s = 1; s <= 12; ++s) {
      char c = r.zeile[z - 1][s - 1];
      if (c == ' ' || std::any_of(beste.wort.begin(), beste.wort.end(),
                                  [&](const Wortplatz& w) { return deckt(w, z, s); }))
        continue;
      b.fehler(ort, stelle(z, s) + ": " + zeichen_anzeige(c) + " gehört zu keinem der vier Wörter.");
      gut = false;
    }
  // The same rules as for a typed crossword. The grid it builds is not needed, and it runs even
  // after stray letters so that its findings appear too.
  if (!kreuzwort_legen(beste, b)) gut = false;
  if (!gut) return std::nullopt;
  return beste;
}

// Returns the number of different crosswords: five entries of which two share their words give 4.
int kreuz_bestand(const std::vector<Kreuzeintrag>& eintraege, Bericht& b) {
  std::map<std::vector<std::string>, std::string> gesehen;
  for (const auto& e : eintraege) {
    std::vector<std::string> woerter;
    for (const auto& w : e.satz.wort) woerter.push_back(gross(ohne_endblanks(w)));
    // Sorted, so that the same four words in another order or direction count as the same
    // crossword.
    std::sort(woerter.begin(), woerter.end());
    // emplace leaves an existing entry alone, so each duplicate is reported against the first
    // place.
    auto [it, neu] = gesehen.emplace(woerter, e.ort);
    if (!neu)
      b.fehler(e.ort, "Doppelt: ein Kreuzworträtsel mit denselben vier Wörtern steht schon in " + it->second + ".");
  }
  return static_cast<int>(gesehen.size());
}

// Takes the count of different crosswords, as kreuz_bestand returns it; the caller decides how
// serious a shortage is.
void kreuz_auswahl_pruefen(int anzahl, const std::string& ort, Bericht& b, Stufe stufe) {
  // Equal is still too few: with ten remembered, ten crosswords could all be barred, and the
  // eleventh leaves one to play.
  if (anzahl <= zuletzt_superspiel)
    b.melden(stufe, ort, "Zu wenige Kreuzworträtsel: es gibt " + nr(anzahl) + ", das Spiel braucht mindestens " +
                             nr(zuletzt_superspiel + 1) +
                             " verschiedene (eines je Spiel, keines der 10 zuletzt gespielten).");
}

}  // namespace zauber::raetsel
