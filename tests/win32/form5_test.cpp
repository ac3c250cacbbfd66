// The window "Eigene Rätsel" on Windows: its controls follow the record,
// typing and clicks reach the game's handlers, and the keyboard works it.
#include "win32/form5_ansicht.h"

#include <gtest/gtest.h>
#include <oleacc.h>

#include <algorithm>
#include <thread>

#include "game/text.h"
#include "sim/raetseldateien.h"
#include "sim/sim_fenstersystem.h"
#include "spiel.h"
#include "win32/text.h"
#include "win32/win32_fenstersystem.h"
#include "win32/zeichnen.h"

namespace zauber::win32 {
namespace {

std::string text(HWND h) { return spieltext(steuertext(h)); }

void abholen() {
  MSG m;
  while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&m);
    ::DispatchMessageW(&m);
  }
}

// What a screen reader hears of a control: its name, or its value.
std::wstring zugangsname(HWND h, HRESULT (STDMETHODCALLTYPE IAccessible::*was)(VARIANT, BSTR*) = &IAccessible::get_accName) {
  IAccessible* a = nullptr;
  if (FAILED(::AccessibleObjectFromWindow(h, DWORD(OBJID_CLIENT), __uuidof(IAccessible), reinterpret_cast<void**>(&a))))
    return L"(kein Objekt)";
  VARIANT selbst;
  ::VariantInit(&selbst);
  selbst.vt = VT_I4;
  selbst.lVal = CHILDID_SELF;
  BSTR b = nullptr;
  (a->*was)(selbst, &b);
  std::wstring name = b ? b : L"";
  ::SysFreeString(b);
  a->Release();
  return name;
}

std::vector<std::string> eintraege(HWND liste) {
  std::vector<std::string> v;
  const int n = int(::SendMessageW(liste, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    std::wstring e(std::size_t(::SendMessageW(liste, LB_GETTEXTLEN, WPARAM(i), 0)) + 1, L'\0');
    e.resize(std::size_t(::SendMessageW(liste, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(e.data()))));
    v.push_back(spieltext(e));
  }
  return v;
}

class Eigenefenster : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static auto* sitzung = new Gdiplus_sitzung;
    (void)sitzung;
  }
  void SetUp() override {
    // In the working folder the sim game made.
    sim::normaldatei("WOERTER3.dat", {sim::normalraetsel({"MORGENSTUND", "HAT GOLD", "IM MUND"}, "SPRICHWORT")});
    ordner.datei("eigene_raetsel.txt", "IM GARTEN | GROSSE BLUMEN\n");
    fs.verbinden(sp);
    sp.form5 = form5_entwurf();
    form5_laden(sp.form5, "WOERTER3.dat", "", "SPRICHWORT\nIM GARTEN\n");
    sp.form5.sichtbar = true;
    fs.abgleichen();
    ansicht = fs.form5();
    ASSERT_TRUE(ansicht && ::IsWindowVisible(ansicht->hwnd()));
  }
  // The player's input as it arrives from the keyboard, then the window
  // catching up with what the game made of it.
  void tippen(HWND h, const std::wstring& t) {
    ::SetFocus(h);
    for (wchar_t z : t) ::SendMessageW(h, WM_CHAR, z, 1);
    nachziehen();
  }
  void nachziehen() {
    abholen();
    fs.abgleichen();
  }
  void taste(WPARAM t) {
    ::SendMessageW(::GetFocus(), WM_KEYDOWN, t, 1);
    nachziehen();
  }
  // Alt with a letter, posted as the keyboard posts it.
  void alt(wchar_t z) {
    ::PostMessageW(::GetFocus(), WM_SYSCHAR, z, LPARAM(1) << 29);
    nachziehen();
  }
  bool offen() const { return sp.form5.geladen && sp.form5.sichtbar && ::IsWindowVisible(ansicht->hwnd()); }

  sim::SimSpiel ordner;
  Win32Fenstersystem fs;
  sim::SimKlang klang;
  Spiel sp{fs, klang};
  Form5Ansicht* ansicht = nullptr;
};

