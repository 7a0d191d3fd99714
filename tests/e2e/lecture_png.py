"""The pixels of a PNG file, read with the standard library only, for the
tests that look at what a picture shows: trace_svg.py's drawings by
librsvg, and the screenshots of the page that navigateur.py's
Onglet.capture takes for the browser tests."""

import struct
import zlib


def pixels(chemin):
    """Width, height and a function giving the RGB of a pixel of a PNG
    (8 bits a channel, RGB or RGBA, not interlaced)."""
    with open(chemin, "rb") as f:
        donnees = f.read()
    if donnees[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{chemin} is not a PNG")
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
        raise ValueError(f"{chemin}: PNG of a kind this check does not read")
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
