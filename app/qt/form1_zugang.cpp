#include "qt/form1_zugang.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "board/hauptfenster.h"
#include "board/tasten.h"
#include "game/text.h"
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

int markierte_kachel(const Spiel& sp) {
  for (int i = 0; i < 48; ++i)
    if (sp.form1.bild1[static_cast<std::size_t>(i)].markiert) return i;
  return -1;
}

// The control of the surface that has the keyboard focus: the tile the
// solution goes to, or the focused button.
int fokus_teil(const Form1Flaeche* f) {
  const Spiel& sp = f->spiel();
  if (sp.form1.loesung_eingabe) {
    int k = markierte_kachel(sp);
    return k >= 0 ? teil::kachel + k : -1;
  }
  return Form1Flaeche::verfuegbar(sp, f->fokus()) ? teil_von(f->fokus()) : -1;
}

QString geld(const std::string& t) { return text(t) + " DM"; }

}  // namespace

QString kachelname(const Spiel& sp, int kachel) {
  const Bildfeld& b = sp.form1.bild1[static_cast<std::size_t>(kachel)];
  const std::string& zeile = sp.s.tafelzeile[static_cast<std::size_t>(kachel / 12 + 1)];
  const int c = kachel % 12;
  char z = c < int(zeile.size()) ? zeile[static_cast<std::size_t>(c)] : '-';
  QString inhalt;
  if (z == '/')
    inhalt = "Bindestrich";
  else if (!b.gedruckt.empty())
    inhalt = text(b.gedruckt);
  else if (z == '.')
    inhalt = "verdeckt";
  else
    inhalt = "leer";
  return QString("Zeile %1, Feld %2: %3").arg(kachel / 12 + 1).arg(c + 1).arg(inhalt);
}

QString teilname(const Spiel& sp, int t) {
  const Form1& f = sp.form1;
  if (ist_kachel(t)) return kachelname(sp, t - teil::kachel);
  if (t >= teil::spieler && t < teil::spieler + 3) {
    int k = t - teil::spieler + 1;
    QString n = QString("Spieler %1: %2, %3").arg(k).arg(text(f.name_anzeige[static_cast<std::size_t>(k + 2)].text),
                                                        geld(f.punkte_anzeige[static_cast<std::size_t>(k - 1)].text));
    if (f.name_anzeige[static_cast<std::size_t>(k - 1)].schrift.unterstrichen) n += ", am Zug";
    if (f.anzeige1[static_cast<std::size_t>(k - 1)].sichtbar) n += ", mit Extradreh";
    return n;
  }
  if (auto k = knopf_von(t); k.art >= 0) {
    const Knopf& knopf = Form1Flaeche::knopf(sp, k);
    QString n = ohne_zugangszeichen(knopf.beschriftung);
    if (k.art <= int(Form1Knopf::vokalfeld) && knopf.tag == "0") n += ", schon genannt";
    return n;
  }
  switch (t) {
    case teil::umschreib: return "Umschreibung: " + text(f.umschreib.text);
    case teil::gedreht: return "Gedreht: " + (f.gedreht.text.empty() ? QString("nichts") : text(f.gedreht.text));
    case teil::uhrscheibe: {
      int noch = std::max(0, int(sp.s.zeit_auswahl) - int(f.uhrscheibe.stuecke.size()));
      return QString("Auswahlzeit: noch %1 Sekunden").arg(noch);
    }
    case teil::meldung: return "Meldung: " + text(f.bezeichnung1.text);
    case teil::runde: return text(f.rundenanzeige.text);
    case teil::ansage: return {};
  }
  return {};
}

namespace {

class Form1Teil;

// The surface itself: a pane whose children are the painted controls.
class FlaecheZugang : public QAccessibleWidget {
 public:
  explicit FlaecheZugang(Form1Flaeche* f) : QAccessibleWidget(f, QAccessible::Pane, "Zaubertafel") {}
  ~FlaecheZugang() override;
  Form1Flaeche* flaeche() const { return static_cast<Form1Flaeche*>(widget()); }
  int childCount() const override { return teil::anzahl; }
  QAccessibleInterface* child(int i) const override;
  int indexOfChild(const QAccessibleInterface* c) const override;
  QAccessibleInterface* focusChild() const override {
    int t = fokus_teil(flaeche());
    return t >= 0 ? child(t) : nullptr;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < teil::anzahl; ++i)
      if (QAccessibleInterface* c = child(i); c->rect().contains(x, y) && !c->state().invisible) return c;
    return nullptr;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return "Zaubertafel";
    return QAccessibleWidget::text(t);
  }
  QString ansage;

 private:
  mutable std::vector<QAccessible::Id> kinder_ = std::vector<QAccessible::Id>(teil::anzahl, 0);
};