TEST_F(Eigenefenster, SteuerelementeFolgenDemSatz) {
  const Form5& f = sp.form5;
  EXPECT_EQ(text(ansicht->hwnd()), f.titel);
  EXPECT_EQ(eintraege(ansicht->normal().liste), f.normal.liste.eintraege);
  EXPECT_EQ(::GetFocus(), ansicht->kategorie_eingabe()) << "man kommt, um zu schreiben";
  // The limits of the design: what the board takes, and no more.
  EXPECT_EQ(std::size_t(::SendMessageW(ansicht->satz(), EM_GETLIMITTEXT, 0, 0)), f.satz.max_laenge);
  EXPECT_EQ(std::size_t(::SendMessageW(ansicht->kategorie_eingabe(), EM_GETLIMITTEXT, 0, 0)), f.kategorie.max_laenge);
  EXPECT_EQ(std::size_t(::SendMessageW(ansicht->kreuzfeld(0, 0), EM_GETLIMITTEXT, 0, 0)), f.zeile[0].max_laenge);
  // Nothing typed: nothing to add, nothing chosen to delete.
  EXPECT_FALSE(::IsWindowEnabled(ansicht->normal().neu));
  EXPECT_FALSE(::IsWindowEnabled(ansicht->normal().loeschen));
  EXPECT_FALSE(::IsWindowEnabled(ansicht->speichern()));

  // A click in the list: the game fills the fields, and the window shows them.
  ::SendMessageW(ansicht->normal().liste, LB_SETCURSEL, 0, 0);
  ::SendMessageW(ansicht->hwnd(), WM_COMMAND, MAKEWPARAM(0, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(ansicht->normal().liste));
  nachziehen();
  EXPECT_EQ(f.normal.liste.auswahl, 0);
  EXPECT_EQ(text(ansicht->kategorie()), "IM GARTEN");
  EXPECT_EQ(text(ansicht->satz()), "GROSSE BLUMEN");
  EXPECT_TRUE(::IsWindowEnabled(ansicht->normal().loeschen));

  // The two modes as a pair: exactly one of them set, the one the game says.
  auto gesetzt = [&](int i) { return ::SendMessageW(ansicht->modus(i), BM_GETCHECK, 0, 0) == BST_CHECKED; };
  EXPECT_TRUE(gesetzt(0));
  EXPECT_FALSE(gesetzt(1));
  ::SendMessageW(ansicht->modus(1), BM_CLICK, 0, 0);
  nachziehen();
  EXPECT_EQ(f.eigenmodus, raetsel::Eigenmodus::nur_eigene);
  EXPECT_FALSE(gesetzt(0));
  EXPECT_TRUE(gesetzt(1));
  EXPECT_EQ(text(ansicht->modus_meldung()), f.modus_meldung.text);
  EXPECT_FALSE(f.modus_meldung.text.empty());
  EXPECT_TRUE(::IsWindowEnabled(ansicht->speichern()));
}

TEST_F(Eigenefenster, TippenErreichtDieVorschauUndDieMeldungen) {
  const Form5& f = sp.form5;
  tippen(ansicht->kategorie_eingabe(), L"IM GARTEN");
  tippen(ansicht->satz(), L"GOLD IM MUND");
  EXPECT_EQ(f.satz.text, "GOLD IM MUND");
  EXPECT_EQ(text(ansicht->normal().vorschau), std::string(12, ' ') + "\r\nGOLD IM MUND\r\n" + std::string(12, ' ') +
                                                  "\r\n" + std::string(12, ' '));
  const auto m = eintraege(ansicht->normal().meldungen);
  EXPECT_EQ(m, f.normal.meldungen.eintraege);
  EXPECT_TRUE(std::any_of(m.begin(), m.end(), [](const std::string& x) { return x.starts_with("Warnung: "); }))
      << ::testing::PrintToString(m);
  EXPECT_TRUE(::IsWindowEnabled(ansicht->normal().neu));
  // A reader gets the findings and the preview as text.
  std::string alle;
  for (const auto& z : m) alle += (alle.empty() ? "" : "\n") + z;
  EXPECT_EQ(zugangsname(ansicht->normal().meldungen, &IAccessible::get_accValue), breit(alle));
  EXPECT_NE(zugangsname(ansicht->normal().vorschau, &IAccessible::get_accValue).find(L"GOLD IM MUND"), std::wstring::npos);

  // Windows-1252 reaches the game; a character it lacks arrives as '?',
  // which the board has no button for.
  tippen(ansicht->satz(), L"\u00c4\u0141");
  EXPECT_EQ(f.satz.text, "GOLD IM MUND\xc4?");
  EXPECT_FALSE(::IsWindowEnabled(ansicht->normal().neu));

  // "Neu" puts it in the list.
  tippen(ansicht->satz(), std::wstring(2, L'\b'));
  ::SendMessageW(ansicht->normal().neu, BM_CLICK, 0, 0);
  nachziehen();
  EXPECT_EQ(eintraege(ansicht->normal().liste).size(), 2u);
  EXPECT_EQ(sim::u(eintraege(ansicht->normal().liste)[1]), "IM GARTEN – GOLD IM MUND");
}

TEST_F(Eigenefenster, EinFeldImTippenBehaeltSchreibmarkeUndAuswahl) {
  tippen(ansicht->satz(), L"GOLD MUND");
  // Typing in the middle, the game checking after each key, and the other
  // side's record changing meanwhile: the caret stays where the player is.
  ::SendMessageW(ansicht->satz(), EM_SETSEL, 5, 5);
  tippen(ansicht->satz(), L"IM ");
  form5_kreuz_geaendert(sp.form5, 0, 2, "LAMPE");
  fs.abgleichen();
  DWORD von = 0, bis = 0;
  ::SendMessageW(ansicht->satz(), EM_GETSEL, reinterpret_cast<WPARAM>(&von), reinterpret_cast<LPARAM>(&bis));
  EXPECT_EQ(sp.form5.satz.text, "GOLD IM MUND");
  EXPECT_EQ(von, 8u);
  EXPECT_EQ(bis, 8u);
  // A marked stretch stays marked.
  ::SendMessageW(ansicht->satz(), EM_SETSEL, 0, 4);
  form5_kreuz_geaendert(sp.form5, 0, 2, "LAMPEN");
  fs.abgleichen();
  ::SendMessageW(ansicht->satz(), EM_GETSEL, reinterpret_cast<WPARAM>(&von), reinterpret_cast<LPARAM>(&bis));
  EXPECT_EQ(von, 0u);
  EXPECT_EQ(bis, 4u);
  EXPECT_EQ(text(ansicht->kreuzfeld(0, 2)), "LAMPEN");
}

TEST_F(Eigenefenster, EinGehaltenerRuecktasterWiederholtSichImFeld) {
  tippen(ansicht->satz(), L"GOLD IM MUND");
  ::Sleep(30);
  // Through the game's loop, where the key guard stands: a fresh press of
  // Backspace, then two auto-repeats of it.
  for (LPARAM wiederholt : {LPARAM(0), LPARAM(1) << 30, LPARAM(1) << 30}) {
    ::PostMessageW(ansicht->satz(), WM_KEYDOWN, VK_BACK, 1 | (LPARAM(0x0E) << 16) | wiederholt);
    fs.ereignisse_verarbeiten();
  }
  nachziehen();
  EXPECT_EQ(sp.form5.satz.text, "GOLD IM M");
}

TEST_F(Eigenefenster, EscapeSchliessenUndSchliessfeldGehenDurchDasSpiel) {
  const std::function<void()> wege[] = {
      [this] { taste(VK_ESCAPE); },
      [this] { ::SendMessageW(ansicht->schliessen(), BM_CLICK, 0, 0); },
      [this] { ::SendMessageW(ansicht->hwnd(), WM_CLOSE, 0, 0); },
  };
  for (std::size_t i = 0; i < std::size(wege); ++i) {
    if (i > 0) {
      sp.form5 = form5_entwurf();
      form5_laden(sp.form5, "WOERTER3.dat");
      sp.form5.sichtbar = true;
      fs.abgleichen();
    }
    ASSERT_TRUE(offen()) << i;
    wege[i]();
    nachziehen();
    EXPECT_FALSE(offen()) << i;
    EXPECT_FALSE(sp.form5.geladen) << i;
  }
}

TEST_F(Eigenefenster, NachDemSpeichernSchliesstEscapeNochImmer) {
  ::SendMessageW(ansicht->modus(1), BM_CLICK, 0, 0);
  nachziehen();
  ASSERT_TRUE(::IsWindowEnabled(ansicht->speichern()));
  // Saved by its key: the button goes grey under the focus, which moves on.
  ::SetFocus(ansicht->speichern());
  alt(L's');
  EXPECT_EQ(ordner.lesen("zusatz.opt"), "EigeneRaetsel=nur\r\n");
  EXPECT_FALSE(::IsWindowEnabled(ansicht->speichern()));
  EXPECT_EQ(::GetFocus(), ansicht->schliessen());
  taste(VK_ESCAPE);
  EXPECT_FALSE(offen());
}

TEST_F(Eigenefenster, TabFolgtDerReiheDesSpielsUndAltDemBuchstaben) {
  // The keyboard order of the design, over the controls that take the focus.
  const Form5& f = sp.form5;
  std::vector<HWND> erwartet{ansicht->normal().liste, ansicht->kategorie_eingabe(), ansicht->satz(),
                             ansicht->normal().meldungen, ansicht->kreuz().liste};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) erwartet.push_back(ansicht->kreuzfeld(i, j));
  erwartet.insert(erwartet.end(), {ansicht->kreuz().meldungen, ansicht->modus(0), ansicht->modus(1), ansicht->schliessen(),
                                   ansicht->normal().liste});
  ::SetFocus(erwartet[0]);
  for (std::size_t i = 1; i < erwartet.size(); ++i) {
    taste(VK_TAB);
    EXPECT_EQ(::GetFocus(), erwartet[i]) << i;
  }

  // Both sides have "Neu": the letter presses the one of the side the focus is on.
  const char* w[][2] = {{"LAMPE", "Leuchte"}, {"OHR", "Hoerorgan"}, {"BAHN", "Zug"}, {"TEE", "Getraenk"}};
  const char* lage[][2] = {{"2", "2"}, {"3", "2"}, {"1", "3"}, {"1", "6"}};
  for (int i = 0; i < 4; ++i) {
    tippen(ansicht->kreuzfeld(i, 0), breit(lage[i][0]));
    tippen(ansicht->kreuzfeld(i, 1), breit(lage[i][1]));
    tippen(ansicht->kreuzfeld(i, 2), breit(w[i][0]));
    tippen(ansicht->kreuzfeld(i, 3), breit(w[i][1]));
  }
  tippen(ansicht->kategorie_eingabe(), L"IM GARTEN");
  tippen(ansicht->satz(), L"ROTE ROSEN");
  ASSERT_TRUE(f.normal.neu.aktiv && f.kreuz.neu.aktiv) << sim::u(f.kreuz.meldungen.eintraege.empty() ? "" : f.kreuz.meldungen.eintraege[0]);
  ::SetFocus(ansicht->kreuzfeld(3, 3));
  alt(L'n');
  EXPECT_EQ(f.kreuzworte.eintraege().size(), 1u);
  EXPECT_EQ(f.raetsel.eintraege().size(), 1u);
  ::SetFocus(ansicht->satz());
  alt(L'N');
  EXPECT_EQ(f.raetsel.eintraege().size(), 2u);
  // A caption's letter for a field gives it the focus; a letter nothing answers to does nothing.
  alt(L'k');
  EXPECT_EQ(::GetFocus(), ansicht->kategorie_eingabe());
  alt(L'q');
  EXPECT_EQ(::GetFocus(), ansicht->kategorie_eingabe());
  alt(L'e');
  EXPECT_EQ(f.eigenmodus, raetsel::Eigenmodus::nur_eigene);
}

