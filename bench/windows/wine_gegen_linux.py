#!/usr/bin/env python3
"""Start-up to the main window and idle CPU in the consonant wait: the
Windows build under Wine against the Linux build, on one X server (Xvfb and
openbox) of the same machine. The two run in turn, A B A B ..., and each
figure is given as the median of the ratios pair by pair, so a drift of the
machine's speed counts against neither.

Start-up is timed from the start of the process to its end with
ZAUBER_BIS_HAUPTFENSTER=1 (it greets, shows the main window and quits at
its first picture). Under Wine twice: cold, in a fresh Wine folder whose
server and services start with the game, and warm, with the server and
services already up, as on a Windows machine that has been running.

Idle: the game greeted, "Neues Spiel", a spin by a press on "Drehen" onto
an amount (no negative fields on the wheel), then CPU over the consonant wait; under Wine
the game's own process, and apart from it the Wine server and services.

Usage: bench/windows/wine_gegen_linux.py [--linux build] [--windows build-windows]
                                         [--laeufe 5] [--sekunden 10] [--bilder FOLDER]"""

import argparse
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
QUELLE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(QUELLE, "tests", "windows"))
sys.path.insert(0, os.path.join(QUELLE, "tests", "desktop"))
import tischplatte as tp  # noqa: E402
import wein  # noqa: E402

NAMEN = ["Anna", "Bernd", "Clara"]
# The middle of "Drehen" on the screen, the main window maximised, and
# where the amount the wheel gave shows.
DREHEN = (908, 287)
BETRAG = {"x": 700, "y": 305, "b": 100, "h": 40}


def spielordner(ziel, programm=None):
    subprocess.run([os.path.join(QUELLE, "scripts", "spielverzeichnis.sh"), os.path.join(QUELLE, "data"), ziel],
                   check=True)
    # The longest choice time and only amounts on the wheel: every spin ends
    # in a consonant wait that outlasts the measurement.
    tp.optionen_schreiben(ziel, NAMEN, auswahl=99, radverzoegerung=0)
    pfad = os.path.join(ziel, "zauber.opt")
    with open(pfad, "rb") as f:
        zeilen = f.read().split(b"\r\n")
    zeilen[13] = b" 0 "  # negative fields
    with open(pfad, "wb") as f:
        f.write(b"\r\n".join(zeilen))
    return wein.neben_die_daten(programm, ziel) if programm else None


def stoppen(befehl, env, cwd, frist=60):
    """Wall seconds and the process's own CPU seconds of one whole run."""
    anfang = time.monotonic()
    p = subprocess.Popen(befehl, env=env, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                         preexec_fn=tp.mit_uns_enden)
    bis = anfang + frist
    while True:
        pid, status, nutzung = os.wait4(p.pid, os.WNOHANG)
        if pid:
            break
        if time.monotonic() > bis:
            p.kill()
            raise tp.Fehlschlag(f"{os.path.basename(befehl[-1])} endet nicht binnen {frist} s")
        time.sleep(0.005)
    p.returncode = os.waitstatus_to_exitcode(status)
    if p.returncode != 0:
        raise tp.Fehlschlag(f"{' '.join(befehl)} endet mit Status {p.returncode}")
    return time.monotonic() - anfang, nutzung.ru_utime + nutzung.ru_stime


def prozessname(pid):
    try:
        with open(f"/proc/{pid}/comm") as f:
            return f.read().strip()
    except OSError:
        return str(pid)


def median(werte):
    return statistics.median(werte) if werte else float("nan")


def zeile(name, werte, einheit="s"):
    return f"{name:34s} {median(werte):8.3f} {einheit}  (min {min(werte):.3f}, max {max(werte):.3f}, {len(werte)} Läufe)"


def verhaeltnis(name, a, b):
    q = [x / y for x, y in zip(a, b) if y > 0]
    return f"{name:34s} {median(q):8.2f}    (min {min(q):.2f}, max {max(q):.2f})" if q else f"{name:34s} -"


