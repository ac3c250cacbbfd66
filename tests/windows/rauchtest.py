#!/usr/bin/env python3
"""Plays the real Zaubertafel.exe under Wine on its own X desktop (Xvfb and
openbox), by X input as a player would, and checks the files it writes.
One scenario per call, so ctest runs them side by side; each gets a fresh
game folder and a Wine folder of its own, copied from one template.

Usage: rauchtest.py --programm Zaubertafel.exe --werkzeug zauber-raetsel.exe --daten data
                    --szenario tasten|computer|maus|hilfe|eigene|vorfuehrung --ablage FOLDER [--dpi 144] [--behalten]"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
hier = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, hier)
sys.path.insert(0, os.path.join(os.path.dirname(hier), "desktop"))
import desktop as ds  # noqa: E402
import tischplatte as tp  # noqa: E402
import wein  # noqa: E402

QUELLE = os.path.dirname(os.path.dirname(hier))

# The list the game finds: nine entries it must keep as they are, with a
# Windows-1252 umlaut and a doubled quote, and a tenth that any score beats.
BESTENLISTE_VORHER = [("Jürgen", 900000), ('Der "Boss"', 800000), ("Größe", 700000), ("Ute", 600000),
                      ("Ida", 500000), ("Karl", 400000), ("Lea", 300000), ("Max", 200000), ("Nora", 100000),
                      ("", 0)]


def bestenliste_text(eintraege):
    return b"".join(('"' + n.replace('"', '""') + '",' + str(p) + "\r\n").encode("cp1252") for n, p in eintraege)


def spielordner_anlegen(args, ordner, prefix, namen, optionen):
    spiel = os.path.join(ordner, "spiel")
    subprocess.run([os.path.join(QUELLE, "scripts", "spielverzeichnis.sh"), args.daten, spiel], check=True)
    with open(os.path.join(spiel, "raetsel.txt"), "w") as f:
        f.write(ds.raetsel_quelle())
    befehl = [args.werkzeug, "uebersetzen", "--normal", "raetsel.txt", "WOERTER3.dat"]
    if prefix:
        status, ausgabe = wein.ausfuehren_im_wein(prefix, befehl, cwd=spiel)
    else:
        r = subprocess.run(befehl, cwd=spiel, capture_output=True, text=True)
        status, ausgabe = r.returncode, r.stdout + r.stderr
    if status != 0:
        raise tp.Fehlschlag("Testrätsel lassen sich unter Wine nicht übersetzen: " + ausgabe)
    os.remove(os.path.join(spiel, "raetsel.txt"))
    tp.optionen_schreiben(spiel, namen, **optionen)
    with open(os.path.join(spiel, "tafel.hi"), "wb") as f:
        f.write(bestenliste_text(BESTENLISTE_VORHER))
    return spiel


def lesen(spiel, name):
    with open(os.path.join(spiel, name), "rb") as f:
        return f.read()


def keine_reste(spiel):
    """An atomic save leaves nothing half-written behind."""
    reste = [n for n in os.listdir(spiel) if n.lower().endswith(".neu")]
    if reste:
        raise tp.Fehlschlag(f"Zwischendateien liegen noch im Spielordner: {', '.join(reste)}")


def bestenliste_pruefen(d, spiel, namen, vorher_zeit):
    """The nine old entries byte for byte, and in tenth place the best of the
    players' totals, as Windows-1252 lines with CR LF."""
    d.warten("tafel.hi neu geschrieben", lambda: os.stat(os.path.join(spiel, "tafel.hi")).st_mtime > vorher_zeit, 15)
    inhalt = lesen(spiel, "tafel.hi")
    kopf = bestenliste_text(BESTENLISTE_VORHER[:9])
    if not inhalt.startswith(kopf):
        raise tp.Fehlschlag(f"tafel.hi: die alten Einträge sind verändert: {inhalt[:len(kopf) + 40]!r}")
    rest = inhalt[len(kopf):]
    m = re.fullmatch(rb'"([^"\r\n]*)",(\d+)\r\n', rest)
    if not m or m.group(1).decode("cp1252") not in namen or int(m.group(2)) <= 0:
        raise tp.Fehlschlag(f"tafel.hi: zehnter Eintrag {rest!r}, erwartet ein Spieler mit seinem Gesamtbetrag")
    d.notiz(f"tafel.hi: zehnter Eintrag {m.group(1).decode('cp1252')} mit {int(m.group(2))}")


