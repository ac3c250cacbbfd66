/*
 * Turns source lines into board records, checks stored records and works out whether a stock is
 * large enough. A line goes through the UTF-8 and separator tests, the checks of category and
 * phrase, setzen for the layout and finally the length rule; a step that depends on an earlier one
 * runs only if that one passed. Findings go to the Bericht, and a missing result means that an
 * error was reported. normal_bestand supplies the counts that the stock check compares with the
 * needs of the game.
 */
#include "raetsel/normal.h"

#include <algorithm>

#include "game/text.h"
#include "raetsel/quelltext.h"
#include "raetsel/setzen.h"
#include "raetsel/zeichen.h"

namespace zauber::raetsel {
namespace {

// Takes the trimmed category in UTF-8. A missing category or a character outside the code page
// ends the check, because the later tests need the converted text; the other findings are
// collected together.
bool kategorie_pruefen(std::string_view k, const std::string& ort, Bericht& b) {
  if (k.empty()) {
    b.fehler(ort, "Die Kategorie fehlt (vor dem „|“).");
    return false;
  }
  if (auto z = ohne_codepage(k); !z.empty()) {
    b.fehler(ort, "Das Zeichen „" + z + "“ in der Kategorie kennt das Spiel nicht.");
    return false;
  }
  bool gut = true;
  // Counts characters, not bytes: MÄRCHEN has 7 characters but 8 bytes in UTF-8.
  if (auto n = utf8_laenge(k); n > 12) {
    b.fehler(ort, "Die Kategorie „" + std::string(k) + "“ hat " + std::to_string(n) +
                      " Zeichen, erlaubt sind höchstens 12 (Leerzeichen mitgezählt).");
    gut = false;
  }
  auto cp = cp1252(k);
  if (cp.find('\xDF') != std::string::npos) {
    b.fehler(ort, "In der Kategorie bitte „SS“ statt „ß“ schreiben.");
    gut = false;
  } else if (gross(cp) != cp) {
    b.fehler(ort, "Die Kategorie bitte in Großbuchstaben schreiben: " + zitat(cp) + " → " + zitat(gross(cp)) + ".");
    gut = false;
  }
  for (char c : cp) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) {
      b.fehler(ort, "Die Kategorie enthält ein Steuerzeichen (" + zeichen_anzeige(c) + ").");
      gut = false;
      break;
    }
  }
  return gut;
}

}  // namespace

// Works like kategorie_pruefen: the first two tests return at once, the rest all report, so one
// run shows every kind of mistake in the phrase.
bool satz_zeichen_pruefen(std::string_view s, const std::string& ort, Bericht& b) {
  if (s.empty()) {
    b.fehler(ort, "Der Satz fehlt (nach dem „|“).");
    return false;
  }
  if (auto z = ohne_codepage(s); !z.empty()) {
    b.fehler(ort, "Das Zeichen „" + z + "“ kennt das Spiel nicht.");
    return false;
  }
  auto cp = cp1252(s);
  bool gut = true;
  for (const auto& p : zeichen_probleme(cp, " -")) {
    b.fehler(ort, p + ".");
    gut = false;
  }
  if (cp.find("  ") != std::string::npos) {
    b.fehler(ort, "Doppeltes Leerzeichen im Satz: zwischen zwei Wörtern steht genau eines.");
    gut = false;
  }
  if (cp.find("--") != std::string::npos) {
    b.fehler(ort, "Doppelter Bindestrich im Satz.");
    gut = false;
  }
  // Catches a hyphen with no word attached, alone, at either end or in the middle: "NORD - SEE"
  // fails, "NORD-SEE" passes.
  if (cp == "-" || cp.starts_with("- ") || cp.ends_with(" -") || cp.find(" - ") != std::string::npos) {
    b.fehler(ort, "Ein Bindestrich steht allein: er gehört ohne Leerzeichen an ein Wort.");
    gut = false;
  }
  return gut;
}

