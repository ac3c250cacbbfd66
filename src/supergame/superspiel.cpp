#include "supergame/superspiel.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "board/hauptfenster.h"
#include "board/tafel.h"
#include "board/tasten.h"
#include "game/text.h"
#include "hilfe/hinweis.h"
#include "results/ergebnis.h"
#include "results/spielende.h"
#include "services/datei.h"
#include "services/fehler.h"
#include "services/fenstersystem.h"
#include "spiel.h"
#include "turns/rundenende.h"
#include "zugang/worte.h"

namespace zauber {
namespace {

constexpr int fehler_superspiel = 4;
constexpr int fehler_bonusrunde = 8;

char zeichen_an(const std::string& zeile, int spalte) {
  return spalte >= 1 && spalte <= static_cast<int>(zeile.size()) ? zeile[spalte - 1] : ' ';
}

void zeichen_setzen(std::string& zeile, int spalte, char z) {
  if (zeile.size() < 12) zeile.resize(12, ' ');
  if (spalte >= 1 && spalte <= 12) zeile[spalte - 1] = z;
}

bool enthaelt(const std::string& text, const std::string& teil) {
  return text.find(teil) != std::string::npos;
}

// "-" where the solution has a blank, "." for each letter still hidden.
void brett_bauen(Spielstand& s, int slot) {
  for (int k = 1; k <= 4; ++k) s.tafelzeile[k] = std::string(12, ' ');
  for (int c = 1; c <= 12; ++c)
    for (int k = 1; k <= 4; ++k)
      s.tafelzeile[k][c - 1] = zeichen_an(puzzlezeile(s, k, slot), c) == ' ' ? '-' : '.';
}

void aufdecken(Spielstand& s, int slot, const std::string& wahl) {
  for (int c = 1; c <= 12; ++c)
    for (int k = 1; k <= 4; ++k) {
      char z = zeichen_an(puzzlezeile(s, k, slot), c);
      if (z != ' ' && enthaelt(wahl, std::string(1, z))) zeichen_setzen(s.tafelzeile[k], c, z);
    }
}

void alles_zeigen(Spielstand& s, int slot) {
  for (int k = 1; k <= 4; ++k) s.tafelzeile[k] = auf_laenge(puzzlezeile(s, k, slot), 12);
}

std::string spalte(const Spielstand& s, int c) {
  std::string aus;
  for (int k = 1; k <= 4; ++k) aus += zeichen_an(s.tafelzeile[k], c);
  return aus;
}

// Word k's text on the board as it stands: its line or its column.
std::string wortlage(const Spielstand& s, int k) {
  if (k <= 2) {
    int zeile = s.superspiel_zahl[k];
    return zeile >= 1 && zeile <= 4 ? s.tafelzeile[zeile] : std::string();
  }
  return spalte(s, s.superspiel_zahl[k]);
}

// Gives every tile the bitmap its board character asks for; a bitmap that
// cannot be loaded is reported once, and its tiles stay grey.
void kacheln_belegen(Spiel& sp, int prozedur) {
  Spielstand& s = sp.s;
  std::map<std::string, int> geprueft;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 12; ++c) {
      Bildfeld& b = sp.form2.bild1[12 * r + c];
      int nr = zeichen_an(s.tafelzeile[r + 1], c + 1) == '.' ? 5 : static_cast<int>(sp.zufall.ziehen(4));
      std::string pfad = pfad_aufloesen(serienbild(s.bildserie, nr));
      auto [it, neu] = geprueft.try_emplace(pfad, 0);
      if (neu) {
        it->second = sp.fs.bild_pruefen(pfad);
        if (it->second) fehler_melden(sp.fs, prozedur, Laufzeitfehler(it->second, pfad));
      }
      b.bild = it->second == 0 ? pfad : std::string();
      b.gedruckt.clear();
    }
}

void summe_zeigen(Spiel& sp, long long betrag) {
  sp.form2.bezeichnung[11].text = T("Spielsumme: ") + mit_vorzeichenstelle(betrag);
}

void warten_auf_wahl(Spiel& sp, int anzahl) {
  Spielstand& s = sp.s;
  s.buchst_wahl = -1;
  auto& puffer = sp.form2.tastenpuffer;
  while (s.buchst_wahl == -1 && !puffer.empty()) {
    int z = puffer.front();
    puffer.pop_front();
    form2_zeichen(sp, z);
  }
  sp.ablauf.warten_bis([&] { return s.buchst_wahl >= 0 && s.buchst_wahl < anzahl; });
}

// The letter choice of both phases: consonants, then one vowel.
void buchstaben_waehlen(Spiel& sp, bool immer_verbergen) {
  Spielstand& s = sp.s;
  Form2& f = sp.form2;
  std::string& wahl = sp.form2_lokal.buchstabenwahl;
  // Letters typed before the choice, or beyond it, would land nowhere; this
  // holds also when a new game unwinds the choice.
  struct Wahl {
    Form2& f;
    explicit Wahl(Form2& w) : f(w) {
      f.tastenpuffer.clear();
      f.wahl_laeuft = true;
    }
    ~Wahl() {
      f.wahl_laeuft = false;
      f.tastenpuffer.clear();
    }
    Wahl(const Wahl&) = delete;
    Wahl& operator=(const Wahl&) = delete;
  } laeuft(f);
  for (int n = 0; n < s.superspiel_konsonanten; ++n) {
    warten_auf_wahl(sp, 24);
    Knopf& k = f.buchst[s.buchst_wahl];
    wahl += k.beschriftung;
    if (immer_verbergen || s.opt_tablett == 1) k.sichtbar = false;
    f.bezeichnung[5].text = wahl;
  }
  for (auto& k : f.buchst) k.sichtbar = false;
  for (auto& k : f.vokalfeld) {
    k.sichtbar = true;
    k.aktiv = true;
  }
  warten_auf_wahl(sp, 5);
  wahl += f.vokalfeld[s.buchst_wahl].beschriftung;
  f.bezeichnung[5].text = wahl;
  for (auto& k : f.vokalfeld) k.sichtbar = false;
}

void uhr_starten(Spiel& sp) {
  Form2& f = sp.form2;
  f.text1.aktiv = true;
  f.text1.fokus = true;
  f.zeit1.aktiv = true;
  sp.form2_lokal.takt_start = sp.ablauf.spieluhr();
}

void ergebnis(Spiel& sp, const std::string& titel = {}) {
  if (!titel.empty()) {
    ergebnis_laden(sp);
    sp.ergebnis.titel = titel;
  }
  sp.toene.ton_spielen("zwischenstand");
  ergebnis_zeigen(sp);
}

// The final results, after the solution pause where the board is to stay
// up, then the game end.
void endergebnis(Spiel& sp, bool mit_pause) {
  sp.s.ergebnis_art = 3;
  sp.chronik.zug(Geschehen::Art::spielende, 0, 0, 0, 0, gewinner_text(sp.s));
  if (mit_pause) loesungspause(sp);
  sp.form2.text1.aktiv = true;
  ergebnis(sp, T("Endergebnis !"));
  spielende(sp);
}

void meldung(Spiel& sp, const char* text, Symbol symbol = Symbol::keins) {
  if (vorfuehrung_melden(sp, T(text))) return;
  sp.fs.meldung(T(text), meldungstitel, Knoepfe::ok, symbol);
}

// How the timed phase ends, once it does.
enum class Ausgang { keiner, bonusrunde_vorbei, geloest, zeit_um };

// The height of the time bar's top line after `takte` ticks, in twips.
double balken_oben(const Spiel& sp, int takte) {
  const bool klein = sp.form2.kompakt;
  const double basis = klein ? 5800 : 7500, teiler = klein ? 270 : 320;
  return basis - takte * teiler / std::max<Sekunden>(sp.s.zeitlimit, 1);
}

// One twentieth of a second of the clock: the bar grows and the counter
// counts. Returns the outcome that is due with it.
Ausgang takt(Spiel& sp) {
  Spielstand& s = sp.s;
  Form2& f = sp.form2;
  Form2Lokal& l = sp.form2_lokal;
  ++l.takte;
  const bool klein = f.kompakt;
  const double y = balken_oben(sp, l.takte);
  Zeitbalken& b = f.balken;
  if (!b.sichtbar) b.unten = y;
  b.sichtbar = true;
  b.x1 = klein ? 8800 : 10400;
  b.x2 = klein ? 9350 : 11400;
  b.oben = y;
  b.farbe = s.farbe[5];
  f.bezeichnung[10].text = std::to_string(l.takte / 20);

  const bool zeit_um = l.takte > 20 * s.zeitlimit;
  if (bonusrunde_laeuft(f)) return zeit_um ? Ausgang::bonusrunde_vorbei : Ausgang::keiner;
  if (l.gefunden[5] == 4) return Ausgang::geloest;
  return zeit_um ? Ausgang::zeit_um : Ausgang::keiner;
}

// The end of the timed phase: the board shows whole, and the bonus round
// or the game end follows.
void phase_beenden(Spiel& sp, Ausgang ausgang) {
  Spielstand& s = sp.s;
  Form2& f = sp.form2;
  f.zeit1.aktiv = false;
  if (ausgang == Ausgang::bonusrunde_vorbei) {
    sp.chronik.zug(Geschehen::Art::zeit_um, 0, 0, 5);
    alles_zeigen(s, 5);
    tafel_zeichnen(sp);
    endergebnis(sp, true);
    return;
  }
  if (ausgang == Ausgang::geloest) {
    alles_zeigen(s, 4);
    tafel_zeichnen(sp);
    auto a = static_cast<std::int32_t>(anteil(s));
    for (int i = 1; i <= 3; ++i) {
      s.rundenpunkte[i] = a;
      s.gesamtpunkte[i] += a;
    }
    sp.chronik.zug(Geschehen::Art::geloest, 0, 0, 4, a);
    s.ergebnis_art = 2;
    sp.toene.ton_spielen("tusch2");
    loesungspause(sp);
    meldung(sp, "Gelöst - und jetzt kommt die Bonusrunde !");
    ergebnis(sp);
    f.text1.aktiv = true;
    for (int i = 1; i <= 3; ++i) s.rundenpunkte[i] = 0;
    bonusrunde_einrichten(sp);
    return;
  }
  sp.chronik.zug(Geschehen::Art::zeit_um, 0, 0, 4);
  alles_zeigen(s, 4);
  tafel_zeichnen(sp);
  loesungspause(sp);
  meldung(sp, "Zeit leider vorbei - die Bonusrunde wartet !");
  f.text1.aktiv = true;
  bonusrunde_einrichten(sp);
}

// A step of the clock, and the phase's end when it is due. Returns whether
// the phase has ended.
bool takt_und_ausgang(Spiel& sp) {
  const Ausgang a = takt(sp);
  if (a == Ausgang::keiner) return false;
  phase_beenden(sp, a);
  return true;
}

void eingabe_superspiel(Spiel& sp) {
  Spielstand& s = sp.s;
  Form2Lokal& l = sp.form2_lokal;
  std::string& eingabe = sp.form2.text1.text;
  if (enthaelt(eingabe, "ENDE")) l.takte = static_cast<std::int16_t>(20 * s.zeitlimit);
  int k = 0;
  for (int w = 1; w <= 4 && k == 0; ++w)
    if (!s.superspiel_wort[w].empty() && enthaelt(eingabe, s.superspiel_wort[w])) k = w;
  if (k == 0) {
    eingabe.clear();
    return;
  }
  if (l.gefunden[k] == 1) return;
  l.gefunden[k] = 1;
  if (k == 1) {
    int z = s.superspiel_zahl[1] == 1 ? 1 : 2;
    s.tafelzeile[z] = auf_laenge(puzzlezeile(s, z, 4), 12);
  } else if (k == 2) {
    int z = s.superspiel_zahl[2] == 3 ? 3 : 4;
    s.tafelzeile[z] = auf_laenge(puzzlezeile(s, z, 4), 12);
  } else {
    int c = s.superspiel_zahl[k];
    for (int z = 1; z <= 4; ++z) zeichen_setzen(s.tafelzeile[z], c, zeichen_an(puzzlezeile(s, z, 4), c));
  }
  tafel_zeichnen(sp);
  ++l.gefunden[5];
  eingabe.clear();
}

void eingabe_bonusrunde(Spiel& sp) {
  Spielstand& s = sp.s;
  Form2& f = sp.form2;
  Form2Lokal& l = sp.form2_lokal;
  const int grenze = 20 * s.zeitlimit;
  if (enthaelt(f.text1.text, "ENDE")) l.takte = static_cast<std::int16_t>(grenze);
  const bool richtig = !s.bonus_loesung.empty() && enthaelt(f.text1.text, s.bonus_loesung);
  if (richtig) alles_zeigen(s, 5);
  f.text1.text.clear();
  if (!richtig) return;
  tafel_zeichnen(sp);
  sp.chronik.zug(Geschehen::Art::geloest, l.bonus_spieler, 0, 5, l.bonus_betrag);
  sp.toene.ton_spielen("jubel");
  l.takte = static_cast<std::int16_t>(grenze);
  f.zeit1.aktiv = false;
  loesungspause(sp);
  meldung(sp, "Sie haben erfolgreich die Bonusrunde gelöst !", Symbol::information);
  for (int i = 1; i <= 3; ++i) s.rundenpunkte[i] = 0;
  s.rundenpunkte[l.bonus_spieler] = l.bonus_betrag;
  s.gesamtpunkte[l.bonus_spieler] += l.bonus_betrag;
  endergebnis(sp, false);
}

}  // namespace