def ende_per_menue(d, spiel, maus=False):
    """"Spiel – Ende" from the menu, by keys or by mouse: the program ends
    at once, with status 0."""
    d.lage_pruefen()
    dauer = time.monotonic() - d.start
    cpu = d.cpu_sekunden()
    daneben = sum(wein.cpu_von(p) for p in d.wein_prozesse()) if hasattr(d, "wein_prozesse") else 0.0
    d.notiz(f"Messung: {dauer:.1f} s Lauf, {cpu:.2f} s CPU des Spiels, {daneben:.2f} s CPU von Wine daneben, "
            f"Speicherspitze {d.speicher('VmHWM') // 1024} MB")
    if cpu / dauer > tp.CPU_ANTEIL_HOECHSTENS:
        raise tp.Fehlschlag(f"Das Spiel brauchte {cpu / dauer:.0%} eines Kerns")
    wie = "mit der Maus" if maus else "mit Tasten"
    # Computers begin the next game by themselves and may end its first
    # round at any moment: a results window that came up meanwhile holds
    # the input, and is closed before the menu is tried again.
    for versuch in range(3):
        haupt = d.warten("Hauptfenster", d.hauptfenster, 10)
        if maus:
            wein.menue_klicken(d, haupt, "Ende")
        else:
            d.tasten(haupt, "alt+s", "e")
        try:
            status = d.spiel.wait(15)
            break
        except subprocess.TimeoutExpired:
            ergebnisse = d.fenster("Zwischenergebnis")
            if not ergebnisse or versuch == 2:
                raise tp.Fehlschlag(f"„Spiel – Ende“ {wie} beendet das Programm nicht")
            d.notiz("Ein Zwischenergebnis kam dazwischen: Weiter !, dann noch einmal")
            d.tasten(ergebnisse[-1], "Return")
            d.warten("„Zwischenergebnis“ geschlossen", lambda: not d.fenster("Zwischenergebnis"), 15)
    if status != 0:
        raise tp.Fehlschlag(f"Das Spiel endet mit Status {status}")
    keine_reste(spiel)
    d.notiz(f"Spiel – Ende {wie}: beendet mit Status 0")


def szenario_tasten(d, p, spiel, namen, args):
    """A whole game by keys: the greeting; the options kept by WEITER;
    "Neues Spiel"; each round a spin by Alt+D, a consonant by key and a
    solve, then its results window; the super game and the bonus round; the
    high-score list written; "Ende"."""
    p.begruessen()
    vorher = lesen(spiel, "zauber.opt")
    zeit = os.stat(os.path.join(spiel, "zauber.opt")).st_mtime
    p.optionen_mit_weiter()
    d.warten("zauber.opt gesichert", lambda: os.stat(os.path.join(spiel, "zauber.opt")).st_mtime > zeit, 10)
    nachher = lesen(spiel, "zauber.opt")
    if nachher != vorher:
        raise tp.Fehlschlag(f"zauber.opt kommt verändert zurück:\nvorher  {vorher!r}\nnachher {nachher!r}")
    d.notiz("zauber.opt: Byte für Byte wie gelesen, „Jürgen“ eingeschlossen")
    p.neues_spiel()
    if not args.linux:
        tafel_vorlesen(d, args)
    zeit = os.stat(os.path.join(spiel, "tafel.hi")).st_mtime
    p.superspiel_und_bonus(p.drei_runden(mensch=True))
    p.hauptfenster_zurueck()
    bestenliste_pruefen(d, spiel, namen, zeit)
    ende_per_menue(d, spiel)


