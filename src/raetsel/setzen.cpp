#include "raetsel/setzen.h"

#include <tuple>
#include <vector>

#include "game/text.h"
#include "raetsel/zeichen.h"

namespace zauber::raetsel {
namespace {

// A piece is a word or the part of a hyphenated word up to and including a
// hyphen; a line may end after any piece.
struct Teil {
  std::string text;
  bool blank_danach = false;  // a word ends here (another word follows)
};

// Among layouts with the fewest lines, lexicographic: a compound is split
// only where nothing else gives that few lines ("NOTRE-" over "DAME" reads
// badly), then the most even lines, then longer lines on top.
struct Wertung {
  int trennungen = 0;
  int flattern = 0;
  std::array<int, 4> neg_laengen{};
  bool operator<(const Wertung& o) const {
    return std::tie(trennungen, flattern, neg_laengen) < std::tie(o.trennungen, o.flattern, o.neg_laengen);
  }
};

std::string gesamtwort(const std::vector<Teil>& teile, std::size_t i) {
  std::size_t a = i;
  while (a > 0 && !teile[a - 1].blank_danach) --a;
  std::string wort;
  for (std::size_t k = a; k < teile.size(); ++k) {
    wort += teile[k].text;
    if (teile[k].blank_danach) break;
  }
  return wort;
}

}  // namespace

Gesetzt setzen(std::string_view satz) {
  std::vector<std::string> woerter;
  for (std::size_t i = 0; i < satz.size();) {
    auto ende = satz.find(' ', i);
    if (ende == std::string_view::npos) ende = satz.size();
    if (ende > i) woerter.emplace_back(satz.substr(i, ende - i));
    i = ende + 1;
  }
  if (woerter.empty()) return {std::nullopt, "Der Satz ist leer."};

  std::vector<Teil> teile;
  std::size_t gesamt = woerter.size() - 1;
  for (std::size_t w = 0; w < woerter.size(); ++w) {
    const auto& wort = woerter[w];
    gesamt += wort.size();
    std::size_t anfang = 0;
    for (std::size_t i = 0; i + 1 < wort.size(); ++i) {
      if (wort[i] == '-' && wort[i + 1] != '-') {
        teile.push_back({wort.substr(anfang, i + 1 - anfang), false});
        anfang = i + 1;
      }
    }
    teile.push_back({wort.substr(anfang), w + 1 < woerter.size()});
  }
  for (std::size_t i = 0; i < teile.size(); ++i) {
    const auto& t = teile[i].text;
    if (t.size() <= tafel_spalten) continue;
    auto wort = gesamtwort(teile, i);
    auto n = std::to_string(t.size());
    if (wort == t)
      return {std::nullopt, "Das Wort " + zitat(t) + " hat " + n +
                                " Zeichen, eine Zeile fasst nur 12 (umbrochen wird nur nach einem Bindestrich)."};
    return {std::nullopt, "Der Teil " + zitat(t) + " des Worts " + zitat(wort) + " hat " + n +
                              " Zeichen, eine Zeile fasst nur 12."};
  }
  // Four full lines and three blanks dropped at the breaks: nothing longer fits,
  // and the bound keeps the search below small.
  if (gesamt > tafel_zeilen * tafel_spalten + tafel_zeilen - 1)
    return {std::nullopt, "Der Satz ist mit " + std::to_string(gesamt) +
                              " Zeichen zu lang für die Tafel (4 Zeilen zu je 12 Zeichen)."};

  const std::size_t fugen = teile.size() - 1;
  auto zeilenlaenge = [&](std::size_t von, std::size_t bis) {  // pieces von..bis-1
    std::size_t n = 0;
    for (std::size_t k = von; k < bis; ++k) {
      n += teile[k].text.size();
      if (k + 1 < bis && teile[k].blank_danach) ++n;
    }
    return n;
  };

  std::optional<std::vector<std::size_t>> beste;
  Wertung beste_wertung;
  std::vector<std::size_t> umbrueche;  // a break after piece i is fuge i
  auto bewerten = [&]() {
    std::vector<std::size_t> laengen;
    std::size_t von = 0;
    for (std::size_t i = 0; i <= umbrueche.size(); ++i) {
      std::size_t bis = i < umbrueche.size() ? umbrueche[i] + 1 : teile.size();
      auto n = zeilenlaenge(von, bis);
      if (n > tafel_spalten) return;
      laengen.push_back(n);
      von = bis;
    }
    Wertung w;
    std::size_t laengste = 0;
    for (auto n : laengen) laengste = std::max(laengste, n);
    for (std::size_t i = 0; i < laengen.size(); ++i) {
      auto luecke = static_cast<int>(laengste - laengen[i]);
      w.flattern += luecke * luecke;
      w.neg_laengen[i] = -static_cast<int>(laengen[i]);
    }
    for (auto f : umbrueche)
      if (!teile[f].blank_danach) ++w.trennungen;
    if (!beste || w < beste_wertung) {
      beste = umbrueche;
      beste_wertung = w;
    }
  };
  // All ways to place k breaks, k growing: the first k that fits is the fewest lines.
  auto suchen = [&](auto&& selbst, std::size_t ab, std::size_t rest) -> void {
    if (rest == 0) {
      bewerten();
      return;
    }
    for (std::size_t f = ab; f < fugen; ++f) {
      umbrueche.push_back(f);
      selbst(selbst, f + 1, rest - 1);
      umbrueche.pop_back();
    }
  };
  for (std::size_t k = 0; k < tafel_zeilen && !beste; ++k) suchen(suchen, 0, k);
  if (!beste)
    return {std::nullopt, "Der Satz passt nicht auf die Tafel (4 Zeilen zu je 12 Zeichen, Wörter werden nicht getrennt)."};

  Tafelbild bild;
  for (auto& z : bild.zeilen) z = std::string(tafel_spalten, ' ');
  const auto& b = *beste;
  bild.belegt = static_cast<int>(b.size()) + 1;
  const int oben = (tafel_zeilen - bild.belegt) / 2;
  std::size_t von = 0;
  for (std::size_t i = 0; i <= b.size(); ++i) {
    std::size_t bis = i < b.size() ? b[i] + 1 : teile.size();
    std::string zeile;
    for (std::size_t k = von; k < bis; ++k) {
      zeile += teile[k].text;
      if (k + 1 < bis && teile[k].blank_danach) zeile += ' ';
    }
    auto links = (tafel_spalten - zeile.size()) / 2;
    bild.zeilen[oben + i].replace(links, zeile.size(), zeile);
    von = bis;
  }
  return {bild, {}};
}

std::string satz_aus_zeilen(const std::array<std::string, 4>& zeilen) {
  std::string satz;
  for (const auto& z : zeilen) {
    auto t = getrimmt(z);
    if (t.empty()) continue;
    if (!satz.empty() && satz.back() != '-') satz += ' ';
    satz += t;
  }
  return satz;
}

}  // namespace zauber::raetsel
