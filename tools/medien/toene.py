#!/usr/bin/python3
"""Makes the twelve sound files of the game: three spoken remarks, jingles, clicks and ticks.

Usage: toene.py [ZIELORDNER]   (default: the data folder of the repository)

All files are mono, 16-bit PCM, 22050 Hz. The noises are synthesised here from a fixed random
seed; the remarks are spoken by espeak-ng and then given a little room and the same finish.
"""

import math
import os
import shutil
import subprocess
import tempfile
import wave

import numpy as np

from gemeinsam import Abbruch, hauptprogramm, sicher_schreiben, zielordner

RATE = 22050

# Peak levels: everything at the same peak, speech a little louder because its energy is
# spread thin over pauses and consonants.
SPITZE_GERAEUSCH = -3.0
SPITZE_SPRACHE = -1.5

STIMME = "de+anika"   # a smooth female variant; the plain male voice sounds stern
TEMPO = 140           # words per minute: unhurried but not dragging
TONHOEHE = 52


# --- building blocks --------------------------------------------------------------------

def zeit(dauer):
    return np.arange(int(round(dauer * RATE))) / RATE


def leer(dauer):
    return np.zeros(int(round(dauer * RATE)))


def spektral(signal, antwort):
    """Filter by a zero-phase frequency response given as a function of Hz."""
    spektrum = np.fft.rfft(signal)
    frequenzen = np.fft.rfftfreq(len(signal), 1.0 / RATE)
    return np.fft.irfft(spektrum * antwort(frequenzen), len(signal))


def bandpass(signal, mitte, breite):
    return spektral(signal, lambda f: np.exp(-((f - mitte) / breite) ** 2))


def hochpass(signal, grenze, ordnung=2):
    return spektral(signal, lambda f: 1.0 / np.sqrt(1.0 + (grenze / np.maximum(f, 1e-3)) ** (2 * ordnung)))


def tiefpass(signal, grenze, ordnung=2):
    return spektral(signal, lambda f: 1.0 / np.sqrt(1.0 + (f / grenze) ** (2 * ordnung)))


def falten(a, b):
    n = len(a) + len(b) - 1
    laenge = 1 << (n - 1).bit_length()
    return np.fft.irfft(np.fft.rfft(a, laenge) * np.fft.rfft(b, laenge), laenge)[:n]


def huelle(t, anschlag, abklingen):
    """Fast rise, exponential decay."""
    return (1.0 - np.exp(-t / max(anschlag, 1e-5))) * np.exp(-t / abklingen)


def einfuegen(ziel, klang, start, pegel=1.0):
    i = int(round(start * RATE))
    ende = min(len(ziel), i + len(klang))
    ziel[i:ende] += pegel * klang[:ende - i]


def auslaufen(klang, dauer=0.03):
    """Fade the last `dauer` seconds, so a sound cut short does not end in a click."""
    n = min(len(klang), max(int(dauer * RATE), 2))
    klang = klang.copy()
    klang[len(klang) - n:] *= 0.5 + 0.5 * np.cos(np.linspace(0, math.pi, n))
    return klang


def resonanz(t, frequenz, abklingen, anschlag=0.0003):
    return np.sin(2 * math.pi * frequenz * t) * huelle(t, anschlag, abklingen)


def hall(signal, nachhall, anteil, zufall, nachlauf=None):
    """Room sound from a decaying noise impulse response with a few early reflections."""
    t = zeit(nachhall * 1.2)
    antwort = zufall.standard_normal(len(t)) * np.exp(-6.9 * t / nachhall)
    antwort = tiefpass(antwort, 4500.0)
    antwort[: int(0.008 * RATE)] = 0.0
    for verzoegerung, staerke in [(0.011, 0.5), (0.017, 0.35), (0.023, 0.3), (0.031, 0.2)]:
        antwort[int(verzoegerung * RATE)] += staerke * np.abs(antwort).max() * 3
    antwort /= np.sqrt(np.sum(antwort ** 2))
    if nachlauf is None:
        nachlauf = nachhall * 0.6
    trocken = np.concatenate([signal, leer(nachlauf)])
    nass = falten(signal, antwort)[: len(trocken)]
    nass *= np.sqrt(np.sum(signal ** 2) / max(np.sum(nass ** 2), 1e-12))
    return trocken * (1.0 - anteil) + nass * anteil