def runden_der_computer(d, p):
    """The three rounds of computers. Without a sound device the cues do not
    hold the game, and a round of computers may end a second after the main
    window came back, in the middle of the window manager's restoring: the
    next round's results count as its return as well. That the main window
    comes back drawn the keys game checks, where a person plays."""
    for runde in range(1, 4):
        p.runde_bis_ergebnis(False, 120)
        if runde == 3:
            break
        bis = time.monotonic() + 15
        while not (d.fenster("Zwischenergebnis") or d.fenster("Superspiel")):
            try:
                d.gezeichnet(tp.HAUPTFENSTER, "hauptfenster", zeit=0)
                break
            except tp.Fehlschlag:
                if time.monotonic() > bis:
                    raise
            d.pause(0.3)
    w = d.fenster_warten("Superspiel", 20)
    d.gezeichnet("Superspiel", "superspiel")
    return w


def szenario_computer(d, p, spiel, namen, args):
    """Three computers play the rounds into the super game; the results
    windows; the next game begins; "Ende"."""
    # Three quick round ends and the super game are eight honest changes
    # between minimised and shown within the interval.
    tp.WECHSEL_HOECHSTENS = 8
    p.begruessen()
    p.neues_spiel()
    w = runden_der_computer(d, p)
    d.tasten(w, "n", "r", "e")
    d.notiz("Superspiel: N, R und E gewählt")
    # A computer leads: no bonus round, the results come at once.
    p.weiter_bis("Endergebnis !", False, 60)
    for titel in ["Endergebnis !", "Hiscore-Liste", "Gesamtstatistik über 10 Spiele"]:
        p.ergebnis_weiter(titel)
    p.hauptfenster_zurueck()
    # They solve before earning anything, and a total of 0 enters no list:
    # the file stays as it was.
    if lesen(spiel, "tafel.hi") != bestenliste_text(BESTENLISTE_VORHER):
        raise tp.Fehlschlag(f"tafel.hi verändert, obwohl niemand etwas gewann: {lesen(spiel, 'tafel.hi')!r}")
    ende_per_menue(d, spiel)


def tafel_vorlesen(d, args):
    """A screen reader finds the board's tiles by their German names."""
    def gelesen():
        return [t["name"] for t in wein.zugang_lesen(d, args.zugang, tp.HAUPTFENSTER)
                if t["name"].startswith("Zeile 1, Feld 1: ")]
    namen = d.warten("„Zeile 1, Feld 1: …“ über IAccessible", gelesen, 15)
    d.notiz(f"Bildschirmleser liest: {namen[0]}")


def klicken(d, teil, halten=0.1):
    """A press in the middle of the control, where a reader says it is."""
    x, y = teil["x"] + teil["b"] // 2, teil["y"] + teil["h"] // 2
    d.x(["xdotool", "mousemove", "--sync", str(x), str(y)])
    d.x(["xdotool", "mousedown", "1"])
    time.sleep(halten)
    d.x(["xdotool", "mouseup", "1"])


# Native buttons at their designed places in the dialogs' own pixels at
# 100 % (twips / 15), as the Linux suite presses WEITER.
HIER_GEHTS_LOS = (400, 124)
WEITER_ERGEBNIS = (324, 432)


