"""Helpers shared by the picture and sound generators."""

import os
import sys
import tempfile


class Abbruch(Exception):
    """A failure the user can fix; carries the German message shown to them."""


def zielordner(pfad):
    """Return the output folder as an absolute path, or stop with a clear message."""
    pfad = os.path.abspath(pfad)
    if not os.path.isdir(pfad):
        raise Abbruch(f"Der Zielordner \"{pfad}\" existiert nicht.")
    if not os.access(pfad, os.W_OK):
        raise Abbruch(f"In den Zielordner \"{pfad}\" darf nicht geschrieben werden.")
    return pfad


def sicher_schreiben(ziel, schreiber):
    """Write a file so that it is either complete or not there at all.

    `schreiber` gets a path in the same folder as `ziel` and writes the whole file to it;
    only then is it renamed over `ziel`, so an interrupted run never leaves half a file.
    """
    ordner = os.path.dirname(os.path.abspath(ziel))
    fd, temp = tempfile.mkstemp(prefix=".entstehend-", suffix=os.path.splitext(ziel)[1], dir=ordner)
    os.close(fd)
    try:
        schreiber(temp)
        os.chmod(temp, 0o644)
        os.replace(temp, ziel)
    except BaseException:
        if os.path.exists(temp):
            os.remove(temp)
        raise


def hauptprogramm(funktion):
    """Run `funktion(argv)`; turn an Abbruch into its message and exit code 1."""
    try:
        funktion(sys.argv[1:])
    except Abbruch as fehler:
        print(f"Fehler: {fehler}", file=sys.stderr)
        sys.exit(1)
    except KeyboardInterrupt:
        print("Abgebrochen.", file=sys.stderr)
        sys.exit(130)
