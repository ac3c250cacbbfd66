"""A real X desktop for the game: its own Xvfb, a real window manager, the
real program, real input through xdotool, and the checks a player would make
by looking: windows that come up drawn, stay put, and a program that neither
spins a core nor grows without bound."""

import ctypes
import os
import re
import shutil
import signal
import subprocess
import threading
import time

HAUPTFENSTER = "Zaubertafel für Windows"
INFOFENSTER = "Zaubertafel für Windows - Info"
REGELFENSTER = "Zaubertafel für Windows - Spielregeln"

# How each window manager is started; it manages the screen once it has set
# its EWMH check window. Under openbox and IceWM the old code flipped its main
# window at a round end.
FENSTERMANAGER = {
    "openbox": ["openbox", "--sm-disable"],
    "icewm": ["icewm"],
    # Keeps the round-end minimise of the game as asked, unlike the other two,
    # but a minimise by the user sets the old code flipping.
    "fluxbox": ["fluxbox"],
    # A bare X server, as the offscreen tests assume: the control run.
    "ohne": None,
}

# Settings in the manager's home: no wallpaper setter, whose message box
# would take the focus from the game.
WM_DATEIEN = {"fluxbox": {".fluxbox/overlay": "background: none\n"}}

# Beyond these the game is in trouble, whatever it is doing.
CPU_ANTEIL_HOECHSTENS = 0.6  # of one core, averaged over the whole run
SPEICHER_HOECHSTENS_KB = 400_000  # peak resident set
# A window that changes between minimised and shown more often than this in
# the sliding interval is flipping, not following the game.
WECHSEL_HOECHSTENS = 6
WECHSEL_ZEITRAUM = 10.0


class Fehlschlag(Exception):
    pass


_libc = ctypes.CDLL(None, use_errno=True)


def mit_uns_enden():
    """Children get SIGKILL when the test dies, however it dies."""
    _libc.prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


def laufen(befehl, umgebung=None, zeit=10, pruefen=False):
    """Runs a short helper; its output, or '' when it did not answer in time."""
    try:
        r = subprocess.run(befehl, env=umgebung, capture_output=True, text=True, timeout=zeit)
    except subprocess.TimeoutExpired:
        if pruefen:
            raise Fehlschlag(f"{befehl[0]} antwortet nicht: {' '.join(befehl)}")
        return ""
    if pruefen and r.returncode != 0:
        raise Fehlschlag(f"{' '.join(befehl)} scheitert: {r.stderr.strip()}")
    return r.stdout


