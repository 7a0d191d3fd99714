#!/usr/bin/env python3
"""The trace page printed, as a teacher's printer gets it: headless
Chromium prints it to PDF (DevTools' Page.printToPDF, A4 portrait as the
page asks), pdftotext (Debian's poppler-utils) reads the text back, and on
each page: up to 24 elements, a worksheet a sort first (the input filled,
then a caption a step over blank cells), then the answer key of each sort
on pages of its own, each step's table written as the CSV trace's `table`
column; beyond 24 elements the key alone; no row cut across two pages; no
control's name anywhere; every input named in words, accents and all, on
its sheet and key (the part `noms`). The sheet a teacher chooses in the
form "Imprimer…" by clicks and keys, the address it writes and a copied
link printing the same, the counts' box closed and its words dimmed by the
count questions (`reglages`); sheets with the prediction mode's
questions, blank answers on the sheet and the answers on the key, the
counts left out where asked or where they answer the questions; every
printed colour 4.5:1 on its ground, in the print media's computed styles
(`contrastes`). The worksheet and key of one page are drawn to PNG
(pdftoppm) for the maintainers to look at.

    tests/e2e/page_impression.py --parties
    tests/e2e/page_impression.py TRI_STATS CHROMIUM WORK_DIR [PARTIE]

Each page printed is a part, a test of its own (see navigateur.principal):
at 6, 17, 24, 64, 200 and 1000 elements, one to three sorts, wide and
negative values (page_impression.i-table-6 ... fi-1000), beyond 200
elements a key saying where its tables are (--trace L --csv) instead of
holding them; with the prediction mode's questions (questions-fi-9,
comparaisons-ri-7, comparaisons-sans-comptes-i-6), each sort's sheet and
key read back whole against the questions worked out from the fine CSV
(page_predire.py's); and `noms`, `reglages`, `contrastes`. The part ifr-24
draws its pages to PNG at 60 dpi in its folder,
build/tests/page_impression/ifr-24/: feuille-ifr-24-1.png and
feuille-ifr-24-4.png, insertion's worksheet and its key, are the README's
docs/feuille-insertion.png and docs/corrige-insertion.png (copy them there
after a change to the printed page); the part reglages draws quick sort's
sheet with questions and its key, feuille-r-questions-1.png and -2.png, in
its own. Exits 0 when every check holds, 1 with a message otherwise, 77
(skipped) when the browser or pdftotext cannot be run.
"""

import base64
import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from navigateur import principal  # noqa: E402
from outils import echouer, lancer  # noqa: E402
from page_predire import attendue, cliquer  # noqa: E402
from trace_modele import Trace  # noqa: E402

# The names of the page's controls, none of which a printed sheet shows.
CONTROLES = ["Début", "Précédente", "Lecture", "Suivante", "Fin", "Position",
             "Vitesse", "Horloge", "par étape", "par comparaisons",
             "étapes/s", "pas/s", "Commandes", "Pas précédent", "Pas suivant",
             "Étape précédente", "Étape suivante", "Aide et touches",
             "Légende", "Imprimer", "Feuille à imprimer", "Tris imprimés"]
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


def ecrire(stats, dossier, lettres, arguments):
    """Writes the page of `lettres` on `arguments`; its path."""
    nom = "impression-" + lettres + "-" + "-".join(arguments).replace(" ", "_")
    html = os.path.join(dossier, nom[:60] + ".html")
    with open(html, "wb") as f:
        f.write(lancer([stats, "--trace", lettres, "--html", *arguments]))
    return html