namespace {

// Too short for a round and more than one line: the game can never use it.
bool laenge_pruefen(const Normalraetsel& r, const std::string& ort, Bericht& b) {
  auto zeichen = zeichen_zaehlen(r);
  auto zeilen = belegte_zeilen(r);
  // An empty board counts as passed here; normal_satz_pruefen reports that case itself.
  if (zeichen >= mindestzeichen_runde || zeilen == 0) return true;
  auto n = std::to_string(zeichen);
  if (zeilen == 1) {
    b.hinweis(ort, "Nur als Bonusrätsel brauchbar: " + n + " Zeichen, ein Rundenrätsel braucht mindestens 11.");
    return true;
  }
  b.fehler(ort, "Unbrauchbar: nur " + n + " Zeichen (ein Rundenrätsel braucht mindestens 11) auf " +
                    std::to_string(zeilen) + " Zeilen (ein Bonusrätsel steht auf einer einzigen Zeile).");
  return false;
}

}  // namespace

int belegte_zeilen(const Normalraetsel& r) {
  return static_cast<int>(std::count_if(r.zeile.begin(), r.zeile.end(),
                                        [](const std::string& z) { return !getrimmt(z).empty(); }));
}

std::optional<Normalraetsel> normal_zeile_lesen(std::string_view zeile, const std::string& ort, Bericht& b) {
  // The position counts from 0, the message from 1.
  if (auto f = utf8_fehlerstelle(zeile)) {
    b.fehler(ort, "Kein gültiges UTF-8 (Byte " + std::to_string(*f + 1) +
                      " der Zeile): bitte die Datei als UTF-8 speichern.");
    return std::nullopt;
  }
  auto strich = zeile.find('|');
  if (strich == std::string_view::npos) {
    b.fehler(ort, "Es fehlt der Strich „|“ zwischen Kategorie und Satz (KATEGORIE | SATZ).");
    return std::nullopt;
  }
  if (zeile.find('|', strich + 1) != std::string_view::npos) {
    b.fehler(ort, "Mehr als ein „|“ in der Zeile: erlaubt ist KATEGORIE | SATZ.");
    return std::nullopt;
  }
  auto kategorie = ohne_rand(zeile.substr(0, strich));
  auto satz = ohne_rand(zeile.substr(strich + 1));
  b.feld(Feld::kategorie);
  bool gut = kategorie_pruefen(kategorie, ort, b);
  b.feld(Feld::satz);
  // The check stands left of `&& gut` so that it runs even after a bad category, and the writer
  // sees the findings for both fields.
  gut = satz_zeichen_pruefen(satz, ort, b) && gut;
  std::optional<Normalraetsel> aus;
  if (gut) {
    auto gesetzt = setzen(cp1252(satz));
    if (!gesetzt.bild) {
      b.fehler(ort, gesetzt.fehler);
    } else {
      Normalraetsel r;
      r.zeile = gesetzt.bild->zeilen;
      // Fills the category up to the fixed 12 characters; kategorie_pruefen has already turned
      // away longer ones.
      r.umschreibung = auf_laenge(cp1252(kategorie), 12);
      if (laenge_pruefen(r, ort, b)) aus = r;
    }
  }
  // Reached on every path after the field was first set, since the early returns lie above.
  // Otherwise later findings would carry the phrase field.
  b.feld(Feld::keines);
  return aus;
}

// A bad line is reported and left out, and reading goes on with the next.
void normal_quelle_lesen(std::string_view inhalt, const std::string& name, std::vector<Normaleintrag>& aus,
                         Bericht& b) {
  quellzeilen(inhalt, [&](std::string_view zeile, int nr) {
    auto ort = name + ":" + std::to_string(nr);
    if (auto r = normal_zeile_lesen(zeile, ort, b)) aus.push_back({*r, ort});
  });
}

