#!/usr/bin/python3
"""Draws the board tiles, the window background, the Extradreh token and the program icon.

Usage: bilder.py [ZIELORDNER]   (default: the data folder of the repository)

Everything is computed from formulas and a fixed random seed, so a second run gives the
same files byte for byte.
"""

import math
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFont

from gemeinsam import Abbruch, hauptprogramm, sicher_schreiben, zielordner

# Shapes are drawn this many times larger and then averaged down, which gives smooth edges.
UEBER = 4

KACHEL = (168, 204)          # 580 x 710 twips at a little over four times 96 dpi
HINTERGRUND = (1600, 1160)   # the main window (12000 x 8700 twips) at twice 96 dpi
EXTRA = (376, 80)            # the 1410 x 300 twips token box at four times 96 dpi
SYMBOL = 256

# The wheel of the game: 24 sectors, counter-clockwise from 3 o'clock.
RADFARBEN = [
    (255, 0, 0), (255, 42, 0), (255, 84, 0), (255, 126, 0), (255, 157, 0), (255, 185, 0),
    (255, 213, 0), (255, 255, 0), (205, 255, 0), (155, 255, 0), (105, 255, 0), (0, 250, 169),
    (0, 194, 197), (0, 138, 225), (0, 82, 253), (0, 0, 213), (0, 0, 171), (0, 0, 129),
    (129, 0, 129), (171, 0, 171), (213, 0, 213), (255, 0, 255), (255, 0, 170), (255, 0, 128),
]

FONT_KANDIDATEN = [
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
]


# --- small numeric helpers --------------------------------------------------------------

def gitter(breite, hoehe, faktor=1):
    """Pixel-centre coordinates in final-image pixels, sampled `faktor` times per pixel."""
    xs = (np.arange(breite * faktor) + 0.5) / faktor
    ys = (np.arange(hoehe * faktor) + 0.5) / faktor
    return np.meshgrid(xs, ys)


def verkleinern(bild, faktor):
    """Average blocks of faktor x faktor samples (works for any number of channels)."""
    h, w = bild.shape[0] // faktor, bild.shape[1] // faktor
    form = (h, faktor, w, faktor) + bild.shape[2:]
    return bild[:h * faktor, :w * faktor].reshape(form).mean(axis=(1, 3))


def glatt(kante, breite):
    """Soft step from 0 to 1 over `breite` pixels around 0 (anti-aliased edges)."""
    return np.clip(0.5 + kante / max(breite, 1e-6), 0.0, 1.0)


def farbe(hexwert):
    hexwert = hexwert.lstrip("#")
    return np.array([int(hexwert[i:i + 2], 16) for i in (0, 2, 4)], dtype=float) / 255.0


def mischen(a, b, t):
    t = np.asarray(t, dtype=float)
    if t.ndim:
        t = t[..., None]
    return a * (1.0 - t) + b * t


def zu_bild(rgb):
    return Image.fromarray(np.clip(np.rint(rgb * 255.0), 0, 255).astype(np.uint8), "RGB")


def als_bmp(bild, ziel):
    # Pillow writes RGB images as 24-bit BI_RGB bitmaps, which every reader understands.
    sicher_schreiben(ziel, lambda temp: bild.convert("RGB").save(temp, format="BMP"))


def schrift(groesse):
    for pfad in FONT_KANDIDATEN:
        if os.path.exists(pfad):
            return ImageFont.truetype(pfad, groesse)
    raise Abbruch("Keine fette Schrift gefunden (fehlt das Paket fonts-dejavu-core?). "
                  "Gesucht wurde: " + ", ".join(FONT_KANDIDATEN))


# --- relief shading ---------------------------------------------------------------------

