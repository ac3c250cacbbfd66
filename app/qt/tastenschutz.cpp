/*
 * Filters events on their way to Qt's objects and lets the rules in `regeln_` decide which keys a
 * protected window gets. The marks live as dynamic properties on the widgets themselves, so a
 * window has to be marked before it is shown, or its showing is not stamped. Show and mouse events
 * feed the rules and pass on; key events are judged against the stamp.
 */
#include "qt/tastenschutz.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QVariant>
#include <QWidget>

namespace zauber::qt {
namespace {

constexpr const char* geschuetzt = "zauber_tastenschutz";
constexpr const char* gezeigt_um = "zauber_gezeigt_um";
constexpr const char* wiederholen = "zauber_wiederholen";

// Null for a target that is no widget or whose top-level window is unmarked; the rules are then
// asked with a null window and a showing time of 0.
QWidget* geschuetztes_fenster(QObject* ziel) {
  auto* w = qobject_cast<QWidget*>(ziel);
  QWidget* f = w ? w->window() : nullptr;
  return f && f->property(geschuetzt).toBool() ? f : nullptr;
}

}  // namespace

void Tastenschutz::schuetzen(QWidget* fenster) { fenster->setProperty(geschuetzt, true); }

void Tastenschutz::wiederholen_lassen(QWidget* w) { w->setProperty(wiederholen, true); }

qint64 Tastenschutz::uhr() {
  QElapsedTimer t;
  t.start();
  return t.msecsSinceReference();
}

bool Tastenschutz::eventFilter(QObject* ziel, QEvent* e) {
  using Art = oberflaeche::Tastenschutz::Art;
  const qint64 jetzt = uhr();
  Art art;
  switch (e->type()) {
    case QEvent::Show:
      if (auto* w = qobject_cast<QWidget*>(ziel); w && w->isWindow() && w->property(geschuetzt).toBool())
        w->setProperty(gezeigt_um, jetzt);
      return false;
    case QEvent::Hide:
      if (auto* w = qobject_cast<QWidget*>(ziel); w && w->isWindow()) regeln_.verborgen(w);
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
      // Hands over the event's timestamp together with this clock's reading of the same moment, as
      // key timestamps are passed to the rules beside `jetzt` too.
      regeln_.druckzeit(static_cast<qint64>(static_cast<QInputEvent*>(e)->timestamp()), jetzt);
      return false;
    case QEvent::KeyPress: art = Art::druck; break;
    case QEvent::KeyRelease: art = Art::loslassen; break;
    case QEvent::ShortcutOverride: art = Art::kuerzel; break;
    default: return false;
  }
  auto* k = static_cast<QKeyEvent*>(e);
  QWidget* fenster = geschuetztes_fenster(ziel);
  const qint64 gezeigt = fenster ? fenster->property(gezeigt_um).toLongLong() : 0;
  // Comes before the general rule, so a held key repeats in a marked field once its press was
  // accepted for this window.
  if (k->isAutoRepeat() && ziel->property(wiederholen).toBool() && regeln_.angenommen(k->key(), fenster)) return false;
  if (!regeln_.abweisen(art, k->key(), static_cast<qint64>(k->timestamp()), k->isAutoRepeat(), jetzt, fenster, gezeigt))
    return false;
  // Taken as a plain key, so no shortcut fires; the press itself goes nowhere.
  if (art == Art::kuerzel) e->accept();
  return true;
}

}  // namespace zauber::qt