class Messung:
    def __init__(self, args, ordner):
        self.args = args
        self.ordner = ordner
        self.linux = os.path.join(os.path.abspath(args.linux), "app", "zaubertafel")
        self.exe = os.path.join(os.path.abspath(args.windows), "app", "win32", "Zaubertafel.exe")
        self.zugang = os.path.join(os.path.abspath(args.windows), "app", "win32", "zauber-zugang.exe")
        self.vorlage = wein.vorlage(os.path.join(ordner, "vorlage"))
        self.prefix = wein.kopieren(self.vorlage, os.path.join(ordner, "wein"))
        self.d = wein.WeinDesktop("openbox", ordner, 3600, self.prefix)
        self.linux_spiel = os.path.join(ordner, "linux")
        spielordner(self.linux_spiel)
        self.wein_spiel = os.path.join(ordner, "windows")
        self.wein_exe = spielordner(self.wein_spiel, self.exe)
        self.helfer_cpu = {}
        self.linux_env = dict(self.d.env, QT_QPA_PLATFORM="xcb")
        self.wein_env = dict(self.d.env, **wein.WEIN_UMGEBUNG, WINEPREFIX=self.prefix)

    def start(self):
        linux, kalt, warm, cpu_l, cpu_w = [], [], [], [], []
        bis_haupt = {"ZAUBER_BIS_HAUPTFENSTER": "1"}
        # Kept up between the warm runs, as Windows keeps its services.
        halter = subprocess.Popen(["wineserver", "-f", "-p"], env=self.wein_env, preexec_fn=tp.mit_uns_enden)
        try:
            # Warm-up of the page cache and of the Wine services, not counted.
            stoppen([self.linux], dict(self.linux_env, **bis_haupt), self.linux_spiel)
            stoppen(["wine", self.wein_exe], dict(self.wein_env, **bis_haupt), self.wein_spiel)
            for i in range(self.args.laeufe):
                t, c = stoppen([self.linux], dict(self.linux_env, **bis_haupt), self.linux_spiel)
                linux.append(t)
                cpu_l.append(c)
                t, c = stoppen(["wine", self.wein_exe], dict(self.wein_env, **bis_haupt), self.wein_spiel)
                warm.append(t)
                cpu_w.append(c)
                frisch = wein.kopieren(self.vorlage, os.path.join(self.ordner, f"kalt{i}"))
                t, _ = stoppen(["wine", self.wein_exe], dict(self.wein_env, WINEPREFIX=frisch, **bis_haupt),
                               self.wein_spiel)
                kalt.append(t)
                wein.wein_beenden(frisch)
                shutil.rmtree(frisch, ignore_errors=True)
        finally:
            wein.wein_beenden(self.prefix)
            halter.wait()
        print("Start bis zum Hauptfenster (Sekunden, Median)")
        print(zeile("Linux", linux))
        print(zeile("Wine, Dienste laufen schon", warm))
        print(zeile("Wine, frischer Wine-Ordner", kalt))
        print(zeile("CPU des Spiels, Linux", cpu_l))
        print(zeile("CPU des Spiels, Wine (warm)", cpu_w))
        print(verhaeltnis("Verhältnis Wine warm / Linux", warm, linux))
        print(verhaeltnis("Verhältnis Wine kalt / Linux", kalt, linux))

    def drehen(self, d, unter_wein):
        """A press on "Drehen", the same for both skins: under Wine where a
        screen reader finds it, on Linux where the skin puts it on a 1024x768
        screen; again until the wheel has stopped on an amount, which shows
        as white digits beside it."""
        for _ in range(4):
            x, y = DREHEN
            if unter_wein:
                def drehen():
                    for t in wein.zugang_lesen(d, self.zugang, tp.HAUPTFENSTER):
                        if t["name"] == "Drehen" and "x" in t and wein.frei(t):
                            return t
                t = d.warten("„Drehen“ frei", drehen, 20)
                x, y = t["x"] + t["b"] // 2, t["y"] + t["h"] // 2
            d.x(["xdotool", "mousemove", "--sync", str(x), str(y), "mousedown", "1"])
            time.sleep(0.4)
            d.x(["xdotool", "mouseup", "1"])
            for _ in range(10):
                d.pause(1)
                _, streuung = d.messen(d.bildschirmfoto("betrag"), BETRAG, ["-colorspace", "gray"])
                if streuung > 0.15:
                    # The pointer has a moment to settle.
                    d.pause(1)
                    return
        raise tp.Fehlschlag("Das Rad bleibt auf keinem Betrag stehen")

    def leerlauf_einmal(self, unter_wein, nr):
        d = self.d
        if unter_wein:
            d.spiel_starten(self.wein_exe, self.wein_spiel, 1)
        else:
            d.env.pop("WINEPREFIX", None)
            d.env["QT_QPA_PLATFORM"] = "xcb"
            tp.Desktop.spiel_starten(d, self.linux, self.linux_spiel, 1)
        try:
            info = d.fenster_warten(tp.INFOFENSTER, 30)
            d.tasten(info, "Return")
            haupt = d.fenster_warten(tp.HAUPTFENSTER, 20)
            d.pause(1)
            # "Spiel – Neues Spiel" by mouse: a press on "Drehen" next.
            wein.menue_klicken(d, haupt, 0)
            d.pause(2)
            self.drehen(d, unter_wein)
            if self.args.bilder:
                shutil.copy(d.bildschirmfoto("wartet"), os.path.join(
                    self.args.bilder, f"{'wine' if unter_wein else 'linux'}_{nr}.png"))
            helfer = d.wein_prozesse() if unter_wein else []
            a, ah = d.cpu_sekunden(), {p: wein.cpu_von(p) for p in helfer}
            time.sleep(self.args.sekunden)
            b, bh = d.cpu_sekunden(), {p: wein.cpu_von(p) for p in helfer}
            for p in helfer:
                name = prozessname(p)
                self.helfer_cpu[name] = self.helfer_cpu.get(name, 0.0) + bh[p] - ah[p]
            return (b - a) / self.args.sekunden, sum(bh[p] - ah[p] for p in helfer) / self.args.sekunden
        finally:
            d.spiel.terminate()
            try:
                d.spiel.wait(10)
            except subprocess.TimeoutExpired:
                d.spiel.kill()
                d.spiel.wait()
            d.prozesse.remove(d.spiel)
            d.beobachten_stop.set()
            d.beobachter.join(5)
            d.beobachten_stop.clear()
            if unter_wein:
                wein.wein_beenden(self.prefix)

    def leerlauf(self):
        linux, spiel, helfer = [], [], []
        for i in range(self.args.laeufe):
            linux.append(self.leerlauf_einmal(False, i)[0])
            s, h = self.leerlauf_einmal(True, i)
            spiel.append(s)
            helfer.append(h)
        prozent = [100 * x for x in linux], [100 * x for x in spiel], [100 * x for x in helfer]
        print(f"CPU in der Konsonantenwahl über {self.args.sekunden} s (Prozent eines Kerns, Median)")
        print(zeile("Linux", prozent[0], "%"))
        print(zeile("Wine, das Spiel", prozent[1], "%"))
        print(zeile("Wine, Server und Dienste daneben", prozent[2], "%"))
        gesamt = self.args.laeufe * self.args.sekunden
        print("  davon: " + ", ".join(f"{n} {100 * c / gesamt:.1f} %" for n, c in
                                      sorted(self.helfer_cpu.items(), key=lambda x: -x[1])[:3]))
        print(verhaeltnis("Verhältnis Wine Spiel / Linux", spiel, linux))
        print(verhaeltnis("Verhältnis Wine gesamt / Linux", [s + h for s, h in zip(spiel, helfer)], linux))


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--linux", default=os.path.join(QUELLE, "build"))
    a.add_argument("--windows", default=os.path.join(QUELLE, "build-windows"))
    a.add_argument("--laeufe", type=int, default=5)
    a.add_argument("--sekunden", type=float, default=10)
    a.add_argument("--bilder", default=None, help="keep a screenshot of each consonant wait here")
    args = a.parse_args()
    fehlt = wein.fehlende_programme()
    if fehlt:
        sys.exit(f"{', '.join(fehlt)} fehlt (scripts/pakete.sh installiert es)")
    if args.bilder:
        os.makedirs(args.bilder, exist_ok=True)
    ordner = tempfile.mkdtemp(prefix="wine-bench-")
    m = None
    try:
        m = Messung(args, ordner)
        print(f"{args.laeufe} Läufe je Programm, abwechselnd; {os.cpu_count()} Kerne, Last {os.getloadavg()[0]:.1f}")
        m.start()
        m.leerlauf()
    except tp.Fehlschlag as e:
        sys.exit(f"FEHLER: {e}")
    finally:
        if m:
            m.d.aufraeumen()
        shutil.rmtree(ordner, ignore_errors=True)


if __name__ == "__main__":
    main()
