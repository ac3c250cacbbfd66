"""The finding of cues in a recording, on recordings made up here from the
shipped clips. Run as: python3 analyse_test.py DATA"""
import os
import sys
import unittest

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import klangwelt as kw  # noqa: E402

DATEN = None


def klang(ton):
    return kw.klang_lesen(os.path.join(DATEN, kw.DATEIEN[ton]))


def mischen(*teile, sekunden=6.0, stoerung=None):
    """Clips at times (s), summed and clipped as the mixer does."""
    x = np.zeros(int(sekunden * kw.RATE))
    for ton, beginn, *schnitt in teile:
        t = klang(ton)
        if schnitt:
            t = t[:int(schnitt[0] * len(t))]
        p = int(beginn * kw.RATE)
        x[p:p + len(t)] += t
    if stoerung:
        stoerung(x)
    return np.clip(x, -32768, 32767)


def aussetzer(bei, dauer):
    """The output stalls: `dauer` s of silence, the rest comes later."""
    def f(x):
        p, n = int(bei * kw.RATE), int(dauer * kw.RATE)
        x[p + n:] = x[p:len(x) - n].copy()
        x[p:p + n] = 0
    return f


def fremd(bei):
    def f(x):
        p = int(bei * kw.RATE)
        x[p:p + 2000] += 8000 * np.sin(np.arange(2000) * 0.3)
    return f


class Finden(unittest.TestCase):
    def test_faelle(self):
        # (what, parts, disturbance, expected finds (cue, s), cut cues, stray sound at s)
        faelle = [
            ("allein", [("ping", 0.5)], None, [("ping", 0.5)], [], None),
            ("Pings hintereinander", [("ping", 0.5), ("ping", 0.8), ("ping", 1.1)], None,
             [("ping", 0.5), ("ping", 0.8), ("ping", 1.1)], [], None),
            ("Ping unter dem Rundenklang", [("raetselerscheint", 0.2), ("ping", 1.0)], None,
             [("raetselerscheint", 0.2), ("ping", 1.0)], [], None),
            ("zwei laute Klänge übereinander", [("jubel", 0.2), ("raetselerscheint", 0.7)], None,
             [("jubel", 0.2), ("raetselerscheint", 0.7)], [], None),
            ("abgebrochen", [("nichtdrin", 0.5, 0.6)], None, [("nichtdrin", 0.5)], ["nichtdrin"], None),
            ("Aussetzer von 5 ms", [("nichtdrin", 0.5)], aussetzer(0.9, 0.005), [("nichtdrin", 0.5)], [], None),
            ("fremder Klang", [("ping", 0.5)], fremd(3.0), [("ping", 0.5)], [], 3.0),
            ("Stille", [], None, [], [], None),
        ]
        for was, teile, stoerung, erwartet, abgebrochen, fremd_bei in faelle:
            with self.subTest(was):
                x = mischen(*teile, stoerung=stoerung)
                funde, rest = kw.toene_finden(x, DATEN)
                self.assertEqual([(f.ton, round(f.probe / kw.RATE, 3)) for f in funde], erwartet)
                self.assertEqual([f.ton for f in funde if f.fehlt], abgebrochen)
                wo = kw.unerklaert(x, rest, funde)
                if fremd_bei is None:
                    self.assertIsNone(wo)
                else:
                    self.assertAlmostEqual(wo, fremd_bei, delta=0.05)


if __name__ == "__main__":
    DATEN = os.path.abspath(sys.argv[1])
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:], verbosity=1)