def lire_impression(onglet, pdf):
    """The page open in `onglet`, printed to `pdf` as the browser prints it
    (its beforeprint first): each PDF page's text, its words joined by
    single spaces."""
    r = onglet.commande("Page.printToPDF", preferCSSPageSize=True,
                        printBackground=True)
    with open(pdf, "wb") as f:
        f.write(base64.b64decode(r["data"]))
    taille = lancer(["pdfinfo", pdf]).decode()
    if not re.search(r"Page size:\s+59[45]\.\d* x 841\.\d* pts \(A4\)", taille):
        echouer(f"{pdf}: not A4 portrait: {taille}")
    # In the layout's order, a printed line a line of text: a row's caption
    # and its cells read as one line.
    texte = lancer(["pdftotext", "-layout", "-enc", "UTF-8", pdf,
                    "-"]).decode()
    return [mots(p) for p in texte.split("\f") if p.strip()]


def imprimer(onglet, stats, dossier, lettres, arguments, fragment=""):
    """The page of `lettres` on `arguments`, opened at `fragment` and
    printed: the PDF, and each of its pages' text."""
    html = ecrire(stats, dossier, lettres, arguments)
    onglet.ouvrir("file://" + html + fragment)
    pdf = html[:-5] + ".pdf"
    return pdf, lire_impression(onglet, pdf)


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


def intitule(ligne):
    """A step's caption without its count, from its CSV row."""
    return legende(ligne).split(" : ")[0]


def questions_attendues(onglet, stats, lettre, arguments, sorte):
    """The prediction mode's questions of `sorte` on the sort `lettre`, as
    page_predire works them out from the fine CSV (their words the page's
    table of messages'): each as (its coarse step, its wording, the right
    answer's words), in order."""
    t = Trace(stats, lettre, arguments)
    qs = []
    for k in range(1, t.fin + 1):
        q = attendue(onglet, t, t.etapes, k, sorte)
        if q is not None:
            qs.append((int(t.pas[k]["coarse_step"]), q.enonce, q.verite))
    return qs


def texte_attendu(onglet, stats, lettre, arguments, corrige, comptes,
                  questions):
    """The whole text of `lettre`'s sheet (or its key, with `corrige`) as
    the teacher chose it, its words joined by single spaces: the title,
    the instructions, the input's row, then each step's caption (with its
    count where `comptes`, or on the key) and on the key its table, each
    of its questions under it, numbered through the sort, a blank answer
    on the sheet, the answer on the key."""
    lignes = lignes_csv(stats, lettre, arguments)
    n = len(lignes[0]["table"].split())
    M = "window.triPage.messages"
    entree = onglet.evaluer("window.triPage.donnees.entreeEnMots")
    quoi = onglet.evaluer(f"{M}.feuilleQuoi({json.dumps(entree)}, {n})")
    if corrige:
        tete = [f"Corrigé : {TITRES[lettre]}", quoi]
    else:
        tete = [TITRES[lettre], onglet.evaluer(
            f"{M}.consigne({json.dumps(quoi)}, {json.dumps(bool(questions))})")]
    rangs = [f"entrée {lignes[0]['table']}"]
    numero = 0
    for c, l in enumerate(lignes[1:], 1):
        rangs.append((legende(l) if corrige or comptes else intitule(l)) +
                     (" " + l["table"] if corrige else ""))
        for etape, enonce, verite in questions:
            if etape == c:
                numero += 1
                rangs.append(f"{numero}. {enonce} Réponse :" +
                             (f" {verite}." if corrige else ""))
    return mots(" ".join(tete + rangs))


