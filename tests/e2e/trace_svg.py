#!/usr/bin/env python3
"""The SVG strip of tri-stats --trace, as a reader gets it: it parses as
XML, its cells hold the trace's tables and their colours (a cell's value,
and the colours of the input's smallest and largest values), and librsvg
draws it with those colours where the cells are; drawn on a larger canvas,
it puts no ink outside its own frame, nor within 4 pixels of its edge, at
every size from 1 to 200 and for every sort, and on the shapes whose texts
are the longest or whose values are the widest (the cells are checked by
their numbers, and one row label of each width is drawn, to keep the
drawing to seconds); its canvas is whole pixels, white to the last row and
column on a dark page; its legend reads as words apart, and as one swatch
for one value; merges mark their split, and the placed element's mark is
wide enough to see on narrow cells (at 200 elements); with --stabilite,
each cell's rank among the equal input values (from the CSV's origins) is
written beside its value, and exactly the cells out of input order with an
equal neighbour carry a corner, in the file and black in the picture,
those strips inside their frame too.

The layout estimates its texts' widths as DejaVu Sans draws them (Debian's
fonts-dejavu-core), the widest of the fonts the picture names, so that the
frame's check holds where librsvg finds that font.

    tests/e2e/trace_svg.py TRI_STATS RSVG_CONVERT WORK_DIR

Exits 0 when every check holds, 1 with a message otherwise, 77 (skipped)
when rsvg-convert cannot be run.
"""

import concurrent.futures
import math
import os
import re
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lecture_png import pixels as lire_pixels  # noqa: E402
from outils import echouer, lancer  # noqa: E402

SVG = "{http://www.w3.org/2000/svg}"
# Viridis at its ends: the smallest value's colour and the largest's.
SOMBRE, CLAIR = (0x44, 0x01, 0x54), (0xfd, 0xe7, 0x25)


def pixels(chemin):
    try:
        return lire_pixels(chemin)
    except ValueError as e:
        echouer(str(e))


def xml(svg):
    try:
        return ET.fromstring(svg)
    except ET.ParseError as e:
        echouer(f"the SVG does not parse: {e}")


def proche(a, b):
    return all(abs(x - y) <= 3 for x, y in zip(a, b))


def dessiner(rsvg, dossier, nom, svg, *options):
    """Has librsvg draw `svg` (bytes) and returns the PNG's path."""
    fichier = os.path.join(dossier, nom + ".svg")
    png = os.path.join(dossier, nom + ".png")
    with open(fichier, "wb") as f:
        f.write(svg)
    lancer([rsvg, *options, "-o", png, fichier])
    return png


def rangs_du_csv(stats, lettre, n, *options):
    """The trace's rows as CSV, each a dict from its column's name."""
    lignes = lancer([stats, "--trace", lettre, "--csv", *options,
                     str(n)]).decode().splitlines()
    colonnes = lignes[0].split(",")
    return [dict(zip(colonnes, ligne.split(","))) for ligne in lignes[1:]]


def cellules_et_couleurs(stats, rsvg, dossier):
    svg = lancer([stats, "--trace", "r", "--svg", "16"])
    tables = [[int(v) for v in rang["table"].split()]
              for rang in rangs_du_csv(stats, "r", 16)]
    racine = xml(svg)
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
    _, _, pixel = pixels(dessiner(rsvg, dossier, "trace", svg))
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


# The canvas around a picture, in a colour the picture never uses, and the
# band inside its edge that must stay as blank as its background. The
# canvas is drawn at a quarter of its size, sixteen times fewer pixels to
# write: a pixel of ink still covers a sixteenth of a drawn pixel, which
# changes its colour (the comparison is exact).
BORD, BANDE = 40, 4
MAGENTA = "#ff00ff"
ECHELLE = "0.25"


def taille(svg):
    """The canvas's width and height, as the SVG's opening tag gives them."""
    ouverture = re.search(rb"<svg [^>]*>", svg).group(0).decode()
    return tuple(re.search(f' {nom}="([^"]*)"', ouverture).group(1)
                 for nom in ("width", "height"))


