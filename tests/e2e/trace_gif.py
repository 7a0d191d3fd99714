#!/usr/bin/env python3
"""The animated GIF of tri-stats --trace L --gif, as a slide viewer gets
it: decoded by Pillow (Debian's python3-pil), it has a frame for the input
and one a step of the CSV trace, all of one size, looped, the input and the
last step shown longer; in each frame every bar's foot has its value's
colour on viridis and every bar's height is in proportion to its value,
both read back to the CSV's table of that step, at the places the GIF's
comment gives, a bar standing on its foot (on the zero line) with no line
between them; the bars span at least 80% of the frame's width, however
short the table; and no ink lies in the frame's margin. On each sort at 1,
2, 5, 16, 33 and 64 elements, at 200 on three shapes (aleatoire,
croissante, decroissante), and on equal values, few values, zeros,
negative and extreme 64-bit values.

    tests/e2e/trace_gif.py TRI_STATS WORK_DIR

Exits 0 when every check holds, 1 with a message otherwise, 77 (skipped)
when Pillow is missing or tri-stats was built without giflib. Under
another python3 first on the path (a version manager's), which Debian's
Pillow does not serve, the script runs itself again with Debian's. How the
frames are drawn, pixel for pixel, is
tests/stats/ecrits/trace/test_animation.cpp's.
"""

import concurrent.futures
import io
import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from outils import echouer, lancer  # noqa: E402

# Debian's python3-pil serves Debian's python3: another python3 first on
# the path (a version manager's) is left for it.
DEBIAN = "/usr/bin/python3"
try:
    from PIL import Image
except ImportError:
    if os.path.realpath(sys.executable) != os.path.realpath(DEBIAN) and \
            os.access(DEBIAN, os.X_OK):
        os.execv(DEBIAN, [DEBIAN, "-B", *sys.argv])
    print("trace_gif: Pillow (python3-pil) is missing: skipped")
    sys.exit(77)

# Viridis at its stops, as the program's pictures interpolate it.
VIRIDIS = [(0x44, 0x01, 0x54), (0x47, 0x2d, 0x7b), (0x3b, 0x52, 0x8b),
           (0x2c, 0x72, 0x8e), (0x21, 0x91, 0x8c), (0x28, 0xae, 0x80),
           (0x5e, 0xc9, 0x62), (0xad, 0xdc, 0x30), (0xfd, 0xe7, 0x25)]
BLANC = (255, 255, 255)
# How long the input, each step and the last step stay, in milliseconds.
DUREES = 1500, 600, 3000
# The band inside the frame's edge where nothing is drawn.
BANDE = 8
# The share of the frame's width the bars span at the least, from the
# first bar's left edge to the last's right edge.
ETENDUE_MIN = 0.8


def viridis(v, petit, grand):
    if petit == grand:
        t = 0.5
    else:
        t = float(v - petit) / float(grand - petit)
    x = min(max(t, 0.0), 1.0) * (len(VIRIDIS) - 1)
    k = min(int(x), len(VIRIDIS) - 2)
    f = x - k
    return tuple(math.floor(a * (1 - f) + b * f + 0.5)
                 for a, b in zip(VIRIDIS[k], VIRIDIS[k + 1]))


def tables_du_csv(stats, lettre, argv):
    lignes = lancer([stats, "--trace", lettre, "--csv", *argv]).decode()
    lignes = lignes.splitlines()
    colonnes = lignes[0].split(",")
    return [[int(v) for v in dict(zip(colonnes, l.split(",")))["table"]
             .split()] for l in lignes[1:]]


def disposition(commentaire, lettre, n):
    """The layout the GIF's comment gives: its key=value words."""
    mots = commentaire.decode("ascii").split()
    if mots[:3] != ["tri-stats", "trace", lettre + ":"]:
        echouer(f"comment {commentaire!r}")
    d = {k: int(v) for k, v in (m.split("=") for m in mots[3:])}
    if d["n"] != n:
        echouer(f"comment {commentaire!r} for {n} elements")
    return d


