#include "vorfuehrung/vorfuehrung.h"

#include <algorithm>

#include "board/hauptfenster.h"
#include "game/text.h"
#include "hilfe/hinweis.h"
#include "results/ergebnis.h"
#include "services/fenstersystem.h"
#include "spiel.h"
#include "supergame/superspiel.h"

namespace zauber {
namespace {

// Clicks need no finer clock than this; keys come on the finer one, which
// runs only while the entry takes them, so a waiting game wakes seldom.
constexpr int knopf_takt_ms = 250;
constexpr int tipp_takt_ms = 100;
// Seconds before a computer clicks a letter: about the pace of its turns
// in the rounds.
constexpr double buchstabe_nach = 1.2;

bool ist_leer(char c) { return c == '-' || c == ' '; }

// The share of hidden letters among `zeichen`, the board cells of a word.
double verdeckt_anteil(const std::string& zeichen) {
  int buchstaben = 0, verdeckt = 0;
  for (char c : zeichen) {
    if (ist_leer(c)) continue;
    ++buchstaben;
    if (c == '.') ++verdeckt;
  }
  return buchstaben ? static_cast<double>(verdeckt) / buchstaben : 0;
}

std::string wortzellen(const Spielstand& s, int k) {
  if (k <= 2) {
    int z = s.superspiel_zahl[static_cast<std::size_t>(k)];
    return z >= 1 && z <= 4 ? s.tafelzeile[static_cast<std::size_t>(z)] : std::string();
  }
  std::string aus;
  const int c = s.superspiel_zahl[static_cast<std::size_t>(k)];
  for (int z = 1; z <= 4; ++z) {
    const std::string& zeile = s.tafelzeile[static_cast<std::size_t>(z)];
    aus += c >= 1 && c <= static_cast<int>(zeile.size()) ? zeile[static_cast<std::size_t>(c - 1)] : ' ';
  }
  return aus;
}

// Clicks "Weiter !" once a results window has stood long enough, and the
// letter buttons while a letter choice waits.
void knopf_tick(Spiel& sp) {
  Vorfuehrung& v = sp.vorfuehrung;
  if (!v.laeuft) return;
  Form2& f = sp.form2;
  if (f.geladen && f.text1.aktiv && f.zeit1.aktiv) v.tipphand.aktiv = true;
  const bool weiter = sp.ergebnis.geladen && sp.ergebnis.sichtbar;
  const bool wahl = !weiter && f.geladen && f.sichtbar && f.wahl_laeuft && sp.s.buchst_wahl == -1;
  if (!weiter && !wahl) {
    v.knopf_um = -1;
    return;
  }
  const double jetzt = sp.fs.uhr();
  if (v.knopf_um < 0) {
    v.knopf_um = jetzt + (weiter ? vorfuehrung_weiter_nach : buchstabe_nach);
    return;
  }
  if (jetzt < v.knopf_um) return;
  v.knopf_um = -1;
  if (weiter) {
    ergebnis_befehl1_klick(sp);
    return;
  }
  auto klickbar = [](const Knopf& k) { return k.sichtbar && k.aktiv; };
  const bool vokal = std::none_of(f.buchst.begin(), f.buchst.end(), klickbar);
  const auto& knoepfe = vokal ? std::vector<Knopf>(f.vokalfeld.begin(), f.vokalfeld.end())
                              : std::vector<Knopf>(f.buchst.begin(), f.buchst.end());
  const std::string& gewaehlt = sp.form2_lokal.buchstabenwahl;
  std::string frei;
  for (const Knopf& k : knoepfe)
    if (klickbar(k) && !k.beschriftung.empty() && gewaehlt.find(k.beschriftung[0]) == std::string::npos)
      frei += k.beschriftung[0];
  const char b = buchstabe_waehlen(sp.zufall, sp.s.spielstaerke, frei, vokal);
  for (std::size_t i = 0; i < knoepfe.size(); ++i)
    if (b && klickbar(knoepfe[i]) && knoepfe[i].beschriftung[0] == b) {
      if (vokal)
        form2_vokal_klick(sp, static_cast<int>(i));
      else
        form2_buchst_klick(sp, static_cast<int>(i));
      return;
    }
}

// A key as the entry's key handler takes it: what it returns goes into the
// entry, as the skins put it there.
void tippen(Spiel& sp, char zeichen) {
  const int r = form2_text1_taste(sp, static_cast<unsigned char>(zeichen));
  if (r) sp.form2.text1.text += static_cast<char>(r);
}

// The next attempt: the bonus answer, or in the super game the word with the
// fewest hidden letters, the next one after an attempt that failed.
void versuch_beginnen(Spiel& sp, double jetzt) {
  Vorfuehrung& v = sp.vorfuehrung;
  const Spielstand& s = sp.s;
  const Form2Lokal& l = sp.form2_lokal;
  std::string wort;
  double verdeckt = 0;
  if (bonusrunde_laeuft(sp.form2)) {
    v.ziel = 5;
    wort = s.bonus_loesung;
    std::string alle;
    for (int z = 1; z <= 4; ++z) alle += s.tafelzeile[static_cast<std::size_t>(z)];
    verdeckt = verdeckt_anteil(alle);
  } else {
    if (v.ziel >= 1 && v.ziel <= 4 && l.gefunden[static_cast<std::size_t>(v.ziel)] == 0) ++v.versucht;
    std::vector<std::pair<double, int>> offen;
    for (int k = 1; k <= 4; ++k)
      if (l.gefunden[static_cast<std::size_t>(k)] == 0 && !s.superspiel_wort[static_cast<std::size_t>(k)].empty())
        offen.emplace_back(verdeckt_anteil(wortzellen(s, k)), k);
    if (offen.empty()) {
      v.ziel = 0;
      v.taste_um = jetzt + 1;
      return;
    }
    std::stable_sort(offen.begin(), offen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto& [anteil, k] = offen[static_cast<std::size_t>(v.versucht) % offen.size()];
    v.ziel = k;
    wort = s.superspiel_wort[static_cast<std::size_t>(k)];
    verdeckt = anteil;
  }
  // What an earlier attempt left in the entry goes, as a person would
  // clear it before typing anew.
  sp.form2.text1.text.clear();
  double bedacht = 0;
  v.plan = versuch_planen(sp.zufall, s.spielstaerke, wort, verdeckt, bedacht);
  v.taste_um = jetzt + (v.plan.empty() ? bedacht : v.plan.front().nach);
}

// Types the planned keys while the entry takes them.
void tipp_tick(Spiel& sp) {
  Vorfuehrung& v = sp.vorfuehrung;
  if (!v.laeuft) return;
  const Form2& f = sp.form2;
  if (!f.geladen || !f.text1.aktiv || !f.zeit1.aktiv) {
    v.tipphand.aktiv = false;
    v.plan.clear();
    v.taste_um = -1;
    v.ziel = 0;
    v.versucht = 0;
    return;
  }
  const double jetzt = sp.fs.uhr();
  if (v.taste_um < 0) {
    versuch_beginnen(sp, jetzt);
    return;
  }
  if (jetzt < v.taste_um) return;
  if (v.plan.empty()) {
    // Thought in vain: the next tick tries another word.
    v.taste_um = -1;
    return;
  }
  const Anschlag a = v.plan.front();
  v.plan.erase(v.plan.begin());
  v.taste_um = v.plan.empty() ? -1 : jetzt + v.plan.front().nach;
  tippen(sp, a.zeichen);
}

void hand_anmelden(Spiel& sp, Zeitgeber& z, const char* name, int takt_ms, bool aktiv, void (*tick)(Spiel&)) {
  z.name = name;
  z.intervall_ms = takt_ms;
  z.tick = [&sp, tick] { tick(sp); };
  z.aktiv = aktiv;
  sp.ablauf.zeitplan.anmelden(z);
}

// Sets a text of the demonstration's own for the hint line while it lives.
struct Ansage {
  Ansage(Vorfuehrung& v, std::string text) : v_(v) {
    v_.meldung = std::move(text);
    ++v_.meldung_nr;
  }
  ~Ansage() {
    v_.meldung.clear();
    ++v_.meldung_nr;
  }
  Ansage(const Ansage&) = delete;
  Ansage& operator=(const Ansage&) = delete;
  Vorfuehrung& v_;
};

}  // namespace

void menue_vorfuehrung(Spiel& sp) {
  Vorfuehrung& v = sp.vorfuehrung;
  if (v.laeuft) return;
  const Spielstand& s = sp.s;
  v.laeuft = true;
  v.endet = false;
  v.spiele = 0;
  v.geraten.reset();
  v.plan.clear();
  v.knopf_um = v.taste_um = -1;
  v.ziel = v.versucht = 0;
  v.gesichert = {s.hiscore_name, s.hiscore_punkte, s.statistik, s.hiscore_behalten, s.spielnummer,
                 sp.form2_lokal.bonus_spieler};
  hand_anmelden(sp, v.knopfhand, "Vorfuehrung.Knopf", knopf_takt_ms, true, knopf_tick);
  hand_anmelden(sp, v.tipphand, "Vorfuehrung.Tippen", tipp_takt_ms, false, tipp_tick);
  sp.ablauf.neustart_anfordern();
}

bool vorfuehrung_laeuft(const Spiel& sp) { return sp.vorfuehrung.laeuft; }

bool vorfuehrung_unterbrechen(Spiel& sp) {
  Vorfuehrung& v = sp.vorfuehrung;
  if (!v.laeuft) return false;
  if (!v.endet) {
    v.endet = true;
    sp.ablauf.neustart_anfordern();
  }
  return true;
}

bool vorfuehrung_abschliessen(Spiel& sp) {
  Vorfuehrung& v = sp.vorfuehrung;
  if (!v.laeuft || !v.endet) return false;
  v.laeuft = false;
  v.endet = false;
  v.knopfhand.aktiv = false;
  v.tipphand.aktiv = false;
  v.plan.clear();
  v.geraten.reset();
  v.meldung.clear();
  ++v.meldung_nr;

  Spielstand& s = sp.s;
  const auto& g = v.gesichert;
  s.hiscore_name = g.hiscore_name;
  s.hiscore_punkte = g.hiscore_punkte;
  s.statistik = g.statistik;
  s.hiscore_behalten = g.hiscore_behalten;
  s.spielnummer = g.spielnummer;
  sp.form2_lokal.bonus_spieler = g.bonus_spieler;

  // What start-up leaves: no game, no board, no window of a game; the
  // options, names included, read anew from the file.
  form2_entladen(sp);
  ergebnis_entladen(sp);
  hauptfenster_entladen(sp);
  s.runde = 0;
  s.kleinbild = 0;
  s.neustart_faellig = 0;
  s.superspiel_faellig = 0;
  s.ergebnis_art = 0;
  s.buchst_wahl = -1;
  for (int p = 1; p <= 3; ++p) {
    s.rundenpunkte[static_cast<std::size_t>(p)] = 0;
    s.gesamtpunkte[static_cast<std::size_t>(p)] = 0;
  }
  for (int k = 1; k <= 4; ++k) {
    s.tafelzeile[static_cast<std::size_t>(k)].clear();
    s.alt_tafelzeile[static_cast<std::size_t>(k)].clear();
  }
  for (auto& feld : s.radfeld) feld.clear();
  sp.hinweise.vergessen(sp.chronik);
  hauptfenster_laden(sp);
  hauptfenster_zeigen(sp);
  return true;
}

std::optional<long> vorfuehrung_vorgabe(const char* text) {
  if (!text) return std::nullopt;
  const std::string t = text;
  if (t == "endlos") return 0;
  if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const long n = std::stol(t);
  return n >= 1 ? std::optional<long>(n) : std::nullopt;
}

void vorfuehrung_spielbeginn(Spiel& sp) {
  Vorfuehrung& v = sp.vorfuehrung;
  if (!v.laeuft) return;
  ++v.spiele;
  if (v.bei_stand) v.bei_stand(v.spiele - 1);
  Spielstand& s = sp.s;
  for (int k = 1; k <= 3; ++k) s.spielername[static_cast<std::size_t>(k)] = "Computer" + std::to_string(k);
  // Computers that only pass their turns would never end a round.
  s.opt_computergegner = 1;
  // The caption tells how it ends; the reloaded window has its own again.
  sp.form1.titel = form1_entwurf().titel + T(" – Vorführung: eine Taste oder ein Klick beendet sie");
}

bool vorfuehrung_melden(Spiel& sp, const std::string& text) {
  Vorfuehrung& v = sp.vorfuehrung;
  if (!v.laeuft) return false;
  Ansage a(v, text);
  sp.fs.abgleichen();
  sp.ablauf.pause(vorfuehrung_meldung_dauer);
  return true;
}

void vorfuehrung_spielende(Spiel& sp) {
  Vorfuehrung& v = sp.vorfuehrung;
  if (!v.laeuft) return;
  if (v.hoechstens > 0 && v.spiele >= v.hoechstens) {
    if (v.bei_stand) v.bei_stand(v.spiele);
    sp.ablauf.ende_anfordern();
    throw Abbruch{};
  }
  Ansage a(v, T("Gleich beginnt das nächste Spiel"));
  sp.fs.abgleichen();
  sp.ablauf.pause(vorfuehrung_zwischen_spielen);
}

int vorfuehrung_stand(const Spiel& sp) {
  const Vorfuehrung& v = sp.vorfuehrung;
  return v.laeuft ? 1 + 2 * static_cast<int>(v.meldung_nr % 1000000) : 0;
}

void vorfuehrung_einleiten(const Spiel& sp, Hinweis& h) {
  const Vorfuehrung& v = sp.vorfuehrung;
  if (!v.laeuft) return;
  std::string vorn;
  if (!v.meldung.empty())
    vorn = T("Vorführung: ") + v.meldung;
  // Said as the bonus round begins: with the clock and the prize behind, the
  // line would not keep to two lines.
  else if (sp.form2.geladen && bonusrunde_laeuft(sp.form2) && sp.form2.wahl_laeuft)
    vorn = T("Vorführung: Hier spielt auch ein Computer die Bonusrunde");
  else
    vorn = T("Vorführung");
  h.text = h.text.empty() ? vorn : vorn + T(" – ") + h.text;
}

}  // namespace zauber
