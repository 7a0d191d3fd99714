#!/usr/bin/env python3
"""Draws the measured mean comparisons beside what theory expects, from
tri-stats.

    bench/attendu.py [--stats build/tri-stats] [--out docs/attendu.svg]
                     [--tables 1000] [--max 10000]

For each sort, the mean comparisons per element over --tables tables
(tri-stats --tables) against the size, on the inputs permutation (filled
marks) and aleatoire (open marks), both axes on log scales, with the
expected curve (tri-stats --theorie, at many more sizes) through the marks:
every sort has one on both inputs. Counts do not depend on the machine.
Needs gnuplot (Debian's gnuplot-nox).
"""

import tempfile

from dessin import (ALGORITHMES, commit, courbe, echouer,
                    exiger_outils_stats, lancer_stats, parseur_stats, tailles,
                    terminal, tracer)

# Each input's style, its mark and the mark's size: permutation's filled
# circles sit inside aleatoire's larger open ones where the two meet.
ENTREES = [("permutation", 7, 1.0), ("aleatoire", 6, 1.9)]


def denses(jusqua):
    """Twenty sizes a decade from 10 up to jusqua, for the curves."""
    t, k = [], 20
    while round(10 ** (k / 20)) <= jusqua:
        t.append(round(10 ** (k / 20)))
        k += 1
    return sorted(set(t + [jusqua]))


def main():
    parser = parseur_stats(__doc__, "attendu.svg")
    parser.add_argument("--tables", type=int, default=1000,
                        help="tables a mean covers (default: %(default)s)")
    parser.add_argument("--max", type=int, default=10_000,
                        help="the largest size (default: %(default)s)")
    arguments = parser.parse_args()
    if arguments.max < 10 or not 1 <= arguments.tables <= 100_000:
        echouer("--max takes sizes of 10 or more, --tables 1 to 100000")
    exiger_outils_stats(arguments)

    formes = ",".join(e for e, _, _ in ENTREES)
    moyennes = lancer_stats(arguments.stats,
                            ["--tables", str(arguments.tables), "-e", formes]
                            + [str(n) for n in tailles(arguments.max)])
    attendues = lancer_stats(arguments.stats,
                             ["--theorie", "-e", formes]
                             + [str(n) for n in denses(arguments.max)])
    with tempfile.TemporaryDirectory() as dossier:
        panneaux = []
        for lettre, nom in ALGORITHMES:
            courbes = []
            for k, (entree, point, grosseur) in enumerate(ENTREES):
                def points(lignes, colonne):
                    return [(int(l["size"]), float(l[colonne]) / int(l["size"]))
                            for l in lignes if l["algorithm"] == lettre
                            and l["input"] == entree and l[colonne]]
                courbes.append(courbe(
                    dossier, f"{lettre}-{entree}",
                    points(moyennes, "comparisons"), k,
                    f"{entree}, mean", "points", point, grosseur))
                theorie = points(attendues, "expected_comparisons")
                if theorie:
                    courbes.append(courbe(
                        dossier, f"{lettre}-{entree}-attendu", theorie, k,
                        f"{entree}, expected", "lines"))
            panneaux.append(f"set title '{nom}'\nplot {', '.join(courbes)}")
        separateur = "\n"
        script = f"""
set terminal {terminal(arguments.out, 1260, 480)}
set output '{{sortie}}'
set multiplot layout 1,3 title "Mean comparisons per element over {arguments.tables} tables, and what theory expects\\n{{/*0.8 tri-stats --tables {arguments.tables} -e permutation,aleatoire, and --theorie at more sizes; exact counts, the same on any machine; commit {commit()}}}"
set xlabel 'elements'
set ylabel 'comparisons per element'
set logscale xy
set format x '10^{{%L}}'
set xrange [8:{arguments.max * 1.25}]
set grid
set key top left box opaque
{separateur.join(panneaux)}
unset multiplot
"""
        tracer(script, arguments.out,
               "Mean comparisons per element and what theory expects")
    print(f"wrote {arguments.out}")


if __name__ == "__main__":
    main()
