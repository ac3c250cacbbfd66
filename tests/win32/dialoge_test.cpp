// The Windows dialog windows from their records: the results window
// ("Weiter !" by click, Return and a close from outside, modal over the
// others) and the options window (its controls reach the game's handlers).
#include "win32/ergebnis_ansicht.h"
#include "win32/form3_ansicht.h"

#include <gtest/gtest.h>
#include <oleacc.h>

#include "options/form3.h"
#include "results/ergebnis.h"
#include "sim/sim_fenstersystem.h"
#include "spiel.h"
#include "win32/fenster.h"
#include "win32/text.h"
#include "win32/win32_fenstersystem.h"
#include "win32/zeichnen.h"
#include "zugangsname.h"
#include "zugang/fensternamen.h"

namespace zauber::win32 {
namespace {

std::string fenstertext(HWND h) {
  wchar_t puffer[256] = {};
  ::GetWindowTextW(h, puffer, 256);
  return spieltext(puffer);
}

void nachrichten_abholen() {
  MSG m;
  while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&m);
    ::DispatchMessageW(&m);
  }
}

// The game with the Windows windows, none shown yet.
class Dialog : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static auto* sitzung = new Gdiplus_sitzung;
    (void)sitzung;
  }
  void SetUp() override { fs.verbinden(sp); }

  Win32Fenstersystem fs;
  sim::SimKlang klang;
  Spiel sp{fs, klang};
};

class Ergebnisfenster : public Dialog {
 protected:
  void SetUp() override {
    Dialog::SetUp();
    ergebnis_laden(sp);
    sp.s.spielername[1] = "J\xfcrgen";
    sp.s.spielername[2] = "Anna";
    sp.s.spielername[3] = "Bo";
    sp.s.ergebnis_art = 1;
    ergebnis_aktiviert(sp);
    sp.ergebnis.sichtbar = true;
    fs.abgleichen();
    ansicht = fs.ergebnis();
  }
  // Hidden again by the game, as "Weiter !" does.
  bool weitergegangen() {
    nachrichten_abholen();
    fs.abgleichen();
    return !sp.ergebnis.sichtbar && !::IsWindowVisible(ansicht->hwnd());
  }

  ErgebnisAnsicht* ansicht = nullptr;
};

TEST_F(Ergebnisfenster, ZeigtTitelKnopfUndTabelleInDerEntworfenenGroesse) {
  ASSERT_TRUE(::IsWindowVisible(ansicht->hwnd()));
  EXPECT_EQ(fenstertext(ansicht->hwnd()), sp.ergebnis.titel);
  EXPECT_EQ(fenstertext(ansicht->weiter()), "Weiter !");
  // In the designed font, bold.
  LOGFONTW lf{};
  ASSERT_TRUE(::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(ansicht->weiter(), WM_GETFONT, 0, 0)), sizeof lf, &lf));
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(std::wstring(lf.lfFaceName), schriftfamilie(sp.ergebnis.befehl1.schrift));
  EXPECT_EQ(::GetFocus(), ansicht->weiter());
  RECT innen;
  ::GetClientRect(ansicht->hwnd(), &innen);
  const auto platz = oberflaeche::entwurfsrechteck(
      Element{sp.ergebnis.links, sp.ergebnis.oben, sp.ergebnis.breite, sp.ergebnis.hoehe}, entwurfsfaktor());
  EXPECT_EQ(innen.right, platz.breite);
  EXPECT_EQ(innen.bottom, platz.hoehe);
  // The table tells a screen reader what it shows, the names among it.
  EXPECT_NE(fenstertext(ansicht->tabelle()).find("J\xfcrgen"), std::string::npos) << fenstertext(ansicht->tabelle());
}