int bonus_spieler_waehlen(const Spielstand& s) {
  auto hoechste = *std::max_element(s.gesamtpunkte.begin() + 1, s.gesamtpunkte.end());
  int erster = 0;
  for (int a = 1; a <= 3; ++a) {
    if (s.gesamtpunkte[a] != hoechste) continue;
    if (erster == 0) erster = a;
    if (!computername(s.spielername[a])) return a;
  }
  return erster;
}

long long anteil(const Spielstand& s) {
  long long summe = 0;
  for (int i = 1; i <= 3; ++i) summe += s.gesamtpunkte[i];
  return std::llround(static_cast<double>(summe) / 3.0);
}

void form2_zeigen(Spiel& sp) {
  Form2& f = sp.form2;
  if (f.geladen) {
    f.sichtbar = true;
    return;
  }
  f = form2_entwurf();
  f.zeit1.tick = [&sp] { form2_zeit1_tick(sp); };
  sp.ablauf.zeitplan.anmelden(f.zeit1);
  f.geladen = true;
  superspiel_einrichten(sp);
}

void superspiel_einrichten(Spiel& sp) {
  Spielstand& s = sp.s;
  Form2& f = sp.form2;
  Form2Lokal& l = sp.form2_lokal;
  for (auto& b : f.bild1) b.textfarbe = s.farbe[3];
  if (s.superspiel_faellig != 1) {
    form2_entladen(sp);
    return;
  }
  s.superspiel_faellig = 0;
  if (kleiner_bildschirm(sp.fs)) form2_kleinbild(f);
  for (int n : {5, 10, 11}) f.bezeichnung[n].farbe = s.farbe[4];
  f.text1.aktiv = false;
  s.zeitlimit = s.zeit_superspiel;
  l.takte = 0;
  l.gefunden.fill(0);
  l.buchstabenwahl.clear();

  brett_bauen(s, 4);
  for (int k = 1; k <= 4; ++k) s.alt_tafelzeile[k] = s.tafelzeile[k];
  for (int k = 1; k <= 4; ++k) {
    f.bezeichnung[k].text = s.superspiel_hinweis[k];
    f.bezeichnung[k + 5].text = s.superspiel_hinweis[k];
  }
  long long summe = 0;
  for (int i = 1; i <= 3; ++i) summe += s.gesamtpunkte[i];
  summe_zeigen(sp, summe);
  kacheln_belegen(sp, fehler_superspiel);
  for (auto& b : f.bild1) {
    b.druck_x = 30;
    b.druck_y = -25 - 30 * s.kleinbild;
  }
  schritt(sp.fs, fehler_superspiel, [&] {
    f.hintergrundbild.clear();
    if (s.hintergrundbild.empty()) return;
    if (int nr = sp.fs.bild_pruefen(s.hintergrundbild)) throw Laufzeitfehler(nr, s.hintergrundbild);
    f.hintergrundbild = s.hintergrundbild;
  });
  f.maximiert = true;
  f.sichtbar = true;
  sp.fs.abgleichen();
  sp.toene.ton_spielen("vorextra");

  buchstaben_waehlen(sp, false);
  aufdecken(s, 4, l.buchstabenwahl);
  for (int k = 1; k <= 4; ++k)
    if (!s.superspiel_wort[k].empty() && enthaelt(wortlage(s, k), s.superspiel_wort[k])) {
      l.gefunden[k] = 1;
      ++l.gefunden[5];
    }
  tafel_zeichnen(sp);
  uhr_starten(sp);
}

