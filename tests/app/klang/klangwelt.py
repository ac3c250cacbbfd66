"""A sound server, a recording of it and the game playing into it.

The game runs under its own Xvfb and plays through its normal output into
a PulseAudio server with a null sink; the sink's monitor is recorded and
the cues are found in the recording by their shipped clips.
"""
import heapq
import os
import shutil
import signal
import subprocess
import tempfile
import threading
import time
import wave

import numpy as np

RATE = 22050
# What the tests start ends with them, also when ctest kills one at its timeout.
MIT_DEM_TEST = ["setpriv", "--pdeathsig", "KILL"]


def _warte(bis, sekunden, schritt=0.02):
    ende = time.monotonic() + sekunden
    while time.monotonic() < ende:
        if bis():
            return True
        time.sleep(schritt)
    return bis()


class Tonserver:
    """PulseAudio with one null sink, in a runtime folder of its own, so
    tests run side by side and as root. The sink never rewinds: a rewind
    plays part of its output again into the monitor, which the recording
    would hold twice."""

    def __init__(self, ordner):
        self.ordner = ordner
        self.laufzeit = os.path.join(ordner, "pulse")
        self.socket = os.path.join(self.laufzeit, "native")
        os.makedirs(self.laufzeit, exist_ok=True)
        os.chmod(self.laufzeit, 0o700)
        self.clientconf = os.path.join(ordner, "client.conf")
        with open(self.clientconf, "w") as f:
            f.write("autospawn = no\n")
        self.proc = None

    def umgebung(self):
        """What a client of this server needs, running or not."""
        return {
            "PULSE_SERVER": "unix:" + self.socket,
            "PULSE_CLIENTCONFIG": self.clientconf,
            "PULSE_SINK": "zauber",
        }

    def starten(self):
        env = dict(os.environ)
        env.pop("DISPLAY", None)
        env.update(
            XDG_RUNTIME_DIR=self.laufzeit,
            HOME=self.ordner,
            PULSE_RUNTIME_PATH=self.laufzeit,
            PULSE_STATE_PATH=os.path.join(self.ordner, "zustand"),
            DBUS_SESSION_BUS_ADDRESS="disabled:",
        )
        self.log = open(os.path.join(self.ordner, "pulseaudio.log"), "ab")
        self.proc = subprocess.Popen(
            MIT_DEM_TEST + ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--system=false",
             "--use-pid-file=no", "--disable-shm=yes", "--log-target=stderr",
             "-L", "module-null-sink sink_name=zauber rate=%d channels=1 format=s16le norewinds=1" % RATE,
             "-L", "module-native-protocol-unix socket=%s auth-anonymous=1" % self.socket],
            env=env, stdout=self.log, stderr=self.log, stdin=subprocess.DEVNULL)
        if not _warte(lambda: os.path.exists(self.socket) or self.proc.poll() is not None, 10):
            raise RuntimeError("pulseaudio startet nicht")
        if self.proc.poll() is not None:
            raise RuntimeError("pulseaudio endete sofort, siehe " + self.log.name)
        # The socket exists before the modules are loaded: ask until it answers.
        env = dict(os.environ, **self.umgebung())
        if not _warte(lambda: subprocess.run(["pactl", "info"], env=env, stdout=subprocess.DEVNULL,
                                             stderr=subprocess.DEVNULL).returncode == 0, 10, 0.05):
            raise RuntimeError("pulseaudio antwortet nicht")

    def beenden(self, hart=False):
        if self.proc and self.proc.poll() is None:
            self.proc.send_signal(signal.SIGKILL if hart else signal.SIGTERM)
            self.proc.send_signal(signal.SIGCONT)  # one that was stopped
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.proc = None
        if getattr(self, "log", None):
            self.log.close()
        if os.path.exists(self.socket):
            os.unlink(self.socket)


