/*
 * Splits a media command at its blanks into verb, target, alias and the wait flag; an empty
 * command leaves the fields empty.
 */
#include "services/klangausgabe.h"

#include <sstream>
#include <vector>

namespace zauber {

Medienbefehl befehl_zerlegen(const std::string& befehl) {
  std::istringstream ein(befehl);
  std::vector<std::string> w;
  for (std::string s; ein >> s;) w.push_back(s);
  Medienbefehl b;
  if (w.empty()) return b;
  b.verb = w[0];
  if (w.size() > 1) b.ziel = w[1];
  if (b.verb == "open") {
    for (std::size_t i = 2; i + 1 < w.size(); ++i)
      if (w[i] == "alias") b.alias = w[i + 1];
  } else {
    // Without "open" the target is itself the alias: "play ping" addresses ping.
    b.alias = b.ziel;
    for (std::size_t i = 2; i < w.size(); ++i)
      if (w[i] == "wait") b.warten = true;
  }
  return b;
}

}  // namespace zauber
