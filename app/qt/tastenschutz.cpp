#include "qt/tastenschutz.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QVariant>
#include <QWidget>

namespace zauber::qt {
namespace {

constexpr const char* geschuetzt = "zauber_tastenschutz";
constexpr const char* gezeigt_um = "zauber_gezeigt_um";

QWidget* geschuetztes_fenster(QObject* ziel) {
  auto* w = qobject_cast<QWidget*>(ziel);
  QWidget* f = w ? w->window() : nullptr;
  return f && f->property(geschuetzt).toBool() ? f : nullptr;
}

}  // namespace

void Tastenschutz::schuetzen(QWidget* fenster) { fenster->setProperty(geschuetzt, true); }

qint64 Tastenschutz::uhr() {
  QElapsedTimer t;
  t.start();
  return t.msecsSinceReference();
}

qint64 Tastenschutz::druckzeit(qint64 stempel, qint64 jetzt) {
  if (stempel == 0) return jetzt;  // made up by a program, not typed
  qint64 d = stempel - jetzt;
  // The largest offset belongs to the event that waited least. One that
  // would make a press older than a minute means the stamps count on
  // another clock (a remote display, 32-bit wrap-around): learnt anew.
  if (d > versatz_ || d < versatz_ - 60000) versatz_ = d;
  return stempel - versatz_;
}

bool Tastenschutz::eventFilter(QObject* ziel, QEvent* e) {
  const qint64 jetzt = uhr();
  switch (e->type()) {
    case QEvent::Show:
      if (auto* w = qobject_cast<QWidget*>(ziel); w && w->isWindow() && w->property(geschuetzt).toBool())
        w->setProperty(gezeigt_um, jetzt);
      return false;
    case QEvent::Hide:
      // The next box may be built where this one stood.
      if (auto* w = qobject_cast<QWidget*>(ziel); w && w->isWindow())
        for (auto it = angenommen_.begin(); it != angenommen_.end();) it = it.value() == w ? angenommen_.erase(it) : ++it;
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
      druckzeit(static_cast<qint64>(static_cast<QInputEvent*>(e)->timestamp()), jetzt);
      return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
      break;
    default:
      return false;
  }
  auto* k = static_cast<QKeyEvent*>(e);
  const auto stempel = static_cast<qint64>(k->timestamp());
  qint64 beginn = druckzeit(stempel, jetzt);
  QWidget* fenster = geschuetztes_fenster(ziel);
  if (e->type() == QEvent::KeyRelease) {
    if (stempel != 0) losgelassen_.insert(k->key(), stempel);
    // A protected window sees a key's release only after its own press.
    return fenster && (k->isAutoRepeat() || angenommen_.value(k->key()) != fenster);
  }
  // An X server repeats a held key as a release and a press of the same
  // moment, which Qt does not always mark: no hand lets go that fast.
  auto los = losgelassen_.find(k->key());
  bool wiederholt = k->isAutoRepeat() ||
                    (stempel != 0 && los != losgelassen_.end() && stempel >= *los && stempel - *los <= 1);
  bool gilt = !fenster || (!wiederholt && beginn >= fenster->property(gezeigt_um).toLongLong());
  if (e->type() == QEvent::KeyPress && !wiederholt) angenommen_.insert(k->key(), gilt ? fenster : nullptr);
  if (gilt) return false;
  // Taken as a plain key, so no shortcut fires; the press itself goes nowhere.
  if (e->type() == QEvent::ShortcutOverride) e->accept();
  return true;
}

}  // namespace zauber::qt
