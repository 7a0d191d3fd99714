"""What the Python tests of tests/e2e/ share: stopping with a message, and
running a command whose failure stops the test (the programs they hold
the pictures and pages against, tri-stats first)."""

import os
import subprocess
import sys


def echouer(message):
    """Stops the test with its name and `message` on standard error."""
    nom = os.path.splitext(os.path.basename(sys.argv[0]))[0]
    print(f"{nom}: {message}", file=sys.stderr)
    sys.exit(1)


def lancer(commande):
    """Runs `commande` and returns its standard output; stops the test,
    with the command, its status and its standard error, when it fails."""
    r = subprocess.run(commande, capture_output=True)
    if r.returncode != 0:
        echouer(f"{' '.join(commande)}: status {r.returncode}: "
                f"{r.stderr.decode(errors='replace')}")
    return r.stdout