void bonusrunde_einrichten(Spiel& sp) {
  Spielstand& s = sp.s;
  Form2& f = sp.form2;
  Form2Lokal& l = sp.form2_lokal;
  l.bonus_spieler = static_cast<std::int16_t>(bonus_spieler_waehlen(s));
  // A demonstration shows the bonus round a computer would skip.
  if (computername(s.spielername[l.bonus_spieler]) && !vorfuehrung_laeuft(sp)) {
    // The crossword's solution stays up, then the final results.
    endergebnis(sp, true);
    return;
  }
  f.balken = Zeitbalken{};
  bonusrunde_ansagen(f, s.spielername[l.bonus_spieler]);
  s.zeitlimit = s.zeit_bonusrunde;
  f.bezeichnung[10].text = std::to_string(s.zeitlimit);
  f.text1.aktiv = false;
  for (int n : {1, 2, 4, 6, 7, 9}) f.bezeichnung[n].sichtbar = false;
  l.bonus_betrag = static_cast<std::int16_t>(1000 * (sp.zufall.ziehen(6) + 4));
  summe_zeigen(sp, l.bonus_betrag);
  sp.toene.ton_spielen("vorextra");

  brett_bauen(s, 5);
  f.bezeichnung[3].text = s.umschreibung[5];
  f.bezeichnung[8].text = s.umschreibung[5];
  kacheln_belegen(sp, fehler_bonusrunde);
  tafel_zeichnen(sp);
  for (auto& k : f.buchst) k.sichtbar = true;

  l.buchstabenwahl.clear();
  buchstaben_waehlen(sp, true);
  aufdecken(s, 5, l.buchstabenwahl);
  int antwortzeile = 0;
  for (int c = 1; c <= 12; ++c)
    for (int k = 1; k <= 4; ++k)
      if (zeichen_an(puzzlezeile(s, k, 5), c) != ' ') antwortzeile = k;
  s.bonus_loesung = antwortzeile ? getrimmt(puzzlezeile(s, antwortzeile, 5)) : std::string();
  tafel_zeichnen(sp);
  l.takte = 0;
  uhr_starten(sp);
}

