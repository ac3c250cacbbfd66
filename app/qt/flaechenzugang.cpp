/*
 * Gives a painted widget an accessible tree. Qt asks fabrik for an interface, and a widget that is
 * also a Teilflaeche gets a FlaecheZugang, which creates a Teil for a control when it is first
 * asked for. Child numbers run from the controls through the announcement to Qt's own child
 * widgets. Announcements pass through a queue on the FlaecheZugang, which ansagen fills and
 * naechste_ansage empties on a timer.
 */
#include "qt/flaechenzugang.h"

#include <QAccessibleWidget>
#include <QTimer>
#include <QWidget>

#include "qt/zeichnen.h"

namespace zauber::qt {
namespace {

class FlaecheZugang : public QAccessibleWidget {
 public:
  FlaecheZugang(QWidget* w, Teilflaeche* t) : QAccessibleWidget(w, QAccessible::Pane), teile_(t) {}
  ~FlaecheZugang() override {
    // The children point back to this object, so they must go with it; an id of 0 marks one that
    // was never created.
    for (QAccessible::Id id : kinder_)
      if (id) QAccessible::deleteAccessibleInterface(id);
  }
  Teilflaeche* teile() const { return teile_; }
  QWidget* flaeche() const { return widget(); }
  int eigene() const { return teile_->teilzahl() + 1; }  // the controls and the announcement

  int childCount() const override { return eigene() + QAccessibleWidget::childCount(); }
  QAccessibleInterface* child(int i) const override;
  int indexOfChild(const QAccessibleInterface* c) const override {
    for (int i = 0; i < int(kinder_.size()); ++i)
      if (kinder_[std::size_t(i)] && QAccessible::accessibleInterface(kinder_[std::size_t(i)]) == c) return i;
    int w = QAccessibleWidget::indexOfChild(c);
    // Qt's own children come after ours: with 5 controls, eigene() is 6 and Qt's child 0 has index
    // 6.
    return w < 0 ? -1 : eigene() + w;
  }
  QAccessibleInterface* focusChild() const override {
    // A real child widget with the focus goes first. The surface itself is ruled out here, so that
    // its painted control is reported instead.
    if (QAccessibleInterface* w = QAccessibleWidget::focusChild(); w && w->object() != flaeche()) return w;
    int t = teile_->fokusteil();
    return t >= 0 && flaeche()->hasFocus() ? child(t) : nullptr;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i)
      if (QAccessibleInterface* c = child(i); c && !c->state().invisible && c->rect().contains(x, y)) return c;
    return nullptr;
  }

  QString ansage;
  // Announcements not yet made: one at a time, since a screen reader
  // fetches the text only when it handles the event.
  QStringList warteschlange;
  // True while a timer is pending, so that ansagen only queues and starts no second chain.
  bool sagt = false;

 private:
  Teilflaeche* teile_;
  // Slot i holds the id of child i. Mutable, because the const child() fills it on demand.
  mutable std::vector<QAccessible::Id> kinder_;
};

// Holds only its parent and number and asks the surface at each query, so it has no copy of a name
// or state to go stale.
class Teil : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  Teil(FlaecheZugang* eltern, int t) : eltern_(eltern), t_(t) {}
  // The number after the last control is the announcement, so teilzahl() must not change once
  // children exist.
  bool ist_ansage() const { return t_ == eltern_->teile()->teilzahl(); }

