#!/usr/bin/env python3
"""The trace page printed, as a teacher's printer gets it: headless
Chromium prints it to PDF (DevTools' Page.printToPDF, A4 portrait as the
page asks), pdftotext (Debian's poppler-utils) reads the text back, and on
each page: up to 24 elements, a worksheet a sort first (the input filled,
then a caption a step over blank cells), then the answer key of each sort
on pages of its own, each step's table written as the CSV trace's `table`
column; beyond 24 elements the key alone; no row cut across two pages; no
control's name anywhere; every input named in words, accents and all, on
its sheet and key (the part `noms`). The worksheet and key of one page are
drawn to PNG (pdftoppm) for the maintainers to look at.

    tests/e2e/page_impression.py --parties
    tests/e2e/page_impression.py TRI_STATS CHROMIUM WORK_DIR [PARTIE]

Each page printed is a part, a test of its own (see navigateur.principal):
at 6, 17, 24, 64, 200 and 1000 elements, one to three sorts, wide and
negative values (page_impression.i-table-6 ... fi-1000); beyond 200
elements a key says where its tables are (--trace L --csv) instead of
holding them. The part ifr-24 draws its pages to PNG at 60 dpi in its
folder, build/tests/page_impression/ifr-24/: feuille-ifr-24-1.png and
feuille-ifr-24-4.png, insertion's worksheet and its key, are the README's
docs/feuille-insertion.png and docs/corrige-insertion.png (copy them there
after a change to the printed page). Exits 0 when every check holds, 1
with a message otherwise, 77 (skipped) when the browser or pdftotext
cannot be run.
"""

import base64
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from navigateur import principal  # noqa: E402
from outils import echouer, lancer  # noqa: E402

# The names of the page's controls, none of which a printed sheet shows.
CONTROLES = ["Début", "Précédente", "Lecture", "Suivante", "Fin", "Position",
             "Vitesse", "Horloge", "par étape", "par comparaisons",
             "étapes/s", "pas/s", "Commandes", "Pas précédent", "Pas suivant",
             "Étape précédente", "Étape suivante", "Aide et touches",
             "Légende"]
# The largest table whose key is printed.
CORRIGE_MAX = 200
OPERATIONS = {"insertion": "insertion", "merge": "fusion",
              "partition": "partition"}
TITRES = {"i": "Tri par insertion (i)", "f": "Tri fusion (f)",
          "r": "Tri rapide (r)"}


def lignes_csv(stats, lettre, arguments):
    texte = lancer([stats, "--trace", lettre, "--csv", *arguments]).decode()
    lignes = texte.splitlines()
    colonnes = lignes[0].split(",")
    return [dict(zip(colonnes, l.split(","))) for l in lignes[1:]]


def legende(ligne):
    """A step's caption as the program writes it, from its CSV row."""
    bornes = [ligne["first"], ligne["size"]]
    if ligne["operation"] == "merge":
        bornes.insert(1, ligne["middle"])
    c = int(ligne["comparisons"])
    return (f"{OPERATIONS[ligne['operation']]} [{', '.join(bornes)}) : {c} "
            f"comparaison{'s' if c != 1 else ''}")


def mots(texte):
    return " ".join(texte.split())


def rangs_attendus(stats, lettre, arguments, remplis):
    """Each row's text: its caption, then its table or nothing."""
    lignes = lignes_csv(stats, lettre, arguments)
    rangs = [f"entrée {lignes[0]['table']}"]
    for l in lignes[1:]:
        rangs.append(legende(l) + (" " + l["table"] if remplis else ""))
    return rangs


def dans_les_pages(pages, rangs, quoi):
    """Finds the rows in order in the pages' text, each whole within one
    page; returns the index of the page after the last row's."""
    p, pos = 0, 0
    for r in rangs:
        while p < len(pages) and pages[p].find(r, pos) < 0:
            p, pos = p + 1, 0
        if p == len(pages):
            echouer(f"{quoi}: row {r[:70]!r} is not found whole on a page "
                    "after the rows before it")
        pos = pages[p].find(r, pos) + len(r)
    return p + 1


def imprimer(onglet, stats, dossier, lettres, arguments):
    """The page of `lettres` on `arguments`, printed: each PDF page's text,
    its words joined by single spaces."""
    nom = "impression-" + lettres + "-" + "-".join(arguments).replace(" ", "_")
    html = os.path.join(dossier, nom[:60] + ".html")
    with open(html, "wb") as f:
        f.write(lancer([stats, "--trace", lettres, "--html", *arguments]))
    onglet.ouvrir("file://" + html)
    r = onglet.commande("Page.printToPDF", preferCSSPageSize=True,
                        printBackground=True)
    pdf = html[:-5] + ".pdf"
    with open(pdf, "wb") as f:
        f.write(base64.b64decode(r["data"]))
    taille = lancer(["pdfinfo", pdf]).decode()
    if not re.search(r"Page size:\s+59[45]\.\d* x 841\.\d* pts \(A4\)", taille):
        echouer(f"{nom}: not A4 portrait: {taille}")
    # In the layout's order, a printed line a line of text: a row's caption
    # and its cells read as one line.
    texte = lancer(["pdftotext", "-layout", "-enc", "UTF-8", pdf,
                    "-"]).decode()
    return pdf, [mots(p) for p in texte.split("\f") if p.strip()]


