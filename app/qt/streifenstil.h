#pragma once
// The application's style, with a text box's panel drawn in bands.
#include <QProxyStyle>

namespace zauber::qt {

// A blinking text cursor repaints a strip of its box that crosses the
// panel's rounded frame; the frame's smoothed stroke there is enough spans
// for Qt's raster engine to hand it to its pooled threads, twice a second.
// Band by band, each under a clip of its own, it stays below that, with the
// same pixels.
class Streifenstil : public QProxyStyle {
 public:
  Streifenstil();
  void drawPrimitive(PrimitiveElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const override;
  // Lines of one band.
  static constexpr int band = 24;
};

// One for the whole program, made when first asked for.
Streifenstil* streifenstil();

}  // namespace zauber::qt
