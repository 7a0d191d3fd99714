#!/usr/bin/env python3
"""Draws the comparisons of each sort on each input shape, from tri-stats.

    bench/entrees.py [--stats build/tri-stats] [--out docs/entrees.svg]
                     [--taille 10000]

One group of bars per input shape (tri-stats -e), one bar per sort (tri's
three and the C++ library's two), on a log scale, with the input's lower
bound on comparisons (tri-stats --theorie) marked across each group.
Counts do not depend on the machine (the library's do on the library).
Needs gnuplot (Debian's gnuplot-nox).
"""

import math
import os
import tempfile

from dessin import (STYLES, commit, echouer, exiger_outils_stats,
                    lancer_stats, parseur_stats, terminal, tracer)

FORMES = ["aleatoire", "croissante", "decroissante", "presque-triee",
          "permutation", "constante", "valeurs:1000", "orgue", "dents:16",
          "queue:10", "decalee"]
TRIS = [("i", "insertion sort (i)"), ("f", "merge sort (f)"),
        ("r", "quick sort (r)"), ("s", "std::sort (s)"),
        ("t", "std::stable\\_sort (t)")]
# Room between groups, in bar widths.
PAS = len(TRIS) + 1.5


def mesurer(stats, taille):
    return lancer_stats(stats, ["--theorie", "-a",
                                "".join(l for l, _ in TRIS), "-e",
                                ",".join(FORMES), str(taille)])


def echelle(lignes):
    """The y range, in whole powers of ten, from the data: a bar at the
    smallest count or bound that is not 0 still stands at least twice its
    floor, and the largest has a decade above it for a label."""
    valeurs = [int(l[c]) for l in lignes
               for c in ("comparisons", "lower_bound") if int(l[c]) > 0]
    bas = 10 ** math.floor(math.log10(min(valeurs) / 2))
    haut = 10 ** math.ceil(math.log10(10 * max(valeurs)))
    return bas, haut


def main():
    parser = parseur_stats(__doc__, "entrees.svg")
    parser.add_argument("--taille", type=int, default=10_000,
                        help="the number of elements (default: %(default)s)")
    arguments = parser.parse_args()
    if arguments.taille < 2:
        echouer("--taille takes a size of 2 or more")
    exiger_outils_stats(arguments)

    lignes = mesurer(arguments.stats, arguments.taille)
    with tempfile.TemporaryDirectory() as dossier:
        clauses = []
        for k, (lettre, legende) in enumerate(TRIS):
            donnees = os.path.join(dossier, lettre + ".dat")
            with open(donnees, "w") as f:
                for g, forme in enumerate(FORMES):
                    for l in lignes:
                        if l["algorithm"] == lettre and l["input"] == forme:
                            f.write(f"{g * PAS + k} {l['comparisons']}\n")
            couleur = STYLES[k][0]
            clauses.append(f"'{donnees}' using 1:2 with boxes "
                           f"lc rgb '{couleur}' title '{legende}'")
        bornes = os.path.join(dossier, "bornes.dat")
        with open(bornes, "w") as f:
            for g, forme in enumerate(FORMES):
                l = next(l for l in lignes if l["input"] == forme)
                if l["lower_bound"] == "0":
                    continue
                f.write(f"{g * PAS - 0.6} {l['lower_bound']} "
                        f"{len(TRIS) + 0.2} 0\n")
        clauses.append(f"'{bornes}' using 1:2:3:4 with vectors nohead lw 3 "
                       "lc rgb '#000000' title 'lower bound (--theorie)'")
        # A bound of 0 (one value) lies below any log scale: say it, just
        # above the group's tallest bar.
        zeros = []
        for g, forme in enumerate(FORMES):
            groupe = [l for l in lignes if l["input"] == forme]
            if groupe[0]["lower_bound"] == "0":
                plus_haute = max(int(l["comparisons"]) for l in groupe)
                zeros.append(f"set label 'lower bound 0' at "
                             f"{g * PAS + (len(TRIS) - 1) / 2},"
                             f"{3 * plus_haute} center front")
        zeros = "\n".join(zeros)
        bas, haut = echelle(lignes)
        etiquettes = ", ".join(
            f"'{forme}' {g * PAS + (len(TRIS) - 1) / 2}"
            for g, forme in enumerate(FORMES))
        script = f"""
set terminal {terminal(arguments.out, 1400, 600)}
set output '{{sortie}}'
set title "Comparisons of each sort on each input of {arguments.taille} elements\\n{{/*0.8 tri-stats --theorie -a ifrst -e ...; exact counts (s and t: this build's C++ library); commit {commit()}}}"
set ylabel 'comparisons'
set logscale y
set format y '10^{{%L}}'
set yrange [{bas:g}:{haut:g}]
set xrange [-1:{len(FORMES) * PAS - 1}]
set xtics ({etiquettes}) scale 0
set grid ytics
set style fill solid 0.85 border rgb '#333333'
set boxwidth 0.9
set key below horizontal maxrows 2 box
{zeros}
plot {', '.join(clauses)}
"""
        tracer(script, arguments.out,
               "Comparisons of each sort on each input shape")
    print(f"wrote {arguments.out}")


if __name__ == "__main__":
    main()
