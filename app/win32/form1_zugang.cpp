// The main window's surface for screen readers: the core names its
// controls; here they get their roles, states and places on the screen.
#include <oleacc.h>

#include "oberflaeche/teile.h"
#include "spiel.h"
#include "win32/form1_ansicht.h"
#include "zugang/form1_teile.h"

namespace zauber::win32 {

int Form1Ansicht::teilzahl() const { return teil::anzahl; }

std::string Form1Ansicht::teilname(int t) const { return form1_teilname(sp_, t); }

// Text is also the fallback: its case leaves the switch, so a value outside the three kinds would
// be announced as static text too.
long Form1Ansicht::teilrolle(int t) const {
  switch (oberflaeche::form1_teilrolle(t)) {
    case oberflaeche::Teilrolle::knopf: return ROLE_SYSTEM_PUSHBUTTON;
    case oberflaeche::Teilrolle::zelle: return ROLE_SYSTEM_CELL;
    case oberflaeche::Teilrolle::text: break;
  }
  return ROLE_SYSTEM_STATICTEXT;
}

// The three flags are independent and may be combined, so a part can be reported as hidden and
// unavailable at once.
long Form1Ansicht::teilzustand(int t) const {
  const oberflaeche::Teilzustand z = oberflaeche::form1_teilzustand(sp_, t);
  return (z.unsichtbar ? STATE_SYSTEM_INVISIBLE : 0) | (z.gesperrt ? STATE_SYSTEM_UNAVAILABLE : 0) |
         (z.fokussierbar ? STATE_SYSTEM_FOCUSABLE : 0);
}

RECT Form1Ansicht::teilbereich(int t) const {
  return ausgerichtet(oberflaeche::form1_teilbereich(sp_, masstab(), t));
}

std::string Form1Ansicht::teilbeschreibung(int t) const { return form1_teilbeschreibung(sp_, t); }

std::string Form1Ansicht::teilkuerzel(int t) const { return form1_teilkuerzel(sp_, t); }

// A negative kind in the returned Treffer marks a part with no button behind it.
bool Form1Ansicht::drueckbar(int t) const { return oberflaeche::form1_teilknopf(t).art >= 0; }

void Form1Ansicht::druecken(int t) { klicken(oberflaeche::form1_teilknopf(t)); }

// Yields -1 while another window has the keyboard focus, although fokus_ keeps its button for when
// the focus returns.
int Form1Ansicht::fokusteil() const {
  return ::GetFocus() == hwnd() ? oberflaeche::form1_fokusteil(sp_, fokus_) : -1;
}

}  // namespace zauber::win32
