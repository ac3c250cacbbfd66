// TODO(win32-skin): replaced by the IAccessible of this session's work.
#include "win32/flaechenzugang.h"

namespace zauber::win32 {

LRESULT zugang_antworten(Teilflaeche&, WPARAM, LPARAM) { return 0; }
void zugang_trennen(Teilflaeche&) {}
void fokus_melden(Teilflaeche&) {}
void teil_geaendert(Teilflaeche&, int) {}
void ansagen(Teilflaeche&, const std::string&) {}
void blick_melden(Teilflaeche&, const Blick&) {}

}  // namespace zauber::win32
