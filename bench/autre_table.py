#!/usr/bin/env python3
"""The trace page's "Tracer" in headless Chromium (driven by
tests/e2e/navigateur.py): on the page that tri-stats writes, the form
"Autre table" filled for three sorts on a size and a shape, then "Tracer"
clicked; timed from the click to the page opened afresh on the new table
and drawn twice (the trace by the page's program, the address written,
the page loaded again and started on it), the median of RUNS clicks; and
the program's trace alone, called in the page as the form calls it, the
median of RUNS calls. At 24 and 200 elements on aleatoire, and on
constante, whose quick sort is the longest trace of its size.

    bench/autre_table.py [--runs 9] TRI_STATS

Measured (medians of 9 on a loaded 15-core machine), three sorts on
aleatoire: the program's trace takes 2.8 ms at 24 elements and 33.1 ms at
200 in the page (75.2 ms on 200 equal values), the click to the new page
drawn 123 ms and 696 ms (801 ms on equal values), most of it the new
page's load and start. The page of 200 elements is 1,272,749 bytes with
the program, 943,627 without.
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "tests", "e2e"))
from navigateur import DELAI, Onglet, navigateur_demarre  # noqa: E402

DEMANDES = [("24", "aleatoire"), ("200", "aleatoire"), ("200", "constante")]
# The program's trace alone, in ms, as the form asks it.
TRACE_JS = """(() => { const p = {}; ProgrammeTri(p);
  const d = performance.now();
  const r = p.tracer({ tris: "ifr", taille: %s, entree: %s });
  if (r.erreur !== undefined) throw new Error(r.erreur);
  return performance.now() - d; })()"""
# The form filled, then "Tracer" clicked, the click's time noted.
TRACER_JS = """(() => {
  document.getElementById("autre-par-forme").click();
  document.getElementById("autre-taille").value = %s;
  const s = document.getElementById("autre-entree");
  s.value = %s;
  s.dispatchEvent(new Event("change"));
  for (const l of "ifr") document.getElementById(`autre-tri-${l}`).checked = true;
  sessionStorage.setItem("clic", String(performance.timeOrigin + performance.now()));
  document.getElementById("tracer").click(); return 0; })()"""
# On the new page, once drawn twice: ms since the click.
FIN_JS = """new Promise((f) => requestAnimationFrame(() => requestAnimationFrame(() =>
  f(performance.timeOrigin + performance.now() - Number(sessionStorage.getItem("clic"))))))"""


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--runs", type=int, default=9)
    p.add_argument("programme")
    a = p.parse_args()
    chromium = shutil.which("chromium")
    if chromium is None:
        sys.exit("autre_table.py: chromium cannot be run (Debian's package chromium)")
    dossier = tempfile.mkdtemp(prefix="bench-autre-table-")
    chemin = os.path.join(dossier, "page.html")
    with open(chemin, "wb") as f:
        f.write(subprocess.run([a.programme, "--html"], check=True,
                               capture_output=True).stdout)
    taille = os.path.getsize(chemin)
    navigateur = navigateur_demarre(chromium, dossier)
    try:
        onglet = Onglet(navigateur)
        onglet.ouvrir("file://" + chemin)
        if onglet.evaluer("typeof ProgrammeTri") != "function":
            sys.exit("autre_table.py: this tri-stats carries no page's program")
        print(f"page of tri-stats --html: {taille} bytes")
        for n, forme in DEMANDES:
            traces, clics = [], []
            for _ in range(a.runs):
                onglet.ouvrir("file://" + chemin)
                traces.append(onglet.evaluer(TRACE_JS % (json.dumps(n), json.dumps(forme))))
                navigateur.evenements.clear()
                onglet.evaluer(TRACER_JS % (json.dumps(n), json.dumps(forme)))
                navigateur.attendre("Page.loadEventFired", onglet.session,
                                    time.monotonic() + DELAI)
                onglet.attendre("document.documentElement.dataset.pret === 'oui'",
                                "the traced page")
                clics.append(onglet.evaluer(FIN_JS))
            print(f"ifr {forme} {n}: the program's trace {statistics.median(traces):.1f} ms, "
                  f"\"Tracer\" to the new page drawn {statistics.median(clics):.1f} ms "
                  f"(medians of {a.runs})")
    finally:
        navigateur.fermer()
        shutil.rmtree(dossier, ignore_errors=True)


if __name__ == "__main__":
    main()
