/*
 * Builds the options window's Tab order on the first call and returns the same list by reference
 * from then on.
 */
#include "oberflaeche/reihenfolge.h"

#include "options/form3.h"

namespace zauber::oberflaeche {

const std::vector<Optionsteil>& optionsreihe() {
  using A = Optionsteil::Art;
  static const std::vector<Optionsteil> reihe = [] {
    // The switches go 0, 2, 4 and then 1, 3, 5, each group followed by its button, so their index
    // is not their Tab position.
    std::vector<Optionsteil> r{{A::text, 0},     {A::text, 1},     {A::text, 2},     {A::kontroll, 0},
                               {A::kontroll, 2}, {A::kontroll, 4}, {A::befehl6},     {A::kontroll, 1},
                               {A::kontroll, 3}, {A::kontroll, 5}, {A::befehl15}};
    for (int i = 0; i < zahlzeilen; ++i) {
      r.push_back({A::standard, i});
      r.push_back({A::leiste, i});
    }
    r.push_back({A::liste1});
    r.push_back({A::farbfeld});
    for (auto z : {datei_bildserie, datei_hintergrund, datei_normalrunde, datei_superrunde})
      r.push_back({A::aendern, z});
    return r;
  }();
  return reihe;
}

}  // namespace zauber::oberflaeche
