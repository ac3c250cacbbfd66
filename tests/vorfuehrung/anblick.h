#pragma once
// What a player sees of the program and what it holds for the next game,
// to compare a demonstration's end with the state after start-up; shared by
// the simulation and the skins' tests.
#include <sstream>
#include <string>

#include "spiel.h"

namespace zauber {

inline std::string anblick(const Spiel& sp) {
  const Form1& f = sp.form1;
  const Spielstand& s = sp.s;
  std::ostringstream o;
  o << f.titel << "\nform1 " << f.geladen << f.sichtbar << f.minimiert << " zeit " << f.zeit1.aktiv << f.zeit2.aktiv
    << " knoepfe " << f.drehen.aktiv << f.kaufen.aktiv << f.loesen.aktiv << " hiscore " << f.hiscoreliste.aktiv
    << " form2 " << sp.form2.geladen << " ergebnis " << sp.ergebnis.geladen << " runde " << s.runde
    << " spielnummer " << s.spielnummer << " neustart " << int(s.neustart_faellig) << "\n";
  for (int k = 0; k < 6; ++k) o << "name " << f.name_anzeige[static_cast<std::size_t>(k)].text << "\n";
  for (int k = 1; k <= 3; ++k) o << "spieler " << s.spielername[static_cast<std::size_t>(k)] << "\n";
  for (const auto& k : f.buchst) o << k.aktiv << k.sichtbar;
  for (const auto& b : f.bild1) o << b.bild << "|" << b.gedruckt << ";";
  o << "\numschreib " << f.umschreib.text << " hinweis " << f.hinweis.text << " " << f.hinweis.sichtbar << "\n";
  for (int p = 1; p <= 3; ++p)
    for (int g = 1; g <= 10; ++g) o << s.statistik[static_cast<std::size_t>(p)][static_cast<std::size_t>(g)] << ",";
  for (int i = 1; i <= 10; ++i) o << s.hiscore_name[static_cast<std::size_t>(i)] << s.hiscore_punkte[static_cast<std::size_t>(i)];
  return o.str();
}

}  // namespace zauber
