#!/usr/bin/env python3
"""Draws the cache misses per element of each sort against the size, at two
cache sizes, with the textbook's predictions.

    bench/cache.py [--stats build/tri-stats]
                   [--sonde build/tests/tri_sonde_cache]
                   [--out docs/cache.svg] [--max 1000000]
                   [--max-insertion 100000] [--jobs 6]

Two panels, a first-level cache of 32 KiB in 8 ways and one of 1 MiB in 16
ways, lines of 64 bytes, each alone (not one behind the other), on the
distinct values of permutation. tri's sorts (i, f, r) from the model of
tri-stats --cache, exact and the same on any machine; the library's (s, t),
which the model cannot see, from valgrind's cachegrind, its first-level
data misses while the probe of the tests (tests/e2e/sonde_cache.cpp) sorts
the same table, less those of the same run without the sort. Beside them,
the textbook's predictions, with B = 8 elements a line and M elements in
the cache: one scan, 1/B an element; merge sort's scan of the table a
level whose merges do not fit, (1/B) log2(n/M) (LaMarca and Ladner, 1999),
and this merge sort's four (its copies into scratch and back).
Needs gnuplot (Debian's gnuplot-nox) and valgrind.
"""

import math
import os
import re
import shutil
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor

from dessin import (chemin_projet, commit, courbe, echouer,
                    exiger_outils_stats, exiger_programme, lancer_stats,
                    parseur_stats, tailles, terminal, tracer)

# Each cache: its --cache, its cachegrind --D1 (size, ways, line), its
# title.
CACHES = [("32K,64,8", "32768,8,64", "32 KiB, 8 ways"),
          ("1M,64,16", "1048576,16,64", "1 MiB, 16 ways")]
ELEMENTS_PAR_LIGNE = 64 // 8
TRIS = [("i", "insertion sort (i)"), ("f", "merge sort (f)"),
        ("r", "quick sort (r)"), ("s", "std::sort (s), cachegrind"),
        ("t", "std::stable\\_sort (t), cachegrind")]
ENTREE = "permutation"


def elements(geometrie):
    """The elements a cache of --cache `geometrie` holds."""
    taille = geometrie.split(",")[0]
    unite = {"K": 1024, "M": 1024 * 1024}.get(taille[-1], 1)
    return int(taille.rstrip("KM")) * unite // 8


def cachegrind(sonde, d1, lettre, n):
    """The first-level data misses of a whole run of the probe."""
    resultat = subprocess.run(
        ["valgrind", "--tool=cachegrind", "--cache-sim=yes", f"--D1={d1}",
         "--LL=16777216,16,64", "--cachegrind-out-file=/dev/null", sonde,
         lettre, str(n), ENTREE], capture_output=True, text=True)
    trouve = re.search(r"D1  misses:\s+([\d,]+)", resultat.stderr)
    if resultat.returncode != 0 or trouve is None:
        echouer(f"cachegrind failed on {lettre} {n}: "
                + resultat.stderr.strip()[-200:])
    return int(trouve.group(1).replace(",", ""))


def prediction(dossier, nom, points, tirets, legende):
    """A prediction's curve: a grey line, solid or dashed."""
    donnees = os.path.join(dossier, nom + ".dat")
    with open(donnees, "w") as f:
        for x, y in points:
            f.write(f"{x} {y}\n")
    return (f"'{donnees}' using 1:2 with lines lw 2 lc rgb '#555555' "
            f"dt {tirets} title '{legende}'")