TEST_F(Ergebnisfenster, WeiterPerKlickReturnUndSchliessen) {
  const std::function<void(HWND)> wege[] = {
      [](HWND k) { ::SendMessageW(k, BM_CLICK, 0, 0); },
      [](HWND k) { ::SendMessageW(k, WM_KEYDOWN, VK_RETURN, 1); },
      [this](HWND) { ::SendMessageW(ansicht->hwnd(), WM_CLOSE, 0, 0); },
  };
  for (std::size_t i = 0; i < std::size(wege); ++i) {
    sp.ergebnis.sichtbar = true;
    fs.abgleichen();
    ASSERT_TRUE(::IsWindowVisible(ansicht->hwnd())) << i;
    wege[i](ansicht->weiter());
    EXPECT_TRUE(weitergegangen()) << i;
  }
  // Escape goes nowhere.
  sp.ergebnis.sichtbar = true;
  fs.abgleichen();
  ::SendMessageW(ansicht->weiter(), WM_KEYDOWN, VK_ESCAPE, 1);
  EXPECT_FALSE(weitergegangen());
}

// Another window of the game.
struct AnderesFenster : Fenster {
  AnderesFenster() { erzeugen(L"ZauberAnderes", L"anderes", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0); }
};

TEST_F(Ergebnisfenster, ModalSperrtEsDieAnderenFensterBisEsGeht) {
  AnderesFenster fenster;
  HWND anderes = fenster.hwnd();
  sp.ergebnis.sichtbar = false;
  fs.abgleichen();
  sp.ergebnis.modal = true;
  sp.ergebnis.sichtbar = true;
  fs.abgleichen();
  EXPECT_FALSE(::IsWindowEnabled(anderes));
  ::SendMessageW(ansicht->weiter(), BM_CLICK, 0, 0);
  EXPECT_TRUE(weitergegangen());
  EXPECT_TRUE(::IsWindowEnabled(anderes));
}

class Optionsfenster : public Dialog {
 protected:
  void SetUp() override {
    Dialog::SetUp();
    sp.form3 = form3_entwurf();
    sp.form3.geladen = true;
    sp.form3.liste1.eintraege = {"Hintergrund", "Rad", "Felder"};
    sp.form3.liste1.auswahl = 0;
    sp.form3.sichtbar = true;
    fs.abgleichen();
    ansicht = fs.form3();
  }
  // What a control's message did to the record, once the window caught up.
  void nachziehen() {
    nachrichten_abholen();
    fs.abgleichen();
  }
  Form3Ansicht* ansicht = nullptr;
};

TEST_F(Optionsfenster, EingabenErreichenDasSpielInWindows1252) {
  ASSERT_TRUE(::IsWindowVisible(ansicht->hwnd()));
  EXPECT_EQ(::GetFocus(), ansicht->text(0));
  // Typed as a player types: the game keeps Windows-1252; what it lacks is '?'.
  ::SetFocus(ansicht->text(1));
  for (wchar_t z : std::wstring(L"J\u00fcrgen \u20ac\u0141")) ::SendMessageW(ansicht->text(1), WM_CHAR, z, 1);
  nachziehen();
  EXPECT_EQ(sp.form3.text[1].text, "J\xfcrgen \x80?");
  // The field shows what the game keeps, and typing goes on at its end.
  ::SendMessageW(ansicht->text(1), WM_CHAR, L'x', 1);
  nachziehen();
  EXPECT_EQ(sp.form3.text[1].text, "J\xfcrgen \x80?x");
  EXPECT_EQ(fenstertext(ansicht->text(1)), "J\xfcrgen \x80?x");
  // The game's own change of a field is shown, and no input of the player.
  sp.form3.text[2].text = "Gr\xf6\xdf" "e";
  fs.abgleichen();
  nachziehen();
  EXPECT_EQ(fenstertext(ansicht->text(2)), "Gr\xf6\xdf" "e");
  EXPECT_EQ(sp.form3.text[2].text, "Gr\xf6\xdf" "e");

  const bool vorher = sp.form3.kontroll[3].wert;
  ::SendMessageW(ansicht->kontroll(3), BM_CLICK, 0, 0);
  nachziehen();
  EXPECT_NE(sp.form3.kontroll[3].wert, vorher);
  EXPECT_EQ(::SendMessageW(ansicht->kontroll(3), BM_GETCHECK, 0, 0) == BST_CHECKED, sp.form3.kontroll[3].wert);

  const Bildlauf l = sp.form3.zahl[zahl_rad].leiste;
  ::SendMessageW(ansicht->hwnd(), WM_HSCROLL, SB_LINERIGHT, reinterpret_cast<LPARAM>(ansicht->leiste(zahl_rad)));
  nachziehen();
  EXPECT_EQ(sp.form3.zahl[zahl_rad].leiste.wert, std::min(l.max, l.wert + l.kleiner_schritt));
  ::SendMessageW(ansicht->hwnd(), WM_HSCROLL, SB_LEFT, reinterpret_cast<LPARAM>(ansicht->leiste(zahl_rad)));
  nachziehen();
  EXPECT_EQ(sp.form3.zahl[zahl_rad].leiste.wert, l.min);
  EXPECT_EQ(::GetScrollPos(ansicht->leiste(zahl_rad), SB_CTL), l.min);

  ::SendMessageW(ansicht->liste(), LB_SETCURSEL, 2, 0);
  ::SendMessageW(ansicht->hwnd(), WM_COMMAND, MAKEWPARAM(0, LBN_SELCHANGE), reinterpret_cast<LPARAM>(ansicht->liste()));
  nachziehen();
  EXPECT_EQ(sp.form3.liste1.auswahl, 2);
}

