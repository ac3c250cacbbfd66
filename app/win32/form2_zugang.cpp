// The super-game window's surface for screen readers: the core names its
// controls; here they get their roles, states and places on the screen.
#include <oleacc.h>

#include <cmath>

#include "oberflaeche/knoepfe.h"
#include "spiel.h"
#include "win32/form2_ansicht.h"
#include "zugang/fensternamen.h"
#include "zugang/form2_teile.h"

namespace zauber::win32 {

int Form2Ansicht::teilzahl() const { return teil2::anzahl; }

std::string Form2Ansicht::teilname(int t) const { return form2_teilname(sp_, t); }

// The parts are numbered in blocks: tiles below hinweise, buttons from knoepfe on, and the texts
// between them.
long Form2Ansicht::teilrolle(int t) const {
  if (t >= teil2::knoepfe) return ROLE_SYSTEM_PUSHBUTTON;
  if (t < teil2::hinweise) return ROLE_SYSTEM_CELL;
  return ROLE_SYSTEM_STATICTEXT;
}

// A hidden or unloaded form hides its parts whatever their own flags say. A disabled button is
// unavailable and not focusable; a part with neither button nor label follows the form alone.
long Form2Ansicht::teilzustand(int t) const {
  const Form2& f = sp_.form2;
  bool unsichtbar = !f.geladen || !f.sichtbar;
  long s = 0;
  if (t >= teil2::knoepfe) {
    const Knopf* k = form2_knopf(f, t - teil2::knoepfe);
    unsichtbar = unsichtbar || !k->sichtbar;
    if (!k->aktiv) s |= STATE_SYSTEM_UNAVAILABLE;
    if (k->aktiv && k->sichtbar) s |= STATE_SYSTEM_FOCUSABLE;
  } else if (const Beschriftung* b = form2_beschriftung(f, t)) {
    unsichtbar = unsichtbar || !b->sichtbar;
  }
  return unsichtbar ? s | STATE_SYSTEM_INVISIBLE : s;
}

RECT Form2Ansicht::teilbereich(int t) const {
  const Form2& f = sp_.form2;
  const Element* e = nullptr;
  if (t < teil2::hinweise) e = &f.bild1[std::size_t(t)];
  else if (t >= teil2::knoepfe) e = form2_knopf(f, t - teil2::knoepfe);
  else e = form2_beschriftung(f, t);
  // A number without an element gets an empty rectangle.
  if (!e) return {};
  // Edges go to the nearest pixel here, while painting takes in each touched one: a right edge at
  // 20.4 becomes 20, not 21.
  const oberflaeche::Rechteck r = masstab().rechteck(*e);
  return {LONG(std::lround(r.links)), LONG(std::lround(r.oben)), LONG(std::lround(r.rechts())),
          LONG(std::lround(r.unten()))};
}

bool Form2Ansicht::drueckbar(int t) const { return t >= teil2::knoepfe && t < teil2::anzahl; }

// The subtraction gives a button number only for parts that drueckbar accepts; klicken then checks
// whether that button can be used.
void Form2Ansicht::druecken(int t) { klicken(t - teil2::knoepfe); }

int Form2Ansicht::fokusteil() const { return verfuegbar(fokus_) ? teil2::knoepfe + fokus_ : -1; }

std::string Form2Ansicht::flaechenname() const { return form2_flaechenname; }

}  // namespace zauber::win32