def fertig(signal, spitze_db, ein=0.001, aus=0.01):
    """Remove offset, fade both ends (no clicks) and set the peak level."""
    signal = signal - np.mean(signal)
    n = len(signal)
    n_ein, n_aus = max(int(ein * RATE), 2), max(int(aus * RATE), 2)
    signal[:n_ein] *= 0.5 - 0.5 * np.cos(np.linspace(0, math.pi, n_ein))
    signal[n - n_aus:] *= 0.5 + 0.5 * np.cos(np.linspace(0, math.pi, n_aus))
    signal[0] = signal[-1] = 0.0
    spitze = np.abs(signal).max()
    if spitze <= 0:
        raise Abbruch("Ein Klang ist stumm geworden; das darf nicht sein.")
    return signal * (10 ** (spitze_db / 20.0) / spitze)


def als_wav(signal, ziel):
    daten = np.clip(np.rint(signal * 32767.0), -32767, 32767).astype("<i2").tobytes()

    def schreiben(temp):
        with wave.open(temp, "wb") as datei:
            datei.setnchannels(1)
            datei.setsampwidth(2)
            datei.setframerate(RATE)
            datei.writeframes(daten)

    sicher_schreiben(ziel, schreiben)


# --- instruments ------------------------------------------------------------------------

def glocke(frequenz, dauer, abklingen, hell=1.0):
    """A small bell or celesta bar: a few partials, the high ones dying first."""
    t = zeit(dauer)
    teile = [(1.0, 1.0, 1.0), (2.0, 0.32 * hell, 0.55), (2.76, 0.28 * hell, 0.4),
             (4.07, 0.12 * hell, 0.25), (5.4, 0.05 * hell, 0.15)]
    klang = np.zeros_like(t)
    for verhaeltnis, staerke, zeitanteil in teile:
        f = frequenz * verhaeltnis
        if f < RATE / 2 * 0.9:
            klang += staerke * resonanz(t, f, abklingen * zeitanteil, anschlag=0.0015)
    return auslaufen(klang, dauer * 0.3)


def blech(frequenz, dauer, zufall, anschlag=0.03, loslassen=0.12):
    """A brass-like tone: brighter while loud, with a slight scoop and vibrato."""
    t = zeit(dauer)
    huelle_ = np.minimum(1.0, t / anschlag) * np.minimum(1.0, np.maximum(0.0, (dauer - t) / loslassen))
    huelle_ *= 1.0 - 0.25 * np.clip((t - anschlag) / 0.4, 0, 1)
    vibrato = 0.005 * np.sin(2 * math.pi * 5.3 * t + zufall.uniform(0, 6)) * np.clip((t - 0.2) / 0.3, 0, 1)
    schleife = -0.012 * np.exp(-t / 0.025)
    phase = 2 * math.pi * np.cumsum(frequenz * (1.0 + vibrato + schleife)) / RATE
    klang = np.zeros_like(t)
    for n in range(1, 14):
        if n * frequenz > RATE / 2 * 0.85:
            break
        hellheit = 1.4 + 1.6 * (1.0 - huelle_)           # fewer overtones when quiet
        klang += huelle_ ** (1.0 + 0.15 * n) * np.sin(n * phase) / n ** hellheit
    return klang


def halbton(name):
    """Frequency of a note such as 'C6' or 'G4' (equal temperament, A4 = 440 Hz)."""
    stufen = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "H": 2}
    return 440.0 * 2 ** ((stufen[name[0]] + 12 * (int(name[1:]) - 4)) / 12.0)


# --- the sounds -------------------------------------------------------------------------

def ping(_zufall):
    t = zeit(0.30)
    grund = halbton("E6") * 1.5            # a bright H6
    klang = (resonanz(t, grund, 0.075, 0.0012) + 0.35 * resonanz(t, grund * 2.0, 0.04, 0.0012)
             + 0.22 * resonanz(t, grund * 2.76, 0.025, 0.0012) + 0.5 * resonanz(t, grund / 2, 0.05, 0.002))
    return fertig(klang, SPITZE_GERAEUSCH, ein=0.001, aus=0.05)


