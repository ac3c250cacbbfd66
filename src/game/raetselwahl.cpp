#include "game/raetselwahl.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "game/kreuzwort.h"
#include "game/raetselsatz.h"
#include "game/satzfehler.h"
#include "spiel.h"
#include "game/text.h"
#include "raetsel/eigene.h"
#include "services/datei.h"
#include "services/fehler.h"

namespace zauber {
namespace {

// Draws by the rules until this many tries fail; then the file is read once
// and the choice made among the admissible records, equally likely as before.
constexpr int versuche = 500;

class Satzdatei {
 public:
  Satzdatei(const std::string& pfad, std::size_t satzlaenge) : pfad_(pfad), laenge_(satzlaenge) {
    if (pfad.empty()) {
      fehler_ = fehler_dateiname;
      return;
    }
    std::uint64_t groesse = 0;
    if ((fehler_ = lesend_oeffnen(systempfad(pfad), datei_)) != 0) return;
    if ((fehler_ = dateigroesse(datei_, groesse)) != 0) return;
    anzahl_ = satzanzahl(groesse, satzlaenge);
  }
  ~Satzdatei() { schliessen(datei_); }
  Satzdatei(const Satzdatei&) = delete;
  Satzdatei& operator=(const Satzdatei&) = delete;

  int fehler() const { return fehler_; }
  std::int64_t anzahl() const { return anzahl_; }

  // Record n (1-based); a record cut short by the file's end is padded.
  std::string satz(std::int64_t n) {
    std::string puffer(laenge_, ' ');
    std::size_t gelesen = 0;
    if (int e = lesen_ab(datei_, puffer.data(), laenge_, von(n), gelesen)) throw Laufzeitfehler(e, pfad_);
    puffer.resize(gelesen);
    return puffer;
  }

  std::vector<std::string> alle() {
    std::vector<std::string> aus;
    aus.reserve(static_cast<std::size_t>(anzahl_));
    std::string block(laenge_ * 4096, ' ');
    for (std::int64_t n = 1; n <= anzahl_;) {
      std::size_t gelesen = 0;
      if (int e = lesen_ab(datei_, block.data(), block.size(), von(n), gelesen)) throw Laufzeitfehler(e, pfad_);
      if (gelesen == 0) break;
      for (std::size_t p = 0; p < gelesen && n <= anzahl_; p += laenge_, ++n)
        aus.push_back(block.substr(p, std::min(laenge_, gelesen - p)));
    }
    while (static_cast<std::int64_t>(aus.size()) < anzahl_) aus.emplace_back();
    return aus;
  }

 private:
  std::uint64_t von(std::int64_t n) const { return static_cast<std::uint64_t>(n - 1) * laenge_; }