def verifier(onglet, stats, dossier, lettres, arguments, n):
    quoi = f"--trace {lettres} --html {' '.join(arguments)}"
    pdf, pages = imprimer(onglet, stats, dossier, lettres, arguments)
    tout = " ".join(pages)
    for c in CONTROLES:
        if re.search(rf"(?<!\w){re.escape(c)}(?!\w)", tout):
            echouer(f"{quoi}: the control's name {c!r} is printed")
    p = 0
    if n <= 24:
        for l in lettres:
            if not pages[p].startswith(TITRES[l]):
                echouer(f"{quoi}: page {p + 1} does not open {l}'s worksheet: "
                        f"{pages[p][:80]!r}")
            fin = dans_les_pages(pages[p:], rangs_attendus(
                stats, l, arguments, False), f"{quoi}: {l}'s worksheet")
            # Blank cells: nothing but the captions after the input's row.
            feuille = " ".join(pages[p:p + fin])
            if not feuille.endswith(rangs_attendus(stats, l, arguments,
                                                   False)[-1]):
                echouer(f"{quoi}: {l}'s worksheet holds more than its "
                        f"captions: ...{feuille[-120:]!r}")
            p += fin
    for l in lettres:
        if not pages[p].startswith(f"Corrigé : {TITRES[l]}"):
            echouer(f"{quoi}: page {p + 1} does not open {l}'s key: "
                    f"{pages[p][:80]!r}")
        if n > CORRIGE_MAX:
            if f"--trace {l} --csv donne la table" not in pages[p]:
                echouer(f"{quoi}: page {p + 1} neither holds {l}'s key nor "
                        f"says why: {pages[p]!r}")
            p += 1
            continue
        p += dans_les_pages(pages[p:], rangs_attendus(stats, l, arguments,
                                                      True),
                            f"{quoi}: {l}'s key")
    if p != len(pages):
        echouer(f"{quoi}: {len(pages) - p} pages after the last key")
    return pdf, len(pages)


# The pages printed, each a part: its name, letters, arguments and size.
PAGES = [("i-table-6", "i", ["--table", "5 2 4 6 1 3"], 6),
         ("ifr-24", "ifr", ["24"], 24),
         ("r-valeurs5-17", "r", ["-e", "valeurs:5", "17"], 17),
         ("fr-table-6", "fr", ["--table", "5 -3 9007199254740993 5 -3 0"], 6),
         ("f-64", "f", ["64"], 64),
         ("ri-decroissante-200", "ri", ["-e", "decroissante", "200"], 200),
         ("fi-1000", "fi", ["1000"], 1000)]


# Every input, and its name in words as the worksheet and key write it.
NOMS = [(["-e", "aleatoire"], "aléatoire"), (["-e", "croissante"], "croissante"),
        (["-e", "decroissante"], "décroissante"),
        (["-e", "presque-triee"], "presque triée"),
        (["-e", "permutation"], "permutation"), (["-e", "constante"], "constante"),
        (["-e", "valeurs:7"], "valeurs:7"), (["-e", "orgue"], "orgue"),
        (["-e", "dents:3"], "dents:3"), (["-e", "queue:20"], "queue:20"),
        (["-e", "decalee"], "décalée"), (["--table", "5 2 4 6 1 3"], "table donnée")]


def noms(onglet, stats, dossier):
    """Each input named in words, accents and all, on its worksheet and on
    its key."""
    for entree, mots in NOMS:
        arguments = entree + (["6"] if entree[0] == "-e" else [])
        _, pages = imprimer(onglet, stats, dossier, "i", arguments)
        quoi = f"entrée {mots}, 6 éléments"
        for k, page in enumerate(pages):
            if quoi not in page:
                echouer(f"--trace i --html {' '.join(arguments)}: page {k + 1} "
                        f"does not name the input {quoi!r}: {page[:120]!r}")
    return f"{len(NOMS)} inputs named in words on their sheets and keys"


def partie(lettres, arguments, n):
    def imprimer_et_lire(onglet, stats, dossier):
        pdf, pages = verifier(onglet, stats, dossier, lettres, arguments, n)
        if lettres == "ifr":
            # The first sheet and its key, for the maintainers' eyes.
            subprocess.run(["pdftoppm", "-png", "-r", "60", pdf,
                            os.path.join(dossier, "feuille-ifr-24")],
                           check=False)
        return (f"{pages} PDF pages read back: worksheets, keys against the "
                "CSV, no control")
    return imprimer_et_lire


if __name__ == "__main__":
    principal("page_impression", {**{nom: partie(*page) for nom, *page in PAGES},
                                  "noms": noms},
              sys.argv[1:], requis=[("pdftotext", "poppler-utils")])