class Aufnahme:
    """parec on the sink's monitor. Each block is stamped with
    CLOCK_MONOTONIC when it arrives; as no sample arrives before it was
    played, the earliest (arrival - samples so far / rate) fixes when
    sample 0 was played, late by at most the shortest delivery delay."""

    def __init__(self, server):
        env = dict(os.environ, **server.umgebung())
        self.proc = subprocess.Popen(
            MIT_DEM_TEST + ["parec", "--device=zauber.monitor", "--format=s16le", "--rate=%d" % RATE,
             "--channels=1", "--latency-msec=5", "--raw"],
            env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, bufsize=0)
        self.bloecke = []
        self.anfang = None
        self.proben = 0
        self.faden = threading.Thread(target=self._lesen, daemon=True)
        self.faden.start()

    def _lesen(self):
        rest = b""
        while True:
            b = self.proc.stdout.read(4096)
            t = time.monotonic()
            if not b:
                break
            b = rest + b
            n = len(b) // 2 * 2
            rest = b[n:]
            self.bloecke.append(b[:n])
            self.proben += n // 2
            t0 = t - self.proben / RATE
            self.anfang = t0 if self.anfang is None else min(self.anfang, t0)

    def laeuft(self):
        """Waits until the first samples have come."""
        return _warte(lambda: self.proben > 0, 10)

    def beenden(self):
        self.proc.terminate()
        self.proc.wait(5)
        self.faden.join(5)
        return np.frombuffer(b"".join(self.bloecke), dtype="<i2").astype(np.float64), self.anfang


def klang_lesen(pfad):
    with wave.open(pfad) as w:
        assert w.getnchannels() == 1 and w.getsampwidth() == 2 and w.getframerate() == RATE, pfad
        return np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64)


# The cues with a file, as in the game's table; the three on "jubel.wav"
# sound alike and are told apart by the trace only.
DATEIEN = {
    "keinkonsonantmehr": "keinkons.wav", "leider": "leider.wav", "nichtdrin": "nichtdr.wav",
    "ping": "ping.wav", "raetselerscheint": "raetsers.wav", "rattata": "rattata.wav",
    "jubel": "jubel.wav", "ankreuzen": "ankreuz1.wav", "klick1": "klick1.wav",
    "klick2": "klick2.wav", "loesen": "klick5.wav", "ticken": "tick4.wav",
}
GLEICHE = {"vorextra": "jubel", "tusch2": "jubel"}


KOPF = 1323  # 60 ms: the start of a clip that finds it
FENSTER = 441  # 20 ms: the pieces in which clip and recording are compared


def _kopf_korrelation(x, kopf):
    """Normalised cross-correlation of `kopf` at every offset of x, and the
    energy of x under it there."""
    n = len(x) + len(kopf)
    groesse = 1 << (n - 1).bit_length()
    roh = np.fft.irfft(np.fft.rfft(x, groesse) * np.fft.rfft(kopf[::-1], groesse), groesse)
    roh = roh[len(kopf) - 1:len(x)]
    summe = np.concatenate(([0.0], np.cumsum(x * x)))
    energie = summe[len(kopf):] - summe[:len(x) - len(kopf) + 1]
    return roh / np.sqrt(np.maximum(energie, 1e-9) * np.dot(kopf, kopf)), energie


class Fund:
    """A cue in the recording: its sound, first sample, how much of it the
    recording does not hold to the sample (`rest`) and whether a part of it
    that can be heard is missing (`fehlt`)."""

    def __init__(self, ton, probe, laenge, ganz):
        self.ton, self.probe, self.laenge, self.ganz, self.rest, self.fehlt = ton, probe, laenge, ganz, 0.0, False

    def __repr__(self):
        return "%s@%.3fs(Rest %.4f%s)" % (self.ton, self.probe / RATE, self.rest, ", Ende fehlt" if self.fehlt else "")


def toene_finden(aufnahme, daten, schwelle=0.9):
    """Every cue in the recording, found by the first 20 ms of its clip.

    The path from the game to the recording is exact (no resampling, full
    volume), so a cue taken out of the recording leaves silence: the
    strongest start is taken first and its whole clip subtracted, which
    uncovers a cue hidden under another. Returns the finds in time order
    (each with the residue under it) and the residue of the whole."""
    rest = aufnahme.copy()
    # Where two loud cues overlap the mixer clips their sum: those samples
    # tell nothing of either.
    frei = np.abs(aufnahme) < 32000
    klaenge = {}
    for ton, datei in DATEIEN.items():
        if datei not in klaenge:
            t = klang_lesen(os.path.join(daten, datei))
            klaenge[datei] = (ton, t[np.flatnonzero(t)[0]:])
    funde = []
    belegt = {}  # file -> starts taken
    # A start hidden under a louder cue shows once that cue is taken out.
    for _ in range(4):
        neu = _durchgang(rest, klaenge, belegt, schwelle, frei)
        if not neu:
            break
        funde += neu
    rest[~frei] = 0
    for f in funde:
        t = klaenge[DATEIEN[f.ton]][1][:f.laenge]
        f.rest = _ungeklaert(t, rest[f.probe:f.probe + f.laenge])
        f.fehlt = _fehlt(t, rest[f.probe:f.probe + f.laenge] + t)
    return sorted(funde, key=lambda f: f.probe), rest


