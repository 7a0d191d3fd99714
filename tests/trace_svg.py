#!/usr/bin/env python3
"""The SVG strip of tri-stats --trace, as a reader gets it: it parses as
XML, its cells hold the trace's tables and their colours, and librsvg draws
it with those colours where the cells are.

    tests/trace_svg.py TRI_STATS RSVG_CONVERT WORK_DIR

Exits 0 when every check holds, 1 with a message otherwise, 77 (skipped)
when rsvg-convert cannot be run.
"""

import os
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET
import zlib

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


def pixels(chemin):
    """Width, height and a function giving the RGB of a pixel of a PNG
    (8 bits a channel, RGB or RGBA, not interlaced)."""
    with open(chemin, "rb") as f:
        donnees = f.read()
    if donnees[:8] != b"\x89PNG\r\n\x1a\n":
        echouer(f"{chemin} is not a PNG")
    pos, idat, entete = 8, b"", None
    while pos < len(donnees):
        longueur, genre = struct.unpack(">I4s", donnees[pos:pos + 8])
        corps = donnees[pos + 8:pos + 8 + longueur]
        if genre == b"IHDR":
            entete = struct.unpack(">IIBBBBB", corps)
        elif genre == b"IDAT":
            idat += corps
        pos += 12 + longueur
    largeur, hauteur, profondeur, couleur, _, _, entrelace = entete
    if profondeur != 8 or couleur not in (2, 6) or entrelace:
        echouer(f"{chemin}: PNG of a kind this check does not read")
    octets = 3 if couleur == 2 else 4
    brut = zlib.decompress(idat)
    ligne = largeur * octets
    lignes, avant = [], bytearray(ligne)
    for y in range(hauteur):
        filtre = brut[y * (ligne + 1)]
        l = bytearray(brut[y * (ligne + 1) + 1:(y + 1) * (ligne + 1)])
        for x in range(ligne):
            a = l[x - octets] if x >= octets else 0
            b = avant[x]
            c = avant[x - octets] if x >= octets else 0
            if filtre == 1:
                l[x] = (l[x] + a) & 0xFF
            elif filtre == 2:
                l[x] = (l[x] + b) & 0xFF
            elif filtre == 3:
                l[x] = (l[x] + (a + b) // 2) & 0xFF
            elif filtre == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                l[x] = (l[x] + (a if pa <= pb and pa <= pc
                                else b if pb <= pc else c)) & 0xFF
        lignes.append(l)
        avant = l
    return largeur, hauteur, lambda x, y: tuple(
        lignes[y][x * octets:x * octets + 3])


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
    _, _, pixel = pixels(png)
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