def raetsel_erscheint(zufall):
    dauer = 2.3
    musik = leer(dauer)
    lauf = ["C6", "D6", "E6", "G6", "A6", "C7", "D7", "E7"]
    for i, note in enumerate(lauf):
        einfuegen(musik, glocke(halbton(note), 0.6, 0.35, hell=0.7), 0.07 * i, 0.55 + 0.03 * i)
    for note in ["C6", "E6", "G6", "C7"]:
        einfuegen(musik, glocke(halbton(note), 1.6, 0.9, hell=0.6), 0.62, 0.45)
    # soft chord underneath, swelling in with the final bell chord
    t = zeit(1.7)
    teppich = np.zeros_like(t)
    for note in ["C4", "G4", "E5"]:
        f = halbton(note)
        teppich += np.sin(2 * math.pi * f * t) + 0.25 * np.sin(4 * math.pi * f * t)
    teppich = auslaufen(teppich * np.minimum(1.0, t / 0.25) * np.exp(-t / 0.9), 0.3)
    einfuegen(musik, teppich, 0.55, 0.12)
    # a few tiny sparkles high above
    for _ in range(10):
        note = zufall.choice(["E7", "G7", "A7", "C7", "D7"])
        einfuegen(musik, glocke(halbton(note), 0.25, 0.08, hell=0.3), zufall.uniform(0.65, 1.4), 0.12)
    klang = hall(musik, 1.1, 0.3, zufall, nachlauf=0.0)[: int(dauer * RATE)]
    return fertig(klang, SPITZE_GERAEUSCH, ein=0.002, aus=0.4)


def rattata(zufall):
    # a pawl hitting a tooth: a bright noise snap and a small wooden resonance
    t = zeit(0.045)
    rauschen = zufall.standard_normal(len(t)) * huelle(t, 0.0002, 0.0025)
    klang = bandpass(rauschen, 3200.0, 1800.0) + 0.6 * resonanz(t, 1650.0, 0.006) + 0.3 * resonanz(t, 780.0, 0.008)
    return fertig(klang, SPITZE_GERAEUSCH, ein=0.0003, aus=0.012)


def applaus(dauer, dichte, zufall):
    """Many hand claps: short noise bursts of a few different colours, at random times."""
    klang = leer(dauer)
    kerne = []
    for _ in range(6):
        t = zeit(0.02)
        kern = zufall.standard_normal(len(t)) * huelle(t, 0.0003, 0.003)
        kerne.append(bandpass(kern, zufall.uniform(900, 2400), zufall.uniform(700, 1400)))
    t_all = zeit(dauer)
    for kern in kerne:
        impulse = np.zeros_like(t_all)
        anzahl = int(dichte * dauer / len(kerne))
        orte = zufall.integers(0, len(t_all), anzahl)
        np.add.at(impulse, orte, zufall.uniform(0.3, 1.0, anzahl))
        klang += falten(impulse, kern)[: len(t_all)]
    return klang


def jubelrufe(dauer, anzahl, zufall):
    """A crowd calling out: buzzy voices through vowel formants, gliding up and down."""
    klang = leer(dauer)
    vokale = [(800, 1200, 2500), (500, 1800, 2500), (380, 850, 2400), (650, 1100, 2600)]
    for _ in range(anzahl):
        laenge = zufall.uniform(0.35, 1.1)
        t = zeit(laenge)
        f0 = zufall.uniform(170, 420)
        bogen = 1.0 + 0.35 * np.sin(math.pi * t / laenge) ** 1.5 - 0.1 * (t / laenge)
        zittern = 1.0 + 0.01 * zufall.standard_normal(len(t)).cumsum() / np.sqrt(len(t))
        phase = np.cumsum(f0 * bogen * zittern) / RATE
        quelle = 2.0 * (phase % 1.0) - 1.0                  # sawtooth, like a voice source
        f1, f2, f3 = vokale[zufall.integers(len(vokale))]
        stimme = spektral(quelle, lambda f: (np.exp(-((f - f1) / 110) ** 2) + 0.6 * np.exp(-((f - f2) / 160) ** 2)
                                             + 0.25 * np.exp(-((f - f3) / 220) ** 2)))
        stimme *= np.minimum(1.0, t / 0.06) * np.minimum(1.0, (laenge - t) / 0.2)
        einfuegen(klang, stimme, zufall.uniform(0.15, dauer - laenge), zufall.uniform(0.4, 1.0))
    return klang


