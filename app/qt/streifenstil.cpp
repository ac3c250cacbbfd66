#include "qt/streifenstil.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <limits>

namespace zauber::qt {

Streifenstil::Streifenstil() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void Streifenstil::drawPrimitive(PrimitiveElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const {
  if (e != PE_PanelLineEdit || o->rect.height() <= band) {
    QProxyStyle::drawPrimitive(e, o, p, w);
    return;
  }
  // The first and the last band reach on, so nothing the base style draws
  // beyond the box's rectangle is cut away.
  constexpr int weit = std::numeric_limits<int>::max() / 4;
  for (int y = o->rect.top(); y <= o->rect.bottom(); y += band) {
    const int oben = y == o->rect.top() ? -weit : y;
    const int unten = y + band > o->rect.bottom() ? weit : y + band - 1;
    p->save();
    p->setClipRect(QRect(QPoint(-weit, oben), QPoint(weit, unten)), Qt::IntersectClip);
    QProxyStyle::drawPrimitive(e, o, p, w);
    p->restore();
  }
}

Streifenstil* streifenstil() {
  static Streifenstil* stil = [] {
    auto* s = new Streifenstil;
    s->setParent(qApp);
    return s;
  }();
  return stil;
}

}  // namespace zauber::qt