  std::string pfad_;
  std::size_t laenge_;
  Griff datei_ = kein_griff;
  int fehler_ = 0;
  std::int64_t anzahl_ = 0;
};

int nicht_leere_zeilen(const Normalraetsel& r) {
  int n = 0;
  for (const auto& z : r.zeile)
    if (z.find_first_not_of(' ') != std::string::npos) ++n;
  return n;
}

bool rundenraetsel(const Normalraetsel& r) { return zeichen_zaehlen(r) >= 11; }
// Exactly one line: a record of blanks alone would give an empty bonus round.
bool bonusraetsel(const Normalraetsel& r) { return nicht_leere_zeilen(r) == 1; }

// The list holds 16-bit numbers: a record beyond 32767 is compared in the
// form it is stored in, so it is still avoided after it was played.
bool kommt_vor(std::int64_t p, const std::array<std::int16_t, 31>& r, int von, int bis) {
  auto gespeichert = static_cast<std::int16_t>(static_cast<std::uint16_t>(p));
  for (int i = von; i <= bis; ++i)
    if (r[i] == gespeichert) return true;
  return false;
}

// Draws k distinct elements of `menge` in order, each ordered choice equally likely.
std::vector<std::int64_t> ohne_zuruecklegen(Zufall& z, std::vector<std::int64_t> menge, int k) {
  for (int i = 0; i < k; ++i) {
    auto j = i + z.ziehen(static_cast<std::int64_t>(menge.size()) - i) - 1;
    std::swap(menge[i], menge[static_cast<std::size_t>(j)]);
  }
  menge.resize(static_cast<std::size_t>(k));
  return menge;
}

// A damaged record is never played; the first one met is named, so the
// file can be mended.
class Uebergehen {
 public:
  // `art` names the kind of record, `in` the file: "Das Rätsel Nr. " and
  // " der Rätseldatei WOERTER3.dat" (Windows-1252).
  Uebergehen(Fenstersystem& fs, std::string art, std::string in) : fs_(fs), art_(std::move(art)), in_(std::move(in)) {}
  // Whether record `nr` can be played, given what was found wrong with it.
  bool spielbar(std::int64_t nr, const std::string& fehler) {
    if (fehler.empty()) return true;
    if (!gemeldet_)
      fehler_melden(fs_, 7,
                    art_ + std::to_string(nr) + in_ + T(" ist fehlerhaft: ") + fehler +
                        T(".\n\nEs wird übergangen und ein anderes gewählt."));
    gemeldet_ = true;
    return false;
  }