def jubel(zufall):
    dauer = 3.0
    t = zeit(dauer)
    # fanfare: three quick rising notes, then a held major chord
    fanfare = leer(dauer)
    for start, note in [(0.0, "G4"), (0.15, "C5"), (0.30, "E5")]:
        einfuegen(fanfare, blech(halbton(note), 0.14, zufall, anschlag=0.02, loslassen=0.05), start)
    for note, pegel in [("C5", 0.8), ("E5", 0.7), ("G5", 0.7), ("C6", 0.5)]:
        einfuegen(fanfare, blech(halbton(note), 2.2, zufall, anschlag=0.04, loslassen=0.7), 0.45, pegel)
    # a cymbal stroke under the held chord
    becken = hochpass(zufall.standard_normal(len(t)), 5000.0, 3) * huelle(t, 0.002, 0.5)
    einfuegen(fanfare, auslaufen(becken, 0.3), 0.45, 0.25)

    menge_huelle = np.clip((t - 0.2) / 0.45, 0, 1) * np.clip((dauer - t) / 0.9, 0, 1)
    klatschen = applaus(dauer, 900, zufall)
    rufe = jubelrufe(dauer, 45, zufall)
    menge = (klatschen / np.abs(klatschen).max() * 0.45 + rufe / np.abs(rufe).max() * 0.4) * menge_huelle

    fanfare /= np.abs(fanfare).max()
    klang = hall(fanfare * 0.8 + menge * 0.55, 0.9, 0.22, zufall, nachlauf=0.0)[: len(t)]
    return fertig(klang, SPITZE_GERAEUSCH, ein=0.002, aus=0.5)


def ankreuzen(zufall):
    # soft and round: a muted double blip, like a pen touching card
    t = zeit(0.09)
    klang = resonanz(t, 1250.0, 0.012, 0.0015) + 0.6 * resonanz(t, 620.0, 0.018, 0.002)
    rauschen = bandpass(zufall.standard_normal(len(t)) * huelle(t, 0.0003, 0.002), 2500.0, 1200.0)
    return fertig(klang + 0.25 * rauschen, SPITZE_GERAEUSCH, ein=0.0005, aus=0.02)


def klick1(zufall):
    # a woody "tock"
    t = zeit(0.07)
    klang = resonanz(t, 950.0, 0.012) + 0.45 * resonanz(t, 2150.0, 0.005) + 0.3 * resonanz(t, 430.0, 0.01)
    rauschen = bandpass(zufall.standard_normal(len(t)) * huelle(t, 0.0002, 0.0012), 3500.0, 1500.0)
    return fertig(klang + 0.3 * rauschen, SPITZE_GERAEUSCH, ein=0.0003, aus=0.015)


def klick2(_zufall):
    # lighter and higher: a tiny downward blip
    t = zeit(0.06)
    frequenz = 2400.0 - 900.0 * np.clip(t / 0.03, 0, 1)
    blip = np.sin(2 * math.pi * np.cumsum(frequenz) / RATE) * huelle(t, 0.0005, 0.009)
    klang = blip + 0.4 * resonanz(t, 3600.0, 0.003)
    return fertig(klang, SPITZE_GERAEUSCH, ein=0.0003, aus=0.012)


def tastenklick(zufall):
    # a key going down: sharp contact, a little plastic clack and a low thump of the key bed
    t = zeit(0.05)
    kontakt = hochpass(zufall.standard_normal(len(t)) * huelle(t, 0.0001, 0.0015), 2500.0)
    klang = (0.7 * kontakt + 0.5 * resonanz(t, 3100.0, 0.004) + 0.6 * resonanz(t, 1400.0, 0.005)
             + 0.7 * resonanz(t, 190.0, 0.008, 0.0008))
    nachschlag = 0.3 * resonanz(t, 2600.0, 0.003)
    einfuegen(klang, nachschlag, 0.012)
    return fertig(klang, SPITZE_GERAEUSCH, ein=0.0003, aus=0.012)


def uhrticken(zufall):
    # escapement tick: metal partials, and a quieter second strike right after
    t = zeit(0.10)
    schlag = (resonanz(t, 2450.0, 0.012) + 0.7 * resonanz(t, 3720.0, 0.008)
              + 0.45 * resonanz(t, 5330.0, 0.005) + 0.25 * resonanz(t, 1180.0, 0.02))
    schlag += 0.3 * hochpass(zufall.standard_normal(len(t)) * huelle(t, 0.0001, 0.0008), 3000.0)
    klang = schlag.copy()
    einfuegen(klang, schlag, 0.009, 0.35)
    return fertig(klang, SPITZE_GERAEUSCH, ein=0.0003, aus=0.03)


