/*
 * Cuts source text into lines and pieces without copying: the results are views into the caller's
 * buffer, which must outlive them.
 */
#include "raetsel/quelltext.h"

namespace zauber::raetsel {

std::string_view ohne_rand(std::string_view s) {
  auto anfang = s.find_first_not_of(" \t");
  if (anfang == std::string_view::npos) return {};
  auto ende = s.find_last_not_of(" \t");
  return s.substr(anfang, ende - anfang + 1);
}

std::vector<std::string_view> luecken_teile(std::string_view s) {
  std::vector<std::string_view> aus;
  for (std::size_t i = 0; i < s.size();) {
    auto anfang = s.find_first_not_of(" \t", i);
    if (anfang == std::string_view::npos) break;
    auto ende = s.find_first_of(" \t", anfang);
    if (ende == std::string_view::npos) ende = s.size();
    aus.push_back(s.substr(anfang, ende - anfang));
    i = ende;
  }
  return aus;
}

void quellzeilen(std::string_view inhalt, const std::function<void(std::string_view, int)>& zeile,
                 bool leerzeilen) {
  if (inhalt.starts_with("\xEF\xBB\xBF")) inhalt.remove_prefix(3);
  int nr = 0;
  while (!inhalt.empty()) {
    auto ende = inhalt.find('\n');
    auto z = inhalt.substr(0, ende);
    inhalt.remove_prefix(ende == std::string_view::npos ? inhalt.size() : ende + 1);
    // Counted before comments and blank lines are dropped, so the numbers match the file as an
    // editor shows it.
    ++nr;
    // Must go before trimming, since ohne_rand keeps a CR and a blank CR LF line would otherwise
    // not count as empty.
    if (z.ends_with('\r')) z.remove_suffix(1);
    auto kern = ohne_rand(z);
    if (kern.starts_with('#')) continue;
    if (kern.empty()) {
      if (leerzeilen) zeile({}, nr);
      continue;
    }
    zeile(kern, nr);
  }
}

}  // namespace zauber::raetsel