class Form1Teil : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  Form1Teil(FlaecheZugang* eltern, int t) : eltern_(eltern), t_(t) {}
  bool isValid() const override { return eltern_->isValid(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return eltern_->window(); }
  QAccessibleInterface* parent() const override { return eltern_; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}

  const Spiel& sp() const { return eltern_->flaeche()->spiel(); }

  QString text(QAccessible::Text art) const override {
    if (art == QAccessible::Name) return t_ == teil::ansage ? eltern_->ansage : teilname(sp(), t_);
    if (art == QAccessible::Accelerator) {
      if (auto k = knopf_von(t_); k.art > int(Form1Knopf::vokalfeld)) {
        char z = zugangsbuchstabe(Form1Flaeche::knopf(sp(), k).beschriftung);
        if (z) return "Alt+" + qt::text(std::string(1, z));
      }
    }
    if (art == QAccessible::Description && ist_kachel(t_) && sp().form1.bild1[std::size_t(t_ - teil::kachel)].markiert)
      return "Hier geht die Lösung weiter";
    return {};
  }

  QAccessible::Role role() const override {
    if (knopf_von(t_).art >= 0) return QAccessible::Button;
    if (ist_kachel(t_)) return QAccessible::Cell;
    if (t_ == teil::ansage) return QAccessible::Notification;
    if (t_ == teil::uhrscheibe) return QAccessible::Clock;
    return QAccessible::StaticText;
  }

  QAccessible::State state() const override {
    QAccessible::State s;
    const Form1& f = sp().form1;
    s.invisible = !f.geladen || !f.sichtbar;
    if (auto k = knopf_von(t_); k.art >= 0) {
      const Knopf& knopf = Form1Flaeche::knopf(sp(), k);
      s.invisible = s.invisible || !knopf.sichtbar;
      s.disabled = !knopf.aktiv;
      s.focusable = knopf.aktiv && knopf.sichtbar;
    }
    if (t_ == teil::uhrscheibe) s.invisible = s.invisible || f.uhrscheibe.stuecke.empty();
    if (t_ == teil::gedreht) s.invisible = s.invisible || f.gedreht.text.empty();
    if (t_ == teil::meldung) s.invisible = s.invisible || f.bezeichnung1.text.empty();
    if (ist_kachel(t_)) s.focusable = f.loesung_eingabe;
    s.focused = eltern_->flaeche()->hasFocus() && fokus_teil(eltern_->flaeche()) == t_;
    s.readOnly = !s.focusable;
    return s;
  }

  QRect rect() const override {
    Form1Flaeche* w = eltern_->flaeche();
    const Form1& f = sp().form1;
    QRect r;
    if (ist_kachel(t_)) r = w->bereich(f.bild1[std::size_t(t_ - teil::kachel)]);
    else if (auto k = knopf_von(t_); k.art >= 0) r = w->bereich(Form1Flaeche::knopf(sp(), k));
    else if (t_ >= teil::spieler && t_ < teil::spieler + 3) {
      std::size_t nr = std::size_t(t_ - teil::spieler);
      r = w->bereich(f.name_anzeige[nr]).united(w->bereich(f.punkte_anzeige[nr]));
    } else if (t_ == teil::umschreib) r = w->bereich(f.umschreib);
    else if (t_ == teil::gedreht) r = w->bereich(f.gedreht);
    else if (t_ == teil::uhrscheibe) r = w->scheibe_bereich();
    else if (t_ == teil::meldung || t_ == teil::ansage) r = w->bereich(f.bezeichnung1);
    else if (t_ == teil::runde) r = w->bereich(f.rundenanzeige);
    return QRect(w->mapToGlobal(r.topLeft()), r.size());
  }

  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override {
    return {};
  }

  void* interface_cast(QAccessible::InterfaceType art) override {
    if (art == QAccessible::ActionInterface && knopf_von(t_).art >= 0) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  QStringList keyBindingsForAction(const QString&) const override {
    QString a = text(QAccessible::Accelerator);
    return a.isEmpty() ? QStringList() : QStringList{a};
  }
  void doAction(const QString& name) override {
    if (name == pressAction()) eltern_->flaeche()->klicken(knopf_von(t_));
  }

 private:
  FlaecheZugang* eltern_;
  int t_;
};

FlaecheZugang::~FlaecheZugang() {
  for (QAccessible::Id id : kinder_)
    if (id) QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* FlaecheZugang::child(int i) const {
  if (i < 0 || i >= teil::anzahl) return nullptr;
  QAccessible::Id& id = kinder_[static_cast<std::size_t>(i)];
  if (!id) id = QAccessible::registerAccessibleInterface(new Form1Teil(const_cast<FlaecheZugang*>(this), i));
  return QAccessible::accessibleInterface(id);
}

int FlaecheZugang::indexOfChild(const QAccessibleInterface* c) const {
  for (int i = 0; i < teil::anzahl; ++i)
    if (kinder_[static_cast<std::size_t>(i)] && QAccessible::accessibleInterface(kinder_[static_cast<std::size_t>(i)]) == c)
      return i;
  return -1;
}

QAccessibleInterface* fabrik(const QString&, QObject* o) {
  if (auto* f = dynamic_cast<Form1Flaeche*>(o)) return new FlaecheZugang(f);
  return nullptr;
}

FlaecheZugang* zugang_von(Form1Flaeche* f) { return static_cast<FlaecheZugang*>(QAccessible::queryAccessibleInterface(f)); }

}  // namespace

void zugang_einrichten() {
  static bool eingerichtet = false;
  if (eingerichtet) return;
  eingerichtet = true;
  QAccessible::installFactory(fabrik);
}

void fokus_melden(Form1Flaeche* flaeche) {
  if (!QAccessible::isActive() || !flaeche->hasFocus()) return;
  int t = fokus_teil(flaeche);
  if (t < 0) return;
  QAccessibleEvent e(zugang_von(flaeche)->child(t), QAccessible::Focus);
  QAccessible::updateAccessibility(&e);
}

void Ansager::sagen(const QString& text) {
  gesagt_.push_back(text);
  if (!QAccessible::isActive()) return;
  FlaecheZugang* z = zugang_von(flaeche_);
  z->ansage = text;
  QAccessibleInterface* a = z->child(teil::ansage);
  QAccessibleEvent name(a, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&name);
  QAccessibleEvent zeigen(a, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&zeigen);
}

void Ansager::abgleichen() {
  const Form1& f = sp_.form1;
  std::map<int, QString> jetzt;
  for (int t = 0; t < teil::anzahl; ++t)
    if (t != teil::ansage) jetzt[t] = teilname(sp_, t);
  const bool buchst_frei = std::any_of(f.buchst.begin(), f.buchst.end(), [](const Knopf& k) { return k.aktiv; });
  const bool vokal_frei = std::any_of(f.vokalfeld.begin(), f.vokalfeld.end(), [](const Knopf& k) { return k.aktiv; });
  jetzt[-1] = buchst_frei ? "k" : "";
  jetzt[-2] = vokal_frei ? "v" : "";
  jetzt[-3] = f.loesung_eingabe ? "l" : "";
  int am_zug = 0;
  for (int k = 1; k <= 3; ++k)
    if (f.name_anzeige[std::size_t(k - 1)].schrift.unterstrichen) am_zug = k;
  jetzt[-4] = QString::number(am_zug);
  if (!f.geladen || !f.sichtbar) {
    stand_.clear();
    erstmals_ = true;
    return;
  }
  if (erstmals_) {
    stand_ = std::move(jetzt);
    erstmals_ = false;
    return;
  }
  auto geaendert = [&](int t) { return stand_[t] != jetzt[t]; };
  // Names that changed are told to the screen reader's copy of the tree.
  if (QAccessible::isActive())
    for (int t = 0; t < teil::anzahl; ++t)
      if (t != teil::ansage && geaendert(t)) {
        QAccessibleEvent e(zugang_von(flaeche_)->child(t), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&e);
      }
  if (geaendert(teil::runde) && !jetzt[teil::runde].isEmpty()) sagen(jetzt[teil::runde]);
  if (geaendert(teil::umschreib)) sagen(jetzt[teil::umschreib]);
  // Letters the game uncovers; the ones typed in a solution are the
  // player's own and not read back.
  if (!f.loesung_eingabe)
    for (int k = 0; k < 48; ++k) {
      int t = teil::kachel + k;
      if (geaendert(t) && stand_[t].endsWith(": verdeckt") && !jetzt[t].endsWith(": verdeckt")) {
        QString buchstabe = jetzt[t].section(": ", 1);
        sagen(QString("%1 aufgedeckt in Zeile %2, Feld %3").arg(buchstabe).arg(k / 12 + 1).arg(k % 12 + 1));
      }
    }
  if (geaendert(teil::meldung) && !f.bezeichnung1.text.empty()) sagen(text(f.bezeichnung1.text));
  for (int k = 0; k < 3; ++k)
    if (geaendert(teil::spieler + k) && !geaendert(-4)) {
      // Money won or lost by the player on the move.
      const QString& n = jetzt[teil::spieler + k];
      if (n.contains(", am Zug")) sagen(n);
    }
  if (geaendert(-4) && am_zug > 0) sagen(text(f.name_anzeige[std::size_t(am_zug + 2)].text) + " ist am Zug");
  if (geaendert(-1) && buchst_frei) sagen("Gedreht: " + text(f.gedreht.text) + ". Bitte einen Konsonanten wählen");
  if (geaendert(-2) && vokal_frei) sagen("Bitte einen Vokal wählen");
  if (geaendert(-3) && f.loesung_eingabe) sagen("Lösung eintippen, Feld für Feld");
  stand_ = std::move(jetzt);
}

}  // namespace zauber::qt
