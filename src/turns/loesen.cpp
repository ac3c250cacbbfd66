#include "turns/loesen.h"

#include "board/tafel.h"
#include "game/text.h"
#include "spiel.h"
#include "turns/rundenende.h"
#include "turns/zug.h"

namespace zauber {

namespace {

constexpr int backspace = 8;

// The key after the one just handled, if the player typed ahead.
void naechste_taste(Spiel& sp) {
  auto& puffer = sp.form1.tastenpuffer;
  sp.s.taste = 0;
  if (puffer.empty()) return;
  sp.s.taste = puffer.front();
  puffer.pop_front();
}

bool verdeckt(const Spielstand& s, int pos) {
  const std::string& zeile = s.tafelzeile[pos / 12 + 1];
  int c = pos % 12;
  return c < static_cast<int>(zeile.size()) && zeile[c] == '.';
}

int naechste_verdeckte(const Spielstand& s, int ab) {
  while (ab < 48 && !verdeckt(s, ab)) ++ab;
  return ab;
}

// Types the solution tile by tile; false at the first wrong letter.
bool eintippen(Spiel& sp) {
  Spielstand& s = sp.s;
  for (int pos = naechste_verdeckte(s, 0); pos < 48;) {
    Bildfeld& kachel = sp.form1.bild1[pos];
    kachel.markiert = true;
    sp.ablauf.warten_bis([&] { return s.taste != 0; });
    sp.toene.ton_spielen("loesen");
    if (s.taste == backspace) {
      naechste_taste(sp);
      // One step back, and only onto a hidden tile; the mark stays behind.
      if (pos > 0 && verdeckt(s, pos - 1)) --pos;
      continue;
    }
    char l = gross(static_cast<char>(s.taste));
    kachel.markiert = false;
    kachel.gedruckt = std::string(1, l);
    kachel.druck_x = 30;
    kachel.druck_y = -30 * s.kleinbild - 25;
    naechste_taste(sp);
    const std::string& zeile = puzzlezeile(s, pos / 12 + 1, s.runde);
    char soll = pos % 12 < static_cast<int>(zeile.size()) ? zeile[pos % 12] : ' ';
    if (l != soll) return false;
    pos = naechste_verdeckte(s, pos + 1);
  }
  return true;
}

}  // namespace

void kachel_taste(Spiel& sp, int zeichen) {
  // Keys typed quickly, or held back by a cue that waits, arrive together:
  // none may overwrite another before the solve has read it.
  auto code = static_cast<std::int16_t>(zeichen);
  if (sp.s.taste == 0)
    sp.s.taste = code;
  else
    sp.form1.tastenpuffer.push_back(code);
}

void loesen_klick(Spiel& sp) {
  Spielstand& s = sp.s;
  Form1& f = sp.form1;
  f.drehen.aktiv = false;
  f.loesen.aktiv = false;
  f.kaufen.aktiv = false;
  f.fokus_kachel = 1;
  s.taste = 0;
  f.tastenpuffer.clear();
  // Cleared also when a new game unwinds the typing.
  struct Eingabe {
    bool& laeuft;
    ~Eingabe() { laeuft = false; }
  } eingabe{f.loesung_eingabe = true};
  bool richtig = eintippen(sp);
  f.loesung_eingabe = false;
  if (richtig) {
    runde_beenden(sp);
    return;
  }
  // Wrong: the typed letters and marks go, and nothing says so.
  tafel_aufbauen(sp);
  buchstaben_zeigen(sp);
  sp.chronik.zug(Geschehen::Art::falsch, s.am_zug);
  pech(sp, extradreh_einsetzen);
  knoepfe_auffrischen(sp);
}

}  // namespace zauber