TEST_F(Eigenefenster, DerBuchstabeDesMenuesWirktNichtImNeuenFenster) {
  // The letter that chose the menu entry, still waiting when the window
  // came up, sets no mode in it.
  sp.form5.sichtbar = false;
  fs.abgleichen();
  ::PostMessageW(ansicht->hwnd(), WM_NULL, 0, 0);
  MSG m;
  ::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  sp.form5.sichtbar = true;
  fs.abgleichen();
  ::SendMessageW(::GetFocus(), WM_SYSCHAR, L'e', LPARAM(1) << 29);
  nachziehen();
  EXPECT_EQ(sp.form5.eigenmodus, raetsel::Eigenmodus::mitspielen);
  alt(L'e');
  EXPECT_EQ(sp.form5.eigenmodus, raetsel::Eigenmodus::nur_eigene);
}

TEST_F(Eigenefenster, SteuerelementeOhneBeschriftungHabenNamen) {
  const Form5Namen n = form5_namen();
  const std::pair<HWND, std::string> faelle[] = {
      {ansicht->kategorie_eingabe(), n.kategorie},
      {ansicht->satz(), n.satz},
      {ansicht->normal().liste, n.liste},
      {ansicht->normal().vorschau, n.vorschau},
      {ansicht->normal().meldungen, n.meldungen},
      {ansicht->kreuz().liste, n.kreuzliste},
      {ansicht->kreuz().vorschau, n.kreuzvorschau},
      {ansicht->kreuz().meldungen, n.kreuzmeldungen},
      {ansicht->kreuzfeld(2, 0), n.zeile[2]},
      {ansicht->kreuzfeld(0, 1), n.spalte[0]},
      {ansicht->kreuzfeld(1, 2), n.wort[1]},
      {ansicht->kreuzfeld(3, 3), n.hinweis[3]},
  };
  for (const auto& [h, name] : faelle) EXPECT_EQ(zugangsname(h), breit(name)) << sim::u(name);
}

