#!/usr/bin/env python3
"""The real program plays whole games of three computer players by itself
(offscreen, quick settings) and must not grow from game to game: after the
last game it holds at most 2 MB more than after the second, in the heap and
in resident memory.

Usage: speicher_test.py PROGRAMM WERKZEUG DATEN [SPIELE]"""
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "desktop"))
import desktop  # noqa: E402
import tischplatte as tp  # noqa: E402

GRENZE_KIB = 2048
ZEILE = re.compile(r"Spiel (\d+): (\d+) KiB im Speicher, (\d+) KiB belegt")


def spielordner(ordner, werkzeug, daten):
    spiel = os.path.join(ordner, "spiel")
    quelle = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
    subprocess.run([os.path.join(quelle, "scripts", "spielverzeichnis.sh"), daten, spiel], check=True,
                   stdout=subprocess.DEVNULL)
    txt = os.path.join(ordner, "raetsel.txt")
    with open(txt, "w") as f:
        f.write(desktop.raetsel_quelle())
    subprocess.run([werkzeug, "uebersetzen", "--normal", txt, os.path.join(spiel, "WOERTER3.dat")], check=True,
                   stdout=subprocess.DEVNULL)
    tp.optionen_schreiben(spiel, ["Computer1", "Computer2", "Computer3"])
    return spiel


def main():
    programm, werkzeug, daten = sys.argv[1:4]
    spiele = int(sys.argv[4]) if len(sys.argv) > 4 else 6
    with tempfile.TemporaryDirectory(prefix="zauber-speicher-") as ordner:
        spiel = spielordner(ordner, werkzeug, daten)
        umgebung = dict(os.environ, QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER="dummy",
                        ZAUBER_SPIELE=str(spiele))
        lauf = subprocess.run([programm], cwd=spiel, env=umgebung, capture_output=True, text=True,
                              timeout=120 + 120 * spiele)
    stand = {int(m[1]): (int(m[2]), int(m[3])) for m in ZEILE.finditer(lauf.stderr)}
    for n in sorted(stand):
        print(f"Spiel {n}: {stand[n][0]} KiB im Speicher, {stand[n][1]} KiB belegt")
    if lauf.returncode != 0 or len(stand) != spiele:
        print(f"Das Spiel endete mit {lauf.returncode} nach {len(stand)} von {spiele} Spielen:\n{lauf.stderr[-3000:]}")
        return 1
    fehler = []
    for i, art in enumerate(["im Speicher", "belegt"]):
        zuwachs = stand[spiele][i] - stand[2][i]
        if zuwachs > GRENZE_KIB:
            fehler.append(f"{art}: Spiel {spiele} hält {zuwachs} KiB mehr als Spiel 2 (erlaubt {GRENZE_KIB})")
    for f in fehler:
        print(f)
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
