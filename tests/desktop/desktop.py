#!/usr/bin/env python3
"""Plays the real program on a real X desktop: its own Xvfb with a window
manager, input through xdotool, and checks by screenshot, window state and
/proc. One scenario per call, so ctest runs them side by side; several
window managers given with commas play it at the same time.

Usage: desktop.py --programm zaubertafel --werkzeug zauber-raetsel --daten data
                  --wm openbox[,icewm,...] --szenario computer [--seed N] [--behalten]"""

import argparse
import json
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

# The source tree stays free of compiled files.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tischplatte as tp  # noqa: E402

# Windows that only wait for "Weiter !", "OK" or Enter on the way to the next
# step of the game.
ZWISCHENFENSTER = ["Zwischenergebnis", "Endergebnis !", "Hiscore-Liste", "Gesamtstatistik über 10 Spiele", "Zauber"]
BONUSRUNDE = r"^Bonusrunde - Heute darf .* mitspielen !$"
# Where "WEITER" sits in the options window, in its own pixels.
WEITER_KNOPF = (554, 80)
# Every round puzzle: two N and nine E around one space, so a person who
# names N can type the rest without knowing which puzzle was dealt, and a
# computer at strength 3, with two consonants to find, solves early.
KATEGORIE = "PROBE"


def raetsel_quelle():
    zeilen = []
    for n1 in range(11):
        for n2 in range(n1 + 1, 11):
            buchstaben = ["E"] * 11
            buchstaben[n1] = buchstaben[n2] = "N"
            leer = 2 + (n1 + n2) % 8
            zeilen.append(f"{KATEGORIE} | {''.join(buchstaben[:leer])} {''.join(buchstaben[leer:])}")
    return "\n".join(zeilen[:40]) + "\n"


def spielordner_anlegen(args, ordner, namen, eigene_raetsel, optionen):
    spiel = os.path.join(ordner, "spiel")
    quelle = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    subprocess.run([os.path.join(quelle, "scripts", "spielverzeichnis.sh"), args.daten, spiel], check=True)
    if eigene_raetsel:
        txt = os.path.join(ordner, "raetsel.txt")
        with open(txt, "w") as f:
            f.write(raetsel_quelle())
        r = subprocess.run([args.werkzeug, "uebersetzen", "--normal", txt, os.path.join(spiel, "WOERTER3.dat")],
                           capture_output=True, text=True)
        if r.returncode != 0:
            raise tp.Fehlschlag("Testrätsel lassen sich nicht übersetzen: " + r.stdout + r.stderr)
    tp.optionen_schreiben(spiel, namen, **optionen)
    return spiel