def beleuchten(hoehe, grund, tiefe=1.0, glanz=0.25):
    """Light a height field from the upper left, as if pressed into metal or card."""
    gy, gx = np.gradient(hoehe)
    nx, ny, nz = -gx * tiefe, -gy * tiefe, np.ones_like(hoehe)
    laenge = np.sqrt(nx * nx + ny * ny + nz * nz)
    licht = np.array([-0.55, -0.65, 1.0])
    licht /= np.linalg.norm(licht)
    lambert = (nx * licht[0] + ny * licht[1] + nz * licht[2]) / laenge
    faktor = lambert / licht[2]                 # 1 on a flat surface
    farbe_ = grund * np.clip(faktor, 0.0, 2.0)[..., None]
    spitze = np.clip(faktor - 1.0, 0.0, None) ** 2 * glanz
    return np.clip(farbe_ + spitze[..., None], 0.0, 1.0)


def rahmen_abstand(x, y, breite, hoehe):
    """Distance of each point to the nearest tile edge."""
    return np.minimum(np.minimum(x, breite - x), np.minimum(y, hoehe - y))


def kachel_rahmen(d, bevel):
    """Raised rim: a ramp up from the edge, a plateau and a narrow groove before the panel."""
    rampe = np.clip(d / bevel, 0.0, 1.0)
    rampe = np.sin(rampe * math.pi / 2)
    rille = np.exp(-((d - bevel - 3.0) / 1.6) ** 2) * 0.45
    return rampe - rille


# --- the five tiles ---------------------------------------------------------------------

def motiv_rauten(u, v):
    """A lattice of low diamond-shaped pyramids."""
    gu = (u / 36.0 + 0.5) % 1.0 - 0.5
    gv = (v / 44.0 + 0.5) % 1.0 - 0.5
    return np.clip(1.0 - 2.0 * (np.abs(gu) + np.abs(gv)), 0.0, None) * 1.6


def motiv_ringe(u, v):
    """Concentric rings around the centre, fading outwards."""
    r = np.hypot(u, v)
    return (0.5 + 0.5 * np.cos(2 * math.pi * r / 22.0)) * np.exp(-(r / 120.0) ** 2) * 1.3


def motiv_wellen(u, v):
    """Horizontal waves."""
    phase = (v + 7.0 * np.sin(2 * math.pi * u / 64.0)) / 26.0
    return (0.5 + 0.5 * np.cos(2 * math.pi * phase)) ** 2 * 1.1


def motiv_knoepfe(u, v):
    """A grid of small domes with a star-shaped middle."""
    gu = (u / 38.0) % 1.0 - 0.5
    gv = (v / 38.0) % 1.0 - 0.5
    kuppel = np.clip(1.0 - (np.hypot(gu, gv) / 0.28) ** 2, 0.0, None) ** 0.8
    r = np.hypot(u, v)
    winkel = np.arctan2(v, u)
    zacke = np.abs(np.cos(2 * winkel)) ** 4                 # four sharp rays, along the axes
    stern = np.clip(1.0 - r / (12.0 + 32.0 * zacke), 0.0, None) ** 0.7
    return np.maximum(kuppel * (r > 50.0), stern * 1.4)


LEERE_KACHELN = [
    # motif, base colour
    (motiv_rauten, "#4b6a7b"),
    (motiv_ringe, "#4f6580"),
    (motiv_wellen, "#476d72"),
    (motiv_knoepfe, "#56687a"),
]


def leere_kachel(motiv, grundfarbe):
    f = UEBER
    b, h = KACHEL
    x, y = gitter(b, h, f)
    d = rahmen_abstand(x, y, b, h)
    bevel = 11.0
    innen = np.clip((d - bevel - 6.0) / 3.0, 0.0, 1.0)   # the motif stays off the rim
    relief = kachel_rahmen(d, bevel) * 6.0 + motiv(x - b / 2, y - h / 2) * innen * 2.4
    grund = farbe(grundfarbe)
    # slightly lighter towards the top, like a lit surface
    verlauf = 1.06 - 0.12 * (y / h)
    grund_feld = grund[None, None, :] * verlauf[..., None]
    rgb = beleuchten(relief * f, grund_feld, tiefe=1.0 / f, glanz=0.18)
    # a dark hairline right at the edge keeps neighbouring tiles apart
    rand = np.clip(1.0 - d / 1.2, 0.0, 1.0)[..., None]
    rgb = rgb * (1.0 - 0.45 * rand)
    return zu_bild(verkleinern(rgb, f))