void tafel_zeichnen(Spiel& sp) {
  Spielstand& s = sp.s;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 12; ++c) {
      Bildfeld& b = sp.form2.bild1[12 * r + c];
      b.druck_x = 30;
      b.druck_y = -25 - 30 * s.kleinbild;
      char z = zeichen_an(s.tafelzeile[r + 1], c + 1);
      if (z == '.' || z == '-' || z == ' ') continue;
      b.gedruckt = std::string(1, z);
      if (z == zeichen_an(s.alt_tafelzeile[r + 1], c + 1)) continue;
      sp.chronik.aufgedeckt(2, 12 * r + c, z);
      if (s.opt_musik == 1) {
        sp.fs.abgleichen();
        sp.toene.ton_spielen("ping");
      }
    }
  for (int k = 1; k <= 4; ++k) s.alt_tafelzeile[k] = s.tafelzeile[k];
}

void loesungspause(Spiel& sp) {
  sp.form2.text1.aktiv = false;
  sp.form2.text1.fokus = false;
  loesung_zeigen(sp);
}

void form2_buchst_klick(Spiel& sp, int index) {
  if (index < 0 || index >= 24 || !sp.form2.buchst[index].sichtbar || !sp.form2.buchst[index].aktiv) return;
  sp.toene.ton_spielen("klick1");
  sp.s.buchst_wahl = static_cast<std::int16_t>(index);
}

