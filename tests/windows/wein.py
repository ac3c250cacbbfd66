"""The Windows game on a real X desktop under Wine: the desktop of the Linux
suite (its own Xvfb, a real window manager, xdotool input, screenshots),
with the game started by Wine in a Wine folder of its own per run.

Making a Wine folder takes half a minute and 700 MB, so it is made once per
build as a template; each run gets a copy in which the large unchanging
files are hard links and only the registry and the user's folders are real
copies (about 2 MB)."""

import fcntl
import os
import re
import shutil
import subprocess
import sys
import threading
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "desktop"))
import tischplatte as tp  # noqa: E402

# ctest's SKIP_RETURN_CODE: the machine cannot run the test at all.
UEBERSPRUNGEN = 77

NOETIG = ["wine", "wineboot", "wineserver", "Xvfb", "xdotool", "wmctrl", "xprop", "xwininfo", "import",
          "convert", "openbox"]

# No offer to fetch Mono or Gecko, and no Wine chatter in the logs.
WEIN_UMGEBUNG = {"WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml=,winemenubuilder.exe=d"}

# What a copy takes as hard links: Wine's own programs and libraries, which
# nothing writes to after the folder is made.
VERKNUEPFT = {"windows", "Program Files", "Program Files (x86)"}


def fehlende_programme():
    return [p for p in NOETIG if not shutil.which(p)]


def ueberspringen_falls_noetig():
    """Ends the test as skipped, with the reason, on a machine without Wine or X tools."""
    fehlt = fehlende_programme()
    if fehlt:
        print(f"Übersprungen: {', '.join(fehlt)} fehlt (scripts/pakete.sh installiert es)", flush=True)
        sys.exit(UEBERSPRUNGEN)


def wein_umgebung(prefix, display=""):
    env = dict(os.environ)
    for k in ["XAUTHORITY", "WAYLAND_DISPLAY", "SESSION_MANAGER", "DBUS_SESSION_BUS_ADDRESS"]:
        env.pop(k, None)
    env.update(WEIN_UMGEBUNG, WINEPREFIX=prefix, DISPLAY=display)
    return env


def vorlage(ordner):
    """The template Wine folder below `ordner`, made once; several runs
    starting at once wait for the one that makes it."""
    ziel = os.path.join(ordner, "weinvorlage")
    fertig = os.path.join(ziel, ".fertig")
    os.makedirs(ordner, exist_ok=True)
    with open(os.path.join(ordner, ".weinvorlage.sperre"), "w") as sperre:
        fcntl.flock(sperre, fcntl.LOCK_EX)
        if not os.path.exists(fertig):
            shutil.rmtree(ziel, ignore_errors=True)
            os.makedirs(ziel)
            env = wein_umgebung(ziel)
            try:
                subprocess.run(["wineboot", "-i"], env=env, capture_output=True, timeout=240, check=True)
                subprocess.run(["wineserver", "-w"], env=env, capture_output=True, timeout=60)
            except (subprocess.SubprocessError, OSError) as e:
                subprocess.run(["wineserver", "-k"], env=env, capture_output=True, timeout=30)
                raise tp.Fehlschlag(f"Der Wine-Ordner lässt sich nicht anlegen: {e}")
            open(fertig, "w").close()
    return ziel


def kopieren(quelle, ziel, dpi=96):
    """A Wine folder of its own for one run, at `dpi` (96 is 100 %)."""
    os.makedirs(ziel)
    for name in os.listdir(quelle):
        if name in (".fertig", "wineserver"):
            continue
        q, z = os.path.join(quelle, name), os.path.join(ziel, name)
        if name == "drive_c":
            os.makedirs(z)
            for teil in os.listdir(q):
                if teil in VERKNUEPFT:
                    shutil.copytree(os.path.join(q, teil), os.path.join(z, teil), symlinks=True,
                                    copy_function=os.link)
                else:
                    shutil.copytree(os.path.join(q, teil), os.path.join(z, teil), symlinks=True)
        elif os.path.isdir(q) and not os.path.islink(q):
            shutil.copytree(q, z, symlinks=True)
        else:
            shutil.copy2(q, z, follow_symlinks=False)
    # The user's Desktop, Documents ... lead into the real home: a file
    # dialog of the game must not reach out there.
    benutzer = os.path.join(ziel, "drive_c", "users")
    for wurzel, ordner, _ in os.walk(benutzer):
        for o in ordner:
            p = os.path.join(wurzel, o)
            if os.path.islink(p):
                os.unlink(p)
                os.mkdir(p)
    if dpi != 96:
        dpi_setzen(ziel, dpi)
    return ziel


