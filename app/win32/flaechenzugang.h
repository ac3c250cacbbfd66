#pragma once
// Screen readers on the custom-painted windows: a surface that draws the
// controls of a record names them here, and WM_GETOBJECT answers with one
// accessible child per control, plus one for announcements; native child
// windows (a text entry) follow as the system describes them.
#include <windows.h>

#include <string>

#include "zugang/ansage.h"

namespace zauber::win32 {

class Teilflaeche {
 public:
  virtual ~Teilflaeche() = default;
  virtual HWND teilfenster() const = 0;
  virtual int teilzahl() const = 0;
  virtual std::string teilname(int t) const = 0;  // Windows-1252
  virtual long teilrolle(int t) const = 0;        // ROLE_SYSTEM_...
  // STATE_SYSTEM_INVISIBLE, _UNAVAILABLE, _FOCUSABLE; the focus itself comes from fokusteil().
  virtual long teilzustand(int t) const = 0;
  virtual RECT teilbereich(int t) const = 0;  // in the window's client pixels
  virtual std::string teilbeschreibung(int) const { return {}; }
  virtual std::string teilkuerzel(int) const { return {}; }  // "Alt+D"
  virtual bool drueckbar(int) const { return false; }
  virtual void druecken(int) {}
  // The control with the keyboard focus while the window has it, -1 none.
  virtual int fokusteil() const { return -1; }
  // The surface's own name; empty: the window's title.
  virtual std::string flaechenname() const { return {}; }
};

// The answer to WM_GETOBJECT for the surface (0 when it is not asked for the client object).
LRESULT zugang_antworten(Teilflaeche& f, WPARAM w, LPARAM l);
// WM_GETOBJECT on a native control the system cannot name (an entry with
// no label beside it): the system's object under the given name, and with
// the given value where there is one.
LRESULT benannt_antworten(HWND fenster, const std::string& name, WPARAM w, LPARAM l,
                          const std::string* wert = nullptr);
// The surface goes away: an accessible object a reader still holds answers
// CO_E_OBJNOTCONNECTED from then on.
void zugang_trennen(Teilflaeche& f);

// What the screen reader is told: the focus moved; control t shows other
// text now; a spoken announcement.
void fokus_melden(Teilflaeche& f);
void teil_geaendert(Teilflaeche& f, int t);
void ansagen(Teilflaeche& f, const std::string& text);
// What the core found at a look: the controls renamed, and the announcement.
void blick_melden(Teilflaeche& f, const Blick& blick);

}  // namespace zauber::win32