void form2_vokal_klick(Spiel& sp, int index) {
  if (index < 0 || index >= 5 || !sp.form2.vokalfeld[index].sichtbar || !sp.form2.vokalfeld[index].aktiv) return;
  sp.toene.ton_spielen("klick2");
  sp.s.buchst_wahl = static_cast<std::int16_t>(index);
}

namespace {

// Until another handler runs, a tick changes only the bar, the seconds and
// the end of the time; ticks that would move none of them visibly are slept
// through, and the next one makes them up. So the clock wakes when the bar
// reaches a new pixel row, the seconds turn or the time is up, not twenty
// times a second.
void bis_zur_naechsten_aenderung_ruhen(Spiel& sp) {
  const Form2Lokal& l = sp.form2_lokal;
  const int jetzt = l.takte;
  const int sekunde = (jetzt / 20 + 1) * 20, ende = 20 * sp.s.zeitlimit + 1;
  int ziel = std::min(sekunde, std::max(ende, jetzt + 1));
  const auto zeile = sp.fs.balkenzeile(balken_oben(sp, jetzt));
  if (!zeile) return;
  for (int n = jetzt + 1; n < ziel; ++n)
    if (sp.fs.balkenzeile(balken_oben(sp, n)) != zeile) {
      ziel = n;
      break;
    }
  if (ziel <= jetzt + 1) return;
  // Tick n is due once (n - 1) twentieths have passed on the game's clock.
  const double spiel = l.takt_start + (ziel - 1) / 20.0;
  sp.ablauf.zeitplan.ruhen(sp.form2.zeit1, sp.fs.uhr() + (spiel - sp.ablauf.spieluhr()));
}

}  // namespace

