/*
 * Builds the hint line of both game windows from two sources: the last notable event in the
 * chronicle and the present state of play. nachfuehren reads the new chronicle entries first, then
 * takes a snapshot of each window's inputs (stand1, stand2) and rebuilds a line only when that
 * snapshot or the label's text has changed. jetzt1 and jetzt2 word the present state, and
 * zeile_bauen joins it with the event. The Hinweisgeber carries the reading position, the last
 * event and the finished lines from one call to the next.
 */
#include "hilfe/hinweis.h"

#include <algorithm>
#include <vector>

#include "game/text.h"
#include "spiel.h"
#include "turns/zug.h"

namespace zauber {
namespace {

// "A", "A oder B", "A, B oder C".
std::string aufzaehlen(const std::vector<std::string>& teile, const char* und) {
  std::string aus;
  for (std::size_t i = 0; i < teile.size(); ++i) {
    if (i > 0) aus += i + 1 == teile.size() ? und : ", ";
    aus += teile[i];
  }
  return aus;
}

// A vowel is left to buy.
bool kaufbar(const Form1& f) {
  return std::any_of(f.vokalfeld.begin(), f.vokalfeld.end(), [](const Knopf& k) { return k.sichtbar && !genannt(k); });
}

// Numbers outside 1..3 get a shared empty string, which is static because the function returns a
// reference.
const std::string& name(const Spielstand& s, int k) {
  static const std::string niemand;
  return k >= 1 && k <= 3 ? s.spielername[std::size_t(k)] : niemand;
}

std::string ereignis_text(const Spielstand& s, const Geschehen& g) {
  const std::string wer = name(s, g.spieler);
  const std::string l(1, g.buchstabe);
  // The meaning of zahl depends on the kind: the count of letters found, with a negative value for
  // one already called, or for geloest the phase, where 4 and 5 choose their own wording.
  switch (g.art) {
    case Geschehen::Art::konsonant:
      if (g.zahl < 0) return l + T(" war schon genannt");
      if (g.zahl == 0) return "Kein " + l + T(" im Rätsel");
      return std::to_string(g.zahl) + T(" × ") + l + ": " + geld(g.betrag) + T(" für ") + wer;
    case Geschehen::Art::vokal:
      if (g.zahl == 0) return "Kein " + l + T(" im Rätsel");
      return std::to_string(g.zahl) + T(" × ") + l + " gekauft";
    case Geschehen::Art::radfeld:
      if (g.text == "BANKR") return "Bankrott: " + wer + " verliert das Rundengeld";
      if (g.text == "AUSSETZEN") return wer + " muss aussetzen";
      if (g.text == "EXTRADREH") return wer + " bekommt einen Extradreh";
      return "Gedreht: " + geld(g.betrag);
    case Geschehen::Art::extradreh: return wer + " setzt den Extradreh ein";
    case Geschehen::Art::zeit_um: return "Zeit abgelaufen";
    case Geschehen::Art::falsch: return T("Falsch gelöst");
    case Geschehen::Art::geloest:
      if (g.zahl == 4) return T("Alle vier Wörter gefunden! Jeder bekommt ") + geld(g.betrag);
      return "Richtig! " + wer + (g.zahl == 5 ? " gewinnt " : T(" behält ")) + geld(g.betrag);
    case Geschehen::Art::runde: return "Runde " + std::to_string(g.zahl);
    case Geschehen::Art::spielende: return g.text;
    default: return {};
  }
}

// The main window's state: whose turn, what they can do.
struct Jetzt {
  std::string text;
  std::string ansage;
  bool mit_ereignis = true;  // the last event still tells what happened
  int sekunden = -1;
  std::string zusatz;  // shown behind, never announced
};

// The inputs of each line, compared before anything is built.
std::array<int, 20> stand1(const Spiel& sp, std::uint64_t nr) {
  const Form1& f = sp.form1;
  const Spielstand& s = sp.s;
  const int rest = s.runde >= 1 && s.runde <= 3 ? s.rest_konsonanten[std::size_t(s.runde)] : 0;
  // Whatever jetzt1 depends on and can change during a turn belongs in this list; an input left
  // out would leave the old wording standing until another one changes. The consonants left enter
  // only as yes or no, because jetzt1 asks no more.
  return {int(nr),           f.geladen,        f.sichtbar,       s.runde,         s.am_zug,
          unterstrichen(f, s.am_zug),         computername_am_zug(sp),           f.loesung_eingabe,
          einer_klickbar(f.buchst),    einer_klickbar(f.vokalfeld), f.drehen.aktiv,  f.kaufen.aktiv,  f.loesen.aktiv,
          rest > 0,          kaufbar(f),          sp.form1_lokal.dreht,              f.zeit2.aktiv,
          sp.form1_lokal.auswahl_sekunden,     s.zeit_auswahl,   vorfuehrung_stand(sp)};
}

Jetzt jetzt1(const Spiel& sp) {
  const Form1& f = sp.form1;
  const Spielstand& s = sp.s;
  Jetzt j;
  const int k = s.am_zug;
  // The empty result still has mit_ereignis set, so the line then shows the last event alone.
  if (!f.geladen || s.runde < 1 || s.runde > 3 || !unterstrichen(f, k)) return j;
  const std::string& wer = name(s, k);
  // The first matching state wins, and the list of moves is offered only when no wheel spin,
  // solution entry or letter choice is under way.
  if (computername_am_zug(sp)) {
    j.text = wer + " ist am Zug";
  } else if (sp.form1_lokal.dreht) {
    j.text = wer + " dreht das Rad";
    j.mit_ereignis = false;
  } else if (f.loesung_eingabe) {
    j.text = wer + T(" tippt die Lösung ein, Feld für Feld (Rücktaste: ein Feld zurück)");
    j.mit_ereignis = false;
  } else if (einer_klickbar(f.buchst)) {
    j.text = wer + T(" wählt einen Konsonanten");
    // With zeit_auswahl at 20 and 5 seconds gone this gives 15; a zeit_auswahl of 0 shows no
    // countdown.
    if (f.zeit2.aktiv && s.zeit_auswahl > 0) j.sekunden = std::max(0, s.zeit_auswahl - sp.form1_lokal.auswahl_sekunden);
  } else if (einer_klickbar(f.vokalfeld)) {
    j.text = wer + T(" wählt einen Vokal");
    j.mit_ereignis = false;
  } else {
    std::vector<std::string> was;
    if (f.drehen.aktiv && s.rest_konsonanten[std::size_t(s.runde)] > 0) was.emplace_back("Drehen");
    if (f.kaufen.aktiv && kaufbar(f)) was.emplace_back("Kaufen");
    if (f.loesen.aktiv) was.emplace_back(T("Lösen"));
    j.text = wer + " ist am Zug";
    if (!was.empty()) {
      j.text += ": " + aufzaehlen(was, " oder ");
      j.ansage = T("Möglich: ") + aufzaehlen(was, " oder ");
    }
  }
  return j;
}

std::array<int, 20> stand2(const Spiel& sp, std::uint64_t nr) {
  const Form2& f = sp.form2;
  const Form2Lokal& l = sp.form2_lokal;
  const Spielstand& s = sp.s;
  // Twenty ticks make a second, so takte enters divided by 20 and the line is not rebuilt on each
  // tick. The three zeros only fill the array up to the size both windows share.
  return {int(nr),         f.geladen,     f.sichtbar,     bonusrunde_laeuft(f), f.wahl_laeuft,
          int(l.buchstabenwahl.size()),  s.superspiel_konsonanten,            f.text1.aktiv,
          f.zeit1.aktiv,   l.takte / 20,  l.takte >= 20 * s.zeitlimit,        s.zeitlimit,
          l.gefunden[5],   l.bonus_spieler, l.bonus_betrag, l.takte < 200,     vorfuehrung_stand(sp), 0, 0, 0};
}

Jetzt jetzt2(const Spiel& sp) {
  const Form2& f = sp.form2;
  const Form2Lokal& l = sp.form2_lokal;
  const Spielstand& s = sp.s;
  Jetzt j;
  if (!f.geladen) return j;
  const bool bonus = bonusrunde_laeuft(f);
  const std::string vorn = bonus ? T("Bonusrunde für ") + name(s, l.bonus_spieler) + ": " : "Superspiel: ";
  if (f.wahl_laeuft) {
    const int rest = s.superspiel_konsonanten - int(l.buchstabenwahl.size());
    if (rest > 1)
      j.text = vorn + "noch " + std::to_string(rest) + T(" Konsonanten wählen, dann einen Vokal");
    else if (rest == 1)
      j.text = vorn + T("noch einen Konsonanten wählen, dann einen Vokal");
    else
      j.text = vorn + T("jetzt einen Vokal wählen");
    // The first request and the vowel are announced by the window itself.
    if (rest > 0 && rest != s.superspiel_konsonanten)
      j.ansage = rest == 1 ? T("Noch ein Konsonant") : "Noch " + std::to_string(rest) + " Konsonanten";
    j.mit_ereignis = false;
    return j;
  }
  if (f.text1.aktiv && f.zeit1.aktiv) {
    // With a zeitlimit of 30 and takte at 250, 12 whole seconds have passed and 18 remain.
    j.sekunden = std::max(0, s.zeitlimit - l.takte / 20);
    j.mit_ereignis = false;
    if (bonus) {
      j.text = vorn + T("die Lösung eintippen, dann Enter – um ") + geld(l.bonus_betrag);
      return j;
    }
    j.text = T("Die Lösungswörter eintippen, jedes mit Enter – gefunden: ") + std::to_string(l.gefunden[5]) +
             " von 4";
    if (l.gefunden[5] > 0) j.ansage = "Gefunden: " + std::to_string(l.gefunden[5]) + T(" von 4 Wörtern");
    // Said at the start, while the players first look at them.
    if (l.takte < 200) j.zusatz = T("Zahl und Balken zeigen die verstrichene Zeit");
    return j;
  }
  // Between the phases the last event tells how the phase ended.
  return j;
}

// The event and the state are joined by a dash when both exist: "Zeit abgelaufen" and "Anna ist am
// Zug" give "Zeit abgelaufen – Anna ist am Zug". The seconds follow the state text and are left
// out when there is an event but no state text.
void zeile_bauen(Hinweis& h, const std::string& ereignis, bool ereignis_ansagen, std::uint64_t nr, const Jetzt& j) {
  h.ereignis = j.mit_ereignis ? ereignis : std::string();
  h.ereignis_nr = nr;
  h.ereignis_ansagen = ereignis_ansagen;
  h.jetzt = j.text;
  h.ansage = j.ansage;
  h.sekunden = j.sekunden;
  std::string zeit = j.sekunden < 0    ? std::string()
                     : j.sekunden == 1 ? std::string(", noch 1 Sekunde")
                                       : ", noch " + std::to_string(j.sekunden) + " Sekunden";
  if (h.ereignis.empty())
    h.text = j.text + zeit;
  else if (j.text.empty())
    h.text = h.ereignis;
  else
    h.text = h.ereignis + T(" – ") + j.text + zeit;
  if (!j.zusatz.empty()) h.text += ". " + j.zusatz;
}

void label_setzen(Beschriftung& b, const Hinweis& h, bool zeigen, Farbe farbe) {
  // Written even while the label is hidden, because nachfuehren compares the label's text with the
  // finished line and would otherwise rebuild it on every call.
  if (b.text != h.text) b.text = h.text;
  b.farbe = farbe;
  b.sichtbar = zeigen && !h.text.empty();
}

}  // namespace

std::string geld(long long betrag) {
  std::string ziffern = std::to_string(betrag < 0 ? -betrag : betrag);
  std::string aus;
  for (std::size_t i = 0; i < ziffern.size(); ++i) {
    // A dot goes before each remaining group of three: 1234567 becomes 1.234.567. The test for i >
    // 0 keeps 123456 from starting with a dot.
    if (i > 0 && (ziffern.size() - i) % 3 == 0) aus += '.';
    aus += ziffern[i];
  }
  return (betrag < 0 ? "-" : "") + aus + " DM";
}

std::string gewinner_text(const Spielstand& s) {
  // Slot 0 is unused and must not take part; three negative totals would otherwise lose to its 0.
  const auto hoechste = *std::max_element(s.gesamtpunkte.begin() + 1, s.gesamtpunkte.end());
  std::vector<std::string> namen;
  // Equal totals share the win: 5000, 2000 and 5000 name players 1 and 3.
  for (int k = 1; k <= 3; ++k)
    if (s.gesamtpunkte[std::size_t(k)] == hoechste) namen.push_back(s.spielername[std::size_t(k)]);
  return (namen.size() == 1 ? "Gewonnen hat " : "Gewonnen haben ") + aufzaehlen(namen, " und ") + " mit " +
         geld(hoechste);
}

void Hinweisgeber::chronik_lesen(const Spiel& sp) {
  const Chronik& c = sp.chronik;
  // Starts at the oldest entry the chronicle still offers when that lies beyond the reading
  // position.
  for (std::uint64_t i = std::max(gelesen_, c.anfang()); i < c.ende(); ++i) {
    const Geschehen& g = c[i];
    switch (g.art) {
      case Geschehen::Art::aufgedeckt:
      case Geschehen::Art::am_zug:
      case Geschehen::Art::meldung:
        continue;
      case Geschehen::Art::runde:
        // The winner of the last game stays up while the next one is dealt.
        if (gewinner_) continue;
        break;
      default:
        break;
    }
    zuletzt_ = ereignis_text(sp.s, g);
    // The number is part of both snapshots, so even an event with the same wording as the one
    // before leads to a rebuilt line.
    ++nr_;
    // Set only after the switch, which has to see whether the previous event was the end of a
    // game.
    gewinner_ = g.art == Geschehen::Art::spielende;
    zuletzt_phase_ = (g.art == Geschehen::Art::geloest || g.art == Geschehen::Art::zeit_um) ? g.zahl : 0;
    zuletzt_fenster2_ = gewinner_ || zuletzt_phase_ >= 4;
    // The wheel's fields and the rounds have their own messages and labels.
    zuletzt_ansagen_ = g.art != Geschehen::Art::radfeld && g.art != Geschehen::Art::runde;
  }
  gelesen_ = c.ende();
}

void Hinweisgeber::nachfuehren(Spiel& sp) {
  chronik_lesen(sp);
  // A demonstration narrates itself there, whatever the setting.
  const bool an = sp.anzeige.hinweiszeile || vorfuehrung_laeuft(sp);
  const Farbe farbe = sp.s.farbe[4];
  // A reloaded window has lost its text: built again then.
  auto s1 = stand1(sp, nr_);
  if (s1 != stand_[0] || sp.form1.hinweis.text != zeile_[0].text) {
    stand_[0] = s1;
    ++gebaut_;
    // An event of the second window is left out here, except the end of the game, which both
    // windows show.
    zeile_bauen(zeile_[0], zuletzt_fenster2_ && !gewinner_ ? std::string() : zuletzt_, zuletzt_ansagen_, nr_,
                jetzt1(sp));
    vorfuehrung_einleiten(sp, zeile_[0]);
  }
  // Runs on every call, since the setting and the colour are not part of the snapshot.
  label_setzen(sp.form1.hinweis, zeile_[0], an && sp.form1.sichtbar, farbe);
  auto s2 = stand2(sp, nr_);
  if (s2 != stand_[1] || sp.form2.hinweis.text != zeile_[1].text) {
    stand_[1] = s2;
    ++gebaut_;
    // The bonus round no longer needs to hear how the crossword ended.
    const bool gilt = zuletzt_fenster2_ && !(zuletzt_phase_ == 4 && bonusrunde_laeuft(sp.form2));
    zeile_bauen(zeile_[1], gilt ? zuletzt_ : std::string(), zuletzt_ansagen_, nr_, jetzt2(sp));
    vorfuehrung_einleiten(sp, zeile_[1]);
  }
  label_setzen(sp.form2.hinweis, zeile_[1], an && sp.form2.sichtbar, farbe);
}

// Skips everything not yet read and drops the last event, so nothing from before shows up again.
// Raising nr_ makes the next nachfuehren rebuild both lines.
void Hinweisgeber::vergessen(const Chronik& c) {
  gelesen_ = c.ende();
  zuletzt_.clear();
  ++nr_;
  zuletzt_ansagen_ = zuletzt_fenster2_ = gewinner_ = false;
  zuletzt_phase_ = 0;
}

void hinweise_nachfuehren(Spiel& sp) { sp.hinweise.nachfuehren(sp); }

}  // namespace zauber