def szenario_maus(d, p, spiel, namen, args):
    """A round by mouse: the greeting's button, "Spiel – Neues Spiel" from
    the menu, "Drehen" held, the letter N, "Lösen" (the letters of a solve
    are typed), "Weiter !", then "Spiel – Ende". Controls are found where a
    screen reader finds them."""
    info = d.fenster_warten(tp.INFOFENSTER, 30)
    d.gezeichnet(tp.INFOFENSTER, "infofenster")
    d.klick(info, *HIER_GEHTS_LOS)
    haupt = d.fenster_warten(tp.HAUPTFENSTER, 20)
    d.gezeichnet(tp.HAUPTFENSTER, "hauptfenster")
    d.pause(1)
    wein.menue_klicken(d, haupt, "Neues Spiel")
    d.warten("eine neue Runde", lambda: [t for t in wein.zugang_lesen(d, args.zugang, tp.HAUPTFENSTER)
                                         if t["name"] == "Drehen" and wein.frei(t)], 15)
    d.notiz("Neues Spiel, mit der Maus")
    bis = time.monotonic() + 90
    while not d.fenster("Zwischenergebnis"):
        if time.monotonic() > bis:
            raise tp.Fehlschlag(f"Nach 90 s kein Zwischenergebnis; sichtbar: {d.titel_liste()}")
        teile = {t["name"]: t for t in wein.zugang_lesen(d, args.zugang, tp.HAUPTFENSTER) if "x" in t}
        if "N" in teile and wein.frei(teile["N"]):
            klicken(d, teile["N"])
            d.notiz("N geklickt")
        elif "N, schon genannt" in teile and "Lösen" in teile and wein.frei(teile["Lösen"]):
            klicken(d, teile["Lösen"])
            d.pause(0.3)
            d.tasten(haupt, *["e"] * 9)
            d.notiz("Lösen geklickt, die E getippt")
        elif "Drehen" in teile and wein.frei(teile["Drehen"]):
            klicken(d, teile["Drehen"], halten=0.4)
            d.notiz("Drehen geklickt")
        d.pause(0.5)
    ergebnis = d.fenster_warten("Zwischenergebnis", 10)
    d.gezeichnet("Zwischenergebnis", "tabelle")
    d.klick(ergebnis, *WEITER_ERGEBNIS)
    d.warten("„Zwischenergebnis“ geschlossen", lambda: not d.fenster("Zwischenergebnis"), 15)
    d.fenster_warten(tp.HAUPTFENSTER, 15)
    d.pause(1)
    ende_per_menue(d, spiel, maus=True)


def tippen(d, w, text):
    """Text typed into the control with the focus, a key at a time."""
    if d.fokus(w):
        d.x(["xdotool", "type", "--clearmodifiers", "--delay", "60", text], zeit=30)


def vorgelesen(d, args, titel, *worte):
    """The window's accessible tree as a screen reader gets it, once it says all of `worte`."""
    r = subprocess.run(["wine", args.zugang, "--titel", titel, "--warten", "5"], env=d.env, capture_output=True,
                       timeout=30, preexec_fn=tp.mit_uns_enden)
    text = r.stdout.decode("utf-8", "replace")
    return text if all(w in text for w in worte) else None


REGELN = "Zaubertafel für Windows - Spielregeln"


def vollbild(d, w):
    """The window manager shows the window full screen, over the whole screen."""
    g = d.geometrie(w)
    zustand = d.x(["xprop", "-id", str(w), "_NET_WM_STATE"], zeit=3)
    return bool(g) and "FULLSCREEN" in zustand and (g["x"], g["y"], g["b"], g["h"]) == (0, 0, 1024, 768)


def szenario_hilfe(d, p, spiel, namen, args):
    """In a round: the hint line; F1 opens the rules, which a screen reader
    reads, and Escape closes them; F11 shows the main window full screen
    and back; "Ende"."""
    p.begruessen()
    p.neues_spiel()
    haupt = p.haupt()
    d.pause(1)
    d.gezeichnet(tp.HAUPTFENSTER, "hauptfenster")
    d.tasten(haupt, "F1")
    regeln = d.fenster_warten(REGELN, 15)
    d.gezeichnet(REGELN, "regeln")

    d.warten("die Regeln über IAccessible", lambda: vorgelesen(d, args, REGELN, "Drehen", "Schließen"), 15)
    d.notiz("Bildschirmleser liest die Spielregeln und „Schließen“")
    d.tasten(regeln, "Escape")
    d.fenster_weg(REGELN)
    d.notiz("Spielregeln mit Escape geschlossen")
    for an in (True, False):
        d.tasten(haupt, "F11")
        d.warten("Vollbild " + ("an" if an else "aus"), lambda: vollbild(d, haupt) == an, 10)
        d.gezeichnet(tp.HAUPTFENSTER, "hauptfenster")
        d.notiz("F11: Vollbild " + ("an" if an else "aus"))
    ende_per_menue(d, spiel)


