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

import argparse
import csv
import io
import os
import subprocess
import tempfile

from dessin import (STYLES, commit, echouer, exiger_gnuplot,
                    exiger_programme, terminal, tracer)

ALGORITHMES = [("i", "insertion sort (i)"), ("f", "merge sort (f)"),
               ("r", "quick sort (r)")]


def tailles(jusqua):
    """10, 20, 50, 100, ... up to jusqua."""
    n, t = 10, []
    while n <= jusqua:
        t += [m for m in (n, 2 * n, 5 * n) if m <= jusqua]
        n *= 10
    return t


def mesurer(stats, lettres, jusqua):
    resultat = subprocess.run([stats, "--csv", "-a", lettres]
                              + [str(n) for n in tailles(jusqua)],
                              capture_output=True, text=True)
    if resultat.returncode != 0:
        echouer(f"{stats} failed: {resultat.stderr.strip()}")
    return list(csv.DictReader(io.StringIO(resultat.stdout)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--stats", default="build/tri-stats")
    parser.add_argument("--out", default="docs/operations.svg")
    parser.add_argument("--max", type=int, default=1_000_000)
    parser.add_argument("--max-insertion", type=int, default=100_000)
    arguments = parser.parse_args()
    exiger_gnuplot()
    exiger_programme(arguments.stats, "tri-stats")

    lignes = (mesurer(arguments.stats, "i", arguments.max_insertion)
              + mesurer(arguments.stats, "fr", arguments.max))
    with tempfile.TemporaryDirectory() as dossier:
        courbes = []
        for k, (lettre, legende) in enumerate(ALGORITHMES):
            donnees = os.path.join(dossier, lettre + ".dat")
            with open(donnees, "w") as f:
                for l in lignes:
                    if l["algorithm"] == lettre:
                        n = int(l["size"])
                        f.write(f"{n} {int(l['comparisons']) / n}\n")
            couleur, tirets, point = STYLES[k]
            courbes.append(f"'{donnees}' using 1:2 with linespoints lw 2 "
                           f"lc rgb '{couleur}' dt {tirets} pt {point} "
                           f"title '{legende}'")
        reference = "lc rgb '#999999' dt 3 lw 1 notitle"
        script = f"""
set terminal {terminal(arguments.out, 800, 600)}
set output '{arguments.out}'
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
set label 'log_2 n' at {arguments.max},log({arguments.max})/log(2) right offset 0,1 tc rgb '#777777'
set label 'n/4' at {arguments.max_insertion},{arguments.max_insertion}/4.0 right offset 0,1 tc rgb '#777777'
set label 'n/100' at {arguments.max},{arguments.max}/100.0 right offset 0,1 tc rgb '#777777'
plot log(x)/log(2) {reference}, x/4 {reference}, x/100 {reference}, \\
     {', '.join(courbes)}
"""
        tracer(script)
    print(f"wrote {arguments.out}")


if __name__ == "__main__":
    main()