def dpi_setzen(prefix, dpi):
    """The scaling a Windows user sets: LogPixels of the user (Control Panel
    Desktop, as Windows keeps it) and of the machine, written into the
    registry files before Wine reads them."""
    wert = f'"LogPixels"=dword:{dpi:08x}'
    for datei in ["user.reg", "system.reg"]:
        pfad = os.path.join(prefix, datei)
        with open(pfad, encoding="utf-8", errors="surrogateescape") as f:
            text = f.read()
        text = re.sub(r'"LogPixels"=dword:[0-9a-f]{8}', wert, text)
        if datei == "user.reg":
            text, n = re.subn(r'(\[Control Panel\\\\Desktop\] \d+\n(#time=[0-9a-f]+\n)?)', r'\1' + wert + "\n", text,
                              count=1)
            if n == 0:
                text += f"\n[Control Panel\\\\Desktop]\n{wert}\n"
        with open(pfad, "w", encoding="utf-8", errors="surrogateescape") as f:
            f.write(text)


def neben_die_daten(programm, spielordner):
    """The .exe in the game folder, as an unpacked zip has it: the game plays
    in the folder it is in, not in the one it is started from."""
    ziel = os.path.join(spielordner, os.path.basename(programm))
    if not os.path.exists(ziel):
        try:
            os.link(programm, ziel)
        except OSError:
            shutil.copy2(programm, ziel)
    return ziel


def wein_beenden(prefix):
    """Every Windows process of this Wine folder, and its server: only ours."""
    try:
        subprocess.run(["wineserver", "-k"], env=wein_umgebung(prefix), capture_output=True, timeout=20)
    except subprocess.TimeoutExpired:
        pass


def ausfuehren_im_wein(prefix, befehl, zeit=60, cwd=None):
    """A Windows console program of the build in the run's Wine folder, without X."""
    try:
        r = subprocess.run(["wine"] + befehl, env=wein_umgebung(prefix), cwd=cwd, capture_output=True, timeout=zeit,
                           preexec_fn=tp.mit_uns_enden)
    except subprocess.TimeoutExpired:
        raise tp.Fehlschlag(f"{os.path.basename(befehl[0])} antwortet unter Wine nicht binnen {zeit} s")
    return r.returncode, (r.stdout + r.stderr).decode("utf-8", "replace")


class WeinDesktop(tp.Desktop):
    """The Linux suite's desktop with the game under Wine. The game's pid is
    the Windows process itself (wine execs into it), so CPU and memory are
    read as for the Linux game; Wine's helpers and server are counted apart."""

    def __init__(self, wm, ordner, frist, prefix):
        self.prefix = prefix
        super().__init__(wm, ordner, frist)

    def spiel_starten(self, programm, spielordner, saat):
        programm = neben_die_daten(programm, spielordner)
        self.env.update(WEIN_UMGEBUNG, WINEPREFIX=self.prefix, ZAUBER_SEED=str(saat))
        self.env.pop("QT_QPA_PLATFORM", None)
        self.spiel_log = open(os.path.join(self.ordner, "spiel.log"), "w")
        self.spiel = subprocess.Popen(["wine", programm], cwd=spielordner, env=self.env,
                                      stdout=self.spiel_log, stderr=subprocess.STDOUT, preexec_fn=tp.mit_uns_enden)
        self.prozesse.append(self.spiel)
        self.start = time.monotonic()
        self.beobachter = threading.Thread(target=self.beobachten, daemon=True)
        self.beobachter.start()

    def wein_prozesse(self):
        """Pids of every process of this Wine folder but the game: the server
        and the services, explorer and devices Wine starts beside it."""
        pids = []
        for p in os.listdir("/proc"):
            if not p.isdigit() or (self.spiel and int(p) == self.spiel.pid):
                continue
            try:
                with open(f"/proc/{p}/environ", "rb") as f:
                    umgebung = f.read().split(b"\0")
            except OSError:
                continue
            if b"WINEPREFIX=" + self.prefix.encode() in umgebung:
                pids.append(int(p))
        return pids

    def aufraeumen(self):
        self.beobachten_stop.set()
        if self.beobachter:
            self.beobachter.join(5)
        # The Windows side first, while its X server is still there.
        wein_beenden(self.prefix)
        super().aufraeumen()