class Desktop:
    """Xvfb, a window manager and one game, with everything needed to play
    and watch it. Leaves nothing running behind, whatever happens."""

    def __init__(self, wm, ordner, frist, bildschirm=(1024, 768)):
        noetig = ["Xvfb", "xdotool", "wmctrl", "xprop", "xwininfo", "import", "convert", "tesseract"]
        for prog in noetig + (FENSTERMANAGER[wm][:1] if FENSTERMANAGER[wm] else []):
            if not shutil.which(prog):
                raise Fehlschlag(f"{prog} fehlt (scripts/pakete.sh installiert es)")
        self.wm = wm
        self.ordner = ordner
        self.breite, self.hoehe = bildschirm
        self.ende = time.monotonic() + frist
        self.prozesse = []
        self.spiel = None
        self.bild_nr = 0
        self.protokoll = []
        self.beobachter = None
        self.beobachten_stop = threading.Event()
        self.zustaende = {}  # window id -> last seen state
        self.wechsel = []  # (time, window id, old, new)
        self.eigene_bis = 0.0
        try:
            self.start_x()
            self.start_wm()
        except BaseException:
            self.aufraeumen()
            raise

    # -- processes -----------------------------------------------------------
    def start_x(self):
        lesen, schreiben = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(schreiben), "-screen", "0", f"{self.breite}x{self.hoehe}x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=[schreiben], preexec_fn=mit_uns_enden, stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.ordner, "xvfb.log"), "w"))
        os.close(schreiben)
        self.prozesse.append(xvfb)
        nummer = b""
        bis = time.monotonic() + 20
        while not nummer.endswith(b"\n"):
            if time.monotonic() > bis or xvfb.poll() is not None:
                raise Fehlschlag("Xvfb startet nicht")
            teil = os.read(lesen, 16)
            if not teil:
                raise Fehlschlag("Xvfb startet nicht")
            nummer += teil
        os.close(lesen)
        heim = os.path.join(self.ordner, "heim")
        os.makedirs(heim, exist_ok=True)
        self.env = dict(os.environ)
        for k in ["XAUTHORITY", "WAYLAND_DISPLAY", "SESSION_MANAGER", "DBUS_SESSION_BUS_ADDRESS"]:
            self.env.pop(k, None)
        # A home of its own keeps the window manager on its plain defaults.
        self.env.update(DISPLAY=":" + nummer.decode().strip(), HOME=heim, XDG_CONFIG_HOME=os.path.join(heim, ".config"),
                        QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8")

    def start_wm(self):
        if not FENSTERMANAGER[self.wm]:
            return
        for datei, inhalt in WM_DATEIEN.get(self.wm, {}).items():
            pfad = os.path.join(self.env["HOME"], datei)
            os.makedirs(os.path.dirname(pfad), exist_ok=True)
            with open(pfad, "w") as f:
                f.write(inhalt)
        log = open(os.path.join(self.ordner, "wm.log"), "w")
        wm = subprocess.Popen(FENSTERMANAGER[self.wm], env=self.env, stdout=log, stderr=log,
                              start_new_session=True, preexec_fn=mit_uns_enden)
        self.prozesse.append(wm)
        bis = time.monotonic() + 15
        while time.monotonic() < bis:
            if wm.poll() is not None:
                raise Fehlschlag(f"{self.wm} endet sofort (siehe wm.log)")
            if self.wm_bereit():
                return
            time.sleep(0.1)
        raise Fehlschlag(f"{self.wm} übernimmt den Bildschirm nicht")

    def wm_bereit(self):
        return "window id" in self.x(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"])

    def spiel_starten(self, programm, spielordner, saat):
        self.spiel_log = open(os.path.join(self.ordner, "spiel.log"), "w")
        self.spiel = subprocess.Popen([programm, "--seed", str(saat)], cwd=spielordner, env=self.env,
                                      stdout=self.spiel_log, stderr=subprocess.STDOUT,
                                      preexec_fn=mit_uns_enden)
        self.prozesse.append(self.spiel)
        self.start = time.monotonic()
        self.beobachter = threading.Thread(target=self.beobachten, daemon=True)
        self.beobachter.start()

    def aufraeumen(self):
        self.beobachten_stop.set()
        if self.beobachter:
            self.beobachter.join(5)
        for p in reversed(self.prozesse):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(3)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()

    # -- X helpers -----------------------------------------------------------
    def x(self, befehl, zeit=10, pruefen=False):
        return laufen(befehl, self.env, zeit, pruefen)

    def notiz(self, text):
        t = time.monotonic() - getattr(self, "start", time.monotonic())
        zeile = f"[{t:6.1f} s] {text}"
        self.protokoll.append(zeile)
        print(zeile, flush=True)

    def fenster(self, titel, sichtbar=True, muster=False):
        """Ids of the game's windows with exactly this title (or matching it)."""
        befehl = ["xdotool", "search"] + (["--onlyvisible"] if sichtbar else []) + \
                 ["--name", titel if muster else "^" + re.escape(titel) + "$"]
        return [int(w) for w in self.x(befehl).split()]

    def hauptfenster(self):
        """The main window: the shown one, else the last one mapped before
        (a new game leaves the old one behind, unmapped)."""
        ws = self.fenster(HAUPTFENSTER) or [w for w in self.fenster(HAUPTFENSTER, sichtbar=False)
                                            if self.zustand(w) == "iconic"]
        return ws[-1] if ws else None

    def titel_liste(self):
        aus = []
        for w in self.x(["xdotool", "search", "--onlyvisible", "--name", "."]).split():
            name = self.x(["xdotool", "getwindowname", w]).strip()
            if name:
                aus.append(name)
        return aus

    def zustand(self, w):
        """'iconic', 'normal' or 'withdrawn' as the window manager set it."""
        t = self.x(["xprop", "-id", str(w), "WM_STATE"], zeit=3)
        if "Iconic" in t:
            return "iconic"
        if "Normal" in t:
            return "normal"
        # Without a window manager nobody sets WM_STATE; mapped is shown.
        if not FENSTERMANAGER[self.wm] and "IsViewable" in self.x(["xwininfo", "-id", str(w)], zeit=3):
            return "normal"
        return "withdrawn"

    def geometrie(self, w):
        t = self.x(["xwininfo", "-id", str(w)], zeit=3)
        werte = {}
        for k, muster in [("x", r"Absolute upper-left X:\s+(-?\d+)"), ("y", r"Absolute upper-left Y:\s+(-?\d+)"),
                          ("b", r"Width:\s+(\d+)"), ("h", r"Height:\s+(\d+)")]:
            m = re.search(muster, t)
            if not m:
                return None
            werte[k] = int(m.group(1))
        werte["sichtbar"] = "IsViewable" in t
        return werte

    # -- watching ------------------------------------------------------------
    def beobachten(self):
        """Records every change of the main window between minimised and shown."""
        while not self.beobachten_stop.wait(0.2):
            if self.spiel.poll() is not None:
                return
            for w in self.fenster(HAUPTFENSTER, sichtbar=False):
                z = self.zustand(w)
                alt = self.zustaende.get(w)
                # Changes the test asked for itself are no flipping.
                if alt is not None and alt != z and time.monotonic() > self.eigene_bis:
                    self.wechsel.append((time.monotonic(), w, alt, z))
                self.zustaende[w] = z

    def flattern(self):
        """The most window changes seen within any sliding interval."""
        zeiten = [t for t, *_ in self.wechsel]
        hoechst, a = 0, 0
        for e in range(len(zeiten)):
            while zeiten[e] - zeiten[a] > WECHSEL_ZEITRAUM:
                a += 1
            hoechst = max(hoechst, e - a + 1)
        return hoechst

    def lage_pruefen(self):
        """Fails at once when the game crashed, flips its window or runs away."""
        if self.spiel.poll() is not None:
            raise Fehlschlag(f"Das Spiel ist beendet (Status {self.spiel.returncode}), ohne dass es jemand beendet hat")
        if self.flattern() > WECHSEL_HOECHSTENS:
            raise Fehlschlag(f"Das Hauptfenster wechselt ständig zwischen minimiert und gezeigt "
                             f"({self.flattern()} Wechsel in {WECHSEL_ZEITRAUM:.0f} s)")
        rss = self.speicher("VmRSS")
        if rss > SPEICHER_HOECHSTENS_KB:
            raise Fehlschlag(f"Das Spiel belegt {rss // 1024} MB Speicher")
        if time.monotonic() > self.ende:
            raise Fehlschlag("Frist des Laufs überschritten")

    def speicher(self, feld):
        try:
            with open(f"/proc/{self.spiel.pid}/status") as f:
                for z in f:
                    if z.startswith(feld + ":"):
                        return int(z.split()[1])
        except OSError:
            pass
        return 0

    def cpu_sekunden(self):
        with open(f"/proc/{self.spiel.pid}/stat") as f:
            felder = f.read().rsplit(")", 1)[1].split()
        return (int(felder[11]) + int(felder[12])) / os.sysconf("SC_CLK_TCK")

    # -- waiting -------------------------------------------------------------
    def warten(self, was, bedingung, zeit):
        bis = min(time.monotonic() + zeit, self.ende)
        while True:
            self.lage_pruefen()
            ergebnis = bedingung()
            if ergebnis:
                return ergebnis
            if time.monotonic() > bis:
                raise Fehlschlag(f"Nach {zeit:.0f} s nicht erreicht: {was}")
            time.sleep(0.2)

    def fenster_warten(self, titel, zeit=30, muster=False):
        """The window once it is mapped and shown."""
        def da():
            ws = [w for w in self.fenster(titel, muster=muster) if self.zustand(w) == "normal"]
            return ws[-1] if ws else None
        w = self.warten(f"Fenster „{titel}“", da, zeit)
        self.notiz(f"Fenster „{titel}“ ist da")
        return w

    def fenster_weg(self, titel, zeit=15):
        self.warten(f"Fenster „{titel}“ geschlossen", lambda: not self.fenster(titel), zeit)

    def pause(self, sekunden):
        bis = time.monotonic() + sekunden
        while time.monotonic() < bis:
            self.lage_pruefen()
            time.sleep(min(0.2, max(0.0, bis - time.monotonic())))

    # -- input ---------------------------------------------------------------
    def fokus(self, w):
        """False for a minimised window: nobody can type into it."""
        if self.zustand(w) == "iconic":
            return False
        if FENSTERMANAGER[self.wm]:
            self.x(["xdotool", "windowactivate", "--sync", str(w)], zeit=5)
        self.x(["xdotool", "windowfocus", "--sync", str(w)], zeit=5)
        return True

    def tasten(self, w, *tasten):
        """Whole keystrokes to the window, as a player would type them."""
        if not self.fokus(w):
            return
        self.x(["xdotool", "key", "--clearmodifiers", "--delay", "50"] + list(tasten))

    def klick(self, w, x, y):
        if not self.fokus(w):
            return
        self.x(["xdotool", "mousemove", "--window", str(w), str(x), str(y), "click", "1"])

    # -- window manager actions ----------------------------------------------
    def minimieren(self, w):
        self.eigene_bis = time.monotonic() + 6
        self.x(["xdotool", "windowminimize", "--sync", str(w)], zeit=5)

    def wiederherstellen(self, w):
        self.eigene_bis = time.monotonic() + 6
        if not FENSTERMANAGER[self.wm]:
            self.x(["xdotool", "windowmap", str(w)], zeit=5)
        else:
            self.x(["xdotool", "windowactivate", "--sync", str(w)], zeit=5)
        self.eigene_bis = time.monotonic() + 0.5

    def maximieren(self, w, an=True):
        # The EWMH request a title-bar button sends.
        self.x(["wmctrl", "-i", "-r", hex(w), "-b", ("add" if an else "remove") + ",maximized_vert,maximized_horz"])

    def groesse(self, w, b, h):
        self.x(["xdotool", "windowsize", str(w), str(b), str(h)])

    def schliessen(self, w):
        # WM_DELETE_WINDOW, as the close button of every manager sends it.
        self.x(["wmctrl", "-i", "-c", hex(w)])

    # -- looking ---------------------------------------------------------------
    def bildschirmfoto(self, name):
        self.bild_nr += 1
        datei = os.path.join(self.ordner, f"{self.bild_nr:02d}_{name}.png")
        self.x(["import", "-window", "root", datei], zeit=15)
        return datei

    def messen(self, datei, g, ausdruck):
        """An fx expression over the window's area of the screenshot."""
        x, y = max(g["x"], 0), max(g["y"], 0)
        b, h = min(g["b"], self.breite - x), min(g["h"], self.hoehe - y)
        t = self.x(["convert", datei, "-crop", f"{b}x{h}+{x}+{y}", "+repage"] + ausdruck +
                   ["-format", "%[fx:mean] %[fx:standard_deviation]", "info:"], zeit=15)
        try:
            mittel, streuung = (float(v) for v in t.split())
        except ValueError:
            raise Fehlschlag(f"ImageMagick misst nichts in {datei}: {t!r}")
        return mittel, streuung

    def lesen(self, datei, g):
        """The text in the window's area of the screenshot, read by OCR as a
        person reads it off the screen (enlarged, as tesseract wants)."""
        x, y = max(g["x"], 0), max(g["y"], 0)
        b, h = min(g["b"], self.breite - x), min(g["h"], self.hoehe - y)
        bild = datei[:-4] + "_ocr.png"
        self.x(["convert", datei, "-crop", f"{b}x{h}+{x}+{y}", "+repage", "-colorspace", "gray", "-resize", "200%",
                bild], zeit=15)
        # One thread: the runs share the machine, and tesseract's own
        # threads only slow each other down then.
        return laufen(["tesseract", bild, "-", "-l", "deu", "--psm", "11"], dict(self.env, OMP_THREAD_LIMIT="1"), 60)

    def vollbild(self, w):
        """True while the window manager shows the window full screen."""
        return "_NET_WM_STATE_FULLSCREEN" in self.x(["xprop", "-id", str(w), "_NET_WM_STATE"], zeit=3)

    def gezeichnet(self, titel, art, zeit=5, muster=False):
        """Waits until the window shows drawn content: the main window neither
        black nor flat, a results window with the white cells of its grid."""
        letzte = ""
        bis = time.monotonic() + zeit
        while True:
            self.lage_pruefen()
            ws = self.fenster(titel, muster=muster)
            g = self.geometrie(ws[-1]) if ws else None
            if g and g["sichtbar"] and g["b"] > 50 and g["h"] > 50:
                datei = self.bildschirmfoto(art)
                if art == "tabelle":
                    weiss, _ = self.messen(datei, g, ["-fill", "black", "+opaque", "white"])
                    ok, letzte = weiss > 0.15, f"{weiss:.0%} weiße Zellen"
                elif art == "hauptfenster":
                    # The night-blue background picture shows between board,
                    # wheel and names; a grey or black area is something else.
                    blau, streuung = self.messen(datei, g, ["-channel", "B", "-separate"])
                    rot, _ = self.messen(datei, g, ["-channel", "R", "-separate"])
                    ok, letzte = blau - rot > 0.05 and streuung > 0.1, f"Blau {blau:.2f}, Rot {rot:.2f}"
                else:
                    mittel, streuung = self.messen(datei, g, ["-colorspace", "gray"])
                    ok, letzte = mittel > 0.08 and streuung > 0.05, f"Helligkeit {mittel:.2f}, Streuung {streuung:.2f}"
                if ok:
                    return
                self.notiz(f"„{titel}“ noch nicht fertig gezeichnet: {letzte}")
            if time.monotonic() > bis:
                raise Fehlschlag(f"„{titel}“ ist nach {zeit} s nicht vollständig gezeichnet ({letzte or 'nicht sichtbar'})")
            time.sleep(0.5)

    # -- the end ---------------------------------------------------------------
    def abschluss(self, per_signal=False):
        """Checks CPU and memory of the whole run, then ends the game the way
        the README says closing its main window does, or by SIGTERM, which
        must take the same clean way and not need the watchdog."""
        self.lage_pruefen()
        dauer = time.monotonic() - self.start
        cpu = self.cpu_sekunden()
        spitze = self.speicher("VmHWM")
        self.notiz(f"Messung: {dauer:.1f} s Lauf, {cpu:.2f} s CPU ({cpu / dauer:.0%} eines Kerns), "
                   f"Speicherspitze {spitze // 1024} MB, {len(self.wechsel)} Fensterwechsel")
        if cpu / dauer > CPU_ANTEIL_HOECHSTENS:
            raise Fehlschlag(f"Das Spiel brauchte {cpu / dauer:.0%} eines Kerns")
        if spitze > SPEICHER_HOECHSTENS_KB:
            raise Fehlschlag(f"Speicherspitze {spitze // 1024} MB")
        if per_signal or not FENSTERMANAGER[self.wm]:
            self.spiel.terminate()
        elif self.fenster("Superspiel"):
            # Closing the super game asks, and "Ja" ends.
            self.schliessen(self.fenster("Superspiel")[-1])
            frage = self.fenster_warten("Zauber", 10)
            self.tasten(frage, "j")
        elif self.hauptfenster():
            self.schliessen(self.hauptfenster())
        else:
            raise Fehlschlag("Kein Fenster des Spiels mehr da")
        try:
            status = self.spiel.wait(10)
        except subprocess.TimeoutExpired:
            raise Fehlschlag("Das Spiel endet nicht, als es beendet wird" + (" (SIGTERM)" if per_signal else ""))
        if status != 0:
            raise Fehlschlag(f"Das Spiel endet mit Status {status}")
        return {"sekunden": dauer, "cpu": cpu, "spitze_kb": spitze}


def optionen_schreiben(spielordner, namen, **zeiten):
    """zauber.opt with quick times; everything else as shipped."""
    werte = {"staerke": 3, "superspiel": 2, "bonus": 2, "auswahl": 5, "radverzoegerung": 0,
             "konsonanten": 2, "loesung": 1}
    werte.update(zeiten)
    zeilen = list(namen) + [
        f" {werte['staerke']} ", " 30 ", f" {werte['superspiel']} ", f" {werte['bonus']} ",
        f" {werte['auswahl']} ", " 1000 ", f" {werte['radverzoegerung']} ", f" {werte['konsonanten']} ",
        f" {werte['loesung']} ", " 1 ", " 1 ", " 1 ", " 1 ",
        "HINTERG.BMP", "WOERTER3.dat", "SUPERSP3.DAT", "STAN1.BMP",
        " 33023 ", " 65280 ", " 65535 ", " 8388608 ", " 16777215 ", " 255 ",
        " 0 ", " 0 "]
    assert len(zeilen) == 28
    with open(os.path.join(spielordner, "zauber.opt"), "wb") as f:
        f.write("".join(z + "\r\n" for z in zeilen).encode("cp1252"))


def spielausgabe_zeigen(ordner, ok):
    """After a failed run, the last of what the game printed."""
    if ok:
        return
    try:
        with open(os.path.join(ordner, "spiel.log")) as f:
            rest = f.read()[-3000:]
    except OSError:
        return
    if rest:
        print("--- Ausgabe des Spiels ---\n" + rest)


def lauf_abschliessen(ordner, ok, behalten):
    """A run's folder goes when all went well; else it stays, as evidence.
    The run's exit code."""
    if ok and not behalten:
        shutil.rmtree(ordner, ignore_errors=True)
    else:
        print(f"Bildschirmfotos und Protokolle: {ordner}")
    return 0 if ok else 1
