// The main window's surface for screen readers: the core names its
// controls; here they get Qt's roles, states and places on the screen.
#include "board/hauptfenster.h"
#include "oberflaeche/teile.h"
#include "qt/form1_ansicht.h"
#include "qt/zeichnen.h"
#include "spiel.h"
#include "zugang/form1_teile.h"

namespace zauber::qt {

// The queries in this group take a part index `t` and ask the core afresh on each call, keeping no
// copy, so the names, states and places they return follow the game record as it stands.
int Form1Flaeche::teilzahl() const { return teil::anzahl; }

QString Form1Flaeche::teilname(int t) const { return text(form1_teilname(sp_, t)); }

QAccessible::Role Form1Flaeche::teilrolle(int t) const {
  switch (oberflaeche::form1_teilrolle(t)) {
    case oberflaeche::Teilrolle::knopf: return QAccessible::Button;
    case oberflaeche::Teilrolle::zelle: return QAccessible::Cell;
    case oberflaeche::Teilrolle::text: break;
  }
  // Text parts leave the switch by `break` and end here, as would a role value without a case.
  return QAccessible::StaticText;
}

QAccessible::State Form1Flaeche::teilzustand(int t) const {
  const oberflaeche::Teilzustand z = oberflaeche::form1_teilzustand(sp_, t);
  // Qt starts a State with every flag cleared, so flags not set below stay off, `focused` among
  // them; `fokusteil` derives the focused part from `fokus_`.
  QAccessible::State s;
  s.invisible = z.unsichtbar;
  s.disabled = z.gesperrt;
  s.focusable = z.fokussierbar;
  return s;
}

QRect Form1Flaeche::teilbereich(int t) const {
  // The scale comes from the current widget size, so a rectangle kept from before a resize is
  // stale.
  const Masstab m = oberflaeche::masstab(width(), height(), oberflaeche::flaechenmass(sp_));
  // Rounds outward to whole pixels: a span from 10.4 to 20.2 becomes pixels 10 to 20.
  return zu_qt(oberflaeche::form1_teilbereich(sp_, m, t)).toAlignedRect();
}

QString Form1Flaeche::teilbeschreibung(int t) const { return text(form1_teilbeschreibung(sp_, t)); }

QString Form1Flaeche::teilkuerzel(int t) const { return text(form1_teilkuerzel(sp_, t)); }

// A negative `art` means that no button belongs to the part.
bool Form1Flaeche::drueckbar(int t) const { return oberflaeche::form1_teilknopf(t).art >= 0; }

void Form1Flaeche::druecken(int t) { klicken(oberflaeche::form1_teilknopf(t)); }

int Form1Flaeche::fokusteil() const { return oberflaeche::form1_fokusteil(sp_, fokus_); }

}  // namespace zauber::qt
