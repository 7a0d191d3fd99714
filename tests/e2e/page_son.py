#!/usr/bin/env python3
"""The page's sound, heard offline: in headless Chromium (navigateur.py's,
started through navigateur_demarre as the other browser tests start
theirs) the page steps through the first 12 steps of a trace, one → at a
time; what the page says each step sounds is held against the CSV trace:
at a fine step (--trace L --csv --detail), a comparison's two values, a
before b, as its bars carry data-compare, and nothing at another fine
step, for each sort on 16 elements of few values; at a coarse step, the
placed element, on quick sort's page above the fine limit (201 elements),
its pivots. The page's own synthesis renders quick sort's comparisons'
tones into an OfflineAudioContext at 2, 25 and 100 steps a second; at 2,
a Goertzel filter finds each tone's frequency, by the documented mapping
(the smallest value C3, 130.81 Hz, the largest C6, 1046.50 Hz, equal steps
of pitch between), ten times stronger than every other value's beyond a
semitone in its window; the tones are quieter at 25 and again at 100; the
sound is off until turned on.

    tests/e2e/page_son.py TRI_STATS CHROMIUM WORK_DIR

The one browser test not cut into parts: a single test, which counts for
2 of ctest's jobs as each part of the others does. Exits 0 when every
check holds, 1 with a message otherwise, 77 (skipped) when the browser
cannot be run.
"""

import json
import math
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from outils import echouer, lancer  # noqa: E402
from navigateur import NavigateurPerdu, Onglet, PageRechargee, navigateur_demarre  # noqa: E402

ECHANTILLONS = 22050  # a second; the highest tone is 1046.5 Hz
GRAVE, OCTAVES = 130.81, 3
TON_MAX, ATTAQUE, CHUTE = 0.12, 0.005, 0.02
K = 12  # steps heard


def frequence(v, petit, grand):
    t = (v - petit) / (grand - petit) if grand > petit else 0.5
    return GRAVE * 2 ** (OCTAVES * t)


def goertzel(x, f):
    """The power of frequency f in the samples x."""
    c = 2 * math.cos(2 * math.pi * f / ECHANTILLONS)
    s1 = s2 = 0.0
    for v in x:
        s1, s2 = v + c * s1 - s2, s1
    return s1 * s1 + s2 * s2 - c * s1 * s2


def rendre(onglet, listes, pas):
    """The page's tones of each list of values, a list a step from 0.05 s
    at `pas` steps a second, rendered offline: the samples and each list's
    start."""
    r = json.loads(onglet.evaluer(f"""(async () => {{
        const listes = {json.dumps(listes)}, pas = {pas};
        const ctx = new OfflineAudioContext(1,
          Math.ceil({ECHANTILLONS} * (listes.length / pas + 0.5)), {ECHANTILLONS});
        const debuts = [];
        let t = 0.05;
        for (const l of listes) {{
          debuts.push(t);
          window.triPage.son.jouer(l, ctx, t, pas);
          t += 1 / pas;
        }}
        const b = await ctx.startRendering();
        return JSON.stringify({{ debuts,
          x: Array.from(b.getChannelData(0), (v) => Math.round(v * 1e5) / 1e5) }});
      }})()"""))
    return r["x"], r["debuts"]


def entendre(x, debuts, listes, pas, petit, grand, toutes):
    """Each tone's frequency, the strongest of every value's in its window."""
    for k, (debut, l) in enumerate(zip(debuts, listes)):
        duree = min(TON_MAX, 0.8 / pas / len(l))
        for j, v in enumerate(l):
            a = int((debut + j * duree + ATTAQUE) * ECHANTILLONS)
            b = int((debut + (j + 1) * duree - CHUTE) * ECHANTILLONS)
            f = frequence(v, petit, grand)
            p = goertzel(x[a:b], f)
            for w in toutes:
                g = frequence(w, petit, grand)
                if abs(math.log2(g / f)) * 12 < 1:
                    continue  # within a semitone: the same note
                q = goertzel(x[a:b], g)
                if not p > 10 * q:
                    echouer(f"step {k + 1}, tone {j} ({v}, {f:.1f} Hz): its "
                            f"power {p:.3g} is not ten times {w}'s "
                            f"({g:.1f} Hz) {q:.3g}")


