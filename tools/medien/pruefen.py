#!/usr/bin/python3
"""Checks the shipped pictures and sounds: format, size, length and level.

Usage: pruefen.py [DATENORDNER]   (default: the data folder of the repository)

Needs nothing beyond Python itself, so it runs wherever the game is built. Exit code 0 when
every file is in order, 1 otherwise; each problem is named on its own line.
"""

import math
import os
import struct
import sys
import wave
from array import array

# name: (width, height)
BITMAPS = {
    "STAN1.BMP": (168, 204), "STAN2.BMP": (168, 204), "STAN3.BMP": (168, 204),
    "STAN4.BMP": (168, 204), "STAN5.BMP": (168, 204),
    "HINTERG.BMP": (1600, 1160),
    "EXTRA.BMP": (376, 80),
}
SYMBOL = ("zauber.png", 256, 256)

# name: (shortest, longest) in seconds. ping paces every uncovered letter and klick5 every
# typed key, so their upper bounds matter to the game's feel.
KLAENGE = {
    "keinkons.wav": (0.6, 3.0), "leider.wav": (0.3, 1.5), "nichtdr.wav": (0.3, 1.5),
    "ping.wav": (0.2, 0.4), "raetsers.wav": (1.5, 3.0), "rattata.wav": (0.01, 0.08),
    "jubel.wav": (2.0, 4.0), "ankreuz1.wav": (0.02, 0.15), "klick1.wav": (0.02, 0.12),
    "klick2.wav": (0.02, 0.12), "klick5.wav": (0.02, 0.10), "tick4.wav": (0.02, 0.20),
}
RATE = 22050
SPITZE_MIN_DB, SPITZE_MAX_DB = -6.0, -0.5
RAND_MAX = 0.01     # first and last sample, as a share of full scale: no click at start or end


def bitmap_fehler(pfad, breite, hoehe):
    try:
        with open(pfad, "rb") as datei:
            daten = datei.read()
    except OSError as fehler:
        return [f"kann nicht gelesen werden ({fehler.strerror})"]
    if len(daten) < 54 or daten[:2] != b"BM":
        return ["ist keine BMP-Datei"]
    groesse, = struct.unpack_from("<I", daten, 2)
    versatz, kopf = struct.unpack_from("<II", daten, 10)
    if kopf < 40:
        return [f"hat einen veralteten BMP-Kopf ({kopf} Bytes)"]
    b, h, ebenen, bits, kompression = struct.unpack_from("<iiHHI", daten, 18)
    fehler = []
    if (b, abs(h)) != (breite, hoehe):
        fehler.append(f"ist {b} x {abs(h)} Pixel groß statt {breite} x {hoehe}")
    if bits != 24 or ebenen != 1:
        fehler.append(f"hat {bits} Bit je Pixel statt 24")
    if kompression != 0:
        fehler.append("ist komprimiert (erwartet: unkomprimiert)")
    zeile = (b * bits // 8 + 3) // 4 * 4
    if bits == 24 and len(daten) < versatz + zeile * abs(h):
        fehler.append("ist abgeschnitten: es fehlen Bilddaten")
    elif groesse != len(daten):
        fehler.append(f"nennt {groesse} Bytes im Kopf, ist aber {len(daten)} Bytes lang")
    return fehler


def png_fehler(pfad, breite, hoehe):
    try:
        with open(pfad, "rb") as datei:
            kopf = datei.read(33)
    except OSError as fehler:
        return [f"kann nicht gelesen werden ({fehler.strerror})"]
    if len(kopf) < 33 or kopf[:8] != b"\x89PNG\r\n\x1a\n" or kopf[12:16] != b"IHDR":
        return ["ist keine PNG-Datei"]
    b, h, tiefe, farbtyp = struct.unpack(">IIBB", kopf[16:26])
    fehler = []
    if (b, h) != (breite, hoehe):
        fehler.append(f"ist {b} x {h} Pixel groß statt {breite} x {hoehe}")
    if farbtyp != 6 or tiefe != 8:
        fehler.append("hat keinen Alphakanal (erwartet: RGBA mit 8 Bit je Kanal)")
    return fehler


def klang_fehler(pfad, kuerzeste, laengste):
    try:
        with wave.open(pfad, "rb") as datei:
            kanaele, breite, rate = datei.getnchannels(), datei.getsampwidth(), datei.getframerate()
            anzahl = datei.getnframes()
            roh = datei.readframes(anzahl)
    except (OSError, EOFError, wave.Error) as fehler:
        return [f"ist keine lesbare WAV-Datei ({fehler})"]
    fehler = []
    if kanaele != 1:
        fehler.append(f"hat {kanaele} Kanäle statt einem")
    if breite != 2:
        fehler.append(f"hat {8 * breite} Bit statt 16")
    if rate != RATE:
        fehler.append(f"hat {rate} Hz statt {RATE}")
    if fehler:
        return fehler
    werte = array("h")
    werte.frombytes(roh[: len(roh) // 2 * 2])
    if sys.byteorder == "big":
        werte.byteswap()
    if len(werte) < anzahl:
        fehler.append("ist abgeschnitten: es fehlen Abtastwerte")
    dauer = len(werte) / RATE
    if not kuerzeste <= dauer <= laengste:
        fehler.append(f"dauert {dauer:.3f} s (erlaubt: {kuerzeste} bis {laengste} s)")
    if not werte:
        return fehler
    spitze = max(abs(min(werte)), max(werte)) / 32768.0
    spitze_db = 20 * math.log10(spitze) if spitze > 0 else -math.inf
    if not SPITZE_MIN_DB <= spitze_db <= SPITZE_MAX_DB:
        fehler.append(f"ist mit {spitze_db:.1f} dBFS Spitze nicht im Pegel der übrigen Klänge "
                      f"({SPITZE_MIN_DB} bis {SPITZE_MAX_DB} dBFS)")
    if max(abs(werte[0]), abs(werte[-1])) / 32768.0 > RAND_MAX:
        fehler.append("beginnt oder endet nicht in der Stille (knackt)")
    return fehler


def pruefen(ordner):
    """Returns one line per problem; an empty list means every file is in order."""
    probleme = []

    def melden(name, fehler):
        probleme.extend(f"{name}: {text}" for text in fehler)

    for name, (b, h) in BITMAPS.items():
        pfad = os.path.join(ordner, name)
        melden(name, bitmap_fehler(pfad, b, h) if os.path.exists(pfad) else ["fehlt"])
    name, b, h = SYMBOL
    pfad = os.path.join(ordner, name)
    melden(name, png_fehler(pfad, b, h) if os.path.exists(pfad) else ["fehlt"])
    for name, (kurz, lang) in KLAENGE.items():
        pfad = os.path.join(ordner, name)
        melden(name, klang_fehler(pfad, kurz, lang) if os.path.exists(pfad) else ["fehlt"])
    return probleme


def main(argv):
    if len(argv) > 1:
        print("Aufruf: pruefen.py [DATENORDNER]", file=sys.stderr)
        return 1
    standard = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")
    ordner = os.path.abspath(argv[0] if argv else standard)
    if not os.path.isdir(ordner):
        print(f"Fehler: Der Ordner \"{ordner}\" existiert nicht.", file=sys.stderr)
        return 1
    probleme = pruefen(ordner)
    for zeile in probleme:
        print(zeile)
    anzahl = len(BITMAPS) + 1 + len(KLAENGE)
    if probleme:
        print(f"{len(probleme)} Probleme in {ordner}")
        return 1
    print(f"Alle {anzahl} Dateien in {ordner} sind in Ordnung.")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