# One object of zauber-zugang's tree: [role] "name" = "value" (states) x,y wxh ...
ZUGANG_ZEILE = re.compile(r'^\s*\[(?P<rolle>[^\]]*)\] "(?P<name>[^"]*)"(?: = "[^"]*")?(?: \((?P<zustand>[^)]*)\))?'
                          r'(?: (?P<x>-?\d+),(?P<y>-?\d+) (?P<b>\d+)x(?P<h>\d+))?')


def zugang_lesen(d, probe, titel):
    """What a screen reader finds in the game's window `titel`: name, states
    and place on the screen of each object, read through IAccessible."""
    try:
        r = subprocess.run(["wine", probe, "--titel", titel, "--warten", "5"], env=d.env, capture_output=True,
                           timeout=30, preexec_fn=tp.mit_uns_enden)
    except subprocess.TimeoutExpired:
        raise tp.Fehlschlag("zauber-zugang antwortet nicht")
    text = r.stdout.decode("utf-8", "replace")
    if r.returncode != 0:
        raise tp.Fehlschlag(f"zauber-zugang findet „{titel}“ nicht: {r.stderr.decode('utf-8', 'replace').strip()}")
    teile = []
    for z in text.splitlines():
        m = ZUGANG_ZEILE.match(z)
        if m:
            teil = {"rolle": m["rolle"], "name": m["name"], "zustand": m["zustand"] or ""}
            if m["x"] is not None:
                teil.update(x=int(m["x"]), y=int(m["y"]), b=int(m["b"]), h=int(m["h"]))
            teile.append(teil)
    return teile


def frei(teil):
    """The object takes presses: Wine names the state in its own language."""
    return not any(w in teil["zustand"] for w in ("unavailable", "nicht verfügbar"))


# The menu bar and the entries of "Spiel" in the main window's pixels at
# 100 %: "Spiel" leads the bar, its entries in this order.
MENUE_SPIEL = (20, 10)
MENUE_EINTRAG = (50, 28, 17)  # x, y of the middle of the first entry, height of one
SPIEL_EINTRAEGE = ["Neues Spiel", "Vorführung", "Hiscore-Liste", "Ende"]


def menue_klicken(d, haupt, eintrag):
    nr = SPIEL_EINTRAEGE.index(eintrag)
    g = d.geometrie(haupt)
    d.x(["xdotool", "mousemove", "--sync", str(g["x"] + MENUE_SPIEL[0]), str(g["y"] + MENUE_SPIEL[1]), "click", "1"])
    d.pause(0.7)
    x, y, h = MENUE_EINTRAG
    d.x(["xdotool", "mousemove", "--sync", str(g["x"] + x), str(g["y"] + y + nr * h), "click", "1"])


def cpu_von(pid):
    """User plus system seconds of one process; 0 once it is gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            felder = f.read().rsplit(")", 1)[1].split()
    except OSError:
        return 0.0
    return (int(felder[11]) + int(felder[12])) / os.sysconf("SC_CLK_TCK")