def _durchgang(rest, klaenge, belegt, schwelle, frei):
    """One pass over the residue: the strongest starts first, each whole
    clip subtracted."""
    kandidaten = []  # (-correlation, sample, file)
    for datei, (ton, t) in klaenge.items():
        kopf = t[:KOPF]
        if len(rest) < len(kopf):
            continue
        k, energie = _kopf_korrelation(rest, kopf)
        spitze = np.zeros(len(k), dtype=bool)
        spitze[1:-1] = (k[1:-1] >= k[:-2]) & (k[1:-1] >= k[2:])
        for p in np.flatnonzero(spitze & (k >= 0.5) & (energie >= 0.25 * np.dot(kopf, kopf))):
            kandidaten.append((-k[p], int(p), datei))
    heapq.heapify(kandidaten)
    funde = []
    while kandidaten:
        _, p, datei = heapq.heappop(kandidaten)
        ton, t = klaenge[datei]
        kopf = t[:KOPF]
        if p + len(kopf) > len(rest) or any(abs(p - q) < len(kopf) for q in belegt.get(datei, ())):
            continue
        w = frei[p:p + len(kopf)]
        stueck, kopf = rest[p:p + len(kopf)][w], kopf[w]
        e = np.dot(stueck, stueck)
        k = np.dot(stueck, kopf) / np.sqrt(max(e, 1e-9) * max(np.dot(kopf, kopf), 1e-9))
        if k < schwelle or e < 0.25 * np.dot(kopf, kopf):
            continue
        # Its first 200 ms must explain the recording there, not the first
        # 20 ms only (one spoken cue starts much like another).
        n = min(len(t), len(rest) - p)
        m = min(n, RATE // 5)
        w = frei[p:p + m]
        r, tm = rest[p:p + m][w], t[:m][w]
        if np.dot(r - tm, r - tm) > np.dot(r, r) - 0.5 * np.dot(tm, tm):
            continue
        # Taken only if still the strongest of those waiting.
        if kandidaten and -kandidaten[0][0] > k + 1e-6:
            heapq.heappush(kandidaten, (-k, p, datei))
            continue
        p = _bester_versatz(rest, frei, t[:KOPF], p)
        if any(abs(p - q) < KOPF for q in belegt.get(datei, ())):
            continue
        n = min(len(t), len(rest) - p)
        rest[p:p + n] -= t[:n]
        belegt.setdefault(datei, []).append(p)
        funde.append(Fund(ton, p, n, n == len(t)))
    return funde


def _bester_versatz(rest, frei, kopf, p):
    """The offset near p where the clip's start matches best: a clip made
    of a chord also matches itself a few periods later. Clipped samples
    count as silence."""
    a, b = max(0, p - len(kopf)), min(len(rest) - len(kopf), p + len(kopf))
    x = np.where(frei[a:b + len(kopf)], rest[a:b + len(kopf)], 0.0)
    roh = np.correlate(x, kopf, "valid")
    summe = np.concatenate(([0.0], np.cumsum(x * x)))
    energie = summe[len(kopf):] - summe[:len(x) - len(kopf) + 1]
    return a + int(np.argmax(roh / np.sqrt(np.maximum(energie, 1e-9))))


def _ungeklaert(t, r, fenster=FENSTER):
    """The largest share of a clip's 20 ms pieces that the recording does
    not hold to the sample: 0 for a cue played whole and alone, about 1 in
    a piece that is missing or was shifted by a dropout of the output.
    Pieces where the clip is near silent do not count."""
    schlimmste = 0.0
    bezug = np.dot(t, t) / max(len(t), 1) * fenster
    for a in range(0, len(t), fenster):
        et = np.dot(t[a:a + fenster], t[a:a + fenster])
        if et < 1e-3 * bezug:
            continue
        schlimmste = max(schlimmste, float(np.dot(r[a:a + fenster], r[a:a + fenster]) / et))
    return schlimmste


def _huelle(x, fenster):
    n = len(x) // fenster
    return np.sqrt(np.mean(x[:n * fenster].reshape(n, fenster) ** 2, axis=1))


def _fehlt(t, da, fenster=FENSTER, spiel=2):
    """Whether a part of a clip that can be heard is missing where it was
    found: a 20 ms piece of the clip above a tenth of its loudest has less
    than half its level in the recording there or up to `spiel` pieces
    away. A dropout of a few milliseconds shifts the rest of a clip but
    leaves it whole; a cue cut short, or halted, lacks its end."""
    ht, hd = _huelle(t, fenster), _huelle(da, fenster)
    if len(ht) == 0:
        return False
    for i, pegel in enumerate(ht):
        if pegel < 0.1 * ht.max():
            continue
        if hd[max(0, i - spiel):i + spiel + 1].max() < 0.5 * pegel:
            return True
    return False


def unerklaert(aufnahme, rest, funde, fenster=FENSTER):
    """The first 20 ms piece of the recording, in s, that sounds where no
    cue was found (None if there is none): more than half its energy is
    left in the residue and it lies 40 ms or more from every find."""
    belegt = np.zeros(len(aufnahme) // fenster + 1, dtype=bool)
    for f in funde:
        belegt[max(0, f.probe // fenster - 2):(f.probe + f.laenge) // fenster + 3] = True
    for a in range(0, len(aufnahme) - fenster + 1, fenster):
        e = np.dot(aufnahme[a:a + fenster], aufnahme[a:a + fenster])
        if e < fenster * 100.0 ** 2 or belegt[a // fenster]:
            continue
        if np.dot(rest[a:a + fenster], rest[a:a + fenster]) > 0.5 * e:
            return a / RATE
    return None


def spur_lesen(pfad):
    """The game's trace: (stamp, command, answer); device lines start with '#'."""
    zeilen = []
    if not os.path.exists(pfad):
        return zeilen
    with open(pfad, encoding="utf-8") as f:
        for z in f:
            stempel, rest = z.rstrip("\n").split(" ", 1)
            befehl, antwort = rest.rsplit(" -> ", 1)
            zeilen.append((float(stempel), befehl, int(antwort)))
    return zeilen


def gespielt(spur):
    """The cues the game started: (stamp, cue as it sounds, cue asked for)."""
    aus = []
    for t, befehl, antwort in spur:
        w = befehl.split()
        if w and w[0] == "play" and antwort == 0:
            aus.append((t, GLEICHE.get(w[1], w[1]), w[1]))
    return aus


def zuordnen(spur, funde, anfang, ende, daten, spanne=1.0):
    """Pairs every cue started with the first unused find of its sound that
    begins after it (within `spanne` s). Only cues that had time to sound
    whole before the recording's end `ende` count, on both sides. Returns
    the pairs (cue, latency s, find), the cues without a find and the finds
    without a cue."""
    laengen = {ton: len(klang_lesen(os.path.join(daten, d))) / RATE for ton, d in DATEIEN.items()}
    frei = [f for f in funde if f.ganz]
    paare, ohne, spaet = [], [], []
    for t, ton, name in gespielt(spur):
        if t + spanne + laengen[ton] > ende:
            spaet.append((t, ton))
            continue
        treffer = None
        for f in frei:
            beginn = anfang + f.probe / RATE
            # The null sink mixes ahead of its clock, so a cue may reach its
            # monitor a few milliseconds before the game's stamp.
            if f.ton == ton and t - 0.02 <= beginn <= t + spanne:
                treffer = f
                break
        if treffer:
            frei.remove(treffer)
            paare.append((name, anfang + treffer.probe / RATE - t, treffer))
        else:
            ohne.append((t, name))
    # Those of cues started too late to count are left out like their cues.
    frei = [f for f in frei if anfang + f.probe / RATE + spanne + laengen[f.ton] <= ende
            and not any(ton == f.ton and anfang + f.probe / RATE >= t - 0.005 for t, ton in spaet)]
    return paare, ohne, frei


class Xserver:
    def __init__(self):
        r, w = os.pipe()
        self.proc = subprocess.Popen(MIT_DEM_TEST + ["Xvfb", "-displayfd", str(w), "-screen", "0", "1024x768x24",
                                      "-nolisten", "tcp"], pass_fds=(w,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        with os.fdopen(r) as f:
            nummer = f.readline().strip()
        if not nummer:
            raise RuntimeError("Xvfb startet nicht")
        self.display = ":" + nummer

    def beenden(self):
        self.proc.terminate()
        self.proc.wait(5)


OPTIONEN = {  # line number (from 1) of zauber.opt -> value
    1: "Computer1", 2: "Computer2", 3: "Computer3", 4: " 3 ", 10: " 0 ", 12: " 1 ",
}


class Spiel:
    """The real game in a folder of its own, under its own X server, with
    the trace of its sound commands."""

    def __init__(self, build, daten, ordner, server, musik=1, geraeusche=0, saat=7, raetsel=None):
        self.ordner = os.path.join(ordner, "spiel")
        quelle = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
        subprocess.run([os.path.join(quelle, "scripts", "spielverzeichnis.sh"), daten, self.ordner], check=True)
        if raetsel:
            shutil.copy(raetsel, os.path.join(self.ordner, "WOERTER3.dat"))
        opt = os.path.join(self.ordner, "zauber.opt")
        with open(opt, "rb") as f:
            zeilen = f.read().split(b"\r\n")
        werte = {**OPTIONEN, 27: " %d " % musik, 28: " %d " % geraeusche}
        for nr, wert in werte.items():
            zeilen[nr - 1] = wert.encode("cp1252")
        with open(opt, "wb") as f:
            f.write(b"\r\n".join(zeilen))
        self.spurdatei = os.path.join(ordner, "tonspur.txt")
        self.x = Xserver()
        self.env = dict(os.environ, **server.umgebung(), DISPLAY=self.x.display,
                        ZAUBER_TONSPUR=self.spurdatei, XDG_RUNTIME_DIR=server.laufzeit,
                        QT_QPA_PLATFORM="xcb")
        self.env.pop("SDL_AUDIODRIVER", None)
        self.log = open(os.path.join(ordner, "spiel.log"), "wb")
        self.proc = subprocess.Popen(MIT_DEM_TEST + [os.path.join(build, "app", "zaubertafel"), "--seed", str(saat)],
                                     cwd=self.ordner, env=self.env, stdout=self.log, stderr=self.log,
                                     stdin=subprocess.DEVNULL)

    def xdotool(self, *args, check=True):
        return subprocess.run(["xdotool", *args], env=self.env, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True, check=check).stdout

    def fenster(self, name):
        ids = self.xdotool("search", "--onlyvisible", "--name", name, check=False).split()
        return ids[0] if ids else None

    def taste(self, fenster, *tasten):
        self.xdotool("windowfocus", "--sync", fenster, check=False)
        for t in tasten:
            self.xdotool("key", t, check=False)

    def warte_fenster(self, name, sekunden):
        w = None

        def da():
            nonlocal w
            if self.proc.poll() is not None:
                raise RuntimeError("das Spiel endete (%s)" % self.proc.returncode)
            w = self.fenster(name)
            return w is not None
        if not _warte(da, sekunden, 0.1):
            raise RuntimeError("kein Fenster „%s“ nach %d s" % (name, sekunden))
        return w

    def neues_spiel(self):
        """Greeting away, then "Spiel – Neues Spiel" by keys."""
        info = self.warte_fenster("^Zaubertafel für Windows - Info$", 30)
        self.taste(info, "Return")
        self.xdotool("keyup", "Return", check=False)
        haupt = self.warte_fenster("^Zaubertafel für Windows$", 10)
        _warte(lambda: self.fenster("^Zaubertafel für Windows - Info$") is None, 5, 0.1)
        self.taste(haupt, "alt+s", "n")
        return haupt

    def spur(self):
        return spur_lesen(self.spurdatei)

    def laeuft(self):
        return self.proc.poll() is None

    def beenden(self):
        """Ends the game like the system does; True when it went within 5 s."""
        sauber = True
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                sauber = False
                self.proc.kill()
                self.proc.wait()
        self.x.beenden()
        self.log.close()
        return sauber


def arbeitsordner():
    return tempfile.mkdtemp(prefix="zauber-klang-")
