#!/usr/bin/env python3
"""Runs the benchmark suite and draws its results as an SVG (or PNG) chart.

    bench/chart.py [--bench build/tri_bench] [--json FILE] [--out FILE]
                   [--reuse] [--partial] [-- benchmark options ...]

Three panels against the table size on a log scale: the time per element
(log scale) of the three sorts beside std::sort and std::stable_sort, then
of generation and display beside a printf display; and each sort's time
over its floor's (the median of paired runs: BM_plancher*), 1 being the
data movement its algorithm cannot avoid. It needs gnuplot (Debian's
gnuplot-nox). With --reuse, the results already in --json are drawn
without running the suite again. A run that lacks some of the chart's
benchmarks (a --benchmark_filter) is refused unless --partial, and the
picture is written whole or not at all: a failed run leaves the old one.
"""

import argparse
import datetime
import json
import os
import re
import subprocess
import tempfile

from dessin import (chemin_projet, commit, courbe, echouer, exiger_gnuplot,
                    exiger_programme, extensions_vectorielles, processeur,
                    terminal, tracer)

# Benchmark name -> legend, in drawing order, for each panel.
TRIS = [
    ("BM_triInsertion", "insertion sort (i)"),
    ("BM_triFusion", "merge sort (f)"),
    ("BM_triRapide", "quick sort (r)"),
    ("BM_std_sort", "std::sort"),
    ("BM_std_stable_sort", "std::stable\\_sort"),
]
# Each floor: its benchmark and counter, then its legend, in which {largeur}
# is the scans' bytes a comparison and {lecture} quick sort's floor read's
# bytes a load, from the suite's context.
PLANCHERS = [
    ("BM_plancherInsertion", "ratio",
     "insertion ({largeur}-byte shift) / its shifts by memmove"),
    ("BM_plancherFusion", "ratio",
     "merge / its scratch and copies by memcpy"),
    ("BM_plancherFusion", "fair_ratio",
     "merge / the same, copied as the sort copies"),
    ("BM_plancherRapide", "ratio",
     "quick ({largeur}-byte scan) / a {lecture}-byte read of its ranges"),
]
SORTIES = [
    ("BM_genTab", "generation"),
    ("BM_affichertab", "display"),
    ("BM_affichage_printf", "display with printf per element"),
]


def lancer_suite(bench, sortie_json, options):
    exiger_programme(bench, "tri_bench")
    resultat = subprocess.run([bench, f"--benchmark_out={sortie_json}",
                               "--benchmark_out_format=json"] + options)
    if resultat.returncode != 0:
        echouer(f"{bench} failed with status {resultat.returncode}")


def lire_series(chemin, partielle):
    try:
        with open(chemin) as f:
            resultats = json.load(f)
    except FileNotFoundError:
        echouer(f"no earlier run in {chemin}: run bench/chart.py without "
                "--reuse first")
    except ValueError:
        echouer(f"no results in {chemin}: the run matched no benchmark; "
                "check the --benchmark_filter given")
    except OSError as e:
        echouer(f"cannot read {chemin}: {e.strerror}")
    series = {nom: [] for nom, _ in TRIS + SORTIES}
    series.update({(nom, compteur): [] for nom, compteur, _ in PLANCHERS})
    planchers = {nom for nom, _, _ in PLANCHERS}
    for b in resultats.get("benchmarks", []):
        if b.get("run_type", "iteration") != "iteration" or "error_occurred" in b:
            continue
        m = re.fullmatch(r"(BM_\w+)/(\d+)(/iterations:\d+)?(/manual_time)?",
                         b["name"])
        if not m or (m.group(1) not in series and
                     m.group(1) not in planchers):
            continue
        taille = int(m.group(2))
        if m.group(1) in planchers:
            for nom, compteur, _ in PLANCHERS:
                if nom == m.group(1) and b.get(compteur):
                    series[(nom, compteur)].append((taille, b[compteur]))
        elif b.get("items_per_second"):
            series[m.group(1)].append((taille, 1e9 / b["items_per_second"]))
    # A chart with some of its curves would pass for the whole one.
    manquantes = [nom for nom, _ in TRIS + SORTIES if not series[nom]]
    manquantes += [f"{nom} ({compteur})" for nom, compteur, _ in PLANCHERS
                   if not series[(nom, compteur)]]
    if not any(series.values()):
        echouer(f"no benchmark of the chart in {chemin}: check the "
                "--benchmark_filter given, or run the whole suite")
    if manquantes and not partielle:
        echouer(f"the results in {chemin} lack {', '.join(manquantes)}: the "
                "chart needs the whole suite; run bench/chart.py without a "
                "--benchmark_filter (or draw a filtered run to another --out "
                "with --partial)")
    return resultats.get("context", {}), series


def courbes(dossier, noms, series):
    return ", ".join(courbe(dossier, nom, sorted(series[nom]), k, legende)
                     for k, (nom, legende) in enumerate(noms) if series[nom])


