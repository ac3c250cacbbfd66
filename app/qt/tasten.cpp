/*
 * Copies a QKeyEvent field by field into the toolkit-neutral key record, keeping no state.
 */
#include "qt/tasten.h"

#include <QKeyEvent>

namespace zauber::qt {

oberflaeche::Tastendruck tastendruck(const QKeyEvent* e) {
  using Taste = oberflaeche::Tastendruck::Taste;
  oberflaeche::Tastendruck t;
  if (e->key() == Qt::Key_Space) t.taste = Taste::leertaste;
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) t.taste = Taste::eingabe;
  // Qt's key codes of the Latin-1 letters are their upper-case codes.
  t.code = e->key();
  const QString text = e->text();
  // Just a text of exactly one UTF-16 unit is taken: a key without text, or one giving two units,
  // leaves `zeichen` and `druckbar` at the record's defaults.
  if (text.size() == 1) {
    t.zeichen = text.at(0).unicode();
    t.druckbar = text.at(0).isPrint();
  }
  const auto mod = e->modifiers();
  t.alt = mod & Qt::AltModifier;
  t.strg = mod & Qt::ControlModifier;
  t.meta = mod & Qt::MetaModifier;
  t.gruppe = mod & Qt::GroupSwitchModifier;
  t.wiederholt = e->isAutoRepeat();
  return t;
}

}  // namespace zauber::qt
