#include "game/kreuzwort.h"

#include "game/text.h"

namespace zauber {

std::string lagefehler(const Superspielraetsel& r) {
  struct Bereich {
    int von, bis;
    const char* was;
  };
  const Bereich bereiche[4] = {{1, 2, "Wort 1 steht in Zeile "},
                               {3, 4, "Wort 2 steht in Zeile "},
                               {1, 12, "Wort 3 steht in Spalte "},
                               {1, 12, "Wort 4 steht in Spalte "}};
  std::string aus;
  for (int k = 0; k < 4; ++k) {
    const Bereich& b = bereiche[k];
    if (r.zahl[k] >= b.von && r.zahl[k] <= b.bis) continue;
    if (!aus.empty()) aus += "; ";
    aus += T(b.was) + std::to_string(r.zahl[k]) + T(" (erlaubt ") + std::to_string(b.von) +
           (b.bis - b.von == 1 ? T(" oder ") : T(" bis ")) + std::to_string(b.bis) + ")";
  }
  return aus;
}

}  // namespace zauber