 private:
  Fenstersystem& fs_;
  std::string art_, in_;
  bool gemeldet_ = false;
};

// The player's own puzzles from the game folder; what cannot be read is
// left out here (the editor shows it).
struct Eigene {
  raetsel::Eigenmodus modus = raetsel::Eigenmodus::mitspielen;
  std::vector<std::pair<std::int16_t, Normalraetsel>> normal;
  std::vector<std::pair<std::int16_t, Superspielraetsel>> kreuz;
};

Eigene eigene_lesen() {
  Eigene e;
  std::string egal;
  raetsel::EigeneRaetsel r;
  raetsel::EigeneKreuzworte k;
  if (raetsel::eigene_laden(raetsel::eigene_raetsel_datei, r, egal)) e.normal = r.saetze();
  if (raetsel::eigene_laden(raetsel::eigene_kreuzwort_datei, k, egal)) e.kreuz = k.saetze();
  e.modus = raetsel::eigenmodus_lesen();
  return e;
}

// A puzzle in the choice with own puzzles: its number in "geraten.sav" (a
// record of the file, or an own puzzle's negative number) and its rank: with
// "Nur eigene Rätsel" the shipped ones only fill what the own ones lack.
template <class Satz>
struct Kandidat {
  std::int64_t nr;
  int rang;
  Satz satz;
};

// Random order, then by rank: the first admissible one is taken.
template <class Satz>
void ordnen(Zufall& z, std::vector<Kandidat<Satz>>& k) {
  std::vector<std::int64_t> reihe(k.size());
  for (std::size_t i = 0; i < k.size(); ++i) reihe[i] = static_cast<std::int64_t>(i);
  reihe = ohne_zuruecklegen(z, std::move(reihe), static_cast<int>(k.size()));
  std::vector<Kandidat<Satz>> neu;
  neu.reserve(k.size());
  for (auto i : reihe) neu.push_back(std::move(k[static_cast<std::size_t>(i)]));
  std::stable_sort(neu.begin(), neu.end(), [](const auto& a, const auto& b) { return a.rang < b.rang; });
  k = std::move(neu);
}

// "Eigene Rätsel mitspielen": among thousands of shipped puzzles a host's
// few would hardly ever come up, so one of them, drawn at random from those
// not played lately, goes first. True when there was one.
template <class Satz>
bool eigenes_vorziehen(std::vector<Kandidat<Satz>>& k) {
  auto e = std::find_if(k.begin(), k.end(), [](const auto& x) { return x.nr < 0; });
  if (e == k.end()) return false;
  std::rotate(k.begin(), e, e + 1);
  return true;
}

// Three round puzzles first, then a bonus puzzle among the rest; if the rounds
// took the last one-liners, the bonus puzzle is chosen first. Indexes into
// `k`, or nothing when the puzzles cannot fill a game.
std::optional<std::array<std::size_t, 4>> vier_waehlen(const std::vector<Kandidat<Normalraetsel>>& k) {
  auto versuchen = [&](std::optional<std::size_t> bonus_zuerst) -> std::optional<std::array<std::size_t, 4>> {
    std::array<std::size_t, 4> w{};
    int runden = 0;
    for (std::size_t i = 0; i < k.size() && runden < 3; ++i)
      if (i != bonus_zuerst && rundenraetsel(k[i].satz)) w[static_cast<std::size_t>(runden++)] = i;
    if (runden < 3) return std::nullopt;
    if (bonus_zuerst) {
      w[3] = *bonus_zuerst;
      return w;
    }
    for (std::size_t i = 0; i < k.size(); ++i)
      if (i != w[0] && i != w[1] && i != w[2] && bonusraetsel(k[i].satz)) {
        w[3] = i;
        return w;
      }
    return std::nullopt;
  };
  if (auto w = versuchen(std::nullopt)) return w;
  for (std::size_t i = 0; i < k.size(); ++i)
    if (bonusraetsel(k[i].satz))
      if (auto w = versuchen(i)) return w;
  return std::nullopt;
}

std::string datei_fehlt(const std::string& pfad, int fehler, const char* was) {
  if (pfad.empty())
    return T("Es ist keine ") + T(was) + T(" eingestellt.\n\nBitte unter „Einstellungen – Spieloptionen“ eine wählen.");
  return fehlertext(fehler) + " (" + pfad + ")\n\n" + T("Die ") + T(was) +
         T(" lässt sich nicht öffnen. Bitte unter „Einstellungen – Spieloptionen“ eine andere wählen.");
}

}  // namespace

std::array<std::int16_t, 31> geraten_lesen(const std::string& datei, int* fehler) {
  std::array<std::int16_t, 31> r{};
  std::string inhalt;
  int e = datei_lesen(datei, inhalt, 60);
  // Before the first game there is no list: that is no failure.
  if (fehler) *fehler = e == fehler_nicht_gefunden ? 0 : e;
  if (e != 0) return r;
  for (int i = 1; i <= 30 && static_cast<std::size_t>(2 * i) <= inhalt.size(); ++i)
    r[i] = int16_entpacken(std::string_view(inhalt).substr(2 * (i - 1), 2));
  return r;
}

bool raetsel_auswaehlen(Spiel& sp) {
  Spielstand& s = sp.s;
  Zufall& z = sp.zufall;
  auto melden = [&](const std::string& text) {
    fehler_melden(sp.fs, 7, text);
    return false;
  };

  Satzdatei normal(s.datei_normal, normal_satzlaenge);
  if (normal.fehler()) return melden(datei_fehlt(s.datei_normal, normal.fehler(), "Rätseldatei"));
  const std::int64_t n = normal.anzahl();
  int lesefehler = 0;
  // A demonstration keeps its recent puzzles to itself, begun from the file.
  Vorfuehrung& vorf = sp.vorfuehrung;
  const auto r = vorf.laeuft && vorf.geraten ? *vorf.geraten : geraten_lesen(geraten_datei, &lesefehler);
  // The game goes on as with an empty list; a list that could not be read is
  // not replaced, so nothing of it is lost.
  if (lesefehler)
    fehler_melden(sp.fs, 7, fehlertext(lesefehler) + " (" + geraten_datei + ")" +
                                T("\n\nDie Liste der zuletzt gespielten Rätsel lässt sich nicht lesen: Dieses "
                                  "Spiel kann Rätsel der letzten Spiele wiederholen, und die Liste wird nicht "
                                  "gesichert."));
  auto kuerzlich = [&](std::int64_t p) { return kommt_vor(p, r, 1, 20); };
  Uebergehen normal_fehler(sp.fs, T("Das Rätsel Nr. "), T(" der Rätseldatei ") + s.datei_normal);
  auto spielbar = [&](std::int64_t q, const Normalraetsel& x) { return normal_fehler.spielbar(q, satzfehler(x)); };

  std::array<std::int64_t, 5> p{};
  std::array<Normalraetsel, 5> gewaehlt;
  bool runden_ok = false, bonus_ok = false;
  const Eigene eigene = eigene_lesen();
  const bool mit_eigenen = !eigene.normal.empty() || !eigene.kreuz.empty();
  const int mitgeliefert_rang = eigene.modus == raetsel::Eigenmodus::nur_eigene ? 1 : 0;

  try {
    if (mit_eigenen) {
      // Own puzzles join the shipped ones: one list of every admissible puzzle.
      auto saetze = normal.alle();
      std::vector<Kandidat<Normalraetsel>> k;
      for (std::int64_t i = 1; i <= n; ++i) {
        auto x = normal_entpacken(saetze[static_cast<std::size_t>(i - 1)]);
        if (!kuerzlich(i) && spielbar(i, x)) k.push_back({i, mitgeliefert_rang, std::move(x)});
      }
      for (const auto& [nr, x] : eigene.normal)
        if (!kuerzlich(nr)) k.push_back({nr, 0, x});
      ordnen(z, k);
      const bool gemischt = mitgeliefert_rang == 0 && eigenes_vorziehen(k);
      auto w = vier_waehlen(k);
      if (!w) {
        auto runden = std::count_if(k.begin(), k.end(), [](const auto& x) { return rundenraetsel(x.satz); });
        auto bonus = std::count_if(k.begin(), k.end(), [](const auto& x) { return bonusraetsel(x.satz); });
        return melden(T("Die Rätseldatei ") + s.datei_normal + T(" und die eigenen Rätsel (") +
                      raetsel::eigene_raetsel_datei + T(") haben zu wenige spielbare Rätsel.\n\n") +
                      T("Außerhalb der 20 zuletzt gespielten stehen darin ") + std::to_string(runden) +
                      T(" Rätsel mit mindestens 11 Zeichen (nötig sind 3) und ") + std::to_string(bonus) +
                      T(" einzeilige Rätsel für die Bonusrunde (nötig ist 1 weiteres)."));
      }
      // The own puzzle drawn first is not always the first round's.
      if (gemischt) std::swap((*w)[0], (*w)[static_cast<std::size_t>(z.ziehen(3) - 1)]);
      for (std::size_t j = 0; j < 4; ++j) {
        p[j + 1] = k[(*w)[j]].nr;
        gewaehlt[j + 1] = k[(*w)[j]].satz;
      }
      runden_ok = bonus_ok = true;
    }
    // The rules as they stand: draw, and draw again on any rejection.
    for (int v = 0; v < versuche && !runden_ok && n > 0; ++v) {
      for (int k = 1; k <= 3; ++k) p[k] = z.ziehen(n);
      if (p[1] == p[2] || p[1] == p[3] || p[2] == p[3]) continue;
      if (kuerzlich(p[1]) || kuerzlich(p[2]) || kuerzlich(p[3])) continue;
      runden_ok = true;
      for (int k = 1; k <= 3 && runden_ok; ++k) {
        gewaehlt[k] = normal_entpacken(normal.satz(p[k]));
        runden_ok = spielbar(p[k], gewaehlt[k]) && rundenraetsel(gewaehlt[k]);
      }
    }
    for (int v = 0; v < versuche && runden_ok && !bonus_ok; ++v) {
      p[4] = z.ziehen(n);
      if (p[4] == p[1] || p[4] == p[2] || p[4] == p[3] || kuerzlich(p[4])) continue;
      gewaehlt[4] = normal_entpacken(normal.satz(p[4]));
      bonus_ok = spielbar(p[4], gewaehlt[4]) && bonusraetsel(gewaehlt[4]);
    }

    if (!runden_ok || !bonus_ok) {
      // Few admissible records: choose among those read from the whole file.
      auto saetze = normal.alle();
      std::vector<std::int64_t> runden, bonus;
      std::vector<Normalraetsel> raetsel(saetze.size() + 1);
      for (std::int64_t i = 1; i <= n; ++i) {
        raetsel[i] = normal_entpacken(saetze[i - 1]);
        if (kuerzlich(i) || !spielbar(i, raetsel[i])) continue;
        if (rundenraetsel(raetsel[i])) runden.push_back(i);
        if (bonusraetsel(raetsel[i])) bonus.push_back(i);
      }
      auto bonus_ohne = [&](const std::array<std::int64_t, 5>& q) {
        std::vector<std::int64_t> b;
        for (auto x : bonus)
          if (x != q[1] && x != q[2] && x != q[3]) b.push_back(x);
        return b;
      };
      // A round triple must leave a bonus puzzle: one that is no round
      // puzzle, or any, when a fourth round puzzle can stand in for it.
      std::vector<std::int64_t> rest;
      if (runden_ok) rest = bonus_ohne(p);
      auto nur_bonus = std::find_if(bonus.begin(), bonus.end(), [&](auto x) {
        return std::find(runden.begin(), runden.end(), x) == runden.end();
      });
      bool moeglich = runden.size() >= 3 && !bonus.empty() && (nur_bonus != bonus.end() || runden.size() >= 4);
      for (int v = 0; moeglich && rest.empty() && v < versuche; ++v) {
        auto drei = ohne_zuruecklegen(z, runden, 3);
        for (int k = 1; k <= 3; ++k) p[k] = drei[k - 1];
        rest = bonus_ohne(p);
      }
      if (moeglich && rest.empty()) {
        // Unlucky beyond measure: keep one bonus puzzle out of the rounds.
        auto b = nur_bonus != bonus.end() ? *nur_bonus : bonus.front();
        std::vector<std::int64_t> ohne_b;
        for (auto x : runden)
          if (x != b) ohne_b.push_back(x);
        auto drei = ohne_zuruecklegen(z, ohne_b, 3);
        for (int k = 1; k <= 3; ++k) p[k] = drei[k - 1];
        rest = bonus_ohne(p);
      }
      if (runden.size() < 3 || rest.empty()) {
        return melden(T("Die Rätseldatei ") + s.datei_normal + T(" hat zu wenige spielbare Rätsel.\n\n") +
                      T("Außerhalb der 20 zuletzt gespielten stehen darin ") + std::to_string(runden.size()) +
                      T(" Rätsel mit mindestens 11 Zeichen (nötig sind 3) und ") + std::to_string(bonus.size()) +
                      T(" einzeilige Rätsel für die Bonusrunde (nötig ist 1 weiteres).") +
                      (n == 0 ? T("\nDie Datei ist leer.") : std::string()));
      }
      p[4] = rest[static_cast<std::size_t>(z.ziehen(static_cast<std::int64_t>(rest.size())) - 1)];
      for (int k = 1; k <= 4; ++k) gewaehlt[k] = raetsel[p[k]];
    }

    Satzdatei superspiel(s.datei_superspiel, superspiel_satzlaenge);
    if (superspiel.fehler())
      return melden(datei_fehlt(s.datei_superspiel, superspiel.fehler(), "Superspieldatei"));
    const std::int64_t m = superspiel.anzahl();
    auto kuerzlich_super = [&](std::int64_t q) { return kommt_vor(q, r, 21, 30); };
    // A crossword whose words lie outside the board is never played.
    Uebergehen kreuz_fehler(sp.fs, T("Das Kreuzworträtsel Nr. "), T(" der Superspieldatei ") + s.datei_superspiel);
    auto kreuz_spielbar = [&](std::int64_t q, const Superspielraetsel& k) {
      return kreuz_fehler.spielbar(q, lagefehler(k));
    };
    Superspielraetsel kreuz;
    bool super_ok = false;
    if (mit_eigenen) {
      auto saetze = superspiel.alle();
      std::vector<Kandidat<Superspielraetsel>> k;
      for (std::int64_t i = 1; i <= m; ++i) {
        auto x = superspiel_entpacken(saetze[static_cast<std::size_t>(i - 1)]);
        if (!kuerzlich_super(i) && kreuz_spielbar(i, x)) k.push_back({i, mitgeliefert_rang, std::move(x)});
      }
      for (const auto& [nr, x] : eigene.kreuz)
        if (!kuerzlich_super(nr)) k.push_back({nr, 0, x});
      ordnen(z, k);
      if (mitgeliefert_rang == 0) eigenes_vorziehen(k);
      if (!k.empty()) {
        p[0] = k.front().nr;
        kreuz = k.front().satz;
        super_ok = true;
      }
    }
    for (int v = 0; v < versuche && !super_ok && m > 0; ++v) {
      p[0] = z.ziehen(m);
      if (kuerzlich_super(p[0])) continue;
      kreuz = superspiel_entpacken(superspiel.satz(p[0]));
      super_ok = kreuz_spielbar(p[0], kreuz);
    }
    if (!super_ok) {
      auto saetze = superspiel.alle();
      std::vector<std::int64_t> frei;
      for (std::int64_t i = 1; i <= m; ++i)
        if (!kuerzlich_super(i) && kreuz_spielbar(i, superspiel_entpacken(saetze[i - 1]))) frei.push_back(i);
      if (frei.empty())
        return melden(T("Die Superspieldatei ") + s.datei_superspiel + T(" hat zu wenige Kreuzworträtsel.\n\n") +
                      T("Außerhalb der 10 zuletzt gespielten steht darin keines, dessen Wörter auf der Tafel liegen (") +
                      std::to_string(m) + T(" insgesamt)."));
      p[0] = frei[static_cast<std::size_t>(z.ziehen(static_cast<std::int64_t>(frei.size())) - 1)];
      kreuz = superspiel_entpacken(saetze[static_cast<std::size_t>(p[0] - 1)]);
    }

    // The new list of recent numbers, from the list as it was read.
    std::array<std::int16_t, 31> neu{};
    for (int i = 22; i <= 30; ++i) neu[i] = r[i - 1];
    neu[21] = static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0]));
    for (int i = 20; i >= 5; --i) neu[i] = r[i - 4];
    for (int k = 1; k <= 4; ++k) neu[k] = static_cast<std::int16_t>(static_cast<std::uint16_t>(p[k]));
    std::string inhalt;
    for (int i = 1; i <= 30; ++i) inhalt += int16_packen(neu[i]);
    // Whatever stands behind record 30 is kept.
    if (vorf.laeuft)
      vorf.geraten = neu;
    else if (Dateifehler f = lesefehler ? Dateifehler{} : datei_anfang_ersetzen(geraten_datei, inhalt))
      fehler_melden(sp.fs, 7, f.text() + T("\n\nDie Liste der zuletzt gespielten Rätsel wurde nicht gesichert."));

    for (int k = 1; k <= 4; ++k) {
      int slot = k == 4 ? 5 : k;
      for (int l = 1; l <= 4; ++l) puzzlezeile(s, l, slot) = gewaehlt[k].zeile[l - 1];
      s.umschreibung[slot] = gewaehlt[k].umschreibung;
    }
    for (int l = 1; l <= 4; ++l) {
      puzzlezeile(s, l, 4) = kreuz.zeile[l - 1];
      s.superspiel_wort[l] = gross(ohne_endblanks(kreuz.wort[l - 1]));
      s.superspiel_hinweis[l] = kreuz.hinweis[l - 1];
      s.superspiel_zahl[l] = kreuz.zahl[l - 1];
    }
  } catch (const Laufzeitfehler& f) {
    // Names the file whose read failed.
    fehler_melden(sp.fs, 7, f);
    return false;
  }
  return true;
}

}  // namespace zauber
