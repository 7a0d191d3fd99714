#!/usr/bin/env python3
"""Whole-process comparison of tri with a plain build of the same steps.

Builds bench/reference/tri_simple.c (the table on the stack, one printf per
element, plain recursion, -O2), runs each command line with both programs,
in turn, several times, and prints for each:

    arguments   the command line given to both programs
    tri s       tri's median CPU time (user + system), in seconds
    plain s     the plain build's median CPU time
    ratio       tri s / plain s: below 1, tri is faster
    tri MiB     tri's peak resident memory, the largest of its runs
    plain MiB   the plain build's peak resident memory
    need MiB    what tri's memory check reckons the run needs: 8 bytes an
                element, 16 with merge sort (f), and 8 MiB for the program

Standard output goes to /dev/null, so the display is timed without a
terminal in the way; the peak memory is measured through GNU time (Debian's
package time).

    bench/compare.py [--tri build/tri] [--runs 9] [ARGS ...]
    bench/compare.py --stats [--tri-stats build/tri-stats] [SIZE ...]

ARGS are command lines in quotes, such as "f 10000000 1"; by default a
large merge sort with its display, and quick sort and insertion sort at
sizes where their quadratic cost shows.

With --stats, each SIZE (by default 100000) is measured with `tri-stats
SIZE` against the three runs `tri i SIZE 0; tri f SIZE 0; tri r SIZE 0`,
in turn, and the medians of their CPU times compared: what it costs to
count and time the three sorts against running them.
"""

import argparse
import os
import resource
import shutil
import statistics
import subprocess
import tempfile

from dessin import ICI, chemin_projet, echouer, exiger_programme

PAR_DEFAUT = ["f 10000000 1", "r 300000 0", "i 200000 0", "i 50000 0"]
MIO = 1 << 20
GNU_TIME = "/usr/bin/time"  # Debian package time


def construire_reference(destination):
    source = os.path.join(ICI, "reference", "tri_simple.c")
    cc = os.environ.get("CC") or shutil.which("cc") or "gcc"
    subprocess.run([cc, "-O2", "-std=c11", "-o", destination, source],
                   check=True)


def sans_limite_de_pile():
    # The plain build keeps its table on the stack.
    resource.setrlimit(resource.RLIMIT_STACK,
                       (resource.RLIM_INFINITY, resource.RLIM_INFINITY))


def mesurer(programme, args):
    """CPU seconds and peak resident bytes of one run.

    The run is started through GNU time, whose own small size is all that
    the child's peak can inherit from before its exec; started from here, the
    peak would count this interpreter's pages. The CPU time comes from here,
    to the microsecond, and includes the launcher's negligible share.
    """
    with open(os.devnull, "wb") as rien, \
            tempfile.NamedTemporaryFile("r") as f, \
            tempfile.TemporaryFile("w+b") as erreurs:
        p = subprocess.Popen([GNU_TIME, "-f", "%M", "-o", f.name, programme]
                             + args, stdout=rien, stderr=erreurs,
                             preexec_fn=sans_limite_de_pile)
        _, etat, usage = os.wait4(p.pid, 0)
        code = os.waitstatus_to_exitcode(etat)
        if code != 0:
            erreurs.seek(0)
            message = erreurs.read().decode(errors="replace").strip()
            fin = (f"killed by signal {-code}" if code < 0
                   else f"exit status {code}")
            echouer(f"{programme} {' '.join(args)}: {fin}"
                    + (f": {message}" if message else ""))
        kio = int(f.read().split()[-1])
    return usage.ru_utime + usage.ru_stime, kio * 1024


def comparer_stats(options):
    exiger_programme(options.tri_stats, "tri-stats")
    tailles = options.cas if options.cas != PAR_DEFAUT else ["100000"]
    print(f"{'size':>10} {'tri-stats s':>12} {'tri x3 s':>9} {'ratio':>6}")
    for taille in tailles:
        if not taille.isdigit():
            echouer(f"'{taille}' is not a size: give decimal digits")
        stats, trois = [], []
        for _ in range(options.runs):
            stats.append(mesurer(options.tri_stats, [taille])[0])
            trois.append(sum(mesurer(options.tri, [lettre, taille, "0"])[0]
                             for lettre in "ifr"))
        s, t = statistics.median(stats), statistics.median(trois)
        print(f"{taille:>10} {s:12.3f} {t:9.3f} {s / t:6.2f}")


def main():
    parser = argparse.ArgumentParser(
        description=__doc__.split("\n\n")[0],
        epilog=__doc__.split("\n\n", 1)[1],
        formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--tri", default=chemin_projet("build", "tri"),
                        help="the program to measure (default: %(default)s)")
    parser.add_argument("--reference",
                        default=chemin_projet("build", "tri_simple"),
                        help="where to build the plain program "
                        "(default: %(default)s)")
    parser.add_argument("--runs", type=int, default=9,
                        help="runs of each program (default: %(default)s)")
    parser.add_argument("--stats", action="store_true",
                        help="compare tri-stats with tri's three sorts")
    parser.add_argument("--tri-stats",
                        default=chemin_projet("build", "tri-stats"),
                        help="tri-stats, for --stats (default: %(default)s)")
    parser.add_argument("cas", nargs="*", default=PAR_DEFAUT,
                        metavar="ARGS", help="a command line, in quotes (a "
                        "size with --stats)")
    options = parser.parse_args()
    if options.runs < 1:
        echouer(f"--runs takes a number of runs of 1 or more, not "
                f"{options.runs}")
    exiger_programme(options.tri, "tri")
    if not os.access(GNU_TIME, os.X_OK):
        echouer(f"{GNU_TIME} not found: install GNU time (Debian package "
                "time)")
    if options.stats:
        comparer_stats(options)
        return

    construire_reference(options.reference)
    print(f"{'arguments':<18} {'tri s':>8} {'plain s':>8} {'ratio':>6}"
          f" {'tri MiB':>8} {'plain MiB':>9} {'need MiB':>9}")
    for cas in options.cas:
        args = cas.split()
        if len(args) != 3 or not args[1].isdigit():
            echouer(f"'{cas}' is not a command line of tri: give the three "
                    "arguments in quotes, such as \"f 10000000 1\"")
        n = int(args[1])
        par_element = 16 if args[0].startswith("f") else 8
        temps = {options.tri: [], options.reference: []}
        memoire = {options.tri: 0, options.reference: 0}
        for _ in range(options.runs):
            for programme in temps:  # in turn, so drift hits both alike
                secondes, octets = mesurer(programme, args)
                temps[programme].append(secondes)
                memoire[programme] = max(memoire[programme], octets)
        t = statistics.median(temps[options.tri])
        r = statistics.median(temps[options.reference])
        print(f"{cas:<18} {t:8.3f} {r:8.3f} {t / r:6.2f}"
              f" {memoire[options.tri] / MIO:8.1f}"
              f" {memoire[options.reference] / MIO:9.1f}"
              f" {(par_element * n + 8 * MIO) / MIO:9.1f}")


if __name__ == "__main__":
    main()
