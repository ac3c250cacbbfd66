#pragma once
// A Qt key event as the toolkit-neutral rules read it.
#include "oberflaeche/eingaben.h"

class QKeyEvent;

namespace zauber::qt {

oberflaeche::Tastendruck tastendruck(const QKeyEvent* e);

}  // namespace zauber::qt
