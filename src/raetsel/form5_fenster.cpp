#include "raetsel/form5_fenster.h"

#include "game/text.h"
#include "options/form3.h"
#include "services/fenstersystem.h"
#include "spiel.h"

namespace zauber {
namespace {

std::string liste(const char* name) {
  std::string inhalt;
  // Without the list its check is left out; the window works all the same.
  if (datei_lesen(name, inhalt, 4 << 20) != 0) return {};
  return inhalt;
}

void entladen(Form5& f) {
  f.sichtbar = false;
  f.modal = false;
  f.geladen = false;
  f.pruefer.reset();
}

bool speichern(Spiel& sp) {
  form5_getipptes_uebernehmen(sp.form5);
  std::string fehler;
  if (form5_speichern_klick(sp.form5, fehler)) return true;
  sp.fs.meldung(T("Die eigenen Rätsel lassen sich nicht speichern: ") + cp1252(fehler) +
                    T("\n\nDie Dateien bleiben, wie sie waren; das Geschriebene bleibt im Fenster."),
                "Achtung !", Knoepfe::ok, Symbol::ausrufezeichen);
  return false;
}

}  // namespace

bool eigene_raetsel_oeffnen(Spiel& sp) {
  if (computer_am_zug(sp)) return false;
  form5_zeigen(sp);
  return true;
}

void form5_zeigen(Spiel& sp) {
  Form5& f = sp.form5;
  if (f.sichtbar) return;
  f = form5_entwurf();
  sp.toene.ton_spielen("einstellungen");
  form5_laden(f, sp.s.datei_normal, liste(erlaubt_datei), liste(kategorien_datei));
  f.sichtbar = f.modal = true;
  struct Offen {
    Spiel& sp;
    ~Offen() {
      // "Neues Spiel" or "Ende" meanwhile: what was written is kept, as
      // far as the files let it be; there is no one left to ask.
      if (!sp.form5.geladen) return;
      std::string egal;
      form5_getipptes_uebernehmen(sp.form5);
      if (sp.form5.geaendert) form5_speichern_klick(sp.form5, egal);
      entladen(sp.form5);
    }
  } offen{sp};
  sp.fs.abgleichen();
  sp.ablauf.warten_bis([&] { return !f.sichtbar; });
}

void form5_speichern(Spiel& sp) {
  sp.toene.ton_spielen("klick1");
  speichern(sp);
}

void form5_schliessen(Spiel& sp) {
  Form5& f = sp.form5;
  if (!f.geladen) return;
  sp.toene.ton_spielen("klick1");
  if ((f.geaendert || form5_getipptes_offen(f)) && sp.fs.meldung(T("Die Änderungen an den eigenen Rätseln speichern?"), T("Eigene Rätsel"),
                                   Knoepfe::ja_nein, Symbol::frage) == Antwort::ja &&
      !speichern(sp))
    return;
  f.geaendert = false;
  entladen(f);
}

}  // namespace zauber