class Partie:
    """One game on the desktop, step by step as a player sees it."""

    def __init__(self, d, stoerung=None):
        self.d = d
        self.stoerung = stoerung  # a random.Random for window-manager actions, or None
        self.aktionen = 0

    def haupt(self):
        return self.d.warten("Hauptfenster", self.d.hauptfenster, 10)

    def begruessen(self):
        info = self.d.fenster_warten(tp.INFOFENSTER, 30)
        self.d.gezeichnet(tp.INFOFENSTER, "infofenster")
        self.d.tasten(info, "Return")
        self.d.fenster_warten(tp.HAUPTFENSTER, 20)
        self.d.gezeichnet(tp.HAUPTFENSTER, "hauptfenster")

    def optionen_mit_weiter(self):
        self.d.tasten(self.haupt(), "alt+e", "s")
        w = self.d.fenster_warten("Spieloptionen", 15)
        self.d.gezeichnet("Spieloptionen", "optionen")
        self.d.klick(w, *WEITER_KNOPF)
        self.d.fenster_weg("Spieloptionen")
        self.d.notiz("Spieloptionen mit WEITER geschlossen")

    def neues_spiel(self):
        self.d.tasten(self.haupt(), "alt+s", "n")
        self.d.notiz("Neues Spiel")

    # -- window-manager actions at random moments -----------------------------
    def vielleicht_stoeren(self, w=None):
        if not self.stoerung or self.stoerung.random() > 0.35:
            return
        w = w or self.haupt()
        aktion = self.stoerung.choice(["minimieren", "maximieren", "verkleinern", "groesse", "nichts"])
        self.aktionen += 1
        self.d.notiz(f"Fenstermanager: {aktion} {hex(w)}")
        if aktion == "minimieren":
            self.d.minimieren(w)
            self.d.pause(self.stoerung.uniform(0.1, 1.5))
            self.d.wiederherstellen(w)
        elif aktion == "maximieren":
            self.d.maximieren(w, True)
        elif aktion == "verkleinern":
            self.d.maximieren(w, False)
        elif aktion == "groesse":
            self.d.maximieren(w, False)
            self.d.groesse(w, self.stoerung.randint(500, 1000), self.stoerung.randint(400, 740))
        self.d.pause(self.stoerung.uniform(0.0, 0.8))

    # -- a person's turn by keys ------------------------------------------------
    def menschenzug(self):
        """Spin with Alt+D, name N, solve with Alt+L and the nine E. Whatever
        the wheel gave, the keys are those a player at the keyboard sends;
        when it is not their turn the game takes none of them."""
        h = self.haupt()
        self.vielleicht_stoeren(h)
        self.d.tasten(h, "alt+d")
        self.vielleicht_stoeren(h)  # mid-spin
        # N again and again until the wheel has stopped: the game takes it
        # only once the consonants wait for a choice.
        for _ in range(8):
            self.d.pause(0.4)
            self.d.tasten(h, "n")
        self.d.tasten(h, "alt+l", "e", "e", "e", "e")
        self.vielleicht_stoeren(h)  # during the solve
        self.d.tasten(h, "e", "e", "e", "e", "e")
        self.d.pause(0.3)

    def runde_bis_ergebnis(self, mensch, zeit, verweilen=0.0):
        bis = time.monotonic() + zeit
        while not self.d.fenster("Zwischenergebnis"):
            if time.monotonic() > bis:
                raise tp.Fehlschlag(f"Nach {zeit} s kein Zwischenergebnis; sichtbar: {self.d.titel_liste()}")
            if mensch:
                self.menschenzug()
            else:
                self.d.pause(0.5)
        return self.ergebnis_weiter("Zwischenergebnis", verweilen=verweilen)

    def ergebnis_weiter(self, titel, muster=False, verweilen=0.0, lesen=None):
        """A results window must show its grid, then "Weiter !" by Enter,
        after the players have looked at it for `verweilen` seconds; with
        `lesen`, that text must stand in it, read off the screen."""
        w = self.d.fenster_warten(titel, 30, muster=muster)
        self.d.gezeichnet(titel, "tabelle", muster=muster)
        if lesen:
            lesbar(self.d, lesen, "ergebnis")
        if verweilen:
            self.d.pause(verweilen)
            self.d.gezeichnet(titel, "tabelle", muster=muster)
        self.vielleicht_stoeren(w)
        self.d.tasten(w, "Return")
        self.d.warten(f"„{titel}“ geschlossen", lambda: w not in self.d.fenster(titel, muster=muster), 15)
        self.d.notiz(f"„{titel}“: Weiter !")

    def hauptfenster_zurueck(self, bleiben=0.0):
        """The main window back and drawn; with `bleiben`, it also stays so."""
        w = self.d.fenster_warten(tp.HAUPTFENSTER, 15)
        self.d.gezeichnet(tp.HAUPTFENSTER, "hauptfenster")
        if bleiben:
            bis = time.monotonic() + bleiben
            while time.monotonic() < bis:
                self.d.pause(0.3)
                # Only the next round end may take it away again.
                if self.d.fenster("Zwischenergebnis"):
                    return
                if self.d.zustand(w) != "normal":
                    raise tp.Fehlschlag("Das Hauptfenster verschwindet wieder, kaum dass es zurück ist")
            self.d.gezeichnet(tp.HAUPTFENSTER, "hauptfenster")

    def drei_runden(self, mensch, verweilen=0.0):
        for runde in range(1, 4):
            self.runde_bis_ergebnis(mensch, 120, verweilen)
            if runde < 3:
                self.hauptfenster_zurueck(bleiben=2)
        w = self.d.fenster_warten("Superspiel", 20)
        self.d.gezeichnet("Superspiel", "superspiel")
        return w

    # -- super game and bonus round --------------------------------------------
    def superspiel_schliessen_nein(self, w):
        """Closing the super-game window asks whether to end; "Nein" plays on."""
        self.d.notiz("Fenstermanager: Superspielfenster schließen")
        self.d.schliessen(w)
        frage = self.d.fenster_warten("Zauber", 10)
        self.d.tasten(frage, "n")
        self.d.fenster_weg("Zauber")
        self.d.fenster_warten("Superspiel", 10)

    def weiter_bis(self, ziel, muster, zeit):
        """Confirms every box and results window until the target shows."""
        bis = time.monotonic() + zeit
        while True:
            ws = self.d.fenster(ziel, muster=muster)
            if ws and self.d.zustand(ws[-1]) == "normal":
                return ws[-1]
            for titel in ZWISCHENFENSTER:
                # The target itself, shown but not yet settled, is waited for.
                if not muster and titel == ziel:
                    continue
                if self.d.fenster(titel):
                    if titel == "Zauber":
                        self.d.tasten(self.d.fenster(titel)[-1], "Return")
                        self.d.notiz("Meldung bestätigt")
                    else:
                        self.ergebnis_weiter(titel)
                    break
            if time.monotonic() > bis:
                raise tp.Fehlschlag(f"Nach {zeit} s nicht bei „{ziel}“; sichtbar: {self.d.titel_liste()}")
            self.d.pause(0.3)

    def superspiel_und_bonus(self, w, am_ende=None):
        if self.stoerung and tp.FENSTERMANAGER[self.d.wm]:
            self.superspiel_schliessen_nein(w)
        self.d.tasten(w, "n", "r", "e")
        self.d.notiz("Superspiel: N, R und E gewählt")
        b = self.weiter_bis(BONUSRUNDE, True, 30)
        self.d.notiz("Bonusrunde")
        self.d.gezeichnet(BONUSRUNDE, "bonusrunde", muster=True)
        self.vielleicht_stoeren(b)
        self.d.tasten(b, "n", "r", "e")
        self.d.notiz("Bonusrunde: N, R und E gewählt")
        for titel in ["Endergebnis !", "Hiscore-Liste", "Gesamtstatistik über 10 Spiele"]:
            self.ergebnis_weiter(titel, lesen=am_ende if titel == "Endergebnis !" else None)


