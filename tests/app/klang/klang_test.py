"""The game heard through a real sound server.

Run as: python3 klang_test.py BUILD DATA [unittest arguments]
"""
import json
import pathlib
import os
import random
import shutil
import signal
import subprocess
import sys
import time
import unittest

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import klangwelt as kw  # noqa: E402

BUILD = DATEN = None


def raetsel_schreiben(ordner):
    """Round puzzles of twelve different letters each, so every round
    uncovers exactly twelve tiles, and the bonus puzzles the game needs."""
    r = random.Random(5)
    zeilen, gesehen = [], set()
    while len(zeilen) < 30:
        b = list("BCDFGHKLMAEI")
        r.shuffle(b)
        satz = "".join(b[:6]) + " " + "".join(b[6:])
        if satz not in gesehen:
            gesehen.add(satz)
            zeilen.append("PROBE | " + satz)
    while len(zeilen) < 54:
        b = list("BCDFGHKLMAEI")
        r.shuffle(b)
        satz = "".join(b[:10])
        if satz not in gesehen:
            gesehen.add(satz)
            zeilen.append("BONUS | " + satz)
    quelle = os.path.join(ordner, "raetsel.txt")
    with open(quelle, "w", encoding="utf-8") as f:
        f.write("\n".join(zeilen) + "\n")
    ziel = os.path.join(ordner, "WOERTER3.dat")
    subprocess.run([os.path.join(BUILD, "tools", "raetsel", "zauber-raetsel"), "uebersetzen", quelle, ziel],
                   check=True, stdout=subprocess.DEVNULL)
    return ziel


BUCHSTABEN_JE_RUNDE = 12


class Lauf:
    """One game with its server, recording and folder; cleaned up after."""

    def __init__(self, test, **optionen):
        self.ordner = kw.arbeitsordner()
        test.addCleanup(self.aufraeumen)
        self.server = kw.Tonserver(self.ordner)
        self.aufnahme = None
        self.optionen = optionen
        self.spiel = None

    def server_an(self):
        self.server.starten()
        self.aufnahme = kw.Aufnahme(self.server)
        assert self.aufnahme.laeuft(), "parec nimmt nichts auf"

    def starten(self, **mehr):
        self.spiel = kw.Spiel(BUILD, DATEN, self.ordner, self.server, saat=int(os.environ.get("KLANG_SAAT", 7)),
                              raetsel=raetsel_schreiben(self.ordner), **self.optionen, **mehr)
        return self.spiel.neues_spiel()

    def aufnahme_beenden(self):
        x, anfang = self.aufnahme.beenden()
        self.aufnahme = None
        if os.environ.get("KLANG_BEHALTEN"):
            np.save(os.path.join(self.ordner, "aufnahme-%.3f.npy" % anfang), x)
        return x, anfang

    def aufraeumen(self):
        if self.spiel:
            self.spiel.beenden()
        if self.aufnahme:
            self.aufnahme.beenden()
        self.server.beenden()
        if os.environ.get("KLANG_BEHALTEN"):
            print("Ordner behalten:", self.ordner, file=sys.stderr)
        else:
            shutil.rmtree(self.ordner, ignore_errors=True)


def bis(bedingung, sekunden, spiel=None, schritt=0.1):
    ende = time.monotonic() + sekunden
    while time.monotonic() < ende:
        if spiel and not spiel.laeuft():
            raise AssertionError("das Spiel endete unerwartet")
        if bedingung():
            return True
        time.sleep(schritt)
    return False


def runde_bis_ergebnis(spiel, sekunden=120):
    w = None

    def da():
        nonlocal w
        w = spiel.fenster("^Zwischenergebnis$")
        return w is not None
    assert bis(da, sekunden, spiel), "kein Zwischenergebnis nach %d s" % sekunden
    return w


def auswerten(spur, x, anfang):
    funde, rest = kw.toene_finden(x, DATEN)
    paare, ohne, frei = kw.zuordnen(spur, funde, anfang, anfang + len(x) / kw.RATE, DATEN)
    return funde, rest, paare, ohne, frei


