/*
 * Proofreads puzzles and sums them up as text lines. A word is looked up in the dictionary, then
 * in the allow-list, then as a compound of known parts; what is unknown or only a compound gathers
 * in an Ergebnis, which melden turns into at most one warning and one note for a place. The
 * counters of Rechtschreibung run on from call to call, so one object can add up many puzzles. The
 * near-duplicate search, the category check and the two statistics keep nothing between calls and
 * depend only on their arguments.
 */
#include "raetsel/lektorat.h"

#include <algorithm>
#include <cstdio>

#include "game/text.h"
#include "raetsel/quelltext.h"
#include "raetsel/setzen.h"
#include "raetsel/zeichen.h"

namespace zauber::raetsel {
namespace {

// Letters by their Windows-1252 byte. From 0xC0 on all are letters except the signs × (0xD7) and ÷
// (0xF7); the single values below are Š, Œ, Ž, š, œ, ž and Ÿ. The cast matters because a signed
// char would make every umlaut negative.
bool ist_buchstabe(char c) {
  auto u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= 0xC0 && u != 0xD7 && u != 0xF7) ||
         u == 0x8A || u == 0x8C || u == 0x8E || u == 0x9A || u == 0x9C || u == 0x9E || u == 0x9F;
}

// Splits at any character of `trenner`. Empty pieces are dropped, so double, leading or trailing
// separators yield nothing.
std::vector<std::string> teile(std::string_view s, std::string_view trenner) {
  std::vector<std::string> aus;
  std::string jetzt;
  for (char c : s) {
    if (trenner.find(c) != std::string_view::npos) {
      if (!jetzt.empty()) aus.push_back(std::move(jetzt));
      // A moved-from string has no defined content, so it is emptied before the next piece grows
      // in it.
      jetzt.clear();
    } else {
      jetzt += c;
    }
  }
  if (!jetzt.empty()) aus.push_back(std::move(jetzt));
  return aus;
}

// Joins the half-open range from `von` up to but not including `bis` with single blanks; an empty
// range gives an empty string.
std::string verbunden(const std::vector<std::string>& woerter, std::size_t von, std::size_t bis) {
  std::string s;
  for (auto i = von; i < bis; ++i) s += (i > von ? " " : "") + woerter[i];
  return s;
}

std::string zitate(const std::vector<std::string>& texte) {
  std::string s;
  for (const auto& t : texte) s += (s.empty() ? "" : ", ") + t;
  return s;
}

// A whole of 0 gives "0,0 %" instead of a division by zero. The factor 100.0 forces floating
// point: 1 of 3 becomes "33,3 %".
std::string prozent(int teil, int ganz) {
  char puffer[32];
  std::snprintf(puffer, sizeof puffer, "%.1f %%", ganz > 0 ? 100.0 * teil / ganz : 0.0);
  std::string s = puffer;
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

// Right-aligned in `breite` characters; UTF-8 aware so umlauts line up.
std::string rechts(const std::string& s, std::size_t breite) {
  auto n = utf8_laenge(s);
  return n >= breite ? s : std::string(breite - n, ' ') + s;
}
// Counts characters like rechts; text that is too long stays uncut and pushes the later columns to
// the right.
std::string links(const std::string& s, std::size_t breite) {
  auto n = utf8_laenge(s);
  return n >= breite ? s : s + std::string(breite - n, ' ');
}
std::string zahl(int n) { return std::to_string(n); }

// Categories in dictionary order, umlauts with their base letter (MÄRCHEN before MUSIK).
struct Deutsch {
  // Converts back to Windows-1252 first, so that each umlaut is one byte and can be swapped one
  // for one. Only the capital umlauts are folded.
  static std::string schluessel(const std::string& u8) {
    std::string s;
    for (char c : cp1252(u8)) {
      auto u = static_cast<unsigned char>(c);
      s += u == 0xC4 ? 'A' : u == 0xD6 ? 'O' : u == 0xDC ? 'U' : c;
    }
    return s;
  }
  // Equal keys fall back to the full text. Without that, BÄR and BAR would share the key BAR and a
  // map would merge them into one entry.
  bool operator()(const std::string& a, const std::string& b) const {
    auto ka = schluessel(a), kb = schluessel(b);
    return ka != kb ? ka < kb : a < b;
  }
};

// Linking letters between the parts of a German compound ("KAMILLEN|TEE").
constexpr std::string_view fugen[] = {"ES", "EN", "ER", "S", "N", "E"};
// Shortest part of a compound, also after a linking letter is taken off. A word under six letters
// therefore never splits.
constexpr std::size_t kleinster_teil = 3;

}  // namespace

// The ß is replaced after capitalizing, since Windows-1252 has no capital for it. Each one makes
// the result a byte longer than the input.
std::string raetselschreibung(std::string_view cp) {
  std::string s;
  for (char c : gross(cp)) s += c == '\xDF' ? std::string("SS") : std::string(1, c);
  return s;
}

// A "#" cuts the line wherever it stands, so a remark may follow an entry. Lines left empty are
// skipped, and entries that differ only in ß and SS fall together.
std::set<std::string> liste_lesen(std::string_view inhalt) {
  std::set<std::string> aus;
  quellzeilen(inhalt, [&](std::string_view zeile, int) {
    if (auto k = zeile.find('#'); k != std::string_view::npos) zeile = zeile.substr(0, k);
    auto eintrag = ohne_rand(zeile);
    if (!eintrag.empty()) aus.insert(raetselschreibung(cp1252(eintrag)));
  });
  return aus;
}

// Expects puzzle spelling, because the allow-list is searched for exactly these bytes.
bool Rechtschreibung::teil_bekannt(std::string_view w) {
  return w.size() >= kleinster_teil && (erlaubt_.count(std::string(w)) > 0 || buch_.kennt(w));
}

// Two or three known parts, the last one whole, the others perhaps with a
// linking letter. Fewer parts win, then a split without a linking letter,
// then the longest last part: German compounds lean on their end
// (KICKER+SPORT, not KICKERS+PORT; KÜRBIS+SUPPE, not KÜR+BIS+SUPPE).
bool Rechtschreibung::zerlegen(std::string_view w, int tiefe, std::string& aus) {
  // The first pass wants the whole rest to be a known part, the second splits the rest once more.
  // The recursive call has tiefe 1 and breaks off before its own second pass, which limits a
  // compound to three parts.
  for (bool drei_teile : {false, true}) {
    if (drei_teile && tiefe > 0) break;
    for (bool mit_fuge : {false, true}) {
      // The head grows from the front, so the first hit has the longest last part. If KAMILLE is
      // known but KAMILLEN is not, KAMILLENTEE is found at i = 8: the head KAMILLEN ends with N,
      // KAMILLE and TEE are known, and the result reads KAMILLEN+TEE.
      for (auto i = kleinster_teil; i + kleinster_teil <= w.size(); ++i) {
        auto kopf = w.substr(0, i), rest = w.substr(i);
        bool kopf_gut = !mit_fuge && teil_bekannt(kopf);
        for (auto f : fugen)
          kopf_gut = kopf_gut || (mit_fuge && kopf.ends_with(f) && teil_bekannt(kopf.substr(0, kopf.size() - f.size())));
        if (!kopf_gut) continue;
        // Holds the rest itself for two parts; for three, the recursive call overwrites it with
        // the split rest. `aus` is written only on success.
        std::string hinten(rest);
        if (drei_teile ? zerlegen(rest, tiefe + 1, hinten) : teil_bekannt(rest)) {
          aus = std::string(kopf) + "+" + hinten;
          return true;
        }
      }
    }
  }
  return false;
}

// Only the dictionary sees the word as it came, together with `wie_geschrieben`; the allow-list
// and the splitting work on the puzzle spelling. `zerlegt` is filled only when the answer is
// zusammengesetzt.
Rechtschreibung::Befund Rechtschreibung::wort(std::string_view w, bool wie_geschrieben, std::string& zerlegt) {
  if (buch_.kennt(w, wie_geschrieben)) return Befund::bekannt;
  auto r = raetselschreibung(w);
  if (erlaubt_.count(r)) return Befund::erlaubt;
  if (zerlegen(r, 0, zerlegt)) return Befund::zusammengesetzt;
  return Befund::unbekannt;
}

// Counts every use of a word but lists each finding once per Ergebnis. Words of fewer than two
// letters leave before the count, so `woerter` does not include them.
void Rechtschreibung::zaehlen(std::string_view w, bool wie_geschrieben, const std::string& wo, Ergebnis& e) {
  if (w.size() < 2) return;  // a letter named as itself: "WER A SAGT"
  ++woerter;
  std::string zerlegt;
  auto befund = wort(w, wie_geschrieben, zerlegt);
  auto merken = [&](std::vector<std::string>& liste, const std::string& text) {
    auto eintrag = zitat(text) + wo;
    if (std::find(liste.begin(), liste.end(), eintrag) == liste.end()) liste.push_back(eintrag);
  };
  switch (befund) {
    case Befund::bekannt: break;
    case Befund::erlaubt: ++erlaubt; break;
    case Befund::zusammengesetzt:
      ++zusammengesetzt;
      // The split form goes into the note, so that a writer can see which parts were taken for
      // words.
      merken(e.zusammengesetzt, zerlegt);
      break;
    case Befund::unbekannt:
      ++unbekannt;
      merken(e.unbekannt, std::string(w));
      break;
  }
}

void Rechtschreibung::melden(const Ergebnis& e, const std::string& ort, Bericht& b) {
  if (!e.unbekannt.empty())
    b.warnung(ort, "Nicht im Wörterbuch: " + zitate(e.unbekannt) +
                       " (Tippfehler? Namen, Latein und alte Wörter gehören in erlaubt.txt).");
  if (!e.zusammengesetzt.empty())
    b.hinweis(ort, "Nur als Zusammensetzung bekannter Wörter gefunden: " + zitate(e.zusammengesetzt) + ".");
}

// While the dictionary is not ready nothing is counted or reported. Hyphens separate words just as
// blanks do, so each half of a hyphenated word is looked up by itself.
void Rechtschreibung::satz_pruefen(std::string_view satz, const std::string& ort, Bericht& b) {
  if (!buch_.bereit()) return;
  Ergebnis e;
  for (const auto& w : teile(satz, " -")) zaehlen(w, false, "", e);
  melden(e, ort, b);
}

void Rechtschreibung::kreuz_pruefen(const Kreuzeintrag& k, Bericht& b) {
  if (!buch_.bereit()) return;
  // The first place decides for all four words. With source places each word is reported at its
  // own line; without them everything gathers in `e` and goes out once at the end.
  const bool zeilen = !k.wortorte[0].empty();
  Ergebnis e;
  for (int i = 0; i < 4; ++i) {
    const auto& r = k.satz;
    // A stored record has one place for all eight texts; say which one.
    zaehlen(gross(ohne_endblanks(r.wort[i])), false, zeilen ? "" : " (Wort " + zahl(i + 1) + ")", e);
    const auto wo = zeilen ? "" : " (Hinweis " + zahl(i + 1) + ")";
    for (auto stueck : teile(ohne_endblanks(r.hinweis[i]), " ")) {
      // "Fl." or "Blasinstr." cannot be spelled out; a clue's dots mark such shortenings.
      if (stueck.ends_with('.')) continue;
      // Cuts quotes, commas, digits and the like off both ends. base() of the reverse search
      // points just behind the last letter. A piece without letters, such as "1990", leaves
      // `anfang` at the end and `ende` at the start and is skipped.
      auto anfang = std::find_if(stueck.begin(), stueck.end(), ist_buchstabe);
      auto ende = std::find_if(stueck.rbegin(), stueck.rend(), ist_buchstabe).base();
      if (anfang >= ende) continue;
      for (const auto& w : teile(std::string(anfang, ende), "-/")) {
        // Drops only the part with the digit: of "U2-Bahn", "U2" is passed over and "Bahn" is
        // still checked.
        if (std::any_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
        zaehlen(w, true, wo, e);
      }
    }
    if (zeilen) {
      melden(e, k.wortorte[i], b);
      // Emptied for the next word, otherwise its report would repeat the findings of this one.
      e = {};
    }
  }
  if (!zeilen) melden(e, k.ort, b);
}

// The position in `einmal` follows the input, so a smaller index means an earlier phrase. A
// finding goes to the Bericht of the later phrase, which may differ from that of the earlier one.
void fast_doppelte_pruefen(const std::vector<Fundstelle>& saetze) {
  // Each phrase once, at its first place.
  std::vector<const Fundstelle*> einmal;
  std::set<std::string> gesehen;
  for (const auto& s : saetze)
    if (gesehen.insert(s.satz).second) einmal.push_back(&s);

  // Each map leads from a normalized form to the first phrase that has it: the letters without
  // blanks and hyphens, the sorted words, and the words in their order.
  std::map<std::string, std::size_t> nach_buchstaben, nach_woertern, nach_folge;
  std::vector<std::vector<std::string>> woerter(einmal.size());
  for (std::size_t i = 0; i < einmal.size(); ++i) {
    const auto& s = *einmal[i];
    woerter[i] = teile(s.satz, " -");
    auto buchstaben = s.satz;
    std::erase_if(buchstaben, [](char c) { return c == ' ' || c == '-'; });
    auto sortiert = woerter[i];
    std::sort(sortiert.begin(), sortiert.end());
    // emplace keeps an existing entry, so a third variant is compared with the first phrase again.
    // BLUMENTO-PFERDE and BLUMENTOPF-ERDE both give BLUMENTOPFERDE.
    auto [b, neu_b] = nach_buchstaben.emplace(buchstaben, i);
    auto [w, neu_w] = nach_woertern.emplace(verbunden(sortiert, 0, sortiert.size()), i);
    // Whether the key was new needs no look here: the same words in the same order also have the
    // same letters and are caught by the first test below.
    nach_folge.emplace(verbunden(woerter[i], 0, woerter[i].size()), i);
    if (!neu_b) {
      const auto& f = *einmal[b->second];
      s.bericht->warnung(s.ort, "Fast doppelt: " + zitat(s.satz) + " hat dieselben Buchstaben wie " + zitat(f.satz) +
                                    " (" + f.ort + "), nur anders getrennt.");
    } else if (!neu_w) {
      const auto& f = *einmal[w->second];
      s.bericht->warnung(s.ort, "Fast doppelt: " + zitat(s.satz) + " hat dieselben Wörter wie " + zitat(f.satz) +
                                    " (" + f.ort + "), in anderer Reihenfolge.");
    }
  }

  // A phrase whose words stand in a row inside a longer one.
  std::set<std::pair<std::size_t, std::size_t>> gemeldet;
  // Needs the finished `nach_folge`, since the shorter phrase may come after the longer one. Each
  // run of words is looked up instead of comparing all pairs; a phrase of three words has five
  // runs shorter than itself.
  for (std::size_t aussen = 0; aussen < einmal.size(); ++aussen) {
    const auto& w = woerter[aussen];
    for (std::size_t von = 0; von < w.size(); ++von)
      for (std::size_t bis = von + 1; bis <= w.size(); ++bis) {
        // The full run would find the phrase itself.
        if (bis - von == w.size()) continue;
        auto it = nach_folge.find(verbunden(w, von, bis));
        // Remembering the pair keeps a phrase that occurs twice inside a longer one from being
        // reported twice.
        if (it == nach_folge.end() || !gemeldet.emplace(it->second, aussen).second) continue;
        const auto &innen = *einmal[it->second], &gross_ = *einmal[aussen];
        // The larger index is the later phrase; the wording turns around depending on whether that
        // is the inner or the outer one.
        if (it->second > aussen)
          innen.bericht->warnung(innen.ort, "Fast doppelt: " + zitat(innen.satz) + " steckt ganz in " +
                                                zitat(gross_.satz) + " (" + gross_.ort + ").");
        else
          gross_.bericht->warnung(gross_.ort, "Fast doppelt: " + zitat(gross_.satz) + " enthält " +
                                                  zitat(innen.satz) + " (" + innen.ort + ").");
      }
  }
}

// `bekannt` must be in puzzle spelling, as liste_lesen returns it. Entries are counted as they
// come, so a phrase listed twice counts twice here, unlike in normal_statistik.
void kategorien_pruefen(const std::vector<Normaleintrag>& eintraege, const std::set<std::string>& bekannt,
                        const std::string& liste, Bericht& b) {
  std::map<std::string, std::pair<std::string, int>> fremd;  // category -> first place, puzzles
  // The map sorts by name; this list keeps the order of first appearance for the warnings.
  std::vector<std::string> reihenfolge;
  for (const auto& e : eintraege) {
    auto k = getrimmt(e.satz.umschreibung);
    if (k.empty() || bekannt.count(raetselschreibung(k))) continue;
    auto [it, neu] = fremd.emplace(k, std::pair{e.ort, 0});
    if (neu) reihenfolge.push_back(k);
    ++it->second.second;
  }
  for (const auto& k : reihenfolge) {
    const auto& [ort, n] = fremd[k];
    b.warnung(ort, "Die Kategorie " + zitat(k) + " (" + (n == 1 ? "1 Rätsel" : zahl(n) + " Rätsel") +
                       ") steht nicht unter den bekannten Kategorien in " + liste +
                       "; eigene Kategorien sind erlaubt, eine Kategorie für alle gehört dort hinein.");
  }
}

// Finds capitals only, because `konsonanten` holds no small letters. KAFFEE gives 2, for K and F.
int verschiedene_konsonanten(std::string_view cp) {
  std::set<char> da;
  for (char c : cp)
    if (konsonanten.find(c) != std::string_view::npos) da.insert(c);
  return static_cast<int>(da.size());
}

std::vector<std::string> normal_statistik(const std::vector<Normaleintrag>& eintraege) {
  struct Zaehler {
    int raetsel = 0, runde = 0, bonus = 0;
  };
  std::map<std::string, Zaehler, Deutsch> kategorien;
  std::map<std::string, Zaehler> zeilen, buchstaben;
  std::map<int, Zaehler> konsonant;
  Zaehler alle;
  int zu_leicht = 0;
  std::set<std::string> gesehen;
  // Groups of five up to 35: 23 gives (23 - 1) / 5 * 5 + 1 = 21, hence 21–25. The leading blank in
  // the first two names sorts them before "11–15" in a map ordered by text.
  auto stufe = [](int n) {
    if (n <= 10) return std::string(n <= 5 ? " 1–5" : " 6–10");
    if (n > 35) return std::string("36–48");
    int unten = (n - 1) / 5 * 5 + 1;
    return zahl(unten) + "–" + zahl(unten + 4);
  };
  for (const auto& e : eintraege) {
    // The phrase alone decides: under a second category it is not counted again.
    if (!gesehen.insert(satz_aus_zeilen(e.satz.zeile)).second) continue;
    const auto text = e.satz.zeile[0] + e.satz.zeile[1] + e.satz.zeile[2] + e.satz.zeile[3];
    const bool runde = zeichen_zaehlen(e.satz) >= mindestzeichen_runde;
    const bool bonus = belegte_zeilen(e.satz) == 1;
    const int k = verschiedene_konsonanten(text);
    const int n = static_cast<int>(std::count_if(text.begin(), text.end(), hat_knopf));
    // Adds the puzzle to its row in each of the four tables and to the total. The pointers stay
    // valid while other rows are created, because a std::map does not move its elements.
    for (auto* z : {&kategorien[utf8(getrimmt(e.satz.umschreibung))], &zeilen[zahl(belegte_zeilen(e.satz))],
                    &buchstaben[stufe(n)], &konsonant[k], &alle}) {
      ++z->raetsel;
      z->runde += runde;
      z->bonus += bonus;
    }
    zu_leicht += runde && k < 5;
  }
  std::vector<std::string> aus;
  auto kopf = [&](const std::string& titel) {
    aus.push_back("");
    aus.push_back("  " + links(titel, 26) + rechts("Rätsel", 7) + rechts("Anteil", 9) + rechts("Runde", 7) +
                  rechts("Bonus", 7));
  };
  // The share refers to `alle`, so rows may be written only after the counting loop has finished.
  auto zeile = [&](const std::string& name, const Zaehler& z) {
    aus.push_back("  " + links(name, 26) + rechts(zahl(z.raetsel), 7) + rechts(prozent(z.raetsel, alle.raetsel), 9) +
                  rechts(zahl(z.runde), 7) + rechts(zahl(z.bonus), 7));
  };
  // Puzzles fit for both uses are counted in `runde` and in `bonus`, so the excess over the total
  // is the overlap: 10 puzzles with 8 and 5 give 3. This holds as long as each puzzle fits at
  // least one use.
  aus.push_back("Statistik: " + zahl(alle.raetsel) + " verschiedene Rätsel, " + zahl(alle.runde) +
                " für die Runden, " + zahl(alle.bonus) + " Bonusrätsel, " +
                zahl(alle.runde + alle.bonus - alle.raetsel) + " für beides.");
  kopf("Kategorie");
  for (const auto& [name, z] : kategorien) zeile(name, z);
  kopf("Zeilen auf der Tafel");
  for (const auto& [name, z] : zeilen) zeile(name, z);
  kopf("Buchstaben");
  for (const auto& [name, z] : buchstaben) zeile(name, z);
  kopf("Verschiedene Konsonanten");
  for (const auto& [name, z] : konsonant) zeile(zahl(name), z);
  aus.push_back("");
  aus.push_back("  Rundenrätsel mit weniger als 5 verschiedenen Konsonanten (zu leicht): " + zahl(zu_leicht) + " von " +
                zahl(alle.runde) + " (" + prozent(zu_leicht, alle.runde) + ").");
  return aus;
}

// The sorted words are the key, so the same four words count once however they are numbered or
// placed.
std::vector<std::string> kreuz_statistik(const std::vector<Kreuzeintrag>& eintraege) {
  std::map<std::size_t, int> laengen;
  std::set<std::vector<std::string>> gesehen;
  int woerter = 0;
  for (const auto& e : eintraege) {
    std::vector<std::string> w;
    for (const auto& x : e.satz.wort) w.push_back(gross(ohne_endblanks(x)));
    auto sortiert = w;
    std::sort(sortiert.begin(), sortiert.end());
    if (!gesehen.insert(sortiert).second) continue;
    // One byte is one letter in Windows-1252, so size() is the length. A word used in two
    // different crosswords counts twice.
    for (const auto& x : w) ++laengen[x.size()], ++woerter;
  }
  std::vector<std::string> aus{"Statistik: " + zahl(static_cast<int>(gesehen.size())) + " verschiedene Kreuzworträtsel.",
                               "", "  " + links("Buchstaben je Wort", 26) + rechts("Wörter", 7) + rechts("Anteil", 9)};
  for (const auto& [n, anzahl] : laengen)
    aus.push_back("  " + links(zahl(static_cast<int>(n)), 26) + rechts(zahl(anzahl), 7) +
                  rechts(prozent(anzahl, woerter), 9));
  return aus;
}

}  // namespace zauber::raetsel
