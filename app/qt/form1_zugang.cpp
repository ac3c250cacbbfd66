#include "qt/form1_zugang.h"

#include <algorithm>

#include "board/hauptfenster.h"
#include "board/tasten.h"
#include "qt/form1_ansicht.h"
#include "qt/zeichnen.h"
#include "spiel.h"

namespace zauber::qt {
namespace {

QString ohne_zugangszeichen(const std::string& beschriftung) {
  QString t = text(beschriftung);
  t.replace("&&", QChar(0x1));
  t.remove('&');
  t.replace(QChar(0x1), "&");
  return t;
}

Form1Flaeche::Treffer knopf_von(int t) {
  if (t >= teil::buchst && t < teil::buchst + 24) return {int(Form1Knopf::buchst), t - teil::buchst};
  if (t >= teil::vokalfeld && t < teil::vokalfeld + 5) return {int(Form1Knopf::vokalfeld), t - teil::vokalfeld};
  if (t == teil::drehen) return {int(Form1Knopf::drehen), 0};
  if (t == teil::kaufen) return {int(Form1Knopf::kaufen), 0};
  if (t == teil::loesen) return {int(Form1Knopf::loesen), 0};
  return {};
}

int teil_von(Form1Flaeche::Treffer k) {
  switch (Form1Knopf(k.art)) {
    case Form1Knopf::buchst: return teil::buchst + k.index;
    case Form1Knopf::vokalfeld: return teil::vokalfeld + k.index;
    case Form1Knopf::drehen: return teil::drehen;
    case Form1Knopf::kaufen: return teil::kaufen;
    case Form1Knopf::loesen: return teil::loesen;
  }
  return -1;
}

bool ist_kachel(int t) { return t >= teil::kachel && t < teil::kachel + 48; }
bool ist_spieler(int t) { return t >= teil::spieler && t < teil::spieler + 3; }

const Bildfeld& kachel_von(const Spiel& sp, int t) { return sp.form1.bild1[std::size_t(t - teil::kachel)]; }

}  // namespace

QString form1_teilname(const Spiel& sp, int t) {
  const Form1& f = sp.form1;
  if (ist_kachel(t)) {
    int k = t - teil::kachel;
    const std::string& zeile = sp.s.tafelzeile[std::size_t(k / 12 + 1)];
    char code = k % 12 < int(zeile.size()) ? zeile[std::size_t(k % 12)] : '-';
    return kachelname(k, code, kachel_von(sp, t).gedruckt);
  }
  if (ist_spieler(t)) {
    std::size_t k = std::size_t(t - teil::spieler);
    QString n = QString("Spieler %1: %2, %3 DM")
                    .arg(k + 1)
                    .arg(text(f.name_anzeige[k + 3].text), text(f.punkte_anzeige[k].text));
    if (f.name_anzeige[k].schrift.unterstrichen) n += ", am Zug";
    if (f.anzeige1[k].sichtbar) n += ", mit Extradreh";
    return n;
  }
  if (auto k = knopf_von(t); k.art >= 0) {
    const Knopf& knopf = Form1Flaeche::knopf(sp, k);
    QString n = ohne_zugangszeichen(knopf.beschriftung);
    if (k.art <= int(Form1Knopf::vokalfeld) && knopf.tag == "0") n += ", schon genannt";
    return n;
  }
  switch (t) {
    case teil::umschreib: return "Umschreibung: " + text(f.umschreib.text).trimmed();
    case teil::gedreht: return "Gedreht: " + text(f.gedreht.text);
    case teil::uhrscheibe: {
      int noch = std::max(0, int(sp.s.zeit_auswahl) - int(f.uhrscheibe.stuecke.size()));
      return QString("Auswahlzeit: noch %1 Sekunden").arg(noch);
    }
    case teil::meldung: return "Meldung: " + text(f.bezeichnung1.text);
    case teil::runde: return text(f.rundenanzeige.text);
  }
  return {};
}

int Form1Flaeche::teilzahl() const { return teil::anzahl; }

QString Form1Flaeche::teilname(int t) const { return form1_teilname(sp_, t); }

QAccessible::Role Form1Flaeche::teilrolle(int t) const {
  if (knopf_von(t).art >= 0) return QAccessible::Button;
  if (ist_kachel(t)) return QAccessible::Cell;
  return QAccessible::StaticText;
}

QAccessible::State Form1Flaeche::teilzustand(int t) const {
  QAccessible::State s;
  const Form1& f = sp_.form1;
  s.invisible = !f.geladen || !f.sichtbar;
  if (auto k = knopf_von(t); k.art >= 0) {
    const Knopf& knopf = Form1Flaeche::knopf(sp_, k);
    s.invisible = s.invisible || !knopf.sichtbar;
    s.disabled = !knopf.aktiv;
    s.focusable = knopf.aktiv && knopf.sichtbar;
  }
  if (t == teil::uhrscheibe) s.invisible = s.invisible || f.uhrscheibe.stuecke.empty();
  if (t == teil::gedreht) s.invisible = s.invisible || f.gedreht.text.empty();
  if (t == teil::meldung) s.invisible = s.invisible || f.bezeichnung1.text.empty();
  if (ist_kachel(t)) s.focusable = f.loesung_eingabe;
  return s;
}

QRect Form1Flaeche::teilbereich(int t) const {
  const Form1& f = sp_.form1;
  if (ist_kachel(t)) return bereich(kachel_von(sp_, t));
  if (auto k = knopf_von(t); k.art >= 0) return bereich(knopf(sp_, k));
  if (ist_spieler(t)) {
    std::size_t k = std::size_t(t - teil::spieler);
    return bereich(f.name_anzeige[k]).united(bereich(f.punkte_anzeige[k]));
  }
  switch (t) {
    case teil::umschreib: return bereich(f.umschreib);
    case teil::gedreht: return bereich(f.gedreht);
    case teil::uhrscheibe: return scheibe_bereich();
    case teil::meldung: return bereich(f.bezeichnung1);
    case teil::runde: return bereich(f.rundenanzeige);
  }
  return {};
}

QString Form1Flaeche::teilbeschreibung(int t) const {
  if (ist_kachel(t) && kachel_von(sp_, t).markiert) return "Hier geht die Lösung weiter";
  return {};
}

QString Form1Flaeche::teilkuerzel(int t) const {
  auto k = knopf_von(t);
  if (k.art <= int(Form1Knopf::vokalfeld)) return {};
  char z = zugangsbuchstabe(knopf(sp_, k).beschriftung);
  return z ? "Alt+" + text(std::string(1, z)) : QString();
}

bool Form1Flaeche::drueckbar(int t) const { return knopf_von(t).art >= 0; }

void Form1Flaeche::druecken(int t) { klicken(knopf_von(t)); }

int Form1Flaeche::fokusteil() const {
  // While a solution is typed, the tile that takes the next letter.
  if (sp_.form1.loesung_eingabe) {
    for (int i = 0; i < 48; ++i)
      if (sp_.form1.bild1[std::size_t(i)].markiert) return teil::kachel + i;
    return -1;
  }
  return verfuegbar(sp_, fokus_) ? teil_von(fokus_) : -1;
}

void Ansager::sagen(const QString& text) {
  // A label that changes twice in a row tells nothing new the second time.
  if (!gesagt_.empty() && gesagt_.back() == text) return;
  gesagt_.push_back(text);
  neu_.push_back(text);
}

void Ansager::abgleichen() {
  const Form1& f = sp_.form1;
  if (!f.geladen || !f.sichtbar) {
    stand_.vergessen();
    return;
  }
  // Beyond the controls: whose turn it is, and what the player is asked for.
  enum { am_zug = teil::anzahl, konsonant, vokal, loesung };
  std::vector<QString> jetzt;
  for (int t = 0; t < teil::anzahl; ++t) jetzt.push_back(form1_teilname(sp_, t));
  auto frei = [](const auto& knoepfe) {
    return std::any_of(knoepfe.begin(), knoepfe.end(), [](const Knopf& k) { return k.aktiv && k.sichtbar; });
  };
  int spieler = 0;
  for (int k = 1; k <= 3; ++k)
    if (f.name_anzeige[std::size_t(k - 1)].schrift.unterstrichen) spieler = k;
  jetzt.push_back(QString::number(spieler));
  jetzt.push_back(frei(f.buchst) ? "ja" : "");
  jetzt.push_back(frei(f.vokalfeld) ? "ja" : "");
  jetzt.push_back(f.loesung_eingabe ? "ja" : "");
  std::vector<int> anders = stand_.vergleichen(jetzt);
  auto geaendert = [&](int t) { return std::find(anders.begin(), anders.end(), t) != anders.end(); };
  for (int t : anders)
    if (t < teil::anzahl) teil_geaendert(flaeche_, t);

  if (geaendert(teil::runde)) sagen(jetzt[teil::runde]);
  if (geaendert(teil::umschreib)) sagen(jetzt[teil::umschreib]);
  // Letters the game uncovers; those typed in a solution are the player's own.
  for (int k = 0; k < 48 && !f.loesung_eingabe; ++k) {
    int t = teil::kachel + k;
    if (geaendert(t) && stand_.vorher(t).endsWith(": verdeckt") && !jetzt[t].endsWith(": verdeckt"))
      sagen(QString("%1 aufgedeckt in Zeile %2, Feld %3").arg(jetzt[t].section(": ", 1)).arg(k / 12 + 1).arg(k % 12 + 1));
  }
  if (geaendert(teil::meldung) && !f.bezeichnung1.text.empty()) sagen(text(f.bezeichnung1.text));
  // Money won or lost by the player on the move.
  for (int k = 0; k < 3 && !geaendert(am_zug); ++k)
    if (geaendert(teil::spieler + k) && k + 1 == spieler) sagen(jetzt[teil::spieler + k]);
  if (geaendert(am_zug) && spieler > 0) sagen(text(f.name_anzeige[std::size_t(spieler + 2)].text) + " ist am Zug");
  if (geaendert(konsonant) && !jetzt[konsonant].isEmpty())
    sagen("Gedreht: " + text(f.gedreht.text) + ". Bitte einen Konsonanten wählen");
  if (geaendert(vokal) && !jetzt[vokal].isEmpty()) sagen("Bitte einen Vokal wählen");
  if (geaendert(loesung) && !jetzt[loesung].isEmpty()) sagen("Lösung eintippen, Feld für Feld");
  stand_.merken(std::move(jetzt));
  // One announcement for all that changed at once: a screen reader reads
  // the text when it gets round to it, and would hear only the last one.
  if (!neu_.empty()) ansagen(flaeche_, neu_.join(". "));
  neu_.clear();
}

}  // namespace zauber::qt