def buchstaben_kachel():
    f = UEBER
    b, h = KACHEL
    x, y = gitter(b, h, f)
    d = rahmen_abstand(x, y, b, h)
    bevel = 7.0
    relief = np.sin(np.clip(d / bevel, 0.0, 1.0) * math.pi / 2) * 4.0
    oben, unten = farbe("#fbf8ee"), farbe("#efe7d2")
    grund = mischen(oben, unten, y / h)
    rgb = beleuchten(relief * f, grund, tiefe=1.0 / f, glanz=0.10)
    # a thin, warm line just inside the bevel frames the writing area
    linie = np.exp(-((d - bevel - 3.5) / 0.7) ** 2)[..., None]
    rgb = mischen(rgb, farbe("#d8cba8")[None, None, :], linie[..., 0] * 0.55)
    rand = np.clip(1.0 - d / 1.2, 0.0, 1.0)[..., None]
    rgb = rgb * (1.0 - 0.35 * rand)
    return zu_bild(verkleinern(rgb, f))


# --- the window background --------------------------------------------------------------

def hintergrund_rgb():
    """Deep blue at the top left to violet at the bottom, with a soft halo behind the wheel."""
    b, h = HINTERGRUND
    x, y = gitter(b, h)
    t = np.clip(0.75 * (y / h) + 0.25 * (x / b), 0.0, 1.0)
    t = t * t * (3 - 2 * t)
    rgb = mischen(farbe("#1f2c63"), farbe("#5a3d8c"), t)
    # halo around the wheel centre (7800, 6000 twips): round, so the rings the game draws
    # just outside the wheel meet the same colour all the way round
    r = np.hypot(x - 1040.0, y - 800.0)
    halo = np.exp(-((r - 250.0) / 190.0) ** 2) * (r > 250.0) + (r <= 250.0)
    rgb = rgb + 0.06 * halo[..., None] * farbe("#9fb0ff")
    # two faint nebula clouds in the empty corners
    for (cx, cy, rad, ton, staerke) in [(1380, 150, 330, "#6c7fd8", 0.07),
                                        (760, 1040, 420, "#b07ad8", 0.05)]:
        wolke = np.exp(-(((x - cx) ** 2 + (y - cy) ** 2) / (rad * rad)))
        rgb = rgb + staerke * wolke[..., None] * farbe(ton)
    # a light vignette keeps the edges calm
    vx, vy = (x / b - 0.5) * 2, (y / h - 0.5) * 2
    rgb = rgb * (1.0 - 0.10 * np.clip(vx * vx + vy * vy - 0.4, 0.0, None))[..., None]
    return np.clip(rgb, 0.0, 1.0)