// Compares the number of errors before and after, because `b` may already hold errors of other
// puzzles. A missing category is only a warning here, while in a source line it is an error.
bool normal_satz_pruefen(const Normalraetsel& r, const std::string& ort, Bericht& b) {
  auto vorher = b.anzahl(Stufe::Fehler);
  for (const auto& p : zeichen_probleme(r.zeile[0] + r.zeile[1] + r.zeile[2] + r.zeile[3], " -"))
    b.fehler(ort, p + ".");
  if (belegte_zeilen(r) == 0)
    b.fehler(ort, "Das Rätsel ist leer: keine der vier Zeilen enthält ein Zeichen.");
  else
    laenge_pruefen(r, ort, b);
  if (getrimmt(r.umschreibung).empty()) b.warnung(ort, "Das Rätsel hat keine Kategorie.");
  for (char c : r.umschreibung) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) {
      b.fehler(ort, "Die Kategorie enthält ein Steuerzeichen (" + zeichen_anzeige(c) + ").");
      break;
    }
  }
  return b.anzahl(Stufe::Fehler) == vorher;
}

// Only the phrase makes a duplicate, not the category. The first entry is counted; each later one
// gives an error naming that first place.
Normalbestand normal_bestand(const std::vector<Normaleintrag>& eintraege, Bericht& b) {
  Normalbestand n;
  std::map<std::string, std::string> gesehen;  // phrase -> where it stood first
  for (const auto& e : eintraege) {
    auto satz = satz_aus_zeilen(e.satz.zeile);
    auto [it, neu] = gesehen.emplace(satz, e.ort);
    if (!neu) {
      b.fehler(e.ort, "Doppelt: " + zitat(satz) + " steht schon in " + it->second + ".");
      continue;
    }
    ++n.raetsel;
    bool runde = zeichen_zaehlen(e.satz) >= mindestzeichen_runde;
    bool bonus = belegte_zeilen(e.satz) == 1;
    n.runde += runde;
    n.bonus += bonus;
    n.beides += runde && bonus;
    ++n.kategorien[utf8(getrimmt(e.satz.umschreibung))];
  }
  return n;
}

int noetige_bonusraetsel(const Normalbestand& n) {
  // The recent list eats one-liners that are bonus-only first; the round
  // puzzles then take one-liners from what is left of the overlap.
  int nur_bonus = n.bonus - n.beides;
  // What is left of the overlap after the recent list. With 20 recent and 3 round puzzles, 22
  // one-liners of which 4 suit both: 18 are bonus-only, the list takes 2 of the 4, 2 remain, and
  // 20 + 1 + 2 = 23 are needed, one more than there are.
  int ueberlapp_frei = std::max(0, n.beides - std::max(0, zuletzt_normal - nur_bonus));
  return zuletzt_normal + 1 + std::min(rundenraetsel_je_spiel, ueberlapp_frei);
}

// The caller picks the level through `stufe`. Both shortages are tested independently, so one call
// can report two findings.
void normal_auswahl_pruefen(const Normalbestand& n, const std::string& ort, Bericht& b, Stufe stufe) {
  const int runde = zuletzt_normal + rundenraetsel_je_spiel;
  if (n.runde < runde)
    b.melden(stufe, ort, "Zu wenige Rundenrätsel: es gibt " + std::to_string(n.runde) +
                             ", das Spiel braucht mindestens " + std::to_string(runde) +
                             " verschiedene mit mindestens 11 Zeichen (drei je Spiel, keines der 20 zuletzt gespielten).");
  auto bonus = noetige_bonusraetsel(n);
  if (n.bonus < bonus)
    b.melden(stufe, ort, "Zu wenige Bonusrätsel: es gibt " + std::to_string(n.bonus) +
                             ", das Spiel braucht mindestens " + std::to_string(bonus) +
                             " verschiedene auf einer Zeile (eines je Spiel, keines der 20 zuletzt gespielten "
                             "und der drei Rundenrätsel).");
}

}  // namespace zauber::raetsel