CELLULE = re.compile(rb'<rect class="cellule" [^>]* x="([^"]*)" y="([^"]*)" '
                     rb'width="([^"]*)" height="([^"]*)"[^>]*>\n')
VALEUR = re.compile(rb'<text class="valeur" [^\n]*\n')
ETIQUETTE = re.compile(rb'<text [^>]* class="etiquette" [^>]*>([^<]*)</text>\n')


def allege(svg, largeur, hauteur, quoi):
    """The SVG without what librsvg takes long to draw and cannot lie
    elsewhere than its like: the cells and their values, once each cell is
    found inside the frame less BANDE pixels by its numbers; and the row
    labels, all ending where the cells begin, but the last and one of each
    width (figures are all as wide in the fonts the picture names, so a
    label's width is that of its text with every figure a 0). Raises
    ValueError where a cell lies outside."""
    xs, ys, ls, hs = ([float(v) for v in set(valeurs)]
                      for valeurs in zip(*CELLULE.findall(svg)))
    if (min(xs) < BANDE or min(ys) < BANDE
            or max(xs) + max(ls) > largeur - BANDE
            or max(ys) + max(hs) > hauteur - BANDE):
        raise ValueError(
            f"{quoi}: cells from ({min(xs)}, {min(ys)}) to "
            f"({max(xs) + max(ls)}, {max(ys) + max(hs)}) reach outside the "
            f"picture of {largeur} x {hauteur} less {BANDE} pixels")
    svg = VALEUR.sub(b"", CELLULE.sub(b"", svg))
    etiquettes = list(ETIQUETTE.finditer(svg))
    largeurs, morceaux, fin = set(), [], 0
    for m in etiquettes:
        forme = re.sub(rb"[0-9]", b"0", m.group(1))
        if forme in largeurs and m is not etiquettes[-1]:
            morceaux.append(svg[fin:m.start()])
            fin = m.end()
        largeurs.add(forme)
    return b"".join(morceaux) + svg[fin:]


def sur_grand_canevas(images):
    """Pictures (SVG bytes with their width and height, or None for a blank
    of that size) one below the other on a magenta canvas, each BORD
    pixels from the canvas's edges and from the next, nothing clipped at
    its frame, then its inside less BANDE pixels painted white. Without ink
    outside a frame or near its edge, this draws the same image as white
    rectangles of the pictures' sizes on magenta (all None)."""
    largeur = max(l for _, l, _ in images) + 2 * BORD
    hauteur = sum(h + 2 * BORD for _, _, h in images)
    morceaux = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{largeur}" '
                f'height="{hauteur}"><rect width="100%" height="100%" '
                f'fill="{MAGENTA}"/>'.encode()]
    y = BORD
    for svg, l, h in images:
        if svg is None:
            morceaux.append(f'<rect x="{BORD}" y="{y}" width="{l}" '
                            f'height="{h}" fill="#ffffff"/>'.encode())
        else:
            debut = svg.index(b"<svg ") + len(b"<svg ")
            morceaux.append(b'<svg x="%d" y="%d" overflow="visible" ' %
                            (BORD, y) + svg[debut:svg.rindex(b"</svg>")] +
                            b"</svg>")
            morceaux.append(f'<rect x="{BORD + BANDE}" y="{y + BANDE}" '
                            f'width="{l - 2 * BANDE}" '
                            f'height="{h - 2 * BANDE}" fill="#ffffff"/>'
                            .encode())
        y += h + 2 * BORD
    return b"".join(morceaux) + b"</svg>"


def memes_dessins(rsvg, dossier, nom, images):
    """Whether the pictures on a large canvas draw as blanks of their sizes
    would: the same PNG, byte for byte."""
    png = dessiner(rsvg, dossier, nom, sur_grand_canevas(images),
                   "-z", ECHELLE)
    vide = dessiner(rsvg, dossier, nom + "-vide", sur_grand_canevas(
        [(None, l, h) for _, l, h in images]), "-z", ECHELLE)
    with open(png, "rb") as a, open(vide, "rb") as b:
        pareils = a.read() == b.read()
    if pareils:
        for chemin in (png, vide):
            os.remove(chemin)
            os.remove(chemin[:-4] + ".svg")
    return pareils, png, vide


