"""What the chart scripts share: failing with one clear line, finding
gnuplot before any long run, the project's paths from this script's place,
the machine and the commit for a title, the program's sorts and the sizes
the charts measure, the curves' data files and styles, and drawing to a
temporary file that replaces the old picture only once it is whole."""

import argparse
import csv
import html
import io
import os
import platform
import re
import shutil
import subprocess
import sys
import tempfile

ICI = os.path.dirname(os.path.abspath(__file__))
PROJET = os.path.dirname(ICI)


def chemin_projet(*morceaux):
    """A default path inside the project, wherever the script is run from."""
    return os.path.join(PROJET, *morceaux)

# The program's sorts, each with its legend.
ALGORITHMES = [("i", "insertion sort (i)"), ("f", "merge sort (f)"),
               ("r", "quick sort (r)")]


def tailles(jusqua):
    """10, 20, 50, 100, ... up to jusqua."""
    n, t = 10, []
    while n <= jusqua:
        t += [m for m in (n, 2 * n, 5 * n) if m <= jusqua]
        n *= 10
    return t

# Colours that stay apart in print and for most colour-blind readers
# (Okabe and Ito's palette), with a dash pattern and a point shape each.
STYLES = [
    ("#0072B2", 1, 7),   # blue, solid, filled circle
    ("#D55E00", 2, 5),   # vermilion, dashed, filled square
    ("#009E73", 3, 9),   # green, dotted, filled triangle
    ("#CC79A7", 4, 13),  # purple, dash-dot, filled diamond
    ("#E69F00", 5, 11),  # orange, filled inverted triangle
    ("#000000", 1, 6),   # black, open circle
]


def echouer(message):
    """One line on standard error, status 1: what is wrong, what to do."""
    print(f"{os.path.basename(sys.argv[0])}: {message}", file=sys.stderr)
    sys.exit(1)


def exiger_gnuplot():
    if shutil.which("gnuplot") is None:
        echouer("gnuplot not found: install it (Debian package gnuplot-nox)")


def exiger_programme(chemin, cible):
    if not os.access(chemin, os.X_OK):
        echouer(f"{chemin} not found: build it with `cmake -B build && "
                f"cmake --build build --target {cible}` in {PROJET}")


def processeur():
    try:
        with open("/proc/cpuinfo") as f:
            for ligne in f:
                if ligne.startswith("model name"):
                    return ligne.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or platform.machine()


def extensions_vectorielles():
    """The processor's vector extensions that the scans and the C library
    choose by, as /proc/cpuinfo names them: "AVX2, AVX-512 F BW CD DQ VL",
    or "no AVX2" (or "?" without /proc)."""
    try:
        with open("/proc/cpuinfo") as f:
            for ligne in f:
                if ligne.startswith("flags"):
                    traits = set(ligne.split(":", 1)[1].split())
                    break
            else:
                return "?"
    except OSError:
        return "?"
    if "avx2" not in traits:
        return "no AVX2"
    parties = [p for p in ("f", "bw", "cd", "dq", "vl", "ifma", "vbmi")
               if "avx512" + p in traits]
    if not parties:
        return "AVX2, no AVX-512"
    return "AVX2, AVX-512 " + " ".join(p.upper() for p in parties)


def commit():
    try:
        return subprocess.run(["git", "-C", ICI, "rev-parse", "--short",
                               "HEAD"], capture_output=True, text=True,
                              check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return "unknown commit"


def terminal(sortie, largeur, hauteur):
    """The gnuplot terminal for `sortie`: PNG or SVG, on an opaque white
    background, so that the chart reads on dark viewers too."""
    if sortie.endswith(".png"):
        return (f"pngcairo size {largeur},{hauteur} enhanced "
                f"font 'sans,11' background rgb 'white'")
    return (f"svg size {largeur},{hauteur} dynamic enhanced "
            f"font 'sans,12' background rgb 'white'")


def courbe(dossier, nom, points, k, legende, avec="linespoints", point=None,
           grosseur=None):
    """One curve: its points in a data file of `dossier`, and the plot
    clause that draws it in the k-th style, `avec` gnuplot's "linespoints",
    "points" or "lines", with the style's point shape unless `point` is
    given, at gnuplot's point size unless `grosseur` is."""
    donnees = os.path.join(dossier, nom + ".dat")
    with open(donnees, "w") as f:
        for x, y in points:
            f.write(f"{x} {y}\n")
    couleur, tirets, forme = STYLES[k % len(STYLES)]
    marque = "" if avec == "lines" else f"pt {point or forme} "
    if grosseur and marque:
        marque += f"ps {grosseur} "
    return (f"'{donnees}' using 1:2 with {avec} lw 2 "
            f"lc rgb '{couleur}' dt {tirets} {marque}title '{legende}'")


def tracer(script, sortie, titre):
    """Runs the gnuplot `script`, which writes to the file named by the
    placeholder {sortie}, into a temporary file beside `sortie`, renamed to
    it only once gnuplot succeeded: a failed run leaves the old picture.
    An SVG gets `titre` as its <title>."""
    dossier = os.path.dirname(os.path.abspath(sortie))
    extension = os.path.splitext(sortie)[1]
    descripteur, temporaire = tempfile.mkstemp(suffix=extension, dir=dossier)
    os.close(descripteur)
    try:
        resultat = subprocess.run(
            ["gnuplot"], input=script.replace("{sortie}", temporaire),
            text=True, capture_output=True)
        if resultat.returncode != 0:
            echouer("gnuplot failed: "
                    + resultat.stderr.strip().splitlines()[-1])
        if extension == ".svg":
            with open(temporaire) as f:
                texte = f.read()
            texte = re.sub(r"<title>[^<]*</title>",
                           f"<title>{html.escape(titre)}</title>", texte,
                           count=1)
            with open(temporaire, "w") as f:
                f.write(texte)
        os.chmod(temporaire, 0o644)
        os.replace(temporaire, sortie)
    finally:
        if os.path.exists(temporaire):
            os.remove(temporaire)


def lancer_stats(stats, arguments):
    """The rows of `tri-stats --csv` with `arguments`, as dictionaries."""
    resultat = subprocess.run([stats, "--csv"] + arguments,
                              capture_output=True, text=True)
    if resultat.returncode != 0:
        echouer(f"{stats} failed: {resultat.stderr.strip()}")
    return list(csv.DictReader(io.StringIO(resultat.stdout)))


def parseur_stats(doc, sortie):
    """The command line of a chart drawn from tri-stats: its --stats and its
    --out (by default docs/`sortie`); the caller adds its own options."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("--stats", default=chemin_projet("build", "tri-stats"),
                        help="the tri-stats program (default: %(default)s)")
    parser.add_argument("--out", default=chemin_projet("docs", sortie),
                        help="the chart, .svg or .png (default: %(default)s)")
    return parser


def exiger_outils_stats(arguments):
    """gnuplot and tri-stats, before anything is measured."""
    exiger_gnuplot()
    exiger_programme(arguments.stats, "tri-stats")
