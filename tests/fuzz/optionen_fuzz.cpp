// libFuzzer: any bytes as "zauber.opt" leave every setting where the options
// window can show it, and writing them back reads back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/spielstand.h"
#include "options/optionen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  zauber::Spielstand s;
  zauber::optionen_auswerten(s, std::string(reinterpret_cast<const char*>(daten), laenge));
  if (s.spielstaerke < 1 || s.spielstaerke > 3 || s.vokalpreis < 300 || s.vokalpreis > 5000 ||
      s.zeit_auswahl < 1 || s.zeit_auswahl > 99 || s.opt_musik > 1 || s.farbe[5] > 0xFFFFFF)
    std::abort();
  zauber::Spielstand wieder;
  auto probleme = zauber::optionen_auswerten(wieder, zauber::optionen_text(s));
  // Anything survives the trip but what cannot: a name with a line break,
  // and a file that begins with the mark of an editor's UTF-8 file.
  bool zeilenumbruch = false;
  for (int k = 1; k <= 3; ++k) zeilenumbruch |= s.spielername[k].find_first_of("\r\n") != std::string::npos;
  std::string text = zauber::optionen_text(s);
  bool wie_utf8 = text.compare(0, 3, "\xEF\xBB\xBF") == 0;
  if (!zeilenumbruch && !wie_utf8 && zauber::optionen_text(wieder) != text) std::abort();
  return 0;
}