TEST_F(Eigenefenster, PasstAufDenBildschirm) {
  RECT r;
  ::GetWindowRect(ansicht->hwnd(), &r);
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromWindow(ansicht->hwnd(), MONITOR_DEFAULTTOPRIMARY), &mi));
  EXPECT_GE(r.left, mi.rcWork.left);
  EXPECT_GE(r.top, mi.rcWork.top);
  EXPECT_LE(r.right, mi.rcWork.right);
  EXPECT_LE(r.bottom, mi.rcWork.bottom);
  // At the design's size, where it fits; the controls inside the client area.
  RECT innen;
  ::GetClientRect(ansicht->hwnd(), &innen);
  const auto platz = oberflaeche::entwurfsrechteck(Element{0, 0, form5_breite, form5_hoehe}, entwurfsfaktor());
  if (platz.hoehe + 40 < mi.rcWork.bottom - mi.rcWork.top) {
    EXPECT_EQ(innen.right, platz.breite);
    EXPECT_EQ(innen.bottom, platz.hoehe);
  }
  for (HWND h : {ansicht->schliessen(), ansicht->kreuzfeld(3, 3), ansicht->modus(1)}) {
    RECT k;
    ::GetWindowRect(h, &k);
    ::MapWindowPoints(nullptr, ansicht->hwnd(), reinterpret_cast<POINT*>(&k), 2);
    EXPECT_LE(k.right, innen.right);
    EXPECT_LE(k.bottom, innen.bottom);
  }
}

}  // namespace
}  // namespace zauber::win32
