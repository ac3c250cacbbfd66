/*
 * Turns a puzzle under edit into a preview: its board, if it can be read, and the sorted findings
 * about it. Both kinds of puzzle are first rendered as source lines and read back by the source
 * parser; what parses then goes through further checks that add to the same report. The
 * constructor indexes the comparison phrases by word and by letters, so that each later check
 * compares a phrase with likely matches instead of the whole stock. The dictionary is loaded on
 * first use and kept for later checks.
 */
#include "raetsel/pruefer.h"

#include <algorithm>
#include <charconv>

#include "game/text.h"
#include "raetsel/lektorat.h"
#include "raetsel/normal.h"
#include "raetsel/setzen.h"
#include "raetsel/zeichen.h"
#include "services/datei.h"

namespace zauber::raetsel {
namespace {

bool ohne_fehler(const std::vector<Meldung>& m) {
  return std::none_of(m.begin(), m.end(), [](const Meldung& x) { return x.stufe == Stufe::Fehler; });
}

// The words as the near-duplicate search splits them, and the letters alone.
std::vector<std::string> woerter(const std::string& satz) {
  std::vector<std::string> aus;
  std::string w;
  // The added blank flushes the last word: "NOTRE-DAME DE PARIS" gives NOTRE, DAME, DE and PARIS.
  for (char c : satz + ' ') {
    if (c != ' ' && c != '-') {
      w += c;
    } else if (!w.empty()) {
      aus.push_back(std::move(w));
      w.clear();
    }
  }
  return aus;
}

// "NOTRE-DAME" and "NOTREDAME" share no word but get the same key here, so the index still brings
// them together.
std::string buchstaben(const std::string& satz) {
  std::string b;
  for (char c : satz)
    if (c != ' ' && c != '-') b += c;
  return b;
}

std::vector<Meldung> geordnet(std::vector<Meldung> m) {
  // Stable, so findings of one level keep the order in which the checks made them. The places are
  // cleared afterwards, so whatever reads `ort` must run before this.
  std::stable_sort(m.begin(), m.end(), [](const Meldung& a, const Meldung& c) { return a.stufe > c.stufe; });
  for (auto& x : m) x.ort.clear();
  return m;
}

}  // namespace

bool Vorschau::fehlerfrei() const { return ohne_fehler(meldungen); }
bool Kreuzvorschau::fehlerfrei() const { return ohne_fehler(meldungen); }

Pruefer::Pruefer(std::set<std::string> kategorien, std::set<std::string> erlaubt, std::vector<std::string> vergleich,
                 std::string woerterbuch)
    : kategorien_(std::move(kategorien)),
      erlaubt_(std::move(erlaubt)),
      vergleich_(std::move(vergleich)),
      pfad_(std::move(woerterbuch)) {
  for (const auto& k : kategorien_) liste_.push_back(utf8(k));
  // Typing must not search all shipped phrases again on every key.
  for (std::size_t i = 0; i < vergleich_.size(); ++i) {
    for (const auto& w : woerter(vergleich_[i])) {
      // The indices come in rising order, so a look at the last one is enough to enter a phrase
      // once when it repeats a word.
      auto& l = nach_wort_[w];
      if (l.empty() || l.back() != i) l.push_back(i);
    }
    nach_buchstaben_[buchstaben(vergleich_[i])].push_back(i);
  }
}

std::vector<std::size_t> Pruefer::kandidaten(const std::string& satz) const {
  std::vector<std::size_t> aus;
  auto dazu = [&](const auto& index, const std::string& schluessel) {
    if (auto it = index.find(schluessel); it != index.end()) aus.insert(aus.end(), it->second.begin(), it->second.end());
  };
  for (const auto& w : woerter(satz)) dazu(nach_wort_, w);
  dazu(nach_buchstaben_, buchstaben(satz));
  // A phrase is found once per shared word: hits 3, 7, 3 become 3, 7, which also restores the
  // order of `vergleich_`.
  std::sort(aus.begin(), aus.end());
  aus.erase(std::unique(aus.begin(), aus.end()), aus.end());
  return aus;
}

Pruefer::~Pruefer() = default;

// "-" is turned into "/", which makes the dictionary look for "/.aff" and "/.dic"; where these do
// not exist it stays not ready. An empty path is passed on and means the system's dictionary.
Woerterbuch& Pruefer::buch() {
  // Loading a dictionary takes a moment: only when the first word is checked.
  if (!buch_) buch_ = std::make_unique<Woerterbuch>(pfad_ == "-" ? "/" : pfad_);
  return *buch_;
}

std::string Pruefer::ohne_rechtschreibung() { return buch().bereit() ? std::string() : buch().grund(); }

Vorschau Pruefer::raetsel(const EigenesRaetsel& r, const std::vector<EigenesRaetsel>& andere) {
  Vorschau v;
  Bericht b;
  auto satz = normal_zeile_lesen(quellzeile(r), {}, b);
  if (satz) {
    v.tafel = satz->zeile;
    v.runde = zeichen_zaehlen(*satz) >= mindestzeichen_runde;
    v.bonus = belegte_zeilen(*satz) == 1;
    // Rebuilt from the board rather than taken as typed: raetseldatei_lesen makes its phrases the
    // same way, and the duplicate test below compares exact strings.
    const auto text = satz_aus_zeilen(satz->zeile);

    b.feld(Feld::kategorie);
    // A grown count shows that the category check found something; the list of choices is added
    // just then.
    const auto vorher = b.meldungen().size();
    kategorien_pruefen({{*satz, {}}}, kategorien_, "der Liste der Kategorien", b);
    if (b.meldungen().size() > vorher) b.auswahl(liste_);

    b.feld(Feld::satz);
    Rechtschreibung rs(buch(), erlaubt_);
    rs.satz_pruefen(text, {}, b);

    // The puzzle being typed stands last, so every finding about it lands in its report.
    Bericht uebrige;
    std::vector<Fundstelle> alle;
    for (auto i : kandidaten(text)) alle.push_back({vergleich_[i], "mitgeliefert", &uebrige});
    for (const auto& a : andere) {
      // Errors in the player's other puzzles do not belong in this report; those that cannot be
      // read are left out of the comparison.
      Bericht egal;
      if (auto x = normal_zeile_lesen(quellzeile(a), {}, egal))
        alle.push_back({satz_aus_zeilen(x->zeile), "eigene Rätsel", &uebrige});
    }
    // Equal phrases share every word, so the candidates hold them too.
    bool schon_da = std::any_of(alle.begin(), alle.end(), [&](const Fundstelle& f) { return f.satz == text; });
    // Has to be decided before the phrase itself joins `alle`, or it would match itself every
    // time.
    if (schon_da) b.fehler({}, "Doppelt: " + zitat(text) + " gibt es schon.");
    alle.push_back({text, {}, &b});
    fast_doppelte_pruefen(alle);

    const auto tafel = satz->zeile[0] + satz->zeile[1] + satz->zeile[2] + satz->zeile[3];
    if (v.runde && verschiedene_konsonanten(tafel) < wenig_konsonanten)
      b.hinweis({}, "Weniger als " + std::to_string(wenig_konsonanten) +
                        " verschiedene Konsonanten: dieses Rätsel ist schnell gelöst.");
    b.feld(Feld::keines);
  }
  v.meldungen = geordnet(b.meldungen());
  return v;
}

Kreuzvorschau Pruefer::kreuzwort(const EigenesKreuzwort& k) {
  Kreuzvorschau v;
  std::string text;
  for (const auto& z : quellzeilen(k)) text += z + "\n";
  std::vector<Kreuzeintrag> gut;
  Bericht b;
  // The name "E" is one character long on purpose: the loop below skips two characters, "E:", to
  // reach the line number.
  kreuz_quelle_lesen(text, "E", gut, b);
  if (gut.size() == 1) {
    v.tafel = gut[0].satz.zeile;
    Rechtschreibung rs(buch(), erlaubt_);
    rs.kreuz_pruefen(gut[0], b);
  }
  // Lines 1..4 of the text are words 1..4: a finding made at a line is about that word.
  auto m = b.meldungen();
  for (auto& x : m) {
    int n = 0;
    const auto& ort = x.ort;
    // "E:3" gives n = 3 and so word 3. Findings that already have a field, or whose number is
    // outside 1 to 4, stay as they are.
    if (x.feld == Feld::keines && ort.size() > 2 &&
        std::from_chars(ort.data() + 2, ort.data() + ort.size(), n).ec == std::errc() && n >= 1 && n <= 4) {
      x.feld = Feld::wort;
      x.wort = n;
    }
  }
  v.meldungen = geordnet(std::move(m));
  return v;
}

void raetseldatei_lesen(const std::string& pfad, std::vector<std::string>& saetze, std::set<std::string>& kategorien) {
  std::string inhalt;
  if (datei_lesen(pfad, inhalt, 64 << 20) != 0) return;
  // An incomplete record at the end is ignored: with 60-byte records, 130 bytes give two and the
  // last 10 are dropped.
  for (std::size_t p = 0; p + normal_satzlaenge <= inhalt.size(); p += normal_satzlaenge) {
    auto r = normal_entpacken(std::string_view(inhalt).substr(p, normal_satzlaenge));
    saetze.push_back(satz_aus_zeilen(r.zeile));
    if (auto k = getrimmt(r.umschreibung); !k.empty()) kategorien.insert(raetselschreibung(k));
  }
}

}  // namespace zauber::raetsel