def sterne(rgb, zufall):
    b, h = HINTERGRUND
    licht = np.zeros((h, b))

    def ruhig(px, py):
        # fewer and fainter stars behind the player names and the message line
        if px < 560 and 600 < py < 1120:
            return 0.35
        return 1.0

    for _ in range(520):
        px, py = zufall.uniform(0, b), zufall.uniform(0, h)
        hell = zufall.uniform(0.08, 0.42) * ruhig(px, py)
        radius = zufall.uniform(0.6, 1.5)
        x0, x1 = int(max(px - 5, 0)), int(min(px + 6, b))
        y0, y1 = int(max(py - 5, 0)), int(min(py + 6, h))
        gx, gy = np.meshgrid(np.arange(x0, x1) + 0.5, np.arange(y0, y1) + 0.5)
        licht[y0:y1, x0:x1] += hell * np.exp(-((gx - px) ** 2 + (gy - py) ** 2) / (radius * radius))

    # a few sparkles with four soft rays
    for _ in range(16):
        px, py = zufall.uniform(0, b), zufall.uniform(0, h)
        if ruhig(px, py) < 1.0 or (180 < px < 1100 and 80 < py < 500):
            continue  # not behind the names, and hidden by the board anyway
        hell = zufall.uniform(0.35, 0.6)
        laenge = zufall.uniform(9, 18)
        x0, x1 = int(max(px - 24, 0)), int(min(px + 25, b))
        y0, y1 = int(max(py - 24, 0)), int(min(py + 25, h))
        gx, gy = np.meshgrid(np.arange(x0, x1) + 0.5, np.arange(y0, y1) + 0.5)
        dx, dy = gx - px, gy - py
        strahl = (np.exp(-(dx / laenge) ** 2 - (dy / 0.9) ** 2)
                  + np.exp(-(dy / laenge) ** 2 - (dx / 0.9) ** 2))
        kern = np.exp(-(dx * dx + dy * dy) / 4.0)
        licht[y0:y1, x0:x1] += hell * (0.6 * strahl + kern)

    licht = np.clip(licht, 0.0, 1.0)[..., None]
    sternfarbe = farbe("#eef0ff")
    return rgb * (1.0 - licht) + sternfarbe * licht


def hintergrund():
    zufall = np.random.default_rng(20240517)
    return zu_bild(sterne(hintergrund_rgb(), zufall))


# --- Extradreh token --------------------------------------------------------------------

def kreissektor_maske(x, y, cx, cy, r, a0, a1):
    """Mask of a pie slice, angles counter-clockwise from 3 o'clock as on the game wheel."""
    winkel = np.mod(np.arctan2(-(y - cy), x - cx), 2 * math.pi)
    return (np.hypot(x - cx, y - cy) <= r) & (winkel >= a0) & (winkel < a1)


def rad_zeichnen(rgb, alpha, x, y, cx, cy, r, sektoren=24):
    """Paints a small coloured wheel with gold rim and hub into rgb/alpha (sample space)."""
    winkel = np.mod(np.arctan2(-(y - cy), x - cx), 2 * math.pi)
    dist = np.hypot(x - cx, y - cy)
    index = np.floor(winkel / (2 * math.pi) * sektoren).astype(int) % sektoren
    schritt = len(RADFARBEN) // sektoren
    palette = np.array(RADFARBEN[::schritt][:sektoren], dtype=float) / 255.0
    innen = dist <= r
    rgb[innen] = palette[index[innen]]
    # thin light spokes between the sectors
    teil = (winkel / (2 * math.pi) * sektoren) % 1.0
    speiche = np.minimum(teil, 1.0 - teil) * dist * 2 * math.pi / sektoren
    speiche_maske = innen & (speiche < r * 0.012)
    rgb[speiche_maske] = mischen(rgb[speiche_maske], np.ones(3), 0.55)
    # rim and hub
    rand = (dist > r) & (dist <= r * 1.09)
    glanz = 0.5 + 0.5 * np.cos(winkel - 2.2)
    gold = mischen(farbe("#a8730f"), farbe("#ffe08a"), glanz)
    rgb[rand] = gold[rand]
    nabe = dist <= r * 0.2
    rgb[nabe] = mischen(farbe("#fff6dc"), farbe("#d9b45a"), np.clip(dist / (r * 0.2), 0, 1))[nabe]
    alpha[dist <= r * 1.09] = 1.0