EIGENE = "Eigene Rätsel"


def szenario_eigene(d, p, spiel, namen, args):
    """An own puzzle by keyboard: "Einstellungen – Eigene Rätsel", a category
    and a phrase typed, the board preview and the near-duplicate warning
    read as a screen reader reads them, "Neu", "Nur eigene Rätsel", "Speichern",
    Escape; then a new game has the own puzzle's category on the board."""
    p.begruessen()
    d.tasten(p.haupt(), "alt+e", "e")
    w = d.fenster_warten(EIGENE, 15)
    d.gezeichnet(EIGENE, "dialog")
    # The focus starts in the category; "Satz" has its letter. The phrase
    # has the words of a shipped test puzzle, in another order.
    tippen(d, w, "BERUF")
    d.tasten(w, "alt+a")
    tippen(d, w, "EEEEEEEE NNE")
    d.warten("Vorschau und Warnung über IAccessible",
             lambda: vorgelesen(d, args, EIGENE, "So steht der Satz auf der Tafel", "EEEEEEEE",
                                "Warnung: Fast doppelt"), 30)
    d.bildschirmfoto("eigene_raetsel")
    d.notiz("Bildschirmleser liest die Vorschau und „Warnung: Fast doppelt“")
    d.tasten(w, "alt+n", "alt+e", "alt+s")
    datei = os.path.join(spiel, "eigene_raetsel.txt")
    d.warten("eigene_raetsel.txt gespeichert", lambda: os.path.exists(datei) and
             lesen(spiel, "eigene_raetsel.txt").decode("utf-8") == "BERUF | EEEEEEEE NNE\n", 15)
    if b"EigeneRaetsel=nur" not in lesen(spiel, "zusatz.opt"):
        raise tp.Fehlschlag(f"zusatz.opt ohne „Nur eigene Rätsel“: {lesen(spiel, 'zusatz.opt')!r}")
    keine_reste(spiel)
    d.tasten(w, "Escape")
    d.fenster_weg(EIGENE)
    d.notiz("gespeichert, mit Escape geschlossen")
    p.neues_spiel()
    d.warten("„Umschreibung: BERUF“ auf der Tafel",
             lambda: vorgelesen(d, args, tp.HAUPTFENSTER, "Umschreibung: BERUF"), 20)
    d.notiz("Das eigene Rätsel steht auf der Tafel")
    ende_per_menue(d, spiel)


def ordner_inhalt(spiel):
    """Every file of the game folder with its bytes."""
    return {n: lesen(spiel, n) for n in sorted(os.listdir(spiel)) if os.path.isfile(os.path.join(spiel, n))}


def offene_menues(d):
    """The game's menus that are open: Wine maps each as a window of its
    own, without a name, over the main window."""
    offen = []
    for zeile in d.x(["xwininfo", "-root", "-children"], zeit=5).splitlines():
        m = re.match(r'\s*(0x[0-9a-f]+) \(has no name\): \("zaubertafel\.exe"', zeile)
        if not m:
            continue
        g = d.geometrie(int(m.group(1), 16))
        if g and g["sichtbar"] and g["b"] > 1 and g["h"] > 1:
            offen.append(m.group(1))
    return offen


def hauptfenster_gelesen(d, args):
    """The main window as a screen reader finds it: each object's role, name
    and state; not the last announcement, which tells what just happened."""
    return [(t["rolle"], t["name"], t["zustand"]) for t in wein.zugang_lesen(d, args.zugang, tp.HAUPTFENSTER)
            if t["rolle"] != "alert"]


