#!/usr/bin/env python3
"""Screenshots of the Linux skin and of the Windows one under Wine, taken
the same way on screens of the same size (1024x768, openbox), put side by
side into one picture each, for a person to look at:

  hauptfenster.png   the main window after "Neues Spiel", Linux | Wine
  superspiel.png     the super game three computers reached, Linux | Wine
  hauptfenster_144dpi.png  the main window under Wine at 96 | 144 dpi

Both games get the same seed, names and puzzles, so the boards match.

Usage: bildvergleich.py --linux build --windows build-windows --daten data --ziel FOLDER"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
hier = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, hier)
sys.path.insert(0, os.path.join(os.path.dirname(hier), "desktop"))
import desktop as ds  # noqa: E402
import rauchtest as rt  # noqa: E402
import tischplatte as tp  # noqa: E402
import wein  # noqa: E402


def hauptfenster(d, p):
    p.begruessen()
    p.neues_spiel()
    d.pause(3)
    return d.bildschirmfoto("vergleich")


def superspiel(d, p):
    p.begruessen()
    p.neues_spiel()
    p.drei_runden(mensch=False)
    d.pause(2)
    return d.bildschirmfoto("vergleich")


AUFNAHMEN = {
    # name: (players, steps)
    "hauptfenster": (["Anna", "Bernd", "Clara"], hauptfenster),
    "superspiel": (["Computer1", "Computer2", "Computer3"], superspiel),
}


def aufnehmen(args, ablage, aufnahme, unter_wein, dpi, ziel):
    """One screenshot, in a process of its own; the error, or None."""
    namen, schritte = AUFNAHMEN[aufnahme]
    fehler = None
    ordner = tempfile.mkdtemp(prefix=f"bild-{aufnahme}-", dir=ablage)
    d = None
    try:
        werkzeug = argparse.Namespace(daten=args.daten)
        if unter_wein:
            prefix = wein.kopieren(wein.vorlage(ablage), os.path.join(ordner, "wein"), dpi)
            werkzeug.werkzeug = os.path.join(args.windows, "tools", "raetsel", "zauber-raetsel.exe")
            spiel = rt.spielordner_anlegen(werkzeug, ordner, prefix, namen, {})
            d = wein.WeinDesktop("openbox", ordner, 150, prefix)
            d.spiel_starten(os.path.join(args.windows, "app", "win32", "Zaubertafel.exe"), spiel, 1)
        else:
            werkzeug.werkzeug = os.path.join(args.linux, "tools", "raetsel", "zauber-raetsel")
            spiel = rt.spielordner_anlegen(werkzeug, ordner, None, namen, {})
            d = tp.Desktop("openbox", ordner, 150)
            d.spiel_starten(os.path.join(args.linux, "app", "zaubertafel"), spiel, 1)
        shutil.copy(schritte(d, ds.Partie(d)), ziel)
    except tp.Fehlschlag as e:
        fehler = f"{os.path.basename(ziel)}: {e}"
        if d and d.spiel:
            shutil.copy(d.bildschirmfoto("fehler"), ziel)
    finally:
        if d:
            d.aufraeumen()
        shutil.rmtree(ordner, ignore_errors=True)
    return fehler


def nebeneinander(links, rechts, ziel, titel):
    """One picture, the two side by side with a caption over each."""
    teile = []
    for bild, text in zip([links, rechts], titel):
        beschriftet = bild + ".beschriftet.png"
        r = subprocess.run(["convert", bild, "-background", "white", "-fill", "black", "-pointsize", "20",
                            "label:" + text, "+swap", "-gravity", "center", "-append", beschriftet],
                           capture_output=True)
        teile.append(beschriftet if r.returncode == 0 else bild)
    subprocess.run(["convert"] + teile + ["-background", "gray50", "-splice", "8x0", "+append", ziel], check=True)
    for t in teile:
        if t.endswith(".beschriftet.png"):
            os.remove(t)


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--linux", required=True)
    a.add_argument("--windows", required=True)
    a.add_argument("--daten", required=True)
    a.add_argument("--ziel", required=True)
    a.add_argument("--eine", nargs=4, metavar=("AUFNAHME", "WINE", "DPI", "DATEI"), help=argparse.SUPPRESS)
    args = a.parse_args()
    for k in ["linux", "windows", "daten", "ziel"]:
        setattr(args, k, os.path.abspath(getattr(args, k)))
    ablage = os.path.join(args.ziel, "laeufe")
    if args.eine:
        name, unter_wein, dpi, datei = args.eine
        fehler = aufnehmen(args, ablage, name, unter_wein == "1", int(dpi), datei)
        if fehler:
            print(fehler)
        sys.exit(1 if fehler else 0)
    fehlt = wein.fehlende_programme()
    if fehlt:
        sys.exit(f"{', '.join(fehlt)} fehlt (scripts/pakete.sh installiert es)")
    os.makedirs(ablage, exist_ok=True)
    laeufe = [("hauptfenster", False, 96, "hauptfenster_linux.png"),
              ("hauptfenster", True, 96, "hauptfenster_wine.png"),
              ("hauptfenster", True, 144, "hauptfenster_wine_144dpi.png"),
              ("superspiel", False, 96, "superspiel_linux.png"),
              ("superspiel", True, 96, "superspiel_wine.png")]
    # The template first, so the runs side by side only copy it.
    wein.vorlage(ablage)
    prozesse = [subprocess.Popen([sys.executable] + sys.argv + ["--eine", name, str(int(unter_wein)), str(dpi),
                                                                 os.path.join(args.ziel, datei)],
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                 preexec_fn=tp.mit_uns_enden)
                for name, unter_wein, dpi, datei in laeufe]
    fehler = [p.communicate()[0].strip().splitlines()[-1] for p in prozesse if p.wait() != 0]
    shutil.rmtree(ablage, ignore_errors=True)
    z = lambda n: os.path.join(args.ziel, n)  # noqa: E731
    paare = [("hauptfenster.png", "hauptfenster_linux.png", "hauptfenster_wine.png", ["Linux (Qt)", "Wine"]),
             ("superspiel.png", "superspiel_linux.png", "superspiel_wine.png", ["Linux (Qt)", "Wine"]),
             ("hauptfenster_144dpi.png", "hauptfenster_wine.png", "hauptfenster_wine_144dpi.png",
              ["Wine, 96 dpi", "Wine, 144 dpi"])]
    for ziel, links, rechts, titel in paare:
        if os.path.exists(z(links)) and os.path.exists(z(rechts)):
            nebeneinander(z(links), z(rechts), z(ziel), titel)
            print(z(ziel))
    for f in fehler:
        print("FEHLER " + f)
    sys.exit(1 if fehler else 0)


if __name__ == "__main__":
    main()
