/*
 * Turns a click on the buy button into a finished vowel purchase. kaufen_klick enables the vowel
 * buttons and waits within its own call; vokalfeld_klick, arriving as another event meanwhile,
 * only stores the index that ends the wait.
 */
#include "turns/vokal.h"

#include <algorithm>

#include "board/tafel.h"
#include "spiel.h"
#include "turns/zug.h"

namespace zauber {

void vokalfeld_klick(Spiel& sp, int i) { sp.s.vokal_wahl = static_cast<std::int16_t>(i); }

void kaufen_klick(Spiel& sp) {
  Spielstand& s = sp.s;
  Form1& f = sp.form1;
  // With the letter tray on, all five may be bought already.
  if (std::none_of(f.vokalfeld.begin(), f.vokalfeld.end(), [](const Knopf& k) { return k.sichtbar; })) return;
  f.kaufen.aktiv = false;
  f.drehen.aktiv = false;
  f.loesen.aktiv = false;
  for (auto& k : f.vokalfeld) k.aktiv = true;
  // Nothing resets the index after a purchase, so without this the previous vowel would end the
  // wait at once.
  s.vokal_wahl = -1;
  sp.ablauf.warten_bis([&] { return s.vokal_wahl != -1; });

  Knopf& knopf = f.vokalfeld[static_cast<std::size_t>(s.vokal_wahl)];
  als_genommen(sp, knopf);
  int treffer = buchstabe_nehmen(sp, knopf);
  rundengeld_buchen(sp, -s.vokalpreis);
  sp.chronik.zug(Geschehen::Art::vokal, s.am_zug, knopf.beschriftung.at(0), treffer, s.vokalpreis);
  if (treffer == 0) {
    sp.toene.ton_spielen("nichtdrin");
    pech(sp);
  }
  knoepfe_auffrischen(sp);
  for (auto& k : f.vokalfeld) k.aktiv = false;
}

}  // namespace zauber