def octets(contexte, cle):
    """The first number in the context's `cle` line: the bytes the scans
    compare at once, or quick sort's floor reads a load ("?" if absent)."""
    m = re.search(r"(\d+) bytes", contexte.get(cle, ""))
    return m.group(1) if m else "?"


def courbes_planchers(dossier, contexte, series):
    largeur = octets(contexte, "scans")
    lecture = octets(contexte, "quick sort's floor")
    return ", ".join(
        courbe(dossier, f"{nom}_{compteur}", sorted(series[(nom, compteur)]),
               k, legende.format(largeur=largeur, lecture=lecture))
        for k, (nom, compteur, legende) in enumerate(PLANCHERS)
        if series[(nom, compteur)])


def memmove(contexte):
    """What decided the C library's memmove and memcpy, for the floor
    panel, in two lines: the features the library saw, and GLIBC_TUNABLES."""
    texte = contexte.get("memmove and memcpy", "")
    m = re.search(r"sees: ([^;]*)(; masked: ([^;]*))?; (GLIBC_TUNABLES.*)$",
                  texte)
    if not m:
        return ("memmove, memcpy: the C library's own choice", "")
    vus = m.group(1).strip()
    masques = f", masked {m.group(3).strip()}" if m.group(3) else ""
    # Not a subscript: the title is a double-quoted string, which takes one
    # backslash off before the enhanced text reads the other.
    reglages = m.group(4).replace("_", "\\\\_")
    return (f"memmove, memcpy: the C library's pick from",
            f"{vus}{masques}, {reglages}")


def dessiner(contexte, series, sortie):
    date = contexte.get("date", "")[:10] or datetime.date.today().isoformat()
    machine = (f"{processeur()} ({extensions_vectorielles()}), "
               f"{contexte.get('num_cpus', '?')} cores, {date}, "
               f"commit {commit()}")
    with tempfile.TemporaryDirectory() as dossier:
        script = f"""
set terminal {terminal(sortie, 1500, 520)}
set output '{{sortie}}'
set multiplot layout 1,3 title "Time per element, and each sort over its floor, against table size (tables of values 0 to 49)\\n{{/*0.8 {machine}}}"
set xlabel 'elements'
set ylabel 'nanoseconds per element'
set logscale xy
set format x '10^{{%L}}'
set grid
set key top left box opaque
set title 'Sorts'
plot {courbes(dossier, TRIS, series)}
set title 'Generation and display'
set key top right box opaque
plot {courbes(dossier, SORTIES, series)}
set title "Each sort against its floor\\n{{/*0.75 {memmove(contexte)[0]}}}\\n{{/*0.75 {memmove(contexte)[1]}}}"
set ylabel 'time over the floor (median of paired runs)'
set format y '%.1f'
set yrange [0.8:20]
set ytics (0.8, 1, 1.2, 1.5, 2, 3, 5, 10, 20)
set key top right box opaque font ',9'
plot {courbes_planchers(dossier, contexte, series)}, 1 with lines lc rgb '#888888' dt 2 notitle
unset multiplot
"""
        tracer(script, sortie, "Time per element, and each sort over its floor, against table size")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bench", default=chemin_projet("build", "tri_bench"),
                        help="the benchmark executable (default: %(default)s)")
    parser.add_argument("--json",
                        default=chemin_projet("build", "benchmarks.json"),
                        help="where the results are written, or read with "
                        "--reuse (default: %(default)s)")
    parser.add_argument("--out", default=chemin_projet("docs", "benchmarks.svg"),
                        help="the chart, .svg or .png (default: %(default)s)")
    parser.add_argument("--reuse", action="store_true",
                        help="draw the results already in --json")
    parser.add_argument("--partial", action="store_true",
                        help="draw whatever curves the results hold; refused "
                        "for the tracked chart, docs/benchmarks.svg")
    parser.add_argument("options", nargs="*",
                        help="options for the benchmark executable, after --")
    arguments = parser.parse_args()
    if arguments.partial and os.path.abspath(arguments.out) == chemin_projet(
            "docs", "benchmarks.svg"):
        echouer("--partial draws an incomplete chart: give another --out")
    exiger_gnuplot()  # before minutes of benchmarking, not after
    if arguments.reuse:
        contexte, series = lire_series(arguments.json, arguments.partial)
    else:
        # The new results replace the last run's only once they are read as
        # the chart needs them, so that --reuse still finds a whole run.
        nouveau = arguments.json + ".new"
        lancer_suite(arguments.bench, nouveau, arguments.options)
        contexte, series = lire_series(nouveau, arguments.partial)
        os.replace(nouveau, arguments.json)
    dessiner(contexte, series, arguments.out)
    print(f"wrote {arguments.out}")


if __name__ == "__main__":
    main()
