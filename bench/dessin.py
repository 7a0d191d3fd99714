"""What the chart scripts share: failing with one clear line, finding
gnuplot before any long run, the machine and the commit for a title."""

import os
import platform
import shutil
import subprocess
import sys

ICI = os.path.dirname(os.path.abspath(__file__))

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
        echouer(f"{chemin} not found: build it with "
                f"`cmake -B build && cmake --build build --target {cible}`")


def processeur():
    try:
        with open("/proc/cpuinfo") as f:
            for ligne in f:
                if ligne.startswith("model name"):
                    return ligne.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or platform.machine()


def commit():
    try:
        return subprocess.run(["git", "-C", ICI, "rev-parse", "--short",
                               "HEAD"], capture_output=True, text=True,
                              check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return "unknown commit"


def terminal(sortie, largeur, hauteur):
    if sortie.endswith(".png"):
        return f"png size {largeur},{hauteur} enhanced font 'sans,11'"
    return f"svg size {largeur},{hauteur} dynamic enhanced font 'sans,12'"


def tracer(script):
    resultat = subprocess.run(["gnuplot"], input=script, text=True,
                              capture_output=True)
    if resultat.returncode != 0:
        echouer("gnuplot failed: " + resultat.stderr.strip().splitlines()[-1])
