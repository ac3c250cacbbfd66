// The super-game window's surface for screen readers: the core names its
// controls; here they get their roles, states and places on the screen.
#include <algorithm>

#include "qt/form2_ansicht.h"
#include "qt/zeichnen.h"
#include "spiel.h"
#include "zugang/form2_teile.h"

namespace zauber::qt {

int Form2Ansicht::teilzahl() const { return teil2::anzahl; }

QString Form2Ansicht::teilname(int t) const { return text(form2_teilname(sp_, t)); }

// Part numbers fall into three runs: below teil2::hinweise are cells, from teil2::knoepfe on are
// buttons, and what lies between is plain text. teilbereich splits them at the same two borders.
QAccessible::Role Form2Ansicht::teilrolle(int t) const {
  if (t >= teil2::knoepfe) return QAccessible::Button;
  if (t < teil2::hinweise) return QAccessible::Cell;
  return QAccessible::StaticText;
}

QAccessible::State Form2Ansicht::teilzustand(int t) const {
  QAccessible::State s;
  const Form2& f = sp_.form2;
  // No part is visible unless the window itself is shown, so the tests further down can add
  // invisibility but not take it away.
  s.invisible = !f.geladen || !f.sichtbar;
  if (t >= teil2::knoepfe) {
    const Knopf* k = knopf(t - teil2::knoepfe);
    s.invisible = s.invisible || !k->sichtbar;
    s.disabled = !k->aktiv;
    s.focusable = k->aktiv && k->sichtbar;
  } else if (const Beschriftung* b = form2_beschriftung(f, t)) {
    s.invisible = s.invisible || !b->sichtbar;
  }
  return s;
}

QRect Form2Ansicht::teilbereich(int t) const {
  const Form2& f = sp_.form2;
  Masstab m = masstab(this, f);
  const Element* e = nullptr;
  if (t < teil2::hinweise) e = &f.bild1[std::size_t(t)];
  else if (t >= teil2::knoepfe) e = knopf(t - teil2::knoepfe);
  else e = form2_beschriftung(f, t);
  return e ? zu_qt(m.rechteck(*e)).toAlignedRect() : QRect();
}

bool Form2Ansicht::drueckbar(int t) const { return t >= teil2::knoepfe && t < teil2::anzahl; }

// klicken counts buttons from zero, so the offset comes off here; fokusteil adds it again on the
// way out and gives -1 where the focused button is not available.
void Form2Ansicht::druecken(int t) { klicken(t - teil2::knoepfe); }

int Form2Ansicht::fokusteil() const { return verfuegbar(fokus_) ? teil2::knoepfe + fokus_ : -1; }

}  // namespace zauber::qt
