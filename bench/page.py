#!/usr/bin/env python3
"""The trace page's script time a step, in headless Chromium (driven by
tests/e2e/navigateur.py): the page of --trace ifr --html 1000 (and 24,
whose steps are fine ones) opened afresh, then its first 50 steps made by
the "pas suivant" button, each click timed in the page; the mean of those
50, the median of RUNS page loads. With two tri-stats, their pages are
timed in turn, A then B, in the same browser, so that both see the same
machine.

    bench/page.py [--runs 9] TRI_STATS [TRI_STATS_B]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "tests", "e2e"))
from navigateur import Onglet, navigateur_demarre  # noqa: E402

PAS = 50
PAGES = [["ifr", "1000"], ["ifr", "24"]]
# The mean time of PAS clicks of the "pas suivant" button, in ms: the
# click's handler shows the step, so its time is the step's script.
PAS_JS = """(() => { const b = document.getElementById("suivante"); let t = 0;
  for (let k = 0; k < %d; ++k) { const d = performance.now(); b.click();
    t += performance.now() - d; }
  return t / %d; })()""" % (PAS, PAS)


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--runs", type=int, default=9)
    p.add_argument("programmes", nargs="+")
    a = p.parse_args()
    chromium = shutil.which("chromium")
    if chromium is None:
        sys.exit("page.py: chromium cannot be run (Debian's package chromium)")
    dossier = tempfile.mkdtemp(prefix="bench-page-")
    navigateur = navigateur_demarre(chromium, dossier)
    try:
        onglet = Onglet(navigateur)
        for lettres, n in PAGES:
            adresses = []
            for k, programme in enumerate(a.programmes):
                chemin = os.path.join(dossier, f"page-{k}-{lettres}-{n}.html")
                with open(chemin, "wb") as f:
                    f.write(subprocess.run([programme, "--trace", lettres, "--html", n],
                                           check=True, capture_output=True).stdout)
                adresses.append("file://" + chemin)
            temps = [[] for _ in adresses]
            for _ in range(a.runs):
                for k, adresse in enumerate(adresses):
                    onglet.ouvrir(adresse)
                    onglet.attendre_dessin()
                    temps[k].append(onglet.evaluer(PAS_JS))
            for programme, t in zip(a.programmes, temps):
                print(f"--trace {lettres} --html {n}  {programme}: "
                      f"{statistics.median(t):.2f} ms a step (median of {a.runs} "
                      f"loads, {min(t):.2f} to {max(t):.2f})")
    finally:
        navigateur.fermer()
        shutil.rmtree(dossier, ignore_errors=True)


if __name__ == "__main__":
    main()