VORFUEHRUNG = "Zaubertafel für Windows – Vorführung"


def computer_spielen(d, args):
    """The demonstration's board as a screen reader reads it, once the
    computers play: their names, one of them to move, a letter named."""
    def spielen():
        try:
            teile = wein.zugang_lesen(d, args.zugang, VORFUEHRUNG)
        except tp.Fehlschlag:
            return None  # between two windows of the game
        namen = [t["name"] for t in teile]
        if (any(n.startswith("Spieler 1: Computer1,") for n in namen) and any(n.endswith(", am Zug") for n in namen)
                and any(n.endswith(", schon genannt") for n in namen)):
            return teile
        return None
    teile = d.warten("die Computer spielen", spielen, 30)
    d.notiz("Bildschirmleser liest: " + ", ".join(t["name"] for t in teile if t["name"].startswith("Spieler ")))
    return teile


def wie_nach_dem_start(d, args, spiel, nach_start, dateien, wie):
    """The main window back under its own title, no menu open, read as
    after start-up and staying so; no file of the folder changed."""
    d.fenster_warten(tp.HAUPTFENSTER, 15)
    if d.fenster(VORFUEHRUNG, muster=True):
        raise tp.Fehlschlag(f"{wie} beendet die Vorführung nicht")
    # Time for a menu or a new game the input might have started.
    d.pause(2)
    if offene_menues(d):
        raise tp.Fehlschlag(f"{wie} hat auch ein Menü geöffnet")
    gelesen = hauptfenster_gelesen(d, args)
    if gelesen != nach_start:
        jetzt = [t for t in gelesen if t not in nach_start][:6]
        vorher = [t for t in nach_start if t not in gelesen][:6]
        raise tp.Fehlschlag(f"Nach {wie} steht das Hauptfenster nicht wie nach dem Start: {jetzt}, "
                            f"nach dem Start dagegen {vorher}")
    if ordner_inhalt(spiel) != dateien:
        neu = ordner_inhalt(spiel)
        geaendert = sorted(n for n in set(neu) | set(dateien) if neu.get(n) != dateien.get(n))
        raise tp.Fehlschlag(f"Die Vorführung hat Dateien verändert: {', '.join(geaendert)}")
    d.gezeichnet(tp.HAUPTFENSTER, "hauptfenster")
    d.notiz(f"{wie}: Vorführung beendet, Hauptfenster wie nach dem Start, keine Datei verändert")


def szenario_vorfuehrung(d, p, spiel, namen, args):
    """"Spiel – Vorführung" from the menu by mouse: once the computers play,
    Alt+S ends it and opens no menu; started again by keys, a click on the
    board ends it. Each time the main window stands as after start-up and
    no file of the folder changed; then "Ende"."""
    # The shipped puzzles: rounds long enough to watch the board, where the
    # test puzzles are solved at once.
    shutil.copy(os.path.join(args.daten, "WOERTER3.dat"), spiel)
    p.begruessen()
    haupt = p.haupt()
    d.pause(1)
    nach_start = hauptfenster_gelesen(d, args)
    dateien = ordner_inhalt(spiel)
    wein.menue_klicken(d, haupt, "Vorführung")
    computer_spielen(d, args)
    d.bildschirmfoto("vorfuehrung")
    d.tasten(d.fenster(VORFUEHRUNG, muster=True)[-1], "alt+s")
    wie_nach_dem_start(d, args, spiel, nach_start, dateien, "Alt+S")

    d.tasten(p.haupt(), "alt+s", "v")
    teile = computer_spielen(d, args)
    klicken(d, next(t for t in teile if t["name"].startswith("Zeile 2, Feld 2: ") and "x" in t))
    wie_nach_dem_start(d, args, spiel, nach_start, dateien, "Ein Klick auf die Tafel")
    ende_per_menue(d, spiel)