def main():
    parser = parseur_stats(__doc__, "cache.svg")
    parser.add_argument("--sonde",
                        default=chemin_projet("build", "tests",
                                              "tri_sonde_cache"),
                        help="the tests' probe (default: %(default)s)")
    parser.add_argument("--max", type=int, default=1_000_000,
                        help="the largest size (default: %(default)s)")
    parser.add_argument("--max-insertion", type=int, default=100_000,
                        help="insertion sort's largest size, quadratic "
                        "(default: %(default)s)")
    parser.add_argument("--jobs", type=int, default=6,
                        help="measures run at once (default: %(default)s)")
    arguments = parser.parse_args()
    if arguments.max < 10 or arguments.jobs < 1:
        echouer("--max takes sizes of 10 or more, --jobs 1 or more")
    exiger_outils_stats(arguments)
    exiger_programme(arguments.sonde, "tri_sonde_cache")
    if shutil.which("valgrind") is None:
        echouer("valgrind not found: install it (Debian package valgrind)")

    grandes = tailles(arguments.max)
    petites = [n for n in grandes if n <= arguments.max_insertion]
    with ThreadPoolExecutor(arguments.jobs) as pool:
        # The model's rows, one tri-stats a cache and sort, side by side.
        modeles = {
            (g, lettre): pool.submit(
                lancer_stats, arguments.stats,
                ["--cache", g, "-a", lettre, "-e", ENTREE]
                + [str(n) for n in (petites if lettre == "i" else grandes)])
            for g, _, _ in CACHES for lettre in "ifr"}
        sondages = {
            (d1, lettre, n): pool.submit(cachegrind, arguments.sonde, d1,
                                         lettre, n)
            for _, d1, _ in CACHES for lettre in "st-" for n in grandes}
        with tempfile.TemporaryDirectory() as dossier:
            panneaux = []
            for g, d1, titre in CACHES:
                courbes = []
                for k, (lettre, legende) in enumerate(TRIS):
                    if lettre in "ifr":
                        points = [(int(l["size"]),
                                   float(l["misses_per_element"]))
                                  for l in modeles[(g, lettre)].result()]
                    else:
                        points = [(n, (sondages[(d1, lettre, n)].result()
                                       - sondages[(d1, "-", n)].result()) / n)
                                  for n in grandes]
                    courbes.append(courbe(dossier, f"{g}-{lettre}", points,
                                          k, legende))
                m = elements(g)
                balayage = [(n, 1 / ELEMENTS_PAR_LIGNE) for n in grandes]
                # From 2M, where the first level that does not fit is.
                niveaux = [(n, math.log2(n / m)) for n in grandes
                           if n >= 2 * m]
                fusion = [(n, l / ELEMENTS_PAR_LIGNE) for n, l in niveaux]
                copies = [(n, 4 * l / ELEMENTS_PAR_LIGNE) for n, l in niveaux]
                courbes.append(prediction(dossier, f"{g}-balayage", balayage,
                                          1, "one scan: 1/B"))
                if fusion:
                    courbes.append(prediction(dossier, f"{g}-fusion", fusion,
                                              2, "merge sort: log2(n/M)/B"))
                    courbes.append(prediction(
                        dossier, f"{g}-copies", copies, 3,
                        "this merge sort, 4 scans a level: 4 log2(n/M)/B"))
                panneaux.append(f"set title '{titre}, lines of 64 bytes "
                                f"(M = {m} elements)'\n"
                                f"plot {', '.join(courbes)}")
            # One key for both panels, under them: the first panel's curves
            # drawn again in a plot of the whole width whose axes show none
            # of their points.
            cle = (f"set origin 0,0\nset size 1,0.2\nunset title\n"
                   f"unset logscale\nset xrange [0:1]\nset yrange [0:1]\n"
                   f"unset border\nunset tics\nunset grid\nunset xlabel\n"
                   f"unset ylabel\nset key center center horizontal maxrows 3 "
                   f"box\nplot {panneaux[0].split('plot ', 1)[1]}")
            script = f"""
set terminal {terminal(arguments.out, 1260, 680)}
set output '{{sortie}}'
set multiplot title "Cache misses per element of each sort, on {ENTREE}, at two cache sizes, with the textbook's predictions\\n{{/*0.8 i (up to {arguments.max_insertion}), f, r: tri-stats --cache, exact, the same on any machine; s, t: cachegrind's first-level data misses of this build's C++ library; B = 8 elements a line; commit {commit()}}}"
set xlabel 'elements'
set ylabel 'misses per element'
set logscale xy
set format x '10^{{%L}}'
set format y '10^{{%L}}'
set xrange [8:{arguments.max * 1.25}]
set grid
set key off
set size 0.5,0.72
set origin 0,0.2
{panneaux[0]}
set origin 0.5,0.2
{panneaux[1]}
{cle}
unset multiplot
"""
            tracer(script, arguments.out,
                   "Cache misses per element of each sort at two cache sizes")
    print(f"wrote {arguments.out}")


if __name__ == "__main__":
    main()
