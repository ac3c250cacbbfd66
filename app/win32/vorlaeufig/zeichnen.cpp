// TODO(win32-skin): stand-ins until the drawing code lands; built only
// while app/win32/zeichnen.cpp is missing.
#include "win32/zeichnen.h"

namespace zauber::win32 {

double entwurfsfaktor() {
  const unsigned dpi = ::GetDpiForSystem();
  RECT r{0, 0, 1024, 768};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
  return oberflaeche::entwurfsfaktor((r.bottom - r.top) * 96.0 / dpi) * dpi / 96.0;
}
HFONT gdi_schrift(const Schrift&, const Masstab&) {
  return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}
int bild_laden(const std::string&) { return 0; }
void beschriftung_zeichnen(Gdiplus::Graphics&, const Beschriftung&, const Masstab&) {}
void tafel_zeichnen(Gdiplus::Graphics&, const Beschriftung&, const Masstab&) {}

}  // namespace zauber::win32
