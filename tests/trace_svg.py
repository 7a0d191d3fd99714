#!/usr/bin/env python3
"""The SVG strip of tri-stats --trace, as a reader gets it: it parses as
XML, its cells hold the trace's tables and their colours, and librsvg draws
it with those colours where the cells are.

    tests/trace_svg.py TRI_STATS RSVG_CONVERT WORK_DIR

Exits 0 when every check holds, 1 with a message otherwise, 77 (skipped)
when rsvg-convert cannot be run.
"""

import os
import subprocess
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lecture_png import pixels  # noqa: E402

SVG = "{http://www.w3.org/2000/svg}"
# Viridis at its ends: the smallest value's colour and the largest's.
SOMBRE, CLAIR = (0x44, 0x01, 0x54), (0xfd, 0xe7, 0x25)


def echouer(message):
    print(f"trace_svg: {message}", file=sys.stderr)
    sys.exit(1)


def lancer(commande):
    r = subprocess.run(commande, capture_output=True)
    if r.returncode != 0:
        echouer(f"{' '.join(commande)}: status {r.returncode}: "
                f"{r.stderr.decode(errors='replace')}")
    return r.stdout


def proche(a, b):
    return all(abs(x - y) <= 3 for x, y in zip(a, b))


def main():
    if len(sys.argv) != 4:
        echouer("usage: trace_svg.py TRI_STATS RSVG_CONVERT WORK_DIR")
    stats, rsvg, dossier = sys.argv[1:]
    if not os.access(rsvg, os.X_OK):
        print(f"trace_svg: {rsvg} cannot be run: skipped")
        sys.exit(77)
    os.makedirs(dossier, exist_ok=True)

    svg = lancer([stats, "--trace", "r", "--svg", "16"])
    csv = lancer([stats, "--trace", "r", "--csv", "16"]).decode()
    lignes = csv.splitlines()
    colonne = lignes[0].split(",").index("table")
    tables = [[int(v) for v in ligne.split(",")[colonne].split()]
              for ligne in lignes[1:]]
    try:
        racine = ET.fromstring(svg)
    except ET.ParseError as e:
        echouer(f"the SVG does not parse: {e}")
    if racine.tag != SVG + "svg" or racine.find(SVG + "title") is None:
        echouer("no <svg> root with a <title>")
    fond = racine.find(SVG + "rect")
    if fond is None or fond.get("fill") != "#ffffff":
        echouer("no opaque background first")

    cellules = {(int(r.get("data-etape")), int(r.get("data-position"))): r
                for r in racine.iter(SVG + "rect")
                if r.get("class") == "cellule"}
    valeurs = {(int(t.get("data-etape")), int(t.get("data-position"))): t.text
               for t in racine.iter(SVG + "text")
               if t.get("class") == "valeur"}
    if len(cellules) != 16 * len(tables):
        echouer(f"{len(cellules)} cells for {len(tables)} rows of 16")
    # One value: the last row's first cell holds the sorted table's first.
    if valeurs.get((len(tables) - 1, 0)) != str(tables[-1][0]):
        echouer(f"cell (last, 0) says {valeurs.get((len(tables) - 1, 0))}, "
                f"not {tables[-1][0]}")
    if len(cellules) != len(valeurs):
        echouer("a cell of 16 columns has no value written in it")

    # One colour: the input's smallest value is the map's dark end, its
    # largest the light end, in the file and in the picture librsvg draws.
    petit = tables[0].index(min(tables[0]))
    grand = tables[0].index(max(tables[0]))
    fichier = os.path.join(dossier, "trace.svg")
    png = os.path.join(dossier, "trace.png")
    with open(fichier, "wb") as f:
        f.write(svg)
    lancer([rsvg, "-o", png, fichier])
    try:
        _, _, pixel = pixels(png)
    except ValueError as e:
        echouer(str(e))
    for position, attendu in ((petit, SOMBRE), (grand, CLAIR)):
        r = cellules[(0, position)]
        if r.get("fill") != "#%02x%02x%02x" % attendu:
            echouer(f"cell (0, {position}) is {r.get('fill')}")
        # A corner of the cell, clear of its figure.
        x = int(float(r.get("x")) + 2)
        y = int(float(r.get("y")) + 2)
        if not proche(pixel(x, y), attendu):
            echouer(f"librsvg draws cell (0, {position}) as {pixel(x, y)}, "
                    f"not {attendu}")
    print("trace_svg: 4 checks passed")


if __name__ == "__main__":
    main()
