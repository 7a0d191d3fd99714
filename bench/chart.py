#!/usr/bin/env python3
"""Runs the benchmark suite and draws its results as an SVG (or PNG) chart.

    bench/chart.py [--bench build/tri_bench] [--json FILE] [--out FILE]
                   [--reuse] [-- benchmark options ...]

The chart shows the time per element against the table size, both on log
scales, one line per operation and baseline. It needs gnuplot (Debian's
gnuplot-nox). With --reuse, the results already in --json are drawn without
running the suite again.
"""

import argparse
import json
import os
import platform
import re
import shutil
import subprocess
import sys
import tempfile

# Benchmark name -> legend, in drawing order.
SERIES = [
    ("BM_triInsertion", "triInsertion"),
    ("BM_triRapide", "triRapide"),
    ("BM_triFusion", "triFusion"),
    ("BM_std_stable_sort", "std::stable\\_sort"),
    ("BM_std_sort", "std::sort"),
    ("BM_affichage_printf", "display, printf per element"),
    ("BM_affichertab", "affichertab"),
    ("BM_genTab", "genTab"),
]


def processeur():
    try:
        with open("/proc/cpuinfo") as f:
            for ligne in f:
                if ligne.startswith("model name"):
                    return ligne.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or platform.machine()


def lancer_suite(bench, sortie_json, options):
    subprocess.run([bench, f"--benchmark_out={sortie_json}",
                    "--benchmark_out_format=json"] + options, check=True)


def lire_series(chemin):
    with open(chemin) as f:
        resultats = json.load(f)
    series = {nom: [] for nom, _ in SERIES}
    for b in resultats["benchmarks"]:
        if b.get("run_type", "iteration") != "iteration" or "error_occurred" in b:
            continue
        m = re.match(r"(BM_\w+)/(\d+)", b["name"])
        if not m or m.group(1) not in series or not b.get("items_per_second"):
            continue
        series[m.group(1)].append((int(m.group(2)),
                                   1e9 / b["items_per_second"]))
    return resultats["context"], series


def dessiner(contexte, series, svg):
    if shutil.which("gnuplot") is None:
        sys.exit("gnuplot not found (Debian package gnuplot-nox)")
    machine = (f"{processeur()}, {contexte.get('num_cpus', '?')} cores, "
               f"{contexte.get('date', '')[:10]}")
    with tempfile.TemporaryDirectory() as dossier:
        courbes = []
        for nom, legende in SERIES:
            points = sorted(series[nom])
            if not points:
                continue
            donnees = os.path.join(dossier, nom + ".dat")
            with open(donnees, "w") as f:
                for n, ns in points:
                    f.write(f"{n} {ns}\n")
            courbes.append(f"'{donnees}' using 1:2 with linespoints "
                           f"title '{legende}'")
        terminal = ("png size 800,600 enhanced font 'sans,11'"
                    if svg.endswith(".png") else
                    "svg size 800,600 dynamic enhanced font 'sans,12'")
        script = f"""
set terminal {terminal}
set output '{svg}'
set title "Time per element against table size (tables of values 0 to 49)\\n{{/*0.8 {machine}}}"
set xlabel 'elements'
set ylabel 'nanoseconds per element'
set logscale xy
set format x '10^{{%L}}'
set grid
set key top left box opaque
plot {', '.join(courbes)}
"""
        subprocess.run(["gnuplot"], input=script, text=True, check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bench", default="build/tri_bench")
    parser.add_argument("--json", default="build/benchmarks.json")
    parser.add_argument("--out", default="docs/benchmarks.svg")
    parser.add_argument("--reuse", action="store_true",
                        help="draw the results already in --json")
    parser.add_argument("options", nargs="*",
                        help="options for the benchmark executable")
    arguments = parser.parse_args()
    if not arguments.reuse:
        lancer_suite(arguments.bench, arguments.json, arguments.options)
    contexte, series = lire_series(arguments.json)
    dessiner(contexte, series, arguments.out)
    print(f"wrote {arguments.out}")


if __name__ == "__main__":
    main()