def lignes(stats, lettre, arguments, detail):
    texte = lancer([stats, "--trace", lettre, "--csv", *(["--detail"] if detail else []),
                    *arguments]).decode().splitlines()
    colonnes = texte[0].split(",")
    return [dict(zip(colonnes, l.split(","))) for l in texte[1:]]


def ecouter(onglet, stats, dossier, lettre, arguments, detail):
    """Steps the page of `lettre` through its first K steps and holds what
    each sounds against the CSV: a comparison's two values, a before b, at
    a fine step, nothing at another; the placed element at a coarse step.
    Returns the lists of values heard."""
    rangs = lignes(stats, lettre, arguments, detail)
    chemin = os.path.join(dossier, f"son-{lettre}-{len(rangs[0]['table'].split())}.html")
    with open(chemin, "wb") as f:
        f.write(lancer([stats, "--trace", lettre, "--html", *arguments]))
    onglet.ouvrir("file://" + chemin)
    if onglet.evaluer('document.getElementById("son")'
                      '.getAttribute("aria-pressed")') != "false":
        echouer("the sound is on before the reader turns it on")
    listes = []
    for k in range(1, min(K, len(rangs) - 1) + 1):
        onglet.touche("ArrowRight", 39)
        dit = json.loads(onglet.evaluer("JSON.stringify(window.triPage.son.sons())"))
        r = rangs[k]
        if not detail:
            attendu = [r["table"].split()[int(r["position"])]]
        elif r["operation"] == "comparison":
            attendu = [r["a_value"], r["b_value"]]
        else:
            attendu = []
        if dit != attendu:
            echouer(f"--trace {lettre} {' '.join(arguments)}, step {k} "
                    f"({r['operation']}) sounds {dit}, not {attendu}")
        if attendu:
            listes.append([int(v) for v in attendu])
    return listes, [int(v) for v in rangs[0]["table"].split()]


def main():
    if len(sys.argv) != 4:
        echouer("usage: page_son.py TRI_STATS CHROMIUM WORK_DIR")
    stats, chromium, dossier = sys.argv[1:]
    chemin = shutil.which(chromium)
    if chemin is None:
        print(f"page_son: {chromium} cannot be run (Debian's package "
              "chromium): skipped")
        sys.exit(77)
    dossier = os.path.abspath(dossier)
    os.makedirs(dossier, exist_ok=True)
    navigateur = navigateur_demarre(chemin, dossier)
    try:
        onglet = Onglet(navigateur)
        # The fine steps' comparisons of each sort, and, above the fine
        # limit, the pivots the coarse steps place.
        for lettre in "if":
            ecouter(onglet, stats, dossier, lettre, ["-e", "valeurs:40", "16"], True)
        ecouter(onglet, stats, dossier, "r", ["-e", "valeurs:40", "201"], False)
        listes, entree = ecouter(onglet, stats, dossier, "r",
                                 ["-e", "valeurs:40", "16"], True)
        petit, grand = min(entree), max(entree)
        # Each tone's pitch at 2 steps a second, where a tone lasts long
        # enough for its frequency to be told from its neighbours'; at 25
        # and 100, its loudness.
        volumes = {}
        for pas in (2, 25, 100):
            x, debuts = rendre(onglet, listes, pas)
            if pas == 2:
                entendre(x, debuts, listes, pas, petit, grand, entree)
            volumes[pas] = max(abs(v) for v in x)
        if not volumes[100] < volumes[25] < volumes[2] * 0.6:
            echouer(f"faster, the tones are not quieter: {volumes}")
    except (NavigateurPerdu, PageRechargee) as e:
        echouer(str(e))
    finally:
        navigateur.fermer()
    print(f"page_son: {len(listes)} comparisons' tones found at their "
          f"frequencies at 2 steps a second, quieter at 25 and 100 "
          f"({volumes[25]:.3f}, {volumes[100]:.3f} against {volumes[2]:.3f})")


if __name__ == "__main__":
    main()
