#!/usr/bin/python3
"""Tests of the media checker and of the all-or-nothing file writing.

Run: python3 -m unittest discover -s tools/medien   (needs only Python itself)
"""

import os
import struct
import sys
import tempfile
import unittest
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pruefen  # noqa: E402
from gemeinsam import sicher_schreiben  # noqa: E402

DATEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")


def bmp(breite, hoehe, bits=24, kompression=0):
    zeile = (breite * bits // 8 + 3) // 4 * 4
    bild = bytes(zeile * hoehe)
    kopf = struct.pack("<IiiHHIIiiII", 40, breite, hoehe, 1, bits, kompression, len(bild), 3780, 3780, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(kopf) + len(bild), 0, 0, 54) + kopf + bild


def png(breite, hoehe, farbtyp=6):
    ihdr = struct.pack(">IIBBBBB", breite, hoehe, 8, farbtyp, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + struct.pack(">I", 13) + b"IHDR" + ihdr + b"\0\0\0\0"


def wav_schreiben(pfad, dauer, kanaele=1, rate=22050, spitze=0.7, erster=0):
    anzahl = int(dauer * rate)
    werte = [0] * (anzahl * kanaele)
    if anzahl > 2:
        werte[kanaele * (anzahl // 2)] = int(spitze * 32767)
    werte[0] = erster
    with wave.open(pfad, "wb") as datei:
        datei.setnchannels(kanaele)
        datei.setsampwidth(2)
        datei.setframerate(rate)
        datei.writeframes(struct.pack(f"<{len(werte)}h", *werte))


def gute_dateien(ordner):
    for name, (b, h) in pruefen.BITMAPS.items():
        with open(os.path.join(ordner, name), "wb") as datei:
            datei.write(bmp(b, h))
    name, b, h = pruefen.SYMBOL
    with open(os.path.join(ordner, name), "wb") as datei:
        datei.write(png(b, h))
    for name, (kurz, lang) in pruefen.KLAENGE.items():
        wav_schreiben(os.path.join(ordner, name), (kurz + lang) / 2)


class PruefenTest(unittest.TestCase):
    def setUp(self):
        self._ordner = tempfile.TemporaryDirectory()
        self.ordner = self._ordner.name
        gute_dateien(self.ordner)

    def tearDown(self):
        self._ordner.cleanup()

    def ueberschreiben(self, name, inhalt):
        with open(os.path.join(self.ordner, name), "wb") as datei:
            datei.write(inhalt)

    def test_gute_dateien_bestehen(self):
        self.assertEqual(pruefen.pruefen(self.ordner), [])

    def test_jeder_schaden_wird_benannt(self):
        def abgeschnitten():
            self.ueberschreiben("STAN3.BMP", bmp(168, 204)[:5000])

        faelle = [
            ("STAN1.BMP mit 32 Bit", lambda: self.ueberschreiben("STAN1.BMP", bmp(168, 204, bits=32)),
             "STAN1.BMP: hat 32 Bit je Pixel statt 24"),
            ("STAN5.BMP zu klein", lambda: self.ueberschreiben("STAN5.BMP", bmp(39, 47)),
             "STAN5.BMP: ist 39 x 47 Pixel groß statt 168 x 204"),
            ("komprimiert", lambda: self.ueberschreiben("EXTRA.BMP", bmp(376, 80, kompression=1)),
             "EXTRA.BMP: ist komprimiert"),
            ("abgeschnitten", abgeschnitten, "STAN3.BMP: ist abgeschnitten"),
            ("leer", lambda: self.ueberschreiben("HINTERG.BMP", b""), "HINTERG.BMP: ist keine BMP-Datei"),
            ("fehlt", lambda: os.remove(os.path.join(self.ordner, "STAN2.BMP")), "STAN2.BMP: fehlt"),
            ("PNG ohne Alpha", lambda: self.ueberschreiben("zauber.png", png(256, 256, farbtyp=2)),
             "zauber.png: hat keinen Alphakanal"),
            ("Stereo", lambda: wav_schreiben(os.path.join(self.ordner, "leider.wav"), 0.5, kanaele=2),
             "leider.wav: hat 2 Kanäle statt einem"),
            ("44,1 kHz", lambda: wav_schreiben(os.path.join(self.ordner, "klick1.wav"), 0.05, rate=44100),
             "klick1.wav: hat 44100 Hz statt 22050"),
            ("ping zu lang", lambda: wav_schreiben(os.path.join(self.ordner, "ping.wav"), 0.8),
             "ping.wav: dauert 0.800 s"),
            ("zu leise", lambda: wav_schreiben(os.path.join(self.ordner, "tick4.wav"), 0.1, spitze=0.05),
             "tick4.wav: ist mit -26.0 dBFS Spitze"),
            ("knackt am Anfang", lambda: wav_schreiben(os.path.join(self.ordner, "klick5.wav"), 0.05, erster=9000),
             "klick5.wav: beginnt oder endet nicht in der Stille"),
            ("keine WAV-Datei", lambda: self.ueberschreiben("jubel.wav", b"RIFF\0\0\0\0WAVEjunk"),
             "jubel.wav: ist keine lesbare WAV-Datei"),
        ]
        for titel, schaden, erwartet in faelle:
            with self.subTest(titel):
                gute_dateien(self.ordner)
                schaden()
                probleme = pruefen.pruefen(self.ordner)
                self.assertEqual(len(probleme), 1, probleme)
                self.assertTrue(probleme[0].startswith(erwartet), probleme)


class SicherSchreibenTest(unittest.TestCase):
    def test_abbruch_laesst_alte_datei_und_keine_reste(self):
        with tempfile.TemporaryDirectory() as ordner:
            ziel = os.path.join(ordner, "ping.wav")
            with open(ziel, "wb") as datei:
                datei.write(b"alt")

            def halb_schreiben(temp):
                with open(temp, "wb") as datei:
                    datei.write(b"halb")
                raise RuntimeError("Platte voll")

            with self.assertRaises(RuntimeError):
                sicher_schreiben(ziel, halb_schreiben)
            with open(ziel, "rb") as datei:
                self.assertEqual(datei.read(), b"alt")
            self.assertEqual(os.listdir(ordner), ["ping.wav"])

    def test_fertige_datei_ersetzt_die_alte(self):
        with tempfile.TemporaryDirectory() as ordner:
            ziel = os.path.join(ordner, "STAN1.BMP")
            with open(ziel, "wb") as datei:
                datei.write(b"alt")

            def schreiben(temp):
                with open(temp, "wb") as datei:
                    datei.write(b"neu")

            sicher_schreiben(ziel, schreiben)
            with open(ziel, "rb") as datei:
                self.assertEqual(datei.read(), b"neu")
            self.assertEqual(os.listdir(ordner), ["STAN1.BMP"])


@unittest.skipUnless(os.path.exists(os.path.join(DATEN, "STAN1.BMP")), "data/ noch nicht erzeugt")
class AusgelieferteDatenTest(unittest.TestCase):
    def test_daten_im_projekt_sind_in_ordnung(self):
        self.assertEqual(pruefen.pruefen(DATEN), [])


if __name__ == "__main__":
    unittest.main()
