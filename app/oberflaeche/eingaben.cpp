/*
 * Turns key presses and mouse clicks on the two game surfaces into small answer values, mostly
 * without touching the game. A press is resolved to a target first, and the release is then
 * compared with that target, so the caller has to keep the press result until the button comes up.
 * An empty answer leaves a key to the toolkit and makes a release do nothing.
 */
#include "oberflaeche/eingaben.h"

#include "game/text.h"
#include "spiel.h"

namespace zauber::oberflaeche {
namespace {

// Auto-repeat is left out, so holding the space bar or Enter clicks a button once.
bool klickt(const Tastendruck& t) { return t.taste != Tastendruck::Taste::andere && !t.wiederholt; }

// The game speaks Windows-1252; the characters of its first 256 codes are
// those of Latin-1, and keys outside them do not reach it.
int latin1(char32_t z) { return z > 0 && z <= 0xFF ? static_cast<int>(z) : 0; }

std::string utf8_von(char32_t z) {
  std::string s;
  if (z < 0x80) {
    s += static_cast<char>(z);
  } else if (z < 0x800) {
    s += static_cast<char>(0xC0 | (z >> 6));
    s += static_cast<char>(0x80 | (z & 0x3F));
  } else if (z < 0x10000) {
    s += static_cast<char>(0xE0 | (z >> 12));
    s += static_cast<char>(0x80 | ((z >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (z & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (z >> 18));
    s += static_cast<char>(0x80 | ((z >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((z >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (z & 0x3F));
  }
  return s;
}

}  // namespace

Tastenwirkung form1_taste(const Spiel& sp, Treffer fokus, const Tastendruck& t) {
  using Art = Tastenwirkung::Art;
  // Alt must be the only modifier here; in combination with another one the key falls through to
  // the toolkit.
  if (t.alt && !t.strg && !t.meta && !t.gruppe) {
    // The access keys of the captions: &Drehen, &Kaufen, &Lösen.
    if (t.code >= 0x20 && t.code <= 0xFF) return {Art::zugangstaste, t.code};
    return {};
  }
  if (t.umgeschaltet()) return {};
  // While a solution is being typed, space and Enter no longer click, so a space can reach the
  // text.
  if (klickt(t) && !sp.form1.loesung_eingabe && verfuegbar(sp, fokus)) return {Art::klicken};
  if (int z = latin1(t.zeichen)) return {Art::zeichen, z};
  return {};
}

Tastenwirkung form2_taste(const Form2& f, int fokus, const Tastendruck& t) {
  using Art = Tastenwirkung::Art;
  if (t.umgeschaltet()) return {};
  if (klickt(t) && form2_verfuegbar(f, fokus)) return {Art::klicken};
  if (int z = latin1(t.zeichen)) return {Art::zeichen, z};
  return {};
}

Tastenwirkung form2_eingabe_taste(const Tastendruck& t) {
  using Art = Tastenwirkung::Art;
  // Tested before the modifiers, so Enter counts with Ctrl or Alt held too.
  if (t.taste == Tastendruck::Taste::eingabe) return {Art::zeichen, 13};
  if (t.alt || t.strg || t.meta || !t.zeichen || !t.druckbar) return {};
  std::string cp = cp1252(utf8_von(t.zeichen));
  // A '?' returned for any other character means that the code page lacks it.
  if (cp.size() != 1 || (cp[0] == '?' && t.zeichen != U'?')) return {Art::nichts};
  return {Art::zeichen, static_cast<unsigned char>(cp[0])};
}

Form1Druck form1_druecken(const Spiel& sp, const Masstab& m, Punkt p) {
  Form1Druck d;
  d.knopf = knopf_bei(sp, m, p);
  d.drehen_runter = d.knopf == drehen_knopf;
  d.kachel = kachel_bei(sp, m, p);
  return d;
}

bool form1_druck_fokus(Spiel& sp, const Form1Druck& d) {
  if (d.kachel >= 0) {
    sp.form1.fokus_kachel = d.kachel;
    return false;
  }
  // A press on the free surface leaves the focus where it was.
  if (d.knopf.art < 0) return false;
  sp.form1.fokus_kachel = -1;
  return true;
}

Loslassen form1_loslassen(const Spiel& sp, const Masstab& m, Treffer gedrueckt, Punkt p) {
  if (gedrueckt.art >= 0) {
    if (knopf_bei(sp, m, p) == gedrueckt) return {Loslassen::Art::knopf};
    return {};
  }
  if (kachel_bei(sp, m, p) >= 0) return {};
  return {Loslassen::Art::flaeche};
}

Loslassen form2_loslassen(const Form2& f, const Masstab& m, int gedrueckt, Punkt p) {
  if (gedrueckt >= 0) {
    if (form2_knopf_bei(f, m, p) == gedrueckt) return {Loslassen::Art::knopf};
    return {};
  }
  auto auf = [&](const Element& el) { return el.sichtbar && m.rechteck(el).enthaelt(p); };
  for (const auto& b : f.bild1)
    if (auf(b)) return {};
  // A label without text does not block the surface beneath it.
  for (const auto& b : f.bezeichnung)
    if (!b.text.empty() && auf(b)) return {};
  if (auf(f.text1)) return {};
  return {Loslassen::Art::flaeche};
}

}  // namespace zauber::oberflaeche