TEST_F(Optionsfenster, TabFolgtDerEntworfenenReiheUndAltDemBuchstaben) {
  // From the first name on, as the skin helpers order the controls.
  std::vector<HWND> erwartet{ansicht->text(0), ansicht->text(1), ansicht->text(2), ansicht->kontroll(0),
                             ansicht->kontroll(2), ansicht->kontroll(4), ansicht->weiter(), ansicht->kontroll(1)};
  ::SetFocus(erwartet[0]);
  for (std::size_t i = 1; i < erwartet.size(); ++i) {
    ::SendMessageW(::GetFocus(), WM_KEYDOWN, VK_TAB, 1);
    EXPECT_EQ(::GetFocus(), erwartet[i]) << i;
  }
  // A letter marked in a caption presses its button.
  sp.form3.befehl15.beschriftung = "&Abbruch ohne Sichern";
  fs.abgleichen();
  ::SendMessageW(::GetFocus(), WM_SYSCHAR, L'a', LPARAM(1) << 29);
  nachziehen();
  EXPECT_FALSE(sp.form3.geladen && sp.form3.sichtbar) << "Alt+A hat nicht abgebrochen";
  EXPECT_FALSE(::IsWindowVisible(ansicht->hwnd()));
}


TEST_F(Optionsfenster, SteuerelementeOhneBeschriftungHabenNamen) {
  const Form3Namen namen = form3_namen(sp.form3);
  const std::pair<HWND, std::string> faelle[] = {
      {ansicht->text(1), namen.name[1]},
      {ansicht->leiste(zahl_rad), namen.leiste[zahl_rad]},
      {ansicht->standard(zahl_rad), namen.standard[zahl_rad]},
      {ansicht->liste(), namen.farbliste},
      {ansicht->farbfeld(), namen.farbfeld},
      {ansicht->aendern(datei_hintergrund), namen.aendern[datei_hintergrund]},
  };
  for (const auto& [h, name] : faelle) EXPECT_EQ(zugangsname(h), breit(name)) << name;
}

TEST_F(Optionsfenster, SchliessenVonAussenIstAbbruch) {
  ::SendMessageW(ansicht->hwnd(), WM_CLOSE, 0, 0);
  nachziehen();
  EXPECT_FALSE(::IsWindowVisible(ansicht->hwnd()));
  EXPECT_FALSE(sp.form3.geladen && sp.form3.sichtbar);
}

}  // namespace
}  // namespace zauber::win32
