// Zaubertafel for Windows: the game in its Win32 windows.
#include <windows.h>

#include "board/hauptfenster.h"
#include "spiel.h"
#include "win32/fenster.h"
#include "win32/mci_klangausgabe.h"
#include "win32/win32_fenstersystem.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  ::SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  zauber::win32::Gdiplus_sitzung gdiplus;
  zauber::win32::MciKlangausgabe klang;
  zauber::win32::Win32Fenstersystem fs;
  zauber::Spiel spiel(fs, klang);
  fs.verbinden(spiel);
  zauber::programm_starten(spiel);
  return fs.ausfuehren();
}