# --- speech -----------------------------------------------------------------------------

def espeak_pruefen():
    if shutil.which("espeak-ng") is None:
        raise Abbruch("Das Programm espeak-ng fehlt (als root: apt-get install espeak-ng).")


def sprechen(text, zufall):
    with tempfile.TemporaryDirectory() as ordner:
        roh = os.path.join(ordner, "roh.wav")
        befehl = ["espeak-ng", "-v", STIMME, "-s", str(TEMPO), "-p", str(TONHOEHE), "-w", roh, text]
        try:
            lauf = subprocess.run(befehl, capture_output=True, text=True, timeout=60)
        except subprocess.TimeoutExpired:
            raise Abbruch(f"espeak-ng hat für \"{text}\" nicht innerhalb einer Minute geantwortet.")
        if lauf.returncode != 0 or not os.path.exists(roh):
            raise Abbruch(f"espeak-ng konnte \"{text}\" nicht sprechen: {lauf.stderr.strip()}")
        try:
            with wave.open(roh, "rb") as datei:
                if datei.getnchannels() != 1 or datei.getsampwidth() != 2:
                    raise Abbruch("espeak-ng liefert kein 16-Bit-Mono; diese Version wird nicht unterstützt.")
                if datei.getframerate() != RATE:
                    raise Abbruch(f"espeak-ng liefert {datei.getframerate()} Hz statt {RATE} Hz.")
                roh_daten = datei.readframes(datei.getnframes())
        except wave.Error as fehler:
            raise Abbruch(f"Die Ausgabe von espeak-ng ist keine lesbare WAV-Datei: {fehler}")
    stimme = np.frombuffer(roh_daten, dtype="<i2").astype(float) / 32768.0
    # cut the silence espeak puts around the words, keeping a breath of it
    laut = np.nonzero(np.abs(stimme) > 0.02 * np.abs(stimme).max())[0]
    if len(laut) == 0:
        raise Abbruch(f"espeak-ng hat für \"{text}\" nur Stille erzeugt.")
    stimme = stimme[max(laut[0] - int(0.01 * RATE), 0): laut[-1] + int(0.04 * RATE)]
    # warmer and rounder: less rumble, less buzz at the top
    stimme = tiefpass(hochpass(stimme, 110.0), 6500.0)
    stimme = hall(stimme, 0.4, 0.14, zufall, nachlauf=0.18)
    return fertig(stimme, SPITZE_SPRACHE, ein=0.005, aus=0.08)


# Phonemes in [[ ]] where the plain spelling comes out wrong ("drin" has a short i).
SPRACHE = [
    ("keinkons.wav", "Kein Konsonant mehr"),
    ("leider.wav", "Leider"),
    ("nichtdr.wav", "Nicht [[dr'In]]"),
]

GERAEUSCHE = [
    ("ping.wav", ping),
    ("raetsers.wav", raetsel_erscheint),
    ("rattata.wav", rattata),
    ("jubel.wav", jubel),
    ("ankreuz1.wav", ankreuzen),
    ("klick1.wav", klick1),
    ("klick2.wav", klick2),
    ("klick5.wav", tastenklick),
    ("tick4.wav", uhrticken),
]


def main(argv):
    if len(argv) > 1:
        raise Abbruch("Aufruf: toene.py [ZIELORDNER]")
    standard = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")
    ziel = zielordner(argv[0] if argv else standard)
    espeak_pruefen()
    # each sound gets its own seed, so changing one never changes the others
    for nummer, (name, erzeuger) in enumerate(GERAEUSCHE, start=1):
        als_wav(erzeuger(np.random.default_rng(1000 + nummer)), os.path.join(ziel, name))
    for nummer, (name, text) in enumerate(SPRACHE, start=1):
        als_wav(sprechen(text, np.random.default_rng(2000 + nummer)), os.path.join(ziel, name))
    print(f"Töne geschrieben nach {ziel}")


if __name__ == "__main__":
    hauptprogramm(main)