class Hoeren(unittest.TestCase):
    def test_musik_eine_runde_und_die_naechste(self):
        """Three computers play round 1 with music on and noises off; a key
        opens round 2. Every cue started is heard once, whole, and nothing
        else; round 1 pings once for each of its twelve letters."""
        lauf = Lauf(self, musik=1, geraeusche=0)
        lauf.server_an()
        lauf.starten()
        spiel = lauf.spiel
        ergebnis = runde_bis_ergebnis(spiel)
        spiel.taste(ergebnis, "Return")
        spiel.xdotool("keyup", "Return", check=False)
        zweite = lambda: sum(1 for _, ton, _ in kw.gespielt(spiel.spur()) if ton == "raetselerscheint") >= 2
        self.assertTrue(bis(zweite, 20, spiel), "keine zweite Runde")
        # The round's jingle plays out; whatever starts too late to be heard
        # whole before the recording ends does not count.
        time.sleep(4.5)
        x, anfang = lauf.aufnahme_beenden()
        self.assertTrue(spiel.laeuft())
        self.assertTrue(spiel.beenden(), "SIGTERM beendet das Spiel nicht in 5 s")
        spur = spiel.spur()
        funde, rest, paare, ohne, frei = auswerten(spur, x, anfang)

        self.assertEqual(ohne, [], "gespielt, aber nicht gehört")
        self.assertEqual(frei, [], "gehört, aber nicht gespielt")
        namen = [n for n, _, _ in paare]
        self.assertEqual(namen.count("raetselerscheint"), 2)
        erste, zweite_runde = [t for t, ton, _ in kw.gespielt(spur) if ton == "raetselerscheint"]
        # Each of the twelve letters pings once when a guess uncovers it.
        pings = [f for n, _, f in paare if n == "ping"
                 if erste < anfang + f.probe / kw.RATE < zweite_runde]
        self.assertTrue(0 < len(pings) <= BUCHSTABEN_JE_RUNDE, len(pings))
        self.assertGreater(namen.count("nichtdrin"), 0, "die Computer raten auch daneben")
        self.assertEqual([f for _, _, f in paare if f.fehlt], [], "nicht ganz zu hören")
        # Nothing sounded that is not one of the cues above, up to where the
        # last counted cue ended.
        gezaehlt = max(f.probe + f.laenge for _, _, f in paare)
        self.assertIsNone(kw.unerklaert(x[:gezaehlt], rest[:gezaehlt], funde), "unerklärter Klang (s)")
        latenzen = sorted(l for _, l, _ in paare)
        ergebnis = {"erwartet": len(paare) + len(ohne), "gefunden": len(paare),
                    "latenzen_ms": [1000 * l for l in latenzen],
                    # Cues not held to the sample: a dropout of the output, or
                    # two loud cues clipped where they overlap.
                    "ungenau": sum(1 for _, _, f in paare if f.rest > 0.01),
                    "je_ton": {n: namen.count(n) for n in sorted(set(namen))}}
        if os.environ.get("KLANG_ERGEBNIS"):
            with open(os.environ["KLANG_ERGEBNIS"], "w") as f:
                json.dump(ergebnis, f)

    def test_beide_schalter_aus_ist_still(self):
        """With music and noises off a whole round is played in silence:
        not one sample leaves the game, and no cue is asked for."""
        lauf = Lauf(self, musik=0, geraeusche=0)
        lauf.server_an()
        lauf.starten()
        runde_bis_ergebnis(lauf.spiel)
        x, _ = lauf.aufnahme_beenden()
        self.assertGreater(len(x), kw.RATE, "zu kurz aufgenommen")
        self.assertEqual(np.abs(x).max(), 0, "ein Klang trotz beider Schalter aus")
        self.assertEqual(kw.gespielt(lauf.spiel.spur()), [])


class Tonserver(unittest.TestCase):
    def test_server_kommt_geht_und_kommt_wieder(self):
        """The game starts without a server, one appears, is killed while a
        cue sounds and comes back: the game never stops playing, and sound
        comes back with the server."""
        lauf = Lauf(self, musik=1, geraeusche=1)
        lauf.starten()
        spiel = lauf.spiel
        self.assertTrue(bis(lambda: "Kein Tongerät gefunden" in pathlib.Path(spiel.log.name).read_text(), 10, spiel))
        self.assertTrue(bis(lambda: kw.gespielt(spiel.spur()) == [] and len(spiel.spur()) > 16, 10, spiel))

        def gehoert(seit):
            """Waits for a cue started after `seit` and checks it was heard."""
            self.assertTrue(bis(lambda: any(t > seit for t, _, _ in kw.gespielt(spiel.spur())), 20, spiel),
                            "kein Ton nach dem Start des Servers")
            time.sleep(2)
            x, anfang = lauf.aufnahme_beenden()
            spur = [z for z in spiel.spur() if z[0] > seit]
            _, _, paare, ohne, _ = auswerten(spur, x, anfang)
            self.assertGreater(len(paare), 0, "nach dem Start des Servers nichts zu hören")

        lauf.server_an()
        seit = time.monotonic()
        gehoert(seit)
        # Killed while the device is open, right after a cue began.
        n = len(spiel.spur())
        self.assertTrue(bis(lambda: any(z[1].startswith("play") and z[2] == 0 for z in spiel.spur()[n:]),
                            20, spiel, 0.01))
        lauf.server.beenden(hart=True)
        weg = time.monotonic()
        # The game plays on: it keeps asking for cues, and they fail quietly.
        self.assertTrue(bis(lambda: sum(1 for z in spiel.spur() if z[0] > weg + 1 and z[1].startswith("play"))
                            >= 3, 30, spiel), "das Spiel steht ohne Server")
        lauf.server_an()
        gehoert(time.monotonic())
        self.assertTrue(spiel.beenden(), "SIGTERM beendet das Spiel nicht in 5 s")

    def test_server_der_haengt(self):
        """A server that stops answering in mid-game (SIGSTOP): the game
        keeps its pace without sound, and SIGTERM still ends it."""
        lauf = Lauf(self, musik=1, geraeusche=1)
        lauf.server_an()
        lauf.starten()
        spiel = lauf.spiel
        self.assertTrue(bis(lambda: any(z[1].startswith("play") and z[2] == 0 for z in spiel.spur()), 20, spiel))
        lauf.aufnahme_beenden()
        lauf.server.proc.send_signal(signal.SIGSTOP)
        weg = time.monotonic()
        # Spinning asks for a cue at every step of the wheel: many in a few seconds.
        self.assertTrue(bis(lambda: sum(1 for z in spiel.spur() if z[0] > weg + 1 and z[1].startswith("play"))
                            >= 20, 30, spiel), "das Spiel stockt, solange der Server hängt")
        self.assertTrue(spiel.beenden(), "SIGTERM beendet das Spiel nicht in 5 s")


if __name__ == "__main__":
    BUILD, DATEN = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