def extra_token():
    f = UEBER
    b, h = EXTRA
    x, y = gitter(b, h, f)
    # outside the ticket: the background colour where the game shows the token
    hg = hintergrund_rgb()
    umgebung = np.mean([hg[int(t / 15 * 2) + 10, 60] for t in (5280, 6240, 7140)], axis=0)
    rgb = np.ones((h * f, b * f, 3)) * umgebung

    rand = 3.0
    ecke = 9.0
    kerbe = 13.0
    # rounded rectangle with round notches half-way up both short ends
    qx = np.clip(np.abs(x - b / 2) - (b / 2 - rand - ecke), 0, None)
    qy = np.clip(np.abs(y - h / 2) - (h / 2 - rand - ecke), 0, None)
    abstand = ecke - np.hypot(qx, qy)                       # > 0 inside
    for kx in (rand, b - rand):
        abstand = np.minimum(abstand, np.hypot(x - kx, y - h / 2) - kerbe)
    form = glatt(abstand, 1.0 / f)

    # gold with a bright band a third of the way down, like polished metal
    t = y / h
    gold = mischen(farbe("#fff0a8"), farbe("#e9b233"), np.clip(t / 0.45, 0, 1))
    gold = mischen(gold, farbe("#b9790f"), np.clip((t - 0.45) / 0.55, 0, 1))
    band = np.exp(-((t - 0.3) / 0.08) ** 2) * 0.35
    gold = np.clip(gold + band[..., None], 0, 1)
    # darker outline and a dotted perforation inside it
    kontur = np.clip(1.0 - np.abs(abstand - 1.2) / 1.3, 0, 1)
    gold = mischen(gold, farbe("#7a4d05"), kontur * 0.9)
    perf_linie = np.abs(abstand - 6.5) < 0.9
    perf = perf_linie & (((x + y) % 7.0) < 3.5)
    gold = mischen(gold, farbe("#9b6a12"), perf * 0.55)
    rgb = mischen(rgb, gold, form)

    # small wheel with a circling arrow on the left
    cx, cy, r = 44.0, h / 2, 19.0
    rad_rgb = rgb.copy()
    rad_alpha = np.zeros(x.shape)
    rad_zeichnen(rad_rgb, rad_alpha, x, y, cx, cy, r, sektoren=12)
    rgb = mischen(rgb, rad_rgb, rad_alpha)
    dist = np.hypot(x - cx, y - cy)
    winkel = np.mod(np.arctan2(-(y - cy), x - cx), 2 * math.pi)
    bogen = (np.abs(dist - (r + 7.0)) < 2.2) & ((winkel > 0.5) & (winkel < 2 * math.pi - 0.15))
    rgb[bogen] = farbe("#6b2e00")
    # arrow head at the open end of the arc, pointing counter-clockwise (the wheel's sense)
    spitze_w = 0.35
    px, py = cx + (r + 7.0) * math.cos(spitze_w), cy - (r + 7.0) * math.sin(spitze_w)
    tx, ty = -math.sin(spitze_w), -math.cos(spitze_w)        # clockwise tangent in image space
    nx, ny = math.cos(spitze_w), -math.sin(spitze_w)
    ax, ay = x - px, y - py
    laengs = ax * tx + ay * ty
    quer = ax * nx + ay * ny
    kopf = (laengs > -1.0) & (laengs < 9.0) & (np.abs(quer) < (9.0 - laengs) * 0.75)
    rgb[kopf] = farbe("#6b2e00")

    bild = zu_bild(rgb)
    # lettering: dark brown with a light edge below, pressed into the gold
    zeichner = ImageDraw.Draw(bild)
    font = schrift(34 * f)
    text = "EXTRADREH"
    kasten = zeichner.textbbox((0, 0), text, font=font)
    breite_t = kasten[2] - kasten[0]
    links = (86 * f + (b - 14) * f) / 2 - breite_t / 2 - kasten[0]
    oben = h * f / 2 - (kasten[3] + kasten[1]) / 2
    zeichner.text((links + 1.5 * f, oben + 1.5 * f), text, font=font, fill=(255, 246, 200))
    zeichner.text((links, oben), text, font=font, fill=(92, 46, 0))
    return bild.resize((b, h), Image.BOX)


# --- program icon -----------------------------------------------------------------------

