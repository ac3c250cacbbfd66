/*
 * Picks the seed text from the environment or the arguments and returns the number read from it,
 * or a German message if it cannot be read.
 */
#include "oberflaeche/laufsaat.h"

#include <string_view>

#include "game/zufall.h"

namespace zauber::oberflaeche {

Laufsaat laufsaat(const std::vector<std::string>& argumente, const std::string& umgebung) {
  std::optional<std::string> text;
  if (!umgebung.empty()) text = umgebung;
  for (std::size_t i = 0; i < argumente.size(); ++i) {
    const std::string_view a = argumente[i];
    if (a == "--seed") {
      // A later --seed replaces an earlier one, and the extra step keeps its value from being read
      // as an option.
      text = i + 1 < argumente.size() ? argumente[++i] : "";
    } else if (a.starts_with("--seed=")) {
      text = std::string(a.substr(7));
    }
  }
  Laufsaat l;
  if (!text) return l;
  l.saat = saat_lesen(*text);
  if (!l.saat)
    l.fehler = "\"" + *text +
               "\" ist kein Startwert. Erwartet wird eine ganze Zahl von 0 bis 18446744073709551615, etwa "
               "--seed 42 oder ZAUBER_SEED=42.";
  return l;
}

}  // namespace zauber::oberflaeche
