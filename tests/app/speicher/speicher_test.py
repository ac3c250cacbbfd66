#!/usr/bin/env python3
"""The real program plays whole games by itself, its clock twenty times as
fast (ZAUBER_ZEITRAFFER), and must not grow from game to game: games of three
computer players with quick settings, and beside them demonstration games as
shipped, super game and bonus round included. After the last game of each
run it holds at most 2 MB more than after the second, in the heap and in
resident memory.

Usage: speicher_test.py [--bildschirm] [--tabelle] PROGRAMM WERKZEUG DATEN [SPIELE [VORFUEHRUNGEN]]
  --bildschirm  on the X display of DISPLAY instead of offscreen
  --tabelle     the memory after games 1, 2, 10, 20, 50 and the last as a table"""
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "desktop"))
import desktop  # noqa: E402
import tischplatte as tp  # noqa: E402

GRENZE_KIB = 2048
ZEITRAFFER = "20"
# Time-lapsed, a game of computers takes about 2 s, a demonstration game
# about 20 s; a loaded machine may take several times that.
SEKUNDEN_JE_SPIEL = {"Spiele": 12, "Vorführung": 90}
QUELLE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
SPIELZEILE = re.compile(r"^Spiel (\d+): (\d+) KiB im Speicher, (\d+) KiB belegt$", re.M)
PROTOKOLLZEILE = re.compile(r"^nach (\d+) rss_kb (\d+) cpu_s \S+ heap_kb (\d+)$", re.M)


def spielordner(ordner, daten):
    spiel = os.path.join(ordner, "spiel")
    subprocess.run([os.path.join(QUELLE, "scripts", "spielverzeichnis.sh"), daten, spiel], check=True,
                   stdout=subprocess.DEVNULL)
    return spiel


def computer_ordner(ordner, werkzeug, daten):
    spiel = spielordner(ordner, daten)
    txt = os.path.join(ordner, "raetsel.txt")
    with open(txt, "w") as f:
        f.write(desktop.raetsel_quelle())
    subprocess.run([werkzeug, "uebersetzen", "--normal", txt, os.path.join(spiel, "WOERTER3.dat")], check=True,
                   stdout=subprocess.DEVNULL)
    tp.optionen_schreiben(spiel, ["Computer1", "Computer2", "Computer3"])
    return spiel


class Lauf:
    """One run of the program in a folder of its own: `stand()` gives
    {game: (RSS KiB, heap KiB)} once it has ended."""

    def __init__(self, art, programm, ordner, spiele, umgebung):
        self.art, self.spiele, self.ordner = art, spiele, ordner
        self.frist = 60 + SEKUNDEN_JE_SPIEL[art] * spiele
        self.protokoll = os.path.join(ordner, "protokoll")
        if art == "Spiele":
            zusatz = {"ZAUBER_SPIELE": str(spiele)}
        else:
            zusatz = {"ZAUBER_VORFUEHRUNG": str(spiele), "ZAUBER_VORFUEHRUNG_PROTOKOLL": self.protokoll}
        self.ausgabe = open(os.path.join(ordner, "ausgabe"), "w+")
        self.beginn = time.monotonic()
        self.prozess = subprocess.Popen([programm], cwd=os.path.join(ordner, "spiel"), env=dict(umgebung, **zusatz),
                                        stdout=self.ausgabe, stderr=subprocess.STDOUT)

    def warten(self):
        try:
            self.rc = self.prozess.wait(timeout=max(1, self.frist - (time.monotonic() - self.beginn)))
        except subprocess.TimeoutExpired:
            self.prozess.kill()
            self.rc = f"nach {self.frist} s abgebrochen"
            self.prozess.wait()
        self.dauer = time.monotonic() - self.beginn
        self.ausgabe.seek(0)
        self.text = self.ausgabe.read()
        self.ausgabe.close()

    def stand(self):
        if self.art == "Spiele":
            return {int(m[1]): (int(m[2]), int(m[3])) for m in SPIELZEILE.finditer(self.text)}
        try:
            with open(self.protokoll) as f:
                zeilen = f.read()
        except OSError:
            return {}
        return {int(m[1]): (int(m[2]), int(m[3])) for m in PROTOKOLLZEILE.finditer(zeilen) if int(m[1]) > 0}


def tabelle(art, stand):
    print(f"{art}: nach Spiel  RSS KiB  Heap KiB")
    for n in sorted({1, 2, 10, 20, 50, max(stand, default=0)} & set(stand)):
        print(f"{art}: {n:11d}  {stand[n][0]:7d}  {stand[n][1]:8d}")


def pruefen(lauf, stand):
    """What is wrong with a run, in German; nothing when all is well."""
    if lauf.rc != 0 or len(stand) != lauf.spiele:
        return [f"{lauf.art}: das Spiel endete mit {lauf.rc} nach {len(stand)} von {lauf.spiele} Spielen:\n"
                f"{lauf.text[-3000:]}"]
    fehler = []
    for i, art in enumerate(["im Speicher", "belegt"]):
        zuwachs = stand[lauf.spiele][i] - stand[2][i]
        if zuwachs > GRENZE_KIB:
            fehler.append(f"{lauf.art}, {art}: Spiel {lauf.spiele} hält {zuwachs} KiB mehr als Spiel 2 "
                          f"(erlaubt {GRENZE_KIB})")
    return fehler


def main():
    argumente = sys.argv[1:]
    bildschirm = "--bildschirm" in argumente
    als_tabelle = "--tabelle" in argumente
    argumente = [a for a in argumente if a not in ("--bildschirm", "--tabelle")]
    programm, werkzeug, daten = (os.path.abspath(a) for a in argumente[:3])
    spiele = int(argumente[3]) if len(argumente) > 3 else 20
    vorfuehrungen = int(argumente[4]) if len(argumente) > 4 else 5
    if min(spiele, vorfuehrungen) < 3:
        print("Mindestens 3 Spiele und 3 Vorführungsspiele: verglichen wird mit Spiel 2.")
        return 2
    umgebung = dict(os.environ, SDL_AUDIODRIVER="dummy", ZAUBER_ZEITRAFFER=ZEITRAFFER)
    if not bildschirm:
        umgebung["QT_QPA_PLATFORM"] = "offscreen"
    for name in ("ZAUBER_SEED", "ZAUBER_TONSPUR", "ZAUBER_VORFUEHRUNG", "ZAUBER_SPIELE"):
        umgebung.pop(name, None)
    with tempfile.TemporaryDirectory(prefix="zauber-speicher-") as ordner:
        computer = os.path.join(ordner, "computer")
        vorfuehrung = os.path.join(ordner, "vorfuehrung")
        computer_ordner(computer, werkzeug, daten)
        spielordner(vorfuehrung, daten)
        # Side by side: the two runs wait on their clocks most of the time.
        laeufe = [Lauf("Spiele", programm, computer, spiele, umgebung),
                  Lauf("Vorführung", programm, vorfuehrung, vorfuehrungen, umgebung)]
        fehler = []
        for lauf in laeufe:
            lauf.warten()
            stand = lauf.stand()
            if als_tabelle:
                tabelle(lauf.art, stand)
            else:
                for n in sorted(stand):
                    print(f"{lauf.art}, Spiel {n}: {stand[n][0]} KiB im Speicher, {stand[n][1]} KiB belegt")
            print(f"{lauf.art}: {lauf.spiele} Spiele in {lauf.dauer:.0f} s")
            fehler += pruefen(lauf, stand)
    for f in fehler:
        print(f)
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