def symbol():
    f = UEBER
    n = SYMBOL
    x, y = gitter(n, n, f)
    rgb = np.zeros(x.shape + (3,))
    alpha = np.zeros(x.shape)
    cx, cy, r = 128.0, 136.0, 100.0

    # soft shadow under the wheel
    schatten = np.clip(1.0 - (np.hypot(x - cx - 4, y - cy - 7) - r) / 12.0, 0, 1) * 0.45
    schatten = np.where(np.hypot(x - cx - 4, y - cy - 7) < r, 0.45, schatten)
    alpha = np.maximum(alpha, schatten)

    rad_rgb = np.zeros_like(rgb)
    rad_alpha = np.zeros_like(alpha)
    rad_zeichnen(rad_rgb, rad_alpha, x, y, cx, cy, r)
    # a touch of shading makes the disc look round
    licht = 1.0 + 0.18 * np.clip(1.0 - np.hypot(x - cx + 35, y - cy + 40) / 150.0, 0, 1)
    rad_rgb = np.clip(rad_rgb * licht[..., None], 0, 1)
    rgb = mischen(rgb, rad_rgb, rad_alpha)
    alpha = np.maximum(alpha, rad_alpha)

    # pointer at the top, pointing down into the wheel
    spitze_y, basis_y = 60.0, 12.0
    anteil = (y - basis_y) / (spitze_y - basis_y)
    halbbreite = (1.0 - anteil) * 18.0
    rand = (y > basis_y - 3.5) & (y < spitze_y + 5.0) & (np.abs(x - cx) < halbbreite + 4.0)
    rgb[rand] = farbe("#5c1e00")
    alpha[rand] = 1.0
    zeiger = (y > basis_y) & (y < spitze_y) & (np.abs(x - cx) < halbbreite)
    zeiger_farbe = mischen(farbe("#fff0a0"), farbe("#d99a1c"), np.clip((x - cx + 18) / 36, 0, 1))
    rgb[zeiger] = zeiger_farbe[zeiger]

    # a four-pointed golden sparkle at the upper right: the magic
    sx, sy, gr = 212.0, 42.0, 30.0
    dx, dy = np.abs(x - sx), np.abs(y - sy)
    form = (dx / gr) ** 0.5 + (dy / gr) ** 0.5
    kontur = form < 1.0
    kern = (dx / (gr - 4)) ** 0.5 + (dy / (gr - 4)) ** 0.5 < 1.0
    rgb[kontur] = farbe("#a8660a")
    rgb[kern] = mischen(farbe("#fffbe0"), farbe("#ffc630"),
                        np.clip(np.hypot(x - sx, y - sy) / 18.0, 0, 1))[kern]
    alpha[kontur] = 1.0

    rgba = np.concatenate([rgb * alpha[..., None], alpha[..., None]], axis=2)
    klein = verkleinern(rgba, f)
    a = klein[..., 3:4]
    farben = np.where(a > 0, klein[..., :3] / np.maximum(a, 1e-6), 0)
    daten = np.concatenate([farben, a], axis=2)
    return Image.fromarray(np.clip(np.rint(daten * 255), 0, 255).astype(np.uint8), "RGBA")


def als_png(bild, ziel):
    sicher_schreiben(ziel, lambda temp: bild.save(temp, format="PNG", optimize=True))


def main(argv):
    if len(argv) > 1:
        raise Abbruch("Aufruf: bilder.py [ZIELORDNER]")
    standard = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")
    ziel = zielordner(argv[0] if argv else standard)
    schrift(10)  # fail before anything is written if the font is missing

    for nummer, (motiv, grundfarbe) in enumerate(LEERE_KACHELN, start=1):
        als_bmp(leere_kachel(motiv, grundfarbe), os.path.join(ziel, f"STAN{nummer}.BMP"))
    als_bmp(buchstaben_kachel(), os.path.join(ziel, "STAN5.BMP"))
    als_bmp(hintergrund(), os.path.join(ziel, "HINTERG.BMP"))
    als_bmp(extra_token(), os.path.join(ziel, "EXTRA.BMP"))
    als_png(symbol(), os.path.join(ziel, "zauber.png"))
    print(f"Bilder geschrieben nach {ziel}")


if __name__ == "__main__":
    hauptprogramm(main)