def lesbar(d, erwartet, name):
    """The screen shows `erwartet`, read off it as a person reads it (the
    whole screen: a grid's lines in a window's crop mislead the OCR)."""
    text = d.lesen(d.bildschirmfoto(name), {"x": 0, "y": 0, "b": d.breite, "h": d.hoehe})
    # OCR reads the dash as a hyphen and may break a line anywhere.
    if erwartet not in " ".join(text.split()):
        raise tp.Fehlschlag(f"Nicht lesbar: „{erwartet}“; gelesen: {text!r}")
    d.notiz(f"gelesen: „{erwartet}“")


def regeln_lesen(d, w, name):
    """F1 on a game window opens the rules: drawn, whole on the screen, its
    title and headings readable; Escape closes it and the game goes on."""
    d.tasten(w, "F1")
    r = d.fenster_warten(tp.REGELFENSTER, 15)
    d.gezeichnet(tp.REGELFENSTER, name)
    g = d.geometrie(r)
    if g["x"] < 0 or g["y"] < 0 or g["x"] + g["b"] > d.breite or g["y"] + g["h"] > d.hoehe:
        raise tp.Fehlschlag(f"Das Regelfenster ragt über den Bildschirm {d.breite}x{d.hoehe} hinaus: {g}")
    datei = d.bildschirmfoto(name)
    text = d.lesen(datei, g)
    if "Runde" not in text:
        raise tp.Fehlschlag(f"Im Regelfenster steht nicht lesbar „Runde“; gelesen: {text!r}")
    d.notiz(f"Regelfenster {g['b']}x{g['h']} gelesen")
    d.tasten(r, "Escape")
    d.fenster_weg(tp.REGELFENSTER)
    return text


