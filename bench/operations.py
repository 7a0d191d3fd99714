#!/usr/bin/env python3
"""Draws what each sort does as the table grows, from tri-stats.

    bench/operations.py [--stats build/tri-stats] [--out docs/operations.svg]
                        [--max 1000000] [--max-insertion 100000]

Comparisons per element against the size, both on log scales, one line per
algorithm, over sizes from 10 to --max (insertion sort to --max-insertion,
which takes minutes beyond), with the curves log2 n, n/4 and n/100 drawn
faintly for reference. Counts do not depend on the machine. Needs gnuplot
(Debian's gnuplot-nox).
"""

import subprocess
import tempfile

from dessin import (ALGORITHMES, commit, courbe, echouer,
                    exiger_outils_stats, lancer_stats, parseur_stats, tailles,
                    terminal, tracer)


def mesurer(stats, lettres, jusqua):
    return lancer_stats(stats, ["-a", lettres]
                        + [str(n) for n in tailles(jusqua)])


def main():
    parser = parseur_stats(__doc__, "operations.svg")
    parser.add_argument("--max", type=int, default=1_000_000,
                        help="the largest size (default: %(default)s)")
    parser.add_argument("--max-insertion", type=int, default=100_000,
                        help="the largest size for insertion sort, which "
                        "takes minutes beyond (default: %(default)s)")
    arguments = parser.parse_args()
    if arguments.max < 10 or arguments.max_insertion < 10:
        echouer("--max and --max-insertion take sizes of 10 or more")
    exiger_outils_stats(arguments)

    lignes = (mesurer(arguments.stats, "i", arguments.max_insertion)
              + mesurer(arguments.stats, "fr", arguments.max))
    with tempfile.TemporaryDirectory() as dossier:
        courbes = [
            courbe(dossier, lettre,
                   [(int(l["size"]), int(l["comparisons"]) / int(l["size"]))
                    for l in lignes if l["algorithm"] == lettre], k, legende)
            for k, (lettre, legende) in enumerate(ALGORITHMES)]
        reference = "lc rgb '#999999' dt 3 lw 1 notitle"
        script = f"""
set terminal {terminal(arguments.out, 800, 600)}
set output '{{sortie}}'
set title "Comparisons per element against table size (tables of values 0 to 49)\\n{{/*0.8 exact counts, the same on any machine; commit {commit()}}}"
set xlabel 'elements'
set ylabel 'comparisons per element'
set logscale xy
set format x '10^{{%L}}'
set format y '10^{{%L}}'
set xrange [10:{arguments.max}]
set yrange [1:*]
set grid
set key top left box opaque
set label 'log_2 n' at {arguments.max},log({arguments.max})/log(2) right offset -1,1 tc rgb '#777777'
set label 'n/4' at {arguments.max_insertion},{arguments.max_insertion}/4.0 right offset 0,1 tc rgb '#777777'
set label 'n/100' at {arguments.max},{arguments.max}/100.0 right offset -1,1 tc rgb '#777777'
plot log(x)/log(2) {reference}, x/4 {reference}, x/100 {reference}, \\
     {', '.join(courbes)}
"""
        tracer(script, arguments.out,
               "Comparisons per element against table size")
    print(f"wrote {arguments.out}")


if __name__ == "__main__":
    main()
