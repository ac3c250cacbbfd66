#include "zugang/ansage.h"

#include <algorithm>
#include <utility>

#include "game/text.h"
#include "spiel.h"
#include "zugang/form1_teile.h"
#include "zugang/form2_teile.h"
#include "zugang/worte.h"

namespace zauber {
namespace {

std::string aufgedeckt(int kachel, char buchstabe) {
  return std::string(1, buchstabe) + " aufgedeckt in Zeile " + std::to_string(kachel / 12 + 1) + ", Feld " +
         std::to_string(kachel % 12 + 1);
}

bool enthalten(const std::vector<int>& v, int t) { return std::find(v.begin(), v.end(), t) != v.end(); }

// Newly true since the last look.
bool angegangen(bool& vorher, bool jetzt) { return !std::exchange(vorher, jetzt) && jetzt; }

}  // namespace

Chronikleser::Neues Chronikleser::lesen(const Chronik& c, int fenster) {
  Neues n;
  for (std::uint64_t i = std::max(gelesen_, c.anfang()); i < c.ende(); ++i) {
    const Geschehen& g = c[i];
    switch (g.art) {
      case Geschehen::Art::aufgedeckt:
        if (g.fenster == fenster) n.aufgedeckt.emplace_back(g.kachel, g.buchstabe);
        break;
      case Geschehen::Art::am_zug:
        spieler_ = g.spieler;
        break;
      case Geschehen::Art::meldung:
        n.meldung = true;
        n.meldetext = g.text;
        break;
      default:  // what a move did: the hint line tells it
        break;
    }
  }
  gelesen_ = c.ende();
  // In board order, each tile once.
  std::stable_sort(n.aufgedeckt.begin(), n.aufgedeckt.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  n.aufgedeckt.erase(std::unique(n.aufgedeckt.begin(), n.aufgedeckt.end(),
                                 [](const auto& a, const auto& b) { return a.first == b.first; }),
                     n.aufgedeckt.end());
  return n;
}

Chronikleser::Hinweisneues Chronikleser::hinweis_lesen(const Hinweis& h, bool an, bool zugwechsel) {
  Hinweisneues n;
  // An event is new when it is first shown: one that comes while the line
  // says something else is told once it appears.
  const bool neu = !h.ereignis.empty() && std::exchange(hinweis_nr_, h.ereignis_nr) != h.ereignis_nr;
  if (zugwechsel) hinweis_gesagt_.clear();
  if (!an) return n;
  if (neu && h.ereignis_ansagen) n.ereignis = h.ereignis;
  if (!h.ansage.empty() && h.ansage != hinweis_gesagt_) n.ansage = hinweis_gesagt_ = h.ansage;
  return n;
}

void Form1Ansager::sagen(std::vector<std::string>& neu, const std::string& text) {
  // A label that changes twice in a row tells nothing new the second time.
  if (!gesagt_.empty() && gesagt_.back() == text) return;
  gesagt_.push_back(text);
  if (gesagt_.size() > behalten) gesagt_.pop_front();
  neu.push_back(text);
}

Blick Form1Ansager::abgleichen() {
  const Form1& f = sp_.form1;
  Neues neues = lesen(sp_.chronik, 1);
  if (!f.geladen || !f.sichtbar) {
    stand_.vergessen();
    return {};
  }
  std::vector<std::string> jetzt;
  // The hint line is told by its own rules, without its ticking seconds.
  for (int t = 0; t < teil::anzahl; ++t) jetzt.push_back(t == teil::hinweis ? std::string() : form1_teilname(sp_, t));
  const int spieler = spieler_;
  const bool konsonant = einer_klickbar(f.buchst), vokal = einer_klickbar(f.vokalfeld), loesung = f.loesung_eingabe;
  if (stand_.erster_blick()) {
    // What the window shows as it appears is read by the screen reader itself.
    stand_.merken(std::move(jetzt));
    spieler_vorher_ = spieler;
    meldung_ = f.bezeichnung1.text;
    konsonant_ = konsonant;
    vokal_ = vokal;
    loesung_ = loesung;
    return {};
  }
  Blick b;
  b.geaendert = stand_.vergleichen(jetzt);
  auto geaendert = [&](int t) { return enthalten(b.geaendert, t); };
  const bool zug = std::exchange(spieler_vorher_, spieler) != spieler;
  const Hinweisneues hinweis = hinweis_lesen(sp_.hinweise.zeile1(), sp_.anzeige.hinweiszeile, zug);
  std::vector<std::string> neu;

  if (geaendert(teil::runde)) sagen(neu, jetzt[teil::runde]);
  // A board cleared for no game has no category to tell.
  if (geaendert(teil::umschreib) && !ohne_rand(f.umschreib.text).empty()) sagen(neu, jetzt[teil::umschreib]);
  // Letters the game uncovers; those typed in a solution are the player's own.
  if (!f.loesung_eingabe)
    for (auto [kachel, buchstabe] : neues.aufgedeckt) sagen(neu, aufgedeckt(kachel, buchstabe));
  if (neues.meldung && neues.meldetext != meldung_ && !neues.meldetext.empty()) sagen(neu, neues.meldetext);
  if (neues.meldung) meldung_ = neues.meldetext;
  if (!hinweis.ereignis.empty()) sagen(neu, hinweis.ereignis);
  // Money won or lost by the player on the move.
  if (!zug && spieler > 0 && geaendert(teil::spieler + spieler - 1)) sagen(neu, jetzt[teil::spieler + spieler - 1]);
  if (zug && spieler > 0) sagen(neu, f.name_anzeige[std::size_t(spieler + 2)].text + " ist am Zug");
  if (!hinweis.ansage.empty()) sagen(neu, hinweis.ansage);
  if (angegangen(konsonant_, konsonant)) sagen(neu, "Gedreht: " + f.gedreht.text + T(". Bitte einen Konsonanten wählen"));
  if (angegangen(vokal_, vokal)) sagen(neu, T("Bitte einen Vokal wählen"));
  if (angegangen(loesung_, loesung)) sagen(neu, T("Lösung eintippen, Feld für Feld"));
  stand_.merken(std::move(jetzt));
  b.ansage = verbunden(neu, ". ");
  return b;
}

Blick Form2Ansager::abgleichen() {
  const Form2& f = sp_.form2;
  Neues neues = lesen(sp_.chronik, 2);
  if (!f.geladen || !f.sichtbar) {
    stand_.vergessen();
    return {};
  }
  std::vector<std::string> jetzt;
  // The counting seconds are read when asked for, not each time they change.
  for (int t = 0; t < teil2::anzahl; ++t)
    jetzt.push_back(t == teil2::sekunden || t == teil2::hinweis ? std::string() : form2_teilname(sp_, t));
  const bool konsonant = einer_klickbar(f.buchst), vokal = einer_klickbar(f.vokalfeld), eingabe = f.text1.aktiv;
  const Hinweisneues hinweis = hinweis_lesen(sp_.hinweise.zeile2(), sp_.anzeige.hinweiszeile, false);
  if (stand_.erster_blick()) {
    stand_.merken(std::move(jetzt));
    konsonant_ = konsonant;
    vokal_ = vokal;
    eingabe_ = eingabe;
    return {};
  }
  Blick b;
  b.geaendert = stand_.vergleichen(jetzt);
  std::vector<std::string> neu;
  for (auto [kachel, buchstabe] : neues.aufgedeckt) neu.push_back(aufgedeckt(kachel, buchstabe));
  if (angegangen(konsonant_, konsonant))
    neu.push_back("Bitte " + std::to_string(sp_.s.superspiel_konsonanten) + T(" Konsonanten wählen"));
  if (angegangen(vokal_, vokal)) neu.push_back(T("Bitte einen Vokal wählen"));
  if (angegangen(eingabe_, eingabe))
    neu.push_back(bonusrunde_laeuft(f) ? T("Die Lösung der Bonusrunde eintippen, dann Enter")
                                       : T("Die Lösungswörter eintippen, jedes mit Enter"));
  if (!hinweis.ereignis.empty()) neu.push_back(hinweis.ereignis);
  if (!hinweis.ansage.empty()) neu.push_back(hinweis.ansage);
  stand_.merken(std::move(jetzt));
  b.ansage = verbunden(neu, ". ");
  return b;
}

}  // namespace zauber