SZENARIEN = {
    # name: (players, run, deadline in s, options)
    "tasten": (["Jürgen", "Bernd", "Clara"], szenario_tasten, 170, {}),
    "computer": (["Computer1", "Computer2", "Computer3"], szenario_computer, 120, {}),
    # At strength 1 the computers solve only once N is found, so the person
    # gets turns to play.
    "maus": (["Anna", "Computer1", "Computer2"], szenario_maus, 150, {"staerke": 1}),
    "hilfe": (["Anna", "Bernd", "Clara"], szenario_hilfe, 90, {}),
    "eigene": (["Anna", "Bernd", "Clara"], szenario_eigene, 120, {}),
    "vorfuehrung": (["Anna", "Bernd", "Clara"], szenario_vorfuehrung, 150, {}),
}


def ausfuehren(args):
    namen, ablauf, frist, optionen = SZENARIEN[args.szenario]
    os.makedirs(args.ablage, exist_ok=True)
    ordner = tempfile.mkdtemp(prefix=f"wine-{args.szenario}-", dir=args.ablage)
    ok = False
    d = None
    prefix = None
    try:
        if args.linux:
            spiel = spielordner_anlegen(args, ordner, None, namen, optionen)
            d = tp.Desktop("openbox", ordner, frist)
        else:
            prefix = wein.kopieren(wein.vorlage(args.ablage), os.path.join(ordner, "wein"), args.dpi)
            spiel = spielordner_anlegen(args, ordner, prefix, namen, optionen)
            d = wein.WeinDesktop("openbox", ordner, frist, prefix)
        d.notiz(f"{args.szenario} {'unter Linux' if args.linux else 'unter Wine'}, {args.dpi} dpi, Ordner {ordner}")
        d.spiel_starten(args.programm, spiel, args.seed)
        ablauf(d, ds.Partie(d), spiel, namen, args)
        ok = True
    except tp.Fehlschlag as e:
        print(f"FEHLER ({args.szenario} unter Wine): {e}", flush=True)
        if d and d.spiel:
            d.bildschirmfoto("fehler")
            print("sichtbare Fenster:", d.titel_liste())
    finally:
        if d:
            d.aufraeumen()
        elif prefix:
            wein.wein_beenden(prefix)
        # The Wine folder is no evidence; the screenshots and logs are.
        if prefix and not args.behalten:
            shutil.rmtree(prefix, ignore_errors=True)
        tp.spielausgabe_zeigen(ordner, ok)
    return tp.lauf_abschliessen(ordner, ok, args.behalten)


def main():
    # ctest's timeout ends a run with SIGTERM: clean up as on any failure.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("FEHLER: von außen beendet (Zeitlimit des Tests?)"))
    a = argparse.ArgumentParser()
    a.add_argument("--programm", required=True)
    a.add_argument("--werkzeug", required=True)
    a.add_argument("--zugang", default=None, help="zauber-zugang.exe, which reads the accessible tree")
    a.add_argument("--daten", required=True)
    a.add_argument("--szenario", choices=sorted(SZENARIEN), required=True)
    a.add_argument("--ablage", required=True, help="folder for the Wine template and the runs' files")
    a.add_argument("--dpi", type=int, default=96)
    a.add_argument("--seed", type=int, default=1)
    a.add_argument("--behalten", action="store_true")
    a.add_argument("--linux", action="store_true", help="the Linux build's program and tool instead, for comparison")
    args = a.parse_args()
    wein.ueberspringen_falls_noetig()
    for k in ["programm", "werkzeug", "daten", "ablage", "zugang"]:
        if getattr(args, k):
            setattr(args, k, os.path.abspath(getattr(args, k)))
    if not args.linux and not args.zugang:
        a.error("--zugang fehlt")
    if args.linux and args.szenario in ("maus", "eigene", "vorfuehrung"):
        a.error("das Spiel mit der Maus findet die Knöpfe über IAccessible, also nur unter Wine")
    sys.exit(ausfuehren(args))


if __name__ == "__main__":
    main()