def reglages(onglet, stats, dossier):
    """The sheet chosen in the form by a teacher's clicks and keys: one sort
    of three (the last one ticked cannot be untied), without counts, with
    the landing questions; the address says so; printed from the form's
    button, the sheet and the key are that sort's alone, the sheet's
    answers blank and its captions without counts, the key's answers and
    counts there; the copied address prints the same by the browser's own
    print. Escape closes the form without printing, even after a print.
    The count questions close the counts' box."""
    arguments = ["--table", "5 2 4 6 1 3"]
    html = ecrire(stats, dossier, "ifr", arguments)
    onglet.ouvrir("file://" + html)
    cliquer(onglet, "#imprimer")
    onglet.attendre("document.getElementById('reglages-feuille').open",
                    "the form never opened")
    for l in "ifr":
        cliquer(onglet, f'#reglages-feuille input[value="{l}"]')
    cliquer(onglet, '#reglages-feuille input[name="comptes"]')
    onglet.touche("Tab", 9)
    onglet.touche("ArrowDown", 40)
    onglet.attendre_fragment(
        "#etape=0&feuilleTris=r&feuilleComptes=0&feuilleQuestions=arrivee")
    cochees = onglet.evaluer("""JSON.stringify(Array.from(
        document.querySelectorAll('#reglages-feuille input[name="tri"]'),
        (c) => c.checked))""")
    if json.loads(cochees) != [False, False, True]:
        echouer(f"the sorts ticked: {cochees}, not r alone")
    # Headless Chromium's own print never ends, and would hold the PDF's:
    # the button's call is counted instead, and the PDF printed after it.
    onglet.evaluer("window.imprimees = 0; window.print = () => { "
                   "window.imprimees += 1; }")
    cliquer(onglet, "#reglages-feuille button[value='imprimer']")
    onglet.attendre("!document.getElementById('reglages-feuille').open && "
                    "window.imprimees === 1",
                    "Imprimer neither closed the form nor printed")
    pdf = html[:-5] + "-r.pdf"
    pages = lire_impression(onglet, pdf)
    questions = questions_attendues(onglet, stats, "r", arguments, "arrivee")
    feuille = texte_attendu(onglet, stats, "r", arguments, False, False,
                            questions)
    corrige = texte_attendu(onglet, stats, "r", arguments, True, False,
                            questions)
    if " ".join(pages) != feuille + " " + corrige:
        echouer(f"r's sheet and key as printed:\n{' '.join(pages)}\n"
                f"not\n{feuille} {corrige}")
    if re.search(r"\) : \d+ comparaisons?", feuille):
        echouer("the sheet gives a count")
    subprocess.run(["pdftoppm", "-png", "-r", "60", pdf,
                    os.path.join(dossier, "feuille-r-questions")], check=False)
    # Opened again, Escape closes the form, printing nothing: the last
    # close's Imprimer is not taken for it.
    onglet.evaluer("window.imprimees = 0")
    cliquer(onglet, "#imprimer")
    onglet.attendre("document.getElementById('reglages-feuille').open",
                    "the form never opened again")
    onglet.touche("Escape", 27)
    onglet.attendre("!document.getElementById('reglages-feuille').open",
                    "Escape left the form open")
    onglet.attendre_dessin()
    if onglet.evaluer("window.imprimees") != 0:
        echouer("Escape printed")
    # The link, opened afresh, prints the same by the browser's own print.
    lien = onglet.evaluer("location.href")
    onglet.ouvrir(lien)
    if lire_impression(onglet, html[:-5] + "-lien.pdf") != pages:
        echouer(f"{lien} does not print the sheet chosen")
    # The count questions chosen, the counts' box is untied and closed (the
    # sheet would give their answers), the address without it; the landing
    # questions again, it opens, untied as it was.
    cliquer(onglet, "#imprimer")
    onglet.attendre("document.getElementById('reglages-feuille').open",
                    "the form never opened on the link")
    onglet.evaluer("document.querySelector('#reglages-feuille select').focus()")
    for touche, code, fragment, fermee in (
            ("ArrowDown", 40, "#etape=0&feuilleTris=r&feuilleQuestions=comparaisons", True),
            ("ArrowUp", 38, "#etape=0&feuilleTris=r&feuilleQuestions=arrivee&feuilleComptes=0",
             False)):
        onglet.touche(touche, code)
        onglet.attendre_fragment(fragment)
        boite = json.loads(onglet.evaluer("""JSON.stringify((() => {
            const c = document.querySelector('#reglages-feuille input[name="comptes"]');
            const couleur = (e) => getComputedStyle(e).color;
            const tri = document.querySelector('#reglages-feuille fieldset label');
            return [c.disabled, c.checked, couleur(c.closest("label")) !== couleur(tri)];
          })())"""))
        # A closed box's words are dimmed too, beside the sorts' open ones.
        if boite != [fermee, False, fermee]:
            echouer(f"at {fragment} the counts' box is (closed, ticked, dimmed) {boite}")
    return ("the form's clicks and keys, their address, the sheet and key "
            f"printed by its button and by the link ({len(pages)} pages), "
            "the counts' box closed and dimmed by the count questions")


