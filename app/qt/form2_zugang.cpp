// The super-game window for screen readers: its painted controls by name,
// and the letters and phases it announces.
#include <algorithm>

#include "qt/form2_ansicht.h"
#include "qt/zeichnen.h"
#include "spiel.h"
#include "supergame/superspiel.h"

namespace zauber::qt {
namespace {

// The order of the accessible children.
constexpr int kacheln = 0;      // 48 tiles
constexpr int hinweise = 48;    // the four clues
constexpr int wahl = 52;        // the chosen letters
constexpr int sekunden = 53;
constexpr int summe = 54;
constexpr int knoepfe = 55;     // 24 consonants, 5 vowels
constexpr int anzahl = 84;

const Beschriftung* beschriftung_von(const Form2& f, int t) {
  if (t >= hinweise && t < hinweise + 4) return &f.bezeichnung[std::size_t(t - hinweise + 1)];
  if (t == wahl) return &f.bezeichnung[5];
  if (t == sekunden) return &f.bezeichnung[10];
  if (t == summe) return &f.bezeichnung[11];
  return nullptr;
}

QString buchstabiert(const QString& t) {
  QStringList b;
  for (QChar c : t)
    if (!c.isSpace()) b << QString(c);
  return b.join(' ');
}

}  // namespace

int Form2Ansicht::teilzahl() const { return anzahl; }

QString Form2Ansicht::teilname(int t) const {
  const Form2& f = sp_.form2;
  const Spielstand& s = sp_.s;
  if (t >= kacheln && t < kacheln + 48) {
    const std::string& zeile = s.tafelzeile[std::size_t(t / 12 + 1)];
    char code = t % 12 < int(zeile.size()) ? zeile[std::size_t(t % 12)] : '-';
    if (code == '/') code = '-';
    return kachelname(t, code, f.bild1[std::size_t(t)].gedruckt);
  }
  if (t >= knoepfe && t < anzahl) return text(knopf(t - knoepfe)->beschriftung);
  if (t >= hinweise && t < hinweise + 4) {
    int w = t - hinweise + 1;
    QString wo = w <= 2 ? QString("waagerecht in Zeile %1").arg(s.superspiel_zahl[std::size_t(w)])
                        : QString("senkrecht in Spalte %1").arg(s.superspiel_zahl[std::size_t(w)]);
    QString n = QString("Hinweis %1, %2: %3").arg(w).arg(wo, text(beschriftung_von(f, t)->text).trimmed());
    if (sp_.form2_lokal.gefunden[std::size_t(w)] == 1) n += ", gefunden";
    return n;
  }
  if (t == wahl) {
    QString b = buchstabiert(text(f.bezeichnung[5].text));
    return "Gewählte Buchstaben: " + (b.isEmpty() ? QString("keine") : b);
  }
  if (t == sekunden) return QString("Sekunden: %1 von %2").arg(text(f.bezeichnung[10].text)).arg(s.zeitlimit);
  if (t == summe) return text(f.bezeichnung[11].text).simplified();
  return {};
}

QAccessible::Role Form2Ansicht::teilrolle(int t) const {
  if (t >= knoepfe) return QAccessible::Button;
  if (t < hinweise) return QAccessible::Cell;
  return QAccessible::StaticText;
}

QAccessible::State Form2Ansicht::teilzustand(int t) const {
  QAccessible::State s;
  const Form2& f = sp_.form2;
  s.invisible = !f.geladen || !f.sichtbar;
  if (t >= knoepfe) {
    const Knopf* k = knopf(t - knoepfe);
    s.invisible = s.invisible || !k->sichtbar;
    s.disabled = !k->aktiv;
    s.focusable = k->aktiv && k->sichtbar;
  } else if (const Beschriftung* b = beschriftung_von(f, t)) {
    s.invisible = s.invisible || !b->sichtbar;
  }
  return s;
}

QRect Form2Ansicht::teilbereich(int t) const {
  const Form2& f = sp_.form2;
  Masstab m = masstab(this, f);
  const Element* e = nullptr;
  if (t < hinweise) e = &f.bild1[std::size_t(t)];
  else if (t >= knoepfe) e = knopf(t - knoepfe);
  else e = beschriftung_von(f, t);
  return e ? zu_qt(m.rechteck(*e)).toAlignedRect() : QRect();
}

bool Form2Ansicht::drueckbar(int t) const { return t >= knoepfe && t < anzahl; }

void Form2Ansicht::druecken(int t) { klicken(t - knoepfe); }

int Form2Ansicht::fokusteil() const { return verfuegbar(fokus_) ? knoepfe + fokus_ : -1; }

void Form2Ansicht::ansagen_abgleichen() {
  const Form2& f = sp_.form2;
  if (!f.geladen || !f.sichtbar) {
    namen_.vergessen();
    return;
  }
  std::vector<QString> jetzt;
  for (int t = 0; t < anzahl; ++t) jetzt.push_back(t == sekunden ? QString() : teilname(t));
  auto frei = [](const auto& ks) {
    return std::any_of(ks.begin(), ks.end(), [](const Knopf& k) { return k.aktiv && k.sichtbar; });
  };
  enum { konsonant = anzahl, vokal, eingabe };
  jetzt.push_back(frei(f.buchst) ? "ja" : "");
  jetzt.push_back(frei(f.vokalfeld) ? "ja" : "");
  jetzt.push_back(f.text1.aktiv ? "ja" : "");
  std::vector<int> anders = namen_.vergleichen(jetzt);
  auto geaendert = [&](int t) { return std::find(anders.begin(), anders.end(), t) != anders.end(); };
  for (int t : anders)
    if (t < anzahl) teil_geaendert(this, t);
  // Said as one announcement, as on the main window.
  QStringList neu;
  for (int k = 0; k < 48; ++k)
    if (geaendert(k) && namen_.vorher(k).endsWith(": verdeckt") && !jetzt[std::size_t(k)].endsWith(": verdeckt"))
      neu << (QString("%1 aufgedeckt in Zeile %2, Feld %3")
                        .arg(jetzt[std::size_t(k)].section(": ", 1))
                        .arg(k / 12 + 1)
                        .arg(k % 12 + 1));
  if (geaendert(konsonant) && !jetzt[konsonant].isEmpty())
    neu << QString("Bitte %1 Konsonanten wählen").arg(sp_.s.superspiel_konsonanten);
  if (geaendert(vokal) && !jetzt[vokal].isEmpty()) neu << "Bitte einen Vokal wählen";
  if (geaendert(eingabe) && !jetzt[eingabe].isEmpty())
    neu << (bonusrunde_laeuft(f) ? QString("Die Lösung der Bonusrunde eintippen, dann Enter")
                                 : QString("Die Lösungswörter eintippen, jedes mit Enter"));
  namen_.merken(std::move(jetzt));
  if (!neu.isEmpty()) ansagen(this, neu.join(". "));
}

}  // namespace zauber::qt
