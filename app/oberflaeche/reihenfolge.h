#pragma once
// Orders a skin keeps as the design has them: the options window's Tab
// order, and the order the super game's labels are painted in.
#include <array>
#include <vector>

namespace zauber::oberflaeche {

// A control of the options window: which kind, and which of them.
struct Optionsteil {
  enum class Art { text, kontroll, befehl6, befehl15, standard, leiste, liste1, farbfeld, aendern };
  Art art;
  int index = 0;
  bool operator==(const Optionsteil&) const = default;
};
// Tab in reading order: the names, the switches and the two buttons row by
// row, the numbers frame by frame, the colours, the files.
const std::vector<Optionsteil>& optionsreihe();

// The clue in the window-text colour is the shadow; the yellow copy lies on top.
inline constexpr std::array<int, 11> form2_beschriftungsfolge{1, 2, 3, 4, 6, 7, 8, 9, 5, 10, 11};

}  // namespace zauber::oberflaeche