# Pages printed with questions: each sort's sheet and key, against the
# prediction mode's questions worked out from the fine CSV.
QUESTIONNEES = [("questions-fi-9", "fi", ["-e", "decroissante", "9"],
                 "#feuilleQuestions=arrivee", True),
                ("comparaisons-ri-7", "ri", ["--table", "3 1 3 2 1 3 2"],
                 "#feuilleQuestions=comparaisons&feuilleComptes=0", False),
                # The counts asked for by default, but they are the
                # questions' answers: the sheet gives none.
                ("comparaisons-sans-comptes-i-6", "i", ["--table", "5 2 4 6 1 3"],
                 "#feuilleQuestions=comparaisons", False)]


def questionnee(lettres, arguments, fragment, comptes):
    def imprimer_et_lire(onglet, stats, dossier):
        sorte = re.search(r"feuilleQuestions=(\w+)", fragment).group(1)
        _, pages = imprimer(onglet, stats, dossier, lettres, arguments,
                            fragment)
        textes = {}
        for l in lettres:
            qs = questions_attendues(onglet, stats, l, arguments, sorte)
            textes[l] = [texte_attendu(onglet, stats, l, arguments, corrige,
                                       comptes, qs)
                         for corrige in (False, True)]
        attendu = " ".join([textes[l][0] for l in lettres] +
                           [textes[l][1] for l in lettres])
        if " ".join(pages) != attendu:
            echouer(f"{lettres} {fragment} as printed:\n{' '.join(pages)}\n"
                    f"not\n{attendu}")
        return f"{len(pages)} pages, each question where the mode asks it"
    return imprimer_et_lire


# The contrast of a printed colour on what it is printed on, as the print
# media's computed styles give them: every text on its fill (the paper's
# white where none), every fill, border and shadow on the paper, the
# answer's rule among them.
CONTRASTES_JS = """(() => {
  const rgb = (c) => {
    const m = /rgba?\\(([\\d.]+), ([\\d.]+), ([\\d.]+)(?:, ([\\d.]+))?\\)/.exec(c);
    return m === null ? null : { v: [m[1], m[2], m[3]].map(Number), a: m[4] === undefined ? 1 : Number(m[4]) };
  };
  const lum = (v) => v.map((x) => x / 255).map((c) => c <= 0.04045 ? c / 12.92
    : ((c + 0.055) / 1.055) ** 2.4).reduce((s, c, k) => s + [0.2126, 0.7152, 0.0722][k] * c, 0);
  const ratio = (a, b) => (Math.max(lum(a), lum(b)) + 0.05) / (Math.min(lum(a), lum(b)) + 0.05);
  const BLANC = [255, 255, 255];
  const fond = (e) => {
    for (let x = e; x instanceof Element; x = x.parentElement) {
      const c = rgb(getComputedStyle(x).backgroundColor);
      if (c !== null && c.a > 0) return c.v;
    }
    return BLANC;
  };
  const fautes = [];
  let vus = 0;
  const voir = (e, quoi, couleur, sur) => {
    const c = rgb(couleur);
    if (c === null || c.a === 0) return;
    vus += 1;
    const r = ratio(c.v, sur);
    if (r < 4.5) fautes.push(`${quoi} ${couleur} on rgb(${sur}): ${r.toFixed(2)}:1`);
  };
  for (const e of document.querySelectorAll(".feuille *")) {
    const s = getComputedStyle(e);
    if (s.display === "none") continue;
    const nom = `${e.tagName.toLowerCase()}.${[...e.classList].join(".")} ` +
      `${JSON.stringify(e.textContent.slice(0, 20))}`;
    const texte = Array.from(e.childNodes).some((n) => n.nodeType === 3 && n.textContent.trim());
    if (texte) voir(e, `${nom} text`, s.color, fond(e));
    voir(e, `${nom} fill`, s.backgroundColor, BLANC);
    for (const cote of ["Top", "Right", "Bottom", "Left"]) {
      if (s[`border${cote}Style`] !== "none" && parseFloat(s[`border${cote}Width`]) > 0) {
        voir(e, `${nom} border ${cote}`, s[`border${cote}Color`], BLANC);
      }
    }
    for (const m of s.boxShadow.matchAll(/rgba?\\([^)]*\\)/g)) voir(e, `${nom} shadow`, m[0], BLANC);
    const apres = getComputedStyle(e, "::after");
    if (apres.content !== "none" && apres.borderBottomStyle !== "none") {
      voir(e, `${nom}::after rule`, apres.borderBottomColor, BLANC);
    }
  }
  return JSON.stringify({ vus, fautes });
})()"""