def vollbild_hin_und_zurueck(d, w):
    """F11 covers the screen with the window, F11 again brings back its
    designed (maximised) state."""
    d.tasten(w, "F11")

    def deckt():
        g = d.geometrie(w)
        return d.vollbild(w) and g and g["b"] == d.breite and g["h"] == d.hoehe
    d.warten("Vollbild", deckt, 10)
    d.gezeichnet(tp.HAUPTFENSTER, "hauptfenster")
    d.bildschirmfoto("vollbild")
    d.tasten(w, "F11")
    d.warten("zurück aus dem Vollbild", lambda: not d.vollbild(w) and d.zustand(w) == "normal", 10)
    d.gezeichnet(tp.HAUPTFENSTER, "hauptfenster")
    d.notiz("F11: Vollbild und zurück")


def szenario_computer(d, p):
    p.begruessen()
    p.optionen_mit_weiter()
    p.neues_spiel()
    # The shipped puzzles: rounds as long as players see them, which the
    # quick test puzzles are too short for to show every window-manager fault.
    p.drei_runden(mensch=False, verweilen=3)


def szenario_mensch(d, p):
    p.begruessen()
    p.neues_spiel()
    p.runde_bis_ergebnis(mensch=True, zeit=90)
    p.hauptfenster_zurueck(bleiben=3)


def szenario_ganzes_spiel(d, p):
    p.begruessen()
    p.neues_spiel()
    w = p.drei_runden(mensch=True)
    p.superspiel_und_bonus(w)
    # The next game begins by itself: its first round is played to its end.
    p.hauptfenster_zurueck()
    d.notiz("Nächstes Spiel")
    p.runde_bis_ergebnis(mensch=True, zeit=90)


def szenario_hilfe(d, p):
    p.begruessen()
    p.neues_spiel()
    p.d.pause(1.0)
    d.gezeichnet(tp.HAUPTFENSTER, "hauptfenster")
    lesbar(d, "Anna ist am Zug", "hinweis_runde")
    regeln_lesen(d, p.haupt(), "regeln_runde")
    vollbild_hin_und_zurueck(d, p.haupt())
    w = p.drei_runden(mensch=True)
    lesbar(d, "Konsonanten", "hinweis_superspiel")
    p.superspiel_und_bonus(w, am_ende="Gewonnen hat")
    p.hauptfenster_zurueck()
    d.pause(1.0)
    d.gezeichnet(tp.HAUPTFENSTER, "hauptfenster")
    lesbar(d, "Gewonnen hat", "hinweis_nach_spiel")


def szenario_regeln(d, p):
    p.begruessen()
    regeln_lesen(d, p.haupt(), f"regeln_{d.breite}x{d.hoehe}")


# -- the own-puzzles window ----------------------------------------------------
EIGENE = "Eigene Rätsel"
# Not among the shipped categories: the window warns, and the board shows it.
EIGENE_KATEGORIE = "FAMILIE"
EIGENE_SAETZE = ["OMA BACKT KUCHEN", "OPA LIEST ZEITUNG", "TANTE ERNA SINGT"]
# Line, column, word, clue; across words first.
EIGENES_KREUZWORT = [("2", "2", "LAMPE", "Leuchte"), ("3", "2", "OHR", "Sinnesorgan"),
                     ("1", "3", "BAHN", "Schienenweg"), ("1", "6", "TEE", "Getraenk")]
# The first crossword field, in twips of the window's design (9600 x 6900).
KREUZ_ERSTES_FELD = (5730, 1867)


def tippen(d, w, text):
    """Text as a player types it, key by key."""
    if d.fokus(w):
        d.x(["xdotool", "type", "--clearmodifiers", "--delay", "40", text])