void form2_zeit1_tick(Spiel& sp) {
  // The ticks due by the clock: one that comes late runs the ones it missed,
  // so the phase lasts its seconds however busy the machine is. The first
  // tick counts as due at the start, so the tick after the last twentieth
  // of the time, the one that ends the phase, comes when the time is up.
  // The uncovering cues stop the clock: their time is not the players'.
  const double faellig = std::floor((sp.ablauf.spieluhr() - sp.form2_lokal.takt_start) * 20 + 1e-6) + 1;
  // Time ended early ("ENDE") is up at this very tick.
  if (sp.form2_lokal.takte >= 20 * sp.s.zeitlimit) {
    takt_und_ausgang(sp);
    return;
  }
  while (sp.form2.zeit1.aktiv && sp.form2_lokal.takte < faellig)
    if (takt_und_ausgang(sp)) return;
  // No outcome: the steps changed the bar and the seconds, nothing else.
  sp.ablauf.nur_uhr_geaendert();
  bis_zur_naechsten_aenderung_ruhen(sp);
}

int form2_text1_taste(Spiel& sp, int zeichen) {
  if (!sp.form2.geladen || !sp.form2.text1.aktiv) return 0;
  char z = gross(static_cast<char>(zeichen));
  if (z != '\r') return static_cast<unsigned char>(z);
  if (bonusrunde_laeuft(sp.form2))
    eingabe_bonusrunde(sp);
  else
    eingabe_superspiel(sp);
  return 0;
}

void form2_zeichen(Spiel& sp, int zeichen) {
  Form2& f = sp.form2;
  if (!f.geladen || f.text1.aktiv || !f.wahl_laeuft) return;
  if (sp.s.buchst_wahl != -1) {
    f.tastenpuffer.push_back(zeichen);
    return;
  }
  if (auto k = buchstabenknopf(f.buchst, f.vokalfeld, zeichen)) {
    if (k->vokal)
      form2_vokal_klick(sp, k->index);
    else
      form2_buchst_klick(sp, k->index);
  }
}

void form2_flaeche_klick(Spiel& sp) { hintergrund_klick(sp); }

void form2_schliessen(Spiel& sp) {
  if (!sp.form2.geladen) return;
  if (sp.fs.meldung(T("Das Spiel ist noch nicht zu Ende.\n\nWollen Sie das Programm beenden ?"), meldungstitel,
                    Knoepfe::ja_nein, Symbol::frage) == Antwort::ja)
    sp.ablauf.ende_anfordern();
}

void form2_entladen(Spiel& sp) {
  Form2& f = sp.form2;
  f.geladen = false;
  f.sichtbar = false;
  f.zeit1.aktiv = false;
  f.hintergrundbild.clear();
  f.tastenpuffer.clear();
}

}  // namespace zauber