def mesurer_contrastes(onglet, quoi):
    """The page open in `onglet` in print media, in both schemes (a
    browser in the dark scheme prints the same paper): every colour
    printed 4.5:1 on its ground, and at least 100 of them; how many."""
    vus = 0
    for schema in ("light", "dark"):
        onglet.commande("Emulation.setEmulatedMedia", media="print", features=[
            {"name": "prefers-color-scheme", "value": schema}])
        try:
            r = json.loads(onglet.evaluer(CONTRASTES_JS))
        finally:
            onglet.commande("Emulation.setEmulatedMedia", media="")
            onglet.schema("light")
        if r["fautes"]:
            echouer(f"{quoi}, {schema}: " + "; ".join(r["fautes"][:10]))
        if r["vus"] < 100:
            echouer(f"{quoi}, {schema}: only {r['vus']} colours printed")
        vus += r["vus"]
    return vus


def contrastes(onglet, stats, dossier):
    """Every printed text, fill, border and mark 4.5:1 on what it is
    printed on, on pages of each fill of the map, marked steps and
    questions, in cells and flowing as text; and on a printed set of
    exercises, where the build carries the page's program."""
    dits = []
    for lettres, arguments, fragment in (
            ("ifr", ["24"], "#feuilleQuestions=arrivee"),
            ("f", ["--table", "5 -3 9007199254740993 5 -3 0"],
             "#feuilleQuestions=arrivee"),
            ("r", ["64"], "")):
        imprimer(onglet, stats, dossier, lettres, arguments, fragment)
        dits.append(str(mesurer_contrastes(
            onglet, f"--trace {lettres} {' '.join(arguments)}{fragment}")))
    html = ecrire(stats, dossier, "r", ["--table", "5 2 4 6 1 3"])
    onglet.ouvrir("file://" + html + "#mode=exercice&tris=r&taille=6&graine=2027")
    if onglet.evaluer("typeof ProgrammeTri") == "function":
        # The set drawn in the worksheet's place, the browser's print left
        # out (headless Chromium's never ends).
        onglet.evaluer("window.print = () => {}")
        cliquer(onglet, ".serie > summary")
        cliquer(onglet, "#imprimer-serie")
        onglet.attendre('!!document.querySelector(".feuille .exercice-fiche")',
                        "the printed set never took the worksheet's place")
        dits.append(f"{mesurer_contrastes(onglet, 'the printed set')} (a set)")
    else:
        dits.append("no set (the build carries no page's program)")
    return f"{' + '.join(dits)} printed colours 4.5:1 on their ground"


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
                                  **{nom: questionnee(*q) for nom, *q in QUESTIONNEES},
                                  "noms": noms, "reglages": reglages,
                                  "contrastes": contrastes},
              sys.argv[1:], requis=[("pdftotext", "poppler-utils")])