def eigene_raetsel_oeffnen(d, p, name):
    """The menu entry by keyboard; the window comes up drawn and whole on the screen."""
    d.tasten(p.haupt(), "alt+e", "e")
    w = d.fenster_warten(EIGENE, 15)
    d.gezeichnet(EIGENE, name)
    g = d.geometrie(w)
    if g["x"] < 0 or g["y"] < 0 or g["x"] + g["b"] > d.breite or g["y"] + g["h"] > d.hoehe:
        raise tp.Fehlschlag(f"„{EIGENE}“ ragt über den Bildschirm {d.breite}x{d.hoehe} hinaus: {g}")
    d.notiz(f"„{EIGENE}“ {g['b']}x{g['h']} bei {g['x']},{g['y']}")
    return w, g


def im_fenster_lesbar(d, w, erwartet, name):
    """Each of `erwartet` stands readable in the window (OCR of its area)."""
    d.pause(0.5)
    text = " ".join(d.lesen(d.bildschirmfoto(name), d.geometrie(w)).split())
    for e in erwartet:
        if e not in text:
            raise tp.Fehlschlag(f"In „{EIGENE}“ nicht lesbar: „{e}“; gelesen: {text!r}")
    d.notiz(f"gelesen: {', '.join(erwartet)}")


def eigenes_raetsel_tippen(d, w, satz):
    """Into the phrase field (Alt+A), then Tab past the findings to "Neu"."""
    d.tasten(w, "alt+a", "ctrl+a")
    tippen(d, w, satz)
    d.tasten(w, "Tab", "Tab", "space")


def datei_enthaelt(spiel, name, zeilen):
    try:
        with open(os.path.join(spiel, name), encoding="utf-8") as f:
            inhalt = f.read()
    except OSError as e:
        raise tp.Fehlschlag(f"{name} fehlt im Spielordner: {e}")
    for z in zeilen:
        if z not in inhalt:
            raise tp.Fehlschlag(f"{name} enthält nicht „{z}“: {inhalt!r}")


def erstes_raetsel_tippen(d, p, satz, lesen):
    """From the start of the game into the window, a category and a phrase
    typed: the board preview and the unknown category's warning readable."""
    p.begruessen()
    w, g = eigene_raetsel_oeffnen(d, p, "eigene_raetsel_leer")
    # The category field has the focus: type away.
    tippen(d, w, EIGENE_KATEGORIE)
    d.tasten(w, "Tab")
    tippen(d, w, satz)
    im_fenster_lesbar(d, w, ["Warnung"] + lesen, f"eigene_raetsel_{d.breite}x{d.hoehe}")
    return w, g


def szenario_eigene_raetsel(d, p):
    """A player who never saw the tool writes three puzzles and a crossword
    in the window, plays only own puzzles, and sees one in round 1."""
    w, g = erstes_raetsel_tippen(d, p, EIGENE_SAETZE[0], ["OMA BACKT", "KUCHEN", "Für die Runden"])
    d.tasten(w, "Tab", "Tab", "space")
    for satz in EIGENE_SAETZE[1:]:
        eigenes_raetsel_tippen(d, w, satz)
    # The crossword: a click into its first field, then Tab from field to field.
    x, y = [round(v * g["b"] / 9600 if i == 0 else v * g["h"] / 6900) for i, v in enumerate(KREUZ_ERSTES_FELD)]
    d.klick(w, x, y)
    for feld in [f for wort in EIGENES_KREUZWORT for f in wort]:
        tippen(d, w, feld)
        d.tasten(w, "Tab")
    d.tasten(w, "Tab", "space")
    d.tasten(w, "alt+e")  # "Nur eigene Rätsel"
    im_fenster_lesbar(d, w, ["Superspiel", "fehlen noch"], "eigene_raetsel_kreuzwort")
    d.tasten(w, "alt+s")
    d.pause(0.5)
    d.tasten(w, "Escape")
    d.fenster_weg(EIGENE)
    d.notiz("drei Rätsel und ein Kreuzworträtsel gespeichert, Fenster geschlossen")
    spiel = os.path.join(d.ordner, "spiel")
    datei_enthaelt(spiel, "eigene_raetsel.txt", [f"{EIGENE_KATEGORIE} | {s}" for s in EIGENE_SAETZE])
    datei_enthaelt(spiel, "eigene_kreuzwort.txt",
                   ["W 2 2 LAMPE | Leuchte", "W 3 2 OHR | Sinnesorgan", "S 3 1 BAHN | Schienenweg",
                    "S 6 1 TEE | Getraenk"])
    datei_enthaelt(spiel, "zusatz.opt", ["EigeneRaetsel=nur"])
    p.neues_spiel()
    d.pause(1.5)
    d.gezeichnet(tp.HAUPTFENSTER, "hauptfenster")
    lesbar(d, EIGENE_KATEGORIE, "eigene_kategorie_runde1")