def premiere_encre(png, reference):
    """Where the drawing first differs from the reference, in the picture's
    coordinates, for a message (slow: it decodes both drawings)."""
    l, h, pixel = pixels(png)
    _, _, attendu = pixels(reference)
    for y in range(h):
        for x in range(l):
            if pixel(x, y) != attendu(x, y):
                return (x / float(ECHELLE) - BORD, y / float(ECHELLE) - BORD)
    return None


def verifier_lot(stats, rsvg, dossier, lot):
    """The pictures of `lot` ((letter, shape, size) each) drawn together,
    then, should the drawing differ, each alone to name it. Returns the
    pictures that fail, each with what is wrong."""
    images, echecs = [], []
    for lettre, forme, n, *options in lot:
        nom = f"cadre-{lettre}-{forme.replace(':', '')}-{n}" + "".join(options)
        svg = lancer([stats, "--trace", lettre, "-e", forme, "--svg", *options,
                      str(n)])
        largeur, hauteur = (math.ceil(float(v)) for v in taille(svg))
        try:
            images.append((nom, allege(svg, largeur, hauteur, nom), largeur,
                           hauteur))
        except ValueError as e:
            echecs.append((nom, str(e)))
    tous = [(svg, l, h) for _, svg, l, h in images]
    if memes_dessins(rsvg, dossier, images[0][0] + "-lot", tous)[0]:
        return echecs
    for nom, svg, l, h in images:
        pareils, png, vide = memes_dessins(rsvg, dossier, nom, [(svg, l, h)])
        if not pareils:
            echecs.append((nom, (png, vide)))
    return echecs


def encre_dans_le_cadre(stats, rsvg, dossier):
    """Every size from 1 to the largest and every sort, and the shapes whose
    texts are the longest or whose values are the widest: no ink outside
    the picture's frame nor within BANDE pixels of it. Drawn in lots of a
    few pictures, by as many processes as there are processors, so that
    librsvg starts once a lot and Python's work runs in parallel."""
    cas = [(lettre, "aleatoire", n) for lettre in "ifr"
           for n in range(1, 201)]
    cas += [(lettre, forme, n) for lettre in "ifr" for n in (1, 2, 10, 33, 200)
            for forme in ("presque-triee", "constante",
                          "valeurs:2147483647")]
    # The ranks and corners of --stabilite, and its caption's third line.
    cas += [(lettre, forme, n, "--stabilite") for lettre in "ifr"
            for n in (1, 2, 10, 33, 200)
            for forme in ("valeurs:3", "valeurs:2147483647")]
    lots = [cas[k:k + 10] for k in range(0, len(cas), 10)]
    with concurrent.futures.ProcessPoolExecutor(
            max_workers=min(8, os.cpu_count() or 1)) as travail:
        echecs = [e for lot in travail.map(verifier_lot,
                                           *zip(*[(stats, rsvg, dossier, l)
                                                  for l in lots]))
                  for e in lot]
    if echecs:
        nom, detail = echecs[0]
        if not isinstance(detail, str):
            detail = f"{nom}: ink at {premiere_encre(*detail)} ({detail[0]})"
        echouer(f"{len(echecs)} of {len(cas)} pictures draw outside their "
                f"frame or within {BANDE} pixels of it: "
                + ", ".join(e[0] for e in echecs[:20])
                + f"; the first: {detail}")
    return len(cas)


