#include "zugang/worte.h"

namespace zauber {
namespace {

// What a screen reader's text counts as blank: the ASCII white space and
// the no-break space of the code page.
bool leer(char c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == '\xA0'; }

}  // namespace

std::string ohne_zugangszeichen(std::string_view beschriftung) {
  std::string t;
  for (std::size_t i = 0; i < beschriftung.size(); ++i) {
    if (beschriftung[i] != '&') {
      t += beschriftung[i];
    } else if (i + 1 < beschriftung.size() && beschriftung[i + 1] == '&') {
      t += '&';
      ++i;
    }
  }
  return t;
}

std::string ohne_rand(std::string_view s) {
  std::size_t a = 0, e = s.size();
  while (a < e && leer(s[a])) ++a;
  while (e > a && leer(s[e - 1])) --e;
  return std::string(s.substr(a, e - a));
}

std::string vereinfacht(std::string_view s) {
  std::string t;
  bool luecke = false;
  for (char c : s) {
    if (leer(c)) {
      luecke = !t.empty();
      continue;
    }
    if (luecke) t += ' ';
    luecke = false;
    t += c;
  }
  return t;
}

std::string buchstabiert(std::string_view s) {
  std::string t;
  for (char c : s) {
    if (leer(c)) continue;
    if (!t.empty()) t += ' ';
    t += c;
  }
  return t;
}

std::string verbunden(const std::vector<std::string>& teile, std::string_view zwischen) {
  std::string t;
  for (std::size_t i = 0; i < teile.size(); ++i) {
    if (i) t += zwischen;
    t += teile[i];
  }
  return t;
}

std::string kachelname(int kachel, char code, const std::string& gedruckt) {
  // A letter tile shows as hidden until its letter is printed on it.
  std::string inhalt;
  if (code == '/')
    inhalt = "Bindestrich";
  else if (!gedruckt.empty() && gedruckt != " ")
    inhalt = gedruckt;
  else if (code == '-' || code == ' ')
    inhalt = "leer";
  else
    inhalt = "verdeckt";
  return "Zeile " + std::to_string(kachel / 12 + 1) + ", Feld " + std::to_string(kachel % 12 + 1) + ": " + inhalt;
}

}  // namespace zauber