def verifier(stats, dossier, lettre, argv):
    """One GIF against its CSV trace; returns its size in bytes."""
    quoi = " ".join(["--trace", lettre, "--gif", *argv])
    tables = tables_du_csv(stats, lettre, argv)
    n = len(tables[0])
    octets = lancer([stats, "--trace", lettre, "--gif", *argv])
    if octets[:6] != b"GIF89a":
        echouer(f"{quoi}: not a GIF89a")
    nom = "-".join([lettre, *argv]).replace(" ", "_")[:60]
    with open(os.path.join(dossier, nom + ".gif"), "wb") as f:
        f.write(octets)
    image = Image.open(io.BytesIO(octets))
    if image.n_frames != len(tables):
        echouer(f"{quoi}: {image.n_frames} frames for {len(tables) - 1} "
                "steps and the input")
    if image.info.get("loop") != 0:
        echouer(f"{quoi}: not looped forever ({image.info.get('loop')})")
    d = disposition(image.info.get("comment", b""), lettre, n)
    largeur, hauteur = image.size
    etendue = (n - 1) * d["colonne"] + d["barre"]
    if etendue < ETENDUE_MIN * largeur:
        echouer(f"{quoi}: the bars span {etendue} of the frame's {largeur} "
                "pixels")
    petit, grand = min(tables[0]), max(tables[0])
    bas, haut = min(0, petit), max(0, grand)
    for s, table in enumerate(tables):
        image.seek(s)
        attendue = DUREES[2] if s == len(tables) - 1 else \
            DUREES[0] if s == 0 else DUREES[1]
        if image.info.get("duration") != attendue:
            echouer(f"{quoi}: frame {s} lasts {image.info.get('duration')} "
                    f"ms, not {attendue}")
        rgb = image.convert("RGB")
        if rgb.size != (largeur, hauteur):
            echouer(f"{quoi}: frame {s} is {rgb.size}")
        px = rgb.load()
        for x in range(largeur):
            for y in list(range(BANDE)) + list(range(hauteur - BANDE,
                                                     hauteur)):
                if px[x, y] != BLANC:
                    echouer(f"{quoi}: frame {s}: ink at ({x}, {y})")
        for y in range(hauteur):
            for x in list(range(BANDE)) + list(range(largeur - BANDE,
                                                     largeur)):
                if px[x, y] != BLANC:
                    echouer(f"{quoi}: frame {s}: ink at ({x}, {y})")
        for k, v in enumerate(table):
            couleur = viridis(v, petit, grand)
            x = d["gauche"] + k * d["colonne"] + d["barre"] // 2
            pied = px[x, d["pied"] + d["hauteur_pied"] // 2]
            if pied != couleur:
                echouer(f"{quoi}: frame {s}, position {k} (value {v}): foot "
                        f"{pied}, not {couleur}")
            # The bar: its run of the colour from the zero line, up for a
            # positive value and down for a negative one to the foot.
            sens = -1 if v > 0 else 1
            y = d["zero"] - 1 if v > 0 else d["zero"]
            longueur = 0
            while v != 0 and 0 <= y < d["pied"] and px[x, y] == couleur:
                longueur += 1
                y += sens
            # Standing on the zero line at the foot, a bar meets it.
            if v > 0 and d["zero"] == d["pied"] and px[x, d["pied"] - 1] != couleur:
                echouer(f"{quoi}: frame {s}, position {k} (value {v}): "
                        f"{px[x, d['pied'] - 1]} between the bar and its foot")
            attendue = 0 if haut == bas else \
                round(d["hauteur"] * abs(v) / (haut - bas))
            if v != 0:
                attendue = max(attendue, 1)
            if abs(longueur - attendue) > 1:
                echouer(f"{quoi}: frame {s}, position {k} (value {v}): bar "
                        f"of {longueur} pixels, not {attendue}")
    return len(octets)


CAS = [(lettre, [str(n)]) for lettre in "ifr" for n in (1, 2, 5, 16, 33, 64)]
CAS += [(lettre, [*forme, "200"]) for lettre in "ifr"
        for forme in ([], ["-e", "croissante"], ["-e", "decroissante"])]
CAS += [
    ("r", ["-e", "constante", "12"]),
    ("f", ["-e", "valeurs:3", "40"]),
    ("i", ["--table", "0 0 0"]),
    ("r", ["--table", "-3 7 0 -12 5 0 2"]),
    ("f", ["--table", "9223372036854775807 -9223372036854775808 0 1 -1"]),
]


def main():
    if len(sys.argv) != 3:
        echouer("usage: trace_gif.py TRI_STATS WORK_DIR")
    stats, dossier = sys.argv[1:]
    essai = subprocess.run([stats, "--trace", "i", "--gif", "2"],
                           capture_output=True)
    if b"sans giflib" in essai.stderr:
        print("trace_gif: tri-stats is built without giflib: skipped")
        sys.exit(77)
    os.makedirs(dossier, exist_ok=True)
    with concurrent.futures.ThreadPoolExecutor(4) as groupe:
        tailles = list(groupe.map(
            lambda c: (c, verifier(stats, dossier, *c)), CAS))
    plus = max(t for (_, argv), t in tailles if argv[-1] == "200")
    print(f"trace_gif: {len(CAS)} GIFs against their CSV traces, frames, "
          f"colours, heights and margins checked; at 200 elements, at most "
          f"{plus} bytes")


if __name__ == "__main__":
    main()
