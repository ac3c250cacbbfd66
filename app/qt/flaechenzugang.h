#pragma once
// Screen readers on the custom-painted windows: a surface that draws the
// controls of a record names them here, and the accessible tree of the
// widget gets one child per control, plus one for announcements. Child
// widgets of their own (a text entry) follow as Qt describes them.
#include <QAccessible>
#include <QRect>
#include <QString>
#include <vector>

#include "zugang/ansage.h"

class QWidget;

namespace zauber::qt {

class Teilflaeche {
 public:
  virtual ~Teilflaeche() = default;
  virtual int teilzahl() const = 0;
  virtual QString teilname(int t) const = 0;
  virtual QAccessible::Role teilrolle(int t) const = 0;
  // Invisible, disabled, focusable; the focus itself comes from fokusteil().
  virtual QAccessible::State teilzustand(int t) const = 0;
  virtual QRect teilbereich(int t) const = 0;  // in the widget's pixels
  virtual QString teilbeschreibung(int) const { return {}; }
  virtual QString teilkuerzel(int) const { return {}; }  // "Alt+D"
  virtual bool drueckbar(int) const { return false; }
  virtual void druecken(int) {}
  // The control with the keyboard focus while the widget has it, -1 none.
  virtual int fokusteil() const { return -1; }
};

// Installs the accessible interfaces of the painted surfaces; once is enough.
void flaechenzugang_einrichten();

// What the screen reader is told: the focus moved; control t shows other
// text now; a spoken announcement.
void fokus_melden(QWidget* flaeche);
void teil_geaendert(QWidget* flaeche, int t);
void ansagen(QWidget* flaeche, const QString& text);

// What the core found at a look: the controls renamed, and the announcement.
void blick_melden(QWidget* flaeche, const Blick& blick);

}  // namespace zauber::qt