def szenario_eigene_raetsel_gross(d, p):
    """The window on a large screen: scaled up, readable, whole."""
    w, _ = erstes_raetsel_tippen(d, p, EIGENE_SAETZE[1], ["OPA LIEST", "ZEITUNG", "Kreuzworträtsel"])
    # Escape asks about the puzzle typed but not taken; "Nein" drops it.
    d.tasten(w, "Escape")
    frage = d.warten("Frage nach dem Getippten", lambda: next((f for f in d.fenster(EIGENE) if f != w), None), 10)
    d.tasten(frage, "n")
    d.fenster_weg(EIGENE)
    if os.path.exists(os.path.join(d.ordner, "spiel", "eigene_raetsel.txt")):
        raise tp.Fehlschlag("„Nein“ hat trotzdem eigene Rätsel gespeichert")
    p.haupt()


SZENARIEN = {
    # name: (players, own puzzles, window-manager actions, run, deadline in s, options)
    "computer": (["Computer1", "Computer2", "Computer3"], False, False, szenario_computer, 250, {}),
    # At strength 1 the computers solve only once N is found, so the next
    # round is still on when the test ends it.
    "mensch": (["Anna", "Computer1", "Computer2"], True, False, szenario_mensch, 100, {"staerke": 1}),
    "ganzes_spiel": (["Anna", "Bernd", "Clara"], True, False, szenario_ganzes_spiel, 170, {}),
    "fensteraktionen": (["Anna", "Bernd", "Clara"], True, True, szenario_ganzes_spiel, 200, {}),
    # F1 during a round, F11 there and back, the hint lines to the next game.
    "hilfe": (["Anna", "Bernd", "Clara"], True, False, szenario_hilfe, 260, {}),
    "regeln_640": (["Anna", "Bernd", "Clara"], True, False, szenario_regeln, 120, {}),
    "regeln_800": (["Anna", "Bernd", "Clara"], True, False, szenario_regeln, 120, {}),
    "regeln_1920": (["Anna", "Bernd", "Clara"], True, False, szenario_regeln, 120, {}),
    "eigene_raetsel": (["Anna", "Bernd", "Clara"], False, False, szenario_eigene_raetsel, 150, {}),
    "eigene_raetsel_1920": (["Anna", "Bernd", "Clara"], False, False, szenario_eigene_raetsel_gross, 90, {}),
}
# The screens other than the usual one.
BILDSCHIRME = {"regeln_640": (640, 480), "regeln_800": (800, 600), "regeln_1920": (1920, 1080),
               "eigene_raetsel": (800, 600), "eigene_raetsel_1920": (1920, 1080)}


def messung_schreiben(args, messung, bestanden):
    if args.messung:
        messung.update(wm=args.wm, szenario=args.szenario, bestanden=bestanden)
        with open(args.messung, "a") as f:
            f.write(json.dumps(messung) + "\n")