  bool isValid() const override { return eltern_->isValid(); }
  // With no QObject behind it, a control can be named in an event only by its interface, as
  // fokus_melden does.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return eltern_->window(); }
  QAccessibleInterface* parent() const override { return eltern_; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override {
    return {};
  }

  QString text(QAccessible::Text art) const override {
    Teilflaeche* f = eltern_->teile();
    if (ist_ansage()) return art == QAccessible::Name ? eltern_->ansage : QString();
    switch (art) {
      case QAccessible::Name: return f->teilname(t_);
      case QAccessible::Description: return f->teilbeschreibung(t_);
      case QAccessible::Accelerator: return f->teilkuerzel(t_);
      default: return {};
    }
  }
  QAccessible::Role role() const override {
    return ist_ansage() ? QAccessible::Notification : eltern_->teile()->teilrolle(t_);
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    QWidget* w = eltern_->flaeche();
    if (ist_ansage()) {
      s.invisible = eltern_->ansage.isEmpty();
    } else {
      s = eltern_->teile()->teilzustand(t_);
      s.focused = w->hasFocus() && eltern_->teile()->fokusteil() == t_;
    }
    s.invisible = s.invisible || !w->isVisible();
    s.readOnly = !s.focusable;
    return s;
  }
  QRect rect() const override {
    QWidget* w = eltern_->flaeche();
    QRect r = ist_ansage() ? QRect() : eltern_->teile()->teilbereich(t_);
    // Only the corner is moved to screen coordinates; the size stays as the surface gave it.
    return QRect(w->mapToGlobal(r.topLeft()), r.size());
  }

  void* interface_cast(QAccessible::InterfaceType art) override {
    // The cast matters: the caller gets a void pointer and reads it as the action interface, which
    // is not at the start of this object.
    if (art == QAccessible::ActionInterface && !ist_ansage() && eltern_->teile()->drueckbar(t_))
      return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  QStringList keyBindingsForAction(const QString&) const override {
    QString k = text(QAccessible::Accelerator);
    return k.isEmpty() ? QStringList() : QStringList{k};
  }
  void doAction(const QString& name) override {
    if (name == pressAction()) eltern_->teile()->druecken(t_);
  }

 private:
  FlaecheZugang* eltern_;
  int t_;
};

QAccessibleInterface* FlaecheZugang::child(int i) const {
  if (i < 0) return nullptr;
  if (i >= eigene()) return QAccessibleWidget::child(i - eigene());
  if (kinder_.size() < std::size_t(eigene())) kinder_.resize(std::size_t(eigene()), 0);
  QAccessible::Id& id = kinder_[std::size_t(i)];
  // Registered once and then found by its id, so a control keeps the same interface from one query
  // to the next.
  if (!id) id = QAccessible::registerAccessibleInterface(new Teil(const_cast<FlaecheZugang*>(this), i));
  return QAccessible::accessibleInterface(id);
}

QAccessibleInterface* fabrik(const QString&, QObject* o) {
  auto* w = qobject_cast<QWidget*>(o);
  auto* t = dynamic_cast<Teilflaeche*>(o);
  // Null leaves the object to Qt's other factories.
  return w && t ? new FlaecheZugang(w, t) : nullptr;
}

FlaecheZugang* zugang_von(QWidget* w) { return dynamic_cast<FlaecheZugang*>(QAccessible::queryAccessibleInterface(w)); }

}  // namespace

// Must run before a surface is first queried, since Qt keeps the interface it made for an object.
void flaechenzugang_einrichten() {
  static bool eingerichtet = false;
  if (eingerichtet) return;
  eingerichtet = true;
  QAccessible::installFactory(fabrik);
}

void fokus_melden(QWidget* flaeche) {
  // With no screen reader active, no interface is built at all.
  if (!QAccessible::isActive() || !flaeche->hasFocus()) return;
  FlaecheZugang* z = zugang_von(flaeche);
  int t = z ? z->teile()->fokusteil() : -1;
  if (t < 0) return;
  QAccessibleEvent e(z->child(t), QAccessible::Focus);
  QAccessible::updateAccessibility(&e);
}

void teil_geaendert(QWidget* flaeche, int t) {
  if (!QAccessible::isActive()) return;
  if (FlaecheZugang* z = zugang_von(flaeche)) {
    QAccessibleEvent e(z->child(t), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&e);
  }
}

namespace {

// Time between two announcements: three texts queued together are shown at about 0, 400 and 800
// ms.
constexpr int ansage_abstand_ms = 400;

void naechste_ansage(QWidget* flaeche) {
  FlaecheZugang* z = zugang_von(flaeche);
  if (!z) return;
  if (z->warteschlange.isEmpty()) {
    // Reached only a full interval after the last announcement, so a text arriving within that
    // time still waits its turn.
    z->sagt = false;
    return;
  }
  z->sagt = true;
  // Must be replaced before the events go out, because the reader fetches the text through
  // Teil::text in answer to them.
  z->ansage = z->warteschlange.takeFirst();
  QAccessibleInterface* a = z->child(z->teile()->teilzahl());
  // A notification that is shown is read out at once.
  QAccessibleEvent name(a, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&name);
  QAccessibleEvent zeigen(a, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&zeigen);
  // With the surface as context, Qt drops the timer when the widget is destroyed, so the captured
  // pointer is not used afterwards.
  QTimer::singleShot(ansage_abstand_ms, flaeche, [flaeche] { naechste_ansage(flaeche); });
}

}  // namespace

void ansagen(QWidget* flaeche, const QString& text) {
  if (!QAccessible::isActive()) return;
  FlaecheZugang* z = zugang_von(flaeche);
  if (!z) return;
  z->warteschlange << text;
  // An idle queue speaks at once; otherwise the pending timer will reach this text in order.
  if (!z->sagt) naechste_ansage(flaeche);
}

void blick_melden(QWidget* flaeche, const Blick& blick) {
  // Renamed controls are reported before the announcement is queued.
  for (int t : blick.geaendert) teil_geaendert(flaeche, t);
  if (!blick.ansage.empty()) ansagen(flaeche, text(blick.ansage));
}

}  // namespace zauber::qt