def fond_sombre(stats, rsvg, dossier):
    """The canvas is whole pixels at every size, and on a dark page the
    picture's last column and row are its own white background, not a
    half-covered dark line."""
    for lettre in "ifr":
        for n in (1, 9, 10, 33, 77, 200):
            l, h = taille(lancer([stats, "--trace", lettre, "--svg", str(n)]))
            if not all(re.fullmatch(r"[0-9]+(\.0+)?", v) for v in (l, h)):
                echouer(f"{lettre} {n}: the canvas is {l} x {h}, not whole "
                        "pixels")
    svg = lancer([stats, "--trace", "f", "--svg", "10"])
    largeur, hauteur = (int(float(v)) for v in taille(svg))
    l, h, pixel = pixels(dessiner(rsvg, dossier, "sombre", svg, "-b",
                                  "#0d1117"))
    if (l, h) != (largeur, hauteur):
        echouer(f"librsvg draws {l} x {h} for a canvas of {largeur} x "
                f"{hauteur}")
    for x, y in ((l - 1, h // 2), (l // 2, h - 1), (l - 1, h - 1)):
        if pixel(x, y) != (255, 255, 255):
            echouer(f"on a dark background, pixel ({x}, {y}) is "
                    f"{pixel(x, y)}, not the picture's white")


def colonnes_d_encre(pixel, x0, x1, y0, y1):
    return [x for x in range(x0, x1)
            if any(pixel(x, y) != (255, 255, 255) for y in range(y0, y1))]


def legende(stats, rsvg, dossier):
    """The legend's words apart: "valeur", then the smallest value, each a
    run of ink with a gap between (glyphs of a word are at most 2 pixels
    apart); one value makes one swatch of the cells' colour, no gradient."""
    # The table of 10 starts at 15: a two-digit smallest value.
    svg = lancer([stats, "--trace", "r", "--svg", "10"])
    racine = xml(svg)
    carte = [r for r in racine.iter(SVG + "rect")
             if r.get("class") == "legende"]
    if len(carte) != 1 or carte[0].get("fill") != "url(#carte)":
        echouer("the legend of several values is not one gradient")
    _, _, pixel = pixels(dessiner(rsvg, dossier, "legende", svg))
    haut = int(float(carte[0].get("y")))
    bas = haut + int(float(carte[0].get("height")))
    encre = colonnes_d_encre(pixel, 0, int(float(carte[0].get("x"))) - 1,
                             haut, bas)
    mots = 1 + sum(1 for a, b in zip(encre, encre[1:]) if b - a > 3)
    if mots != 2:
        echouer(f"the legend before the map reads as {mots} words, not "
                "'valeur' and '15'")

    svg = lancer([stats, "--trace", "i", "-e", "constante", "--svg", "5"])
    racine = xml(svg)
    if racine.find(f".//{SVG}linearGradient") is not None:
        echouer("a constant table's legend has a gradient")
    carte = [r for r in racine.iter(SVG + "rect")
             if r.get("class") == "legende"]
    cellule = next(r for r in racine.iter(SVG + "rect")
                   if r.get("class") == "cellule")
    if len(carte) != 1 or carte[0].get("fill") != cellule.get("fill"):
        echouer("a constant table's legend is not one swatch of its colour")


def marques(stats):
    """A merge's row marks its split, at its middle position, and its
    caption speaks of no underlined element; the placed element's bar is
    at least 8 pixels wide where cells are 4."""
    svg = lancer([stats, "--trace", "f", "--svg", "16"])
    racine = xml(svg)
    rangs = rangs_du_csv(stats, "f", 16)
    x = {int(r.get("data-position")): float(r.get("x"))
         for r in racine.iter(SVG + "rect")
         if r.get("class") == "cellule" and r.get("data-etape") == "0"}
    x[16] = x[15] + (x[15] - x[14])
    milieux = [float(l.get("x1")) for l in racine.iter(SVG + "line")
               if l.get("class") == "milieu"]
    attendus = [x[int(rang["middle"])] for rang in rangs[1:]]
    if milieux != attendus:
        echouer(f"merge splits drawn at {milieux}, not at {attendus}")
    textes = " ".join(t.text or "" for t in racine.iter(SVG + "text"))
    if "soulign" in textes or racine.find(f".//*[@class='place']") is not None:
        echouer("the merge strip speaks of or draws an underlined element")

    for lettre in "ir":
        racine = xml(lancer([stats, "--trace", lettre, "--svg", "200"]))
        barres = [float(r.get("width")) for r in racine.iter(SVG + "rect")
                  if r.get("class") == "place"]
        if not barres or min(barres) < 8:
            echouer(f"{lettre} at 200: placed-element marks {min(barres)} "
                    "pixels wide")


def rangs_et_coins(stats, rsvg, dossier):
    """With --stabilite, each cell's rank among the equal values of the
    input, from the CSV's origins, beside its value; a corner on each cell
    that stands next to an equal one in the reverse of their input order,
    black where librsvg draws it; without it, neither."""
    for lettre in "fr":
        rangs = rangs_du_csv(stats, lettre, 16, "-e", "valeurs:3")
        tables = [[int(v) for v in r["table"].split()] for r in rangs]
        origines = [[int(v) for v in r["origins"].split()] for r in rangs]
        vus, rang_de = {}, []
        for v in tables[0]:
            vus[v] = vus.get(v, 0) + 1
            rang_de.append(vus[v])
        attendus, coins = {}, set()
        for e, (t, o) in enumerate(zip(tables, origines)):
            for k in range(16):
                attendus[(e, k)] = str(rang_de[o[k]])
                if k < 15 and t[k] == t[k + 1] and o[k] > o[k + 1]:
                    coins |= {(e, k), (e, k + 1)}
        if not coins:
            echouer(f"{lettre}: no equal values out of order to check")
        svg = lancer([stats, "--trace", lettre, "-e", "valeurs:3", "--svg",
                      "--stabilite", "16"])
        racine = xml(svg)
        ou = lambda x: (int(x.get("data-etape")), int(x.get("data-position")))
        ecrits = {ou(t): t.text for t in racine.iter(SVG + "text")
                  if t.get("class") == "rang"}
        if ecrits != attendus:
            faux = sorted(k for k in attendus if ecrits.get(k) != attendus[k])
            echouer(f"{lettre}: ranks wrong or missing at {faux[:5]}")
        marques = {ou(p) for p in racine.iter(SVG + "path")
                   if p.get("class") == "inversee"}
        if marques != coins:
            echouer(f"{lettre}: corners at {sorted(marques ^ coins)[:5]} "
                    "differ from the equal neighbours out of order")
        cellules = {ou(r): r for r in racine.iter(SVG + "rect")
                    if r.get("class") == "cellule"}
        _, _, pixel = pixels(dessiner(rsvg, dossier, "rangs-" + lettre, svg))
        for c in sorted(coins)[:5]:
            r = cellules[c]
            # Inside the corner, below a range's outline along the top.
            x = int(float(r.get("x")) + float(r.get("width")) - 3)
            y = int(float(r.get("y")) + 4)
            if max(pixel(x, y)) > 60:
                echouer(f"{lettre}: the corner of cell {c} draws as "
                        f"{pixel(x, y)}, not black")
    sans = xml(lancer([stats, "--trace", "f", "-e", "valeurs:3", "--svg",
                       "16"]))
    if any(x.get("class") in ("rang", "inversee") for x in sans.iter()):
        echouer("without --stabilite the strip has ranks or corners")


def main():
    if len(sys.argv) != 4:
        echouer("usage: trace_svg.py TRI_STATS RSVG_CONVERT WORK_DIR")
    stats, rsvg, dossier = sys.argv[1:]
    if not os.access(rsvg, os.X_OK):
        print(f"trace_svg: {rsvg} cannot be run: skipped")
        sys.exit(77)
    os.makedirs(dossier, exist_ok=True)
    cellules_et_couleurs(stats, rsvg, dossier)
    dessins = encre_dans_le_cadre(stats, rsvg, dossier)
    fond_sombre(stats, rsvg, dossier)
    legende(stats, rsvg, dossier)
    marques(stats)
    rangs_et_coins(stats, rsvg, dossier)
    print(f"trace_svg: cells and colours, {dessins} pictures inside their "
          "frame, the dark background, the legend, the marks, the ranks and "
          "corners checked")


if __name__ == "__main__":
    main()