def ausfuehren(args):
    namen, eigene, stoeren, ablauf, frist, optionen = SZENARIEN[args.szenario]
    if args.ablage:
        os.makedirs(args.ablage, exist_ok=True)
    ordner = tempfile.mkdtemp(prefix=f"desktop-{args.wm}-{args.szenario}-", dir=args.ablage)
    ok = False
    d = None
    try:
        spiel = spielordner_anlegen(args, ordner, namen, eigene, optionen)
        d = tp.Desktop(args.wm, ordner, frist, BILDSCHIRME.get(args.szenario, (1024, 768)))
        d.notiz(f"{args.szenario} unter {args.wm}, --seed {args.seed}, Ordner {ordner}")
        d.spiel_starten(args.programm, spiel, args.seed)
        p = Partie(d, random.Random(args.seed) if stoeren else None)
        ablauf(d, p)
        messung_schreiben(args, d.abschluss(per_signal=stoeren), True)
        ok = True
    except tp.Fehlschlag as e:
        print(f"FEHLER ({args.szenario} unter {args.wm}): {e}", flush=True)
        if d and d.spiel:
            d.bildschirmfoto("fehler")
            print("sichtbare Fenster:", d.titel_liste())
            print(f"Fensterwechsel: {len(d.wechsel)}, höchstens {d.flattern()} in {tp.WECHSEL_ZEITRAUM:.0f} s")
            if d.spiel.poll() is None:
                cpu, spitze = d.cpu_sekunden(), d.speicher("VmHWM")
                print(f"CPU {cpu:.1f} s, Speicherspitze {spitze // 1024} MB")
                messung_schreiben(args, {"sekunden": time.monotonic() - d.start, "cpu": cpu, "spitze_kb": spitze},
                                  False)
    finally:
        if d:
            d.aufraeumen()
            tp.spielausgabe_zeigen(ordner, ok)
    return tp.lauf_abschliessen(ordner, ok, args.behalten)


def main():
    # ctest's timeout ends a run with SIGTERM: clean up as on any failure.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("FEHLER: von außen beendet (Zeitlimit des Tests?)"))
    a = argparse.ArgumentParser()
    a.add_argument("--programm", required=True)
    a.add_argument("--werkzeug", required=True)
    a.add_argument("--daten", required=True)
    a.add_argument("--wm", required=True, help="one window manager, or several separated by commas: "
                   "then each plays on its own desktop at the same time")
    a.add_argument("--szenario", choices=sorted(SZENARIEN), required=True)
    a.add_argument("--seed", type=int, default=1)
    a.add_argument("--ablage", default=None, help="folder for the run's files (kept on failure)")
    a.add_argument("--messung", default=None, help="append the run's figures as a JSON line")
    a.add_argument("--behalten", action="store_true")
    args = a.parse_args()
    for k in ["programm", "werkzeug", "daten"]:
        setattr(args, k, os.path.abspath(getattr(args, k)))
    wms = args.wm.split(",")
    for wm in wms:
        if wm not in tp.FENSTERMANAGER:
            a.error(f"unbekannter Fenstermanager {wm!r}; bekannt: {', '.join(sorted(tp.FENSTERMANAGER))}")
    if len(wms) == 1:
        sys.exit(ausfuehren(args))
    sys.exit(nebeneinander(wms))


def nebeneinander(wms):
    """The same scenario under several managers at once; each one's report
    follows whole, then a line a manager."""
    laeufe = {}
    for wm in wms:
        befehl = [sys.executable] + sys.argv
        i = befehl.index("--wm")
        befehl[i + 1:i + 2] = [wm]
        laeufe[wm] = subprocess.Popen(befehl, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                      preexec_fn=tp.mit_uns_enden)
    ergebnis = {wm: (p.communicate()[0], p.returncode) for wm, p in laeufe.items()}
    for wm, (ausgabe, status) in ergebnis.items():
        print(f"===== {wm} =====\n{ausgabe}", flush=True)
    for wm, (_, status) in ergebnis.items():
        print(f"{wm}: {'bestanden' if status == 0 else 'FEHLER'}")
    return 0 if all(status == 0 for _, status in ergebnis.values()) else 1


if __name__ == "__main__":
    main()
