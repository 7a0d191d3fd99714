#!/usr/bin/env python3
"""The page's exercises, as a student plays them in headless Chromium
(driven by tests/e2e/navigateur.py), held against tri-stats' own traces
and against tri-stats --verifier.

#mode=exercice&tris=L&taille=N&graine=S opens the page on an attempt: the
table its seed draws (the data block's depart), every landing question of
the sort's fine steps asked one after the other (data-question on its box,
data-reponse on each choice), then the end (#resultat, its data-score and
data-code). The test works out every question from the fine CSV of that
table (--trace L --csv --detail: which fine steps take one, their kind,
their answers in order and the right one, what the page shows as it asks)
and answers with real pointer clicks (Input.dispatchMouseEvent: a bar, a
merge's head, a choice's button) and keys (a position typed, Tab, Enter),
Continuer by click and by Enter in turn. Each named wrong version is
written here again (VERSIONS) as the wrong algorithm run on the state each
question shows: insertion moving its key while cle <= A[j], past its
equals; a merge taking ag's head on a tie; a partition keeping
A[j] < pivot on its left, sending the pivot's equals right; a scan running
over the pivot. The mistake the answers so far fit is worked out here from
those answers: the page must say the same after every answer. A named
version added to the program gains its wrong algorithm in VERSIONS, and so
a part fautes.NOM of its own.

    tests/e2e/page_exercice.py --parties
    tests/e2e/page_exercice.py TRI_STATS CHROMIUM WORK_DIR [PARTIE]

The parts, each a test of its own (see navigateur.principal):
`justes.L`, an attempt of each sort answered right everywhere (N/N, no
mistake named), its code, as given and as shown in its groups, graded by
--verifier with the same table, answers and score, copied by its button,
then "Revoir le tri" playing the sort to its end;
`fautes.NOM`, each named version's answers on three tables drawn from the
test's seeds (each where the version differs from the program: the
exercise's promise), named as that version by its last question at the
latest, and so by --verifier;
`une_faute`, one wrong answer among right ones: (N-1)/N, that question
listed;
`essais`, a seed drawn and written into the address where none is given,
its table --verifier's, the same seed the same table in another page,
"Nouvel essai" three times on three other tables, the sort and size
chosen by keyboard, a position outside the question's range refused, an
answered question not asked again after Home, the buttons Exercice (on,
off, onto the attempt's table) and Prédire (the prediction mode on that
table), an address followed to another exercise, the program's refusals
said;
`codes`, the end's code with each character changed and each cut refused
by --verifier, and 30 codes on standard input (the page's, 28 that the
page's program makes of answers the test draws, one bad line): 29 graded
in order, the bad one named, status 1;
`serie.r`, `serie.f`, the printed set of 30 sheets (quick sort at 6,
merge sort at 9) printed to PDF and read back by pdftotext -layout (Debian's
poppler-utils): 30 tables, each its seed's, each sheet on pages of its own
with a blank for each of its questions, each key its sheet's seed and
table and the fine CSV's right answers, whole on one page; the first
sheet's page and the first keys' page drawn to PNG by pdftoppm at 60 dpi
(serie-L-N-feuille-01.png and serie-L-N-corrige-K.png, K the page);
`ecrans`, the end of an attempt answered as partition-egales-a-droite at
390x844 and 1280x720, light and dark (exercice-W-fin.png and
exercice-W-fin-dark.png), scrolled into view by the page, nothing wider
than the screen, the result and its code within it;
`sans_programme`, the pages of tri_stats_sans_programme (named by
TRI_STATS_SANS_PROGRAMME), whose button is off and which say that they
cannot draw an exercise.

The pictures stay in each part's folder: docs/exercice.png and
docs/exercice-sombre.png are exercice-1280-fin.png and
exercice-1280-fin-dark.png of build/tests/page_exercice/ecrans/;
docs/serie-feuille.png and docs/serie-corrige.png are
serie-r-6-feuille-01.png and serie-r-6-corrige-K.png of
build/tests/page_exercice/serie.r/ (copy them there after a change to the
page). The exercise's first question, the verdict that first names a
mistake and its end are page_acces.py's too (its part exercice-r).

Where TRI_STATS carries no program, every part but sans_programme is
skipped, saying why. Exits 0 when every check holds, 1 with a message
otherwise, 77 (skipped) when the browser, pdftotext or pdftoppm cannot be
run.
"""

import base64
import collections
import json
import os
import re
import subprocess
import sys
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from navigateur import ecrire_page, principal  # noqa: E402
from outils import echouer, lancer  # noqa: E402
from page_autre_table import Tirages  # noqa: E402
from page_predire import cliquer, entree, tab, taper  # noqa: E402
from trace_modele import lire_csv  # noqa: E402

NOM = "page_exercice"
SANS_PROGRAMME = ("this build carries no page's program (emscripten's em++ "
                  "not found, or TRI_WASM off)")
# The sizes the exercises take, and the page's own first.
TAILLE_MIN, TAILLE_MAX, TAILLE_DEFAUT = 4, 12, 6
GRAINE_MAX = (1 << 32) - 1

# A question as the fine CSV decides it: the fine step it is asked before,
# its kind, its coarse step's range, the range's values as the page shows
# them (the table after the step before), the two values a comparison
# compares (ag's head and ad's, or A[j] and the pivot), its answers'
# names in order, the right one's index.
Question = collections.namedtuple("Question", "pas sorte first size plage va vb reponses juste")


def questions_du_csv(stats, lettre, table):
    """The attempt's questions on `table` (values as text), worked out from
    --trace L --csv --detail: before an insertion's first fine step, where
    its key lands; before each comparison of a merge, which head comes
    out; before each comparison of a partition, which side of the pivot
    its element goes, and before the pivot's exchange, where it lands."""
    fines = lire_csv(lancer([stats, "--trace", lettre, "--csv", "--detail",
                             "--table", " ".join(table)]).decode())
    questions = []
    for k in range(1, len(fines)):
        r, avant = fines[k], fines[k - 1]
        if r["operation"] not in ("comparison", "exchange"):
            continue
        first, size = int(r["first"]), int(r["size"])
        plage = [int(v) for v in avant["table"].split()[first:size]]
        positions = [str(p) for p in range(first, size)]
        if lettre == "i":
            if r["coarse_step"] == avant["coarse_step"]:
                continue
            # Where it landed: the fine step that writes the key.
            pose = next(int(e["b"]) for e in fines[k:] if e["operation"] == "write"
                        and e["a_where"] == "cle")
            questions.append(Question(k, "arrivee", first, size, plage, None, None,
                                      positions, pose - first))
        elif lettre == "f" and r["operation"] == "comparison":
            vient = fines[k + 1]["a_where"]
            questions.append(Question(k, "sortie", first, size, plage, int(r["a_value"]),
                                      int(r["b_value"]), ["ag", "ad"], ["ag", "ad"].index(vient)))
        elif lettre == "r" and r["operation"] == "comparison":
            questions.append(Question(k, "cote", first, size, plage, int(r["a_value"]),
                                      int(r["b_value"]), ["gauche", "droite"],
                                      0 if r["answer"] == "true" else 1))
        elif lettre == "r" and int(r["b"]) == size - 1:
            questions.append(Question(k, "arrivee", first, size, plage, None, None,
                                      positions, int(r["a"]) - first))
    return questions


# The named wrong versions, each the sort as a student holding one
# misconception runs it on what the page shows at each question: the index
# of its answer, or None where it leads to none of the question's.

def insertion_egales(q):
    """The key moves up while cle <= A[j], past the values equal to it."""
    a = q.plage
    cle, j = a[-1], len(a) - 2
    while j >= 0 and cle <= a[j]:
        j -= 1
    return j + 1


def fusion_gauche_a_egalite(q):
    """ag's head goes out while ag[indg] <= ad[indd]."""
    return 0 if q.va <= q.vb else 1


def partition(q, garde, jusqua_pivot):
    """A partition's answers: the side `garde(A[j], pivot)` keeps on the
    left, and where the pivot lands once the scan has passed the range (and
    the pivot itself, where `jusqua_pivot`): i, the values kept counted."""
    if q.sorte == "cote":
        return 0 if garde(q.va, q.vb) else 1
    a = list(q.plage)
    pivot, i = a[-1], 0
    for j in range(len(a) if jusqua_pivot else len(a) - 1):
        if garde(a[j], pivot):
            a[i], a[j] = a[j], a[i]
            i += 1
    return i if i < len(a) else None


VERSIONS = {
    "insertion-egales": ("i", insertion_egales),
    "fusion-gauche-a-egalite": ("f", fusion_gauche_a_egalite),
    "partition-egales-a-droite": ("r", lambda q: partition(q, lambda v, p: v < p, False)),
    "partition-balayage-trop-long": ("r", lambda q: partition(q, lambda v, p: v <= p, True)),
}


def diagnostic(questions, reponses, lettre):
    """What the answers so far fit, as the page must say it: the verdict
    (aucune, nommee, indecise, inconnue) and the versions that fit every
    answer (one whose rule leads to none of a question's answers fits it
    whatever was answered)."""
    programme = all(r == q.juste for q, r in zip(questions, reponses))
    fautes = [nom for nom, (l, v) in VERSIONS.items() if l == lettre and
              all(v(q) is None or v(q) == r for q, r in zip(questions, reponses))]
    if programme:
        return ("indecise" if fautes else "aucune"), fautes
    return {0: "inconnue", 1: "nommee"}.get(len(fautes), "indecise"), fautes


def erreur(questions, reponses, lettre):
    """The mistake --verifier's CSV names for `reponses`: the version's
    name where one alone fits, else the verdict's."""
    voulu, fautes = diagnostic(questions, reponses, lettre)
    return fautes[0] if voulu == "nommee" else voulu


def programme_present(onglet, stats, dossier):
    """Opens a page of tri-stats; exits 77 where it carries no program."""
    adresse = ecrire_page(stats, dossier, "ifr", ["--table", "5 2 4 6 1 3"])
    onglet.ouvrir(adresse)
    if onglet.evaluer("typeof ProgrammeTri") != "function":
        print(f"{NOM}: {SANS_PROGRAMME}: skipped")
        sys.exit(77)
    return adresse


ETAT_JS = """JSON.stringify((() => {
  const p = document.querySelector("[data-algorithme]");
  const q = p.querySelector("[data-question]");
  const a = document.querySelector(".exercice-avancement");
  const g = document.querySelector(".exercice-diagnostic");
  const r = document.getElementById("resultat");
  return { pas: Number(p.dataset.pas), lettre: p.dataset.algorithme,
           question: q ? q.dataset.question : null,
           verdict: q ? q.dataset.verdict || null : null,
           choix: q ? Array.from(q.querySelectorAll("button.choix"), (b) => b.dataset.reponse) : [],
           suite: q && q.querySelector(".suite-verdict") ? q.querySelector(".suite-verdict").textContent : null,
           repondues: a ? Number(a.dataset.repondues) : null,
           justes: a ? Number(a.dataset.justes) : null,
           diagnostic: g && !g.hidden ? g.textContent : null,
           verdictDiagnostic: g ? g.dataset.verdict || null : null,
           faute: g ? g.dataset.faute || null : null,
           fin: r && !r.hidden ? { score: r.dataset.score, code: r.dataset.code,
             verdict: r.dataset.verdict, faute: r.dataset.faute || null, texte: r.innerText,
             manquees: Array.from(r.querySelectorAll("[data-manquee]"), (l) => Number(l.dataset.manquee)) } : null,
           mode: document.documentElement.dataset.mode,
           fragment: location.hash,
           focus: document.activeElement ? document.activeElement.tagName : null };
})())"""


def champs(fragment):
    """The address's fields."""
    return {k: v[0] for k, v in urllib.parse.parse_qs(fragment.lstrip("#")).items()}


def etat(onglet):
    return json.loads(onglet.evaluer(ETAT_JS))


def ouvrir(onglet, adresse, lettre, taille, graine):
    """Opens the attempt at the exercise (`graine` None: the page draws
    one); its table (the data block's depart) and seed."""
    fragment = f"#mode=exercice&tris={lettre}&taille={taille}"
    if graine is not None:
        fragment += f"&graine={graine}"
    onglet.ouvrir(adresse + fragment)
    # Continuer plays on to the next question: at the fastest speed.
    onglet.evaluer('document.getElementById("vitesse").value = "100"')
    table = json.loads(onglet.evaluer(
        'JSON.stringify(JSON.parse(document.getElementById("donnees").textContent).depart)'))
    vue = onglet.evaluer('document.querySelector(".exercice-quoi").dataset.graine')
    return table, int(vue)


def repondre(onglet, q, k, par):
    """Answers question q with answer index k, by pointer (`par`
    "souris") or keyboard ("clavier"); the answer's name."""
    nom = q.reponses[k]
    ici = "[data-algorithme]"
    if q.sorte == "arrivee":
        if par == "souris":
            cliquer(onglet, f'{ici} .barres .colonne[data-position="{nom}"]')
        else:
            onglet.evaluer(f"document.querySelector('{ici} [data-question] input').focus()")
            taper(onglet, nom)
    elif par == "souris" and q.sorte == "sortie":
        cliquer(onglet, f'{ici} .brouillon .cellule[data-sujet="tete"][data-lieu="{nom}"]')
    elif par == "souris":
        cliquer(onglet, f'{ici} [data-question] button[data-reponse="{nom}"]')
    else:
        # The focus is on the first choice at once; Tab to the second.
        if onglet.evaluer("document.activeElement.matches('[data-question] button.choix')") is not True:
            echouer(f"question at step {q.pas}: the first choice has not the focus")
        if k == 1:
            tab(onglet)
        entree(onglet)
    return nom


def jouer(onglet, lettre, questions, reponses, ou, faute=None):
    """Answers each question in turn with `reponses` (its indices; None:
    the right one), by pointer and keyboard in turn, Continuer by click
    and by Enter in turn; after each answer, the verdict, the progress and
    the mistake the answers so far fit held to this test's own (and, where
    `faute` is named, the first question after which it is named). Returns
    the state at the end and the answers' names."""
    donnees, noms = [], []
    nommee = None
    for n, q in enumerate(questions):
        e = etat(onglet)
        if (e["pas"], e["question"], e["verdict"], e["repondues"]) != (q.pas - 1, q.sorte, None, n):
            echouer(f"{ou}, question {n + 1}: the page shows {e}, the CSV asks {q.sorte} "
                    f"before fine step {q.pas}")
        if q.sorte != "arrivee" and e["choix"] != q.reponses:
            echouer(f"{ou}, question {n + 1}: choices {e['choix']}, not {q.reponses}")
        k = q.juste if reponses[n] is None else reponses[n]
        donnees.append(k)
        noms.append(repondre(onglet, q, k, "souris" if n % 2 == 0 else "clavier"))
        onglet.attendre("""(() => { const q = document.querySelector("[data-verdict]");
            return q && q.dataset.verdict; })()""", f"{ou}, question {n + 1}: the verdict")
        e = etat(onglet)
        voulu, fautes = diagnostic(questions, donnees, lettre)
        justes = sum(r == x.juste for x, r in zip(questions, donnees))
        if e["verdict"] != ("juste" if k == q.juste else "faux") or \
                (e["repondues"], e["justes"]) != (n + 1, justes) or \
                e["verdictDiagnostic"] != voulu or \
                e["faute"] != (fautes[0] if voulu == "nommee" else None):
            echouer(f"{ou}, after answer {n + 1} ({noms[-1]}): the page shows {e}; "
                    f"this test works out {voulu} {fautes}, {justes} right")
        # The mistake said after a wrong answer, in the verdict's box too.
        fini = n + 1 == len(questions)
        if voulu != "aucune" and not all(r == x.juste for x, r in zip(questions, donnees)):
            if e["suite"] is None or (not fini and e["diagnostic"] != e["suite"]):
                echouer(f"{ou}, after answer {n + 1}: the mistake is not said: {e}")
        elif e["diagnostic"] is not None or (e["suite"] is not None and not fini):
            echouer(f"{ou}, after answer {n + 1}, every answer right: a mistake said: {e}")
        if faute is not None and voulu == "nommee" and nommee is None:
            nommee = n + 1
        if onglet.evaluer("document.activeElement.matches('[data-verdict] .continuer')") is not True:
            echouer(f"{ou}, after answer {n + 1}: Continuer has not the focus")
        if fini:
            break
        if n % 2 == 0:
            cliquer(onglet, "[data-verdict] .continuer")
        else:
            entree(onglet)
        # Continuer plays the steps up to the next question, which waits.
        onglet.attendre('document.querySelector("[data-question]:not([data-verdict])")',
                        f"{ou}: question {n + 2} after Continuer")
    return etat(onglet), noms, nommee


def verifier(stats, code, voulu):
    """--verifier CODE: the table, the answers and the score it prints,
    from its CSV, held to `voulu` (table, answers' names, score, mistake);
    its text names the same."""
    csv = lire_csv(lancer([stats, "--verifier", "--csv", code]).decode())
    lu = {"table": csv[0]["table"].split(), "reponses": [r["answer"] for r in csv],
          "score": csv[0]["score"], "erreur": csv[0]["mistake"]}
    if lu != voulu:
        echouer(f"--verifier {code} reads {lu}, the page's attempt was {voulu}")
    texte = lancer([stats, "--verifier", code]).decode()
    if f"table : {' '.join(voulu['table'])}\n" not in texte or \
            f"score : {voulu['score']}\n" not in texte:
        echouer(f"--verifier {code} says {texte!r}")
    return texte


def partie_justes(lettre, taille):
    """An attempt of `lettre` answered right everywhere."""
    def partie(onglet, stats, dossier):
        adresse = programme_present(onglet, stats, dossier)
        t = Tirages({"i": 11, "f": 12, "r": 13}[lettre])
        graine = t.entier(GRAINE_MAX + 1)
        table, vue = ouvrir(onglet, adresse, lettre, taille, graine)
        if vue != graine or len(table) != taille:
            echouer(f"graine={graine}&taille={taille}: the page drew seed {vue}, table {table}")
        questions = questions_du_csv(stats, lettre, table)
        ou = f"{lettre} {taille} graine {graine} ({' '.join(table)})"
        e, noms, _ = jouer(onglet, lettre, questions, [None] * len(questions), ou)
        N = len(questions)
        fin = e["fin"]
        if fin is None or (fin["score"], fin["verdict"], fin["faute"], fin["manquees"]) != \
                (f"{N}/{N}", "aucune", None, []) or \
                onglet.evaluer("window.triPage.messages.finSansFaute") not in fin["texte"]:
            echouer(f"{ou}: answered right everywhere, the end says {fin}")
        voulu = {"table": table, "reponses": noms, "score": f"{N}/{N}", "erreur": "aucune"}
        verifier(stats, fin["code"], voulu)
        # The code as shown, in groups a student copies by hand, is the
        # same code; and its button puts it on the clipboard.
        montre = onglet.evaluer('document.querySelector("#resultat .code").textContent')
        if montre.replace("-", "") != fin["code"]:
            echouer(f"{ou}: the end shows {montre}, its code is {fin['code']}")
        verifier(stats, montre, voulu)
        onglet.commande("Browser.grantPermissions", permissions=[
            "clipboardReadWrite", "clipboardSanitizedWrite"])
        cliquer(onglet, "#copier-code")
        copie = onglet.attendre('document.getElementById("copier-code").dataset.copie',
                                f"{ou}: Copier le code never said whether it copied")
        lu = onglet.evaluer("navigator.clipboard.readText().catch(() => null)")
        if copie != "oui" or (lu is not None and lu != fin["code"]):
            echouer(f"{ou}: Copier le code: {copie}, the clipboard holds {lu!r}")
        # The model answer plays as any page: from the input to the end.
        cliquer(onglet, "#revoir")
        onglet.attendre("""document.querySelector("[data-algorithme]").dataset.pas ===
            String(window.triPage.donnees.tris[0].fin)""", f"{ou}: Revoir le tri never ended")
        return f"{lettre}: {N} questions answered right, {N}/{N}, the code graded alike"
    return partie


def partie_faute(nom):
    """An attempt answered as the version `nom` would."""
    lettre, version = VERSIONS[nom]

    def partie(onglet, stats, dossier):
        adresse = programme_present(onglet, stats, dossier)
        t = Tirages(sum(map(ord, nom)))
        vus = []
        for taille in (TAILLE_DEFAUT, 5, 9):
            graine = t.entier(GRAINE_MAX + 1)
            table, _ = ouvrir(onglet, adresse, lettre, taille, graine)
            questions = questions_du_csv(stats, lettre, table)
            reponses = [version(q) for q in questions]
            # The exercise draws its tables so that each version answers
            # otherwise than the program at least once.
            if all(r is None or r == q.juste for q, r in zip(questions, reponses)):
                echouer(f"{nom}: graine {graine} draws {table}, where it answers as the program")
            ou = f"{nom}, {lettre} {taille} graine {graine} ({' '.join(table)})"
            e, noms, nommee = jouer(onglet, lettre, questions, reponses, ou, faute=nom)
            fin = e["fin"]
            N = len(questions)
            justes = sum(r is None or r == q.juste for q, r in zip(questions, reponses))
            if nommee is None or fin is None or \
                    (fin["score"], fin["verdict"], fin["faute"]) != (f"{justes}/{N}", "nommee", nom):
                echouer(f"{ou}: the end says {fin}, named after answer {nommee}")
            explication = json.loads(onglet.evaluer(f"""JSON.stringify((() => {{
                const p = {{}}; ProgrammeTri(p);
                const e = JSON.parse(p.exercice({{tri: "{lettre}", taille: "{taille}",
                  graine: "{graine}"}}).essai);
                return e.versions.find((v) => v.nom === "{nom}").explication; }})())"""))
            if explication not in fin["texte"]:
                echouer(f"{ou}: the end does not explain the mistake: {fin['texte']!r}")
            texte = verifier(stats, fin["code"], {"table": table, "reponses": noms,
                                                  "score": f"{justes}/{N}", "erreur": nom})
            if f"({nom})" not in texte:
                echouer(f"{ou}: --verifier does not name {nom}: {texte!r}")
            vus.append(f"{taille} values named after answer {nommee} of {N}")
        return f"{nom}: " + ", ".join(vus)
    return partie


def partie_une_faute(onglet, stats, dossier):
    """One wrong answer among right ones: (N-1)/N, that question named."""
    adresse = programme_present(onglet, stats, dossier)
    t = Tirages(21)
    vus = 0
    for lettre in "ifr":
        graine = t.entier(GRAINE_MAX + 1)
        table, _ = ouvrir(onglet, adresse, lettre, 7, graine)
        questions = questions_du_csv(stats, lettre, table)
        N = len(questions)
        n = t.entier(N)
        q = questions[n]
        reponses = [None] * N
        reponses[n] = (q.juste + 1 + t.entier(len(q.reponses) - 1)) % len(q.reponses)
        ou = f"{lettre} 7 graine {graine}, question {n + 1} wrong"
        e, noms, _ = jouer(onglet, lettre, questions, reponses, ou)
        fin = e["fin"]
        if fin is None or (fin["score"], fin["manquees"]) != (f"{N - 1}/{N}", [n + 1]) or \
                f"question {n + 1} : " not in fin["texte"]:
            echouer(f"{ou}: the end says {fin}")
        donnees = [q.juste if r is None else r for q, r in zip(questions, reponses)]
        verifier(stats, fin["code"], {"table": table, "reponses": noms, "score": f"{N - 1}/{N}",
                                      "erreur": erreur(questions, donnees, lettre)})
        vus += 1
    return f"{vus} attempts with one wrong answer scored (N-1)/N, the question named"


def table_native(onglet, stats, lettre, taille, graine):
    """The table tri-stats --verifier reads in a code of the exercise (the
    page's program making the code, every answer its first)."""
    code = json.loads(onglet.evaluer(f"""JSON.stringify((() => {{
        const p = {{}}; ProgrammeTri(p);
        const e = JSON.parse(p.exercice({{tri: "{lettre}", taille: "{taille}",
          graine: "{graine}"}}).essai);
        const zeros = e.questions.map(() => "0").join(" ");
        return JSON.parse(p.exercice({{tri: "{lettre}", taille: "{taille}", graine: "{graine}",
          reponses: zeros}}).diagnostic).code; }})())"""))
    csv = lire_csv(lancer([stats, "--verifier", "--csv", code]).decode())
    return csv[0]["table"].split()


def recharge(onglet, action, quoi):
    """Runs `action` (a click), which opens the page afresh, and waits for
    the new page to be ready."""
    onglet.evaluer("document.documentElement.dataset.pret = 'avant'")
    action()
    onglet.attendre("document.documentElement && document.documentElement.dataset.pret === 'oui'", quoi)


def partie_essais(onglet, stats, dossier):
    """New attempts draw other tables; a seed draws its table again; the
    sort and size chosen; the mode's buttons; the program's refusals."""
    adresse = programme_present(onglet, stats, dossier)
    # No seed in the address: the page draws one, shows it and writes it in.
    table, graine = ouvrir(onglet, adresse, "i", TAILLE_DEFAUT, None)
    onglet.attendre_fragment(f"#pas={questions_du_csv(stats, 'i', table)[0].pas - 1}"
                             f"&mode=exercice&tris=i&taille={TAILLE_DEFAUT}&graine={graine}")
    if not 0 <= graine <= GRAINE_MAX or table_native(onglet, stats, "i", TAILLE_DEFAUT, graine) != table:
        echouer(f"the page drew seed {graine} and table {table}, --verifier reads another")
    # A position outside the question's range is none of its answers:
    # refused, by click and typed, the question still waiting.
    q = questions_du_csv(stats, "i", table)[0]
    refus = onglet.evaluer(f"window.triPage.messages.horsDesReponses({json.dumps(q.reponses)})")
    for par in ("souris", "clavier"):
        if par == "souris":
            cliquer(onglet, f'[data-algorithme] .barres .colonne[data-position="{TAILLE_DEFAUT - 1}"]')
        else:
            onglet.evaluer("document.querySelector('[data-question] input').focus()")
            taper(onglet, str(TAILLE_DEFAUT + 3))
        e = etat(onglet)
        dit = onglet.evaluer('document.querySelector("[data-question] .verdict").textContent')
        if (e["question"], e["verdict"], e["repondues"], e["pas"]) != ("arrivee", None, 0, q.pas - 1) \
                or dit != refus:
            echouer(f"a position outside [{q.first}, {q.size}) {par}: {e}, said {dit!r}")
    # The same seed, the same table, in a page of other sorts and another
    # table of its own, and over a table the address names.
    autre = ecrire_page(stats, dossier, "fr", ["-e", "croissante", "30"])
    if ouvrir(onglet, autre, "i", TAILLE_DEFAUT, graine) != (table, graine):
        echouer(f"graine={graine} opened on another table")
    onglet.ouvrir(autre + f"#table=9,9,9&entree=orgue&mode=exercice&tris=i&taille=6&graine={graine}")
    t = json.loads(onglet.evaluer(
        'JSON.stringify(JSON.parse(document.getElementById("donnees").textContent).depart)'))
    c = champs(etat(onglet)["fragment"])
    if t != table or "table" in c or "entree" in c:
        echouer(f"graine={graine} with a table named: {t}, the address {c}")
    # "Nouvel essai" (a real click): another seed, another table, each time.
    vues = {" ".join(table)}
    graines = {graine}
    for _ in range(3):
        recharge(onglet, lambda: cliquer(onglet, "#nouvel-essai"), "Nouvel essai")
        t = json.loads(onglet.evaluer(
            'JSON.stringify(JSON.parse(document.getElementById("donnees").textContent).depart)'))
        g = int(onglet.evaluer('document.querySelector(".exercice-quoi").dataset.graine'))
        e = etat(onglet)
        if " ".join(t) in vues or g in graines or champs(e["fragment"]).get("graine") != str(g) or \
                e["question"] != "arrivee":
            echouer(f"Nouvel essai drew {t} from seed {g} after {vues} ({graines}): {e}")
        vues.add(" ".join(t))
        graines.add(g)
    # The sort and the size chosen, by keyboard on the lists, then Nouvel essai.
    onglet.evaluer('document.getElementById("exercice-tri").focus()')
    onglet.touche("ArrowDown", 40)
    onglet.evaluer('document.getElementById("exercice-taille").focus()')
    for _ in range(3):
        onglet.touche("ArrowDown", 40)
    if etat(onglet)["lettre"] != "i":
        echouer("choosing a sort opened another attempt before Nouvel essai")
    recharge(onglet, lambda: cliquer(onglet, "#nouvel-essai"), "Nouvel essai on merge sort")
    e = etat(onglet)
    t = json.loads(onglet.evaluer(
        'JSON.stringify(JSON.parse(document.getElementById("donnees").textContent).depart)'))
    if e["lettre"] != "f" or len(t) != TAILLE_DEFAUT + 3 or \
            (champs(e["fragment"]).get("tris"), champs(e["fragment"]).get("taille")) != ("f", "9"):
        echouer(f"merge sort of 9 chosen, the page opened {e} on {t}")
    # Back before the first question and on again: an answered question is
    # not asked again, the next one waits at its own step.
    table, graine = ouvrir(onglet, adresse, "r", TAILLE_DEFAUT, 7)
    questions = questions_du_csv(stats, "r", table)
    repondre(onglet, questions[0], questions[0].juste, "souris")
    onglet.touche("Home", 36)
    e = etat(onglet)
    if (e["pas"], e["question"]) != (0, None):
        echouer(f"Home after an answer: {e}")
    for _ in range(questions[1].pas + 3):
        onglet.touche("ArrowRight", 39)
    e = etat(onglet)
    if (e["pas"], e["question"], e["verdict"], e["repondues"]) != \
            (questions[1].pas - 1, questions[1].sorte, None, 1):
        echouer(f"→ to the second question again: {e}, not before step {questions[1].pas}")
    # The mode's buttons: Exercice on a page of its own table opens an
    # exercise of its first sort; pressed again, the page on the attempt's
    # table; Prédire from an exercise, the prediction mode on that table.
    onglet.ouvrir(autre)
    recharge(onglet, lambda: cliquer(onglet, "#exercice"), "Exercice")
    e = etat(onglet)
    t = json.loads(onglet.evaluer(
        'JSON.stringify(JSON.parse(document.getElementById("donnees").textContent).depart)'))
    if (e.get("mode"), e["lettre"], len(t)) != ("exercice", "f", TAILLE_DEFAUT) or \
            onglet.evaluer('document.getElementById("exercice").getAttribute("aria-pressed")') != "true":
        echouer(f"Exercice on a page of f and r opened {e}")
    recharge(onglet, lambda: cliquer(onglet, "#exercice"), "Exercice pressed again")
    e = etat(onglet)
    c = champs(e["fragment"])
    if e.get("mode") not in (None, "") or "mode" in c or (c.get("table"), c.get("tris")) != (",".join(t), "f") \
            or onglet.evaluer('document.getElementById("exercice-en-cours")') is not None:
        echouer(f"the exercise left: {e}")
    ouvrir(onglet, adresse, "r", TAILLE_DEFAUT, 7)
    recharge(onglet, lambda: cliquer(onglet, "#predire"), "Prédire from an exercise")
    e = etat(onglet)
    if (e.get("mode"), e["lettre"], e["question"], e["pas"]) != ("predire", "r", "cote", questions[0].pas - 1) \
            or champs(e["fragment"]).get("table") != ",".join(table):
        echouer(f"Prédire from an exercise opened {e}")
    # An address followed to another exercise (typed, here) opens it.
    recharge(onglet, lambda: onglet.evaluer("location.hash = '#mode=exercice&tris=i&taille=5&graine=77'"),
             "an address followed")
    t = json.loads(onglet.evaluer(
        'JSON.stringify(JSON.parse(document.getElementById("donnees").textContent).depart)'))
    if (etat(onglet)["lettre"], t) != ("i", table_native(onglet, stats, "i", 5, 77)):
        echouer(f"#mode=exercice&tris=i&taille=5&graine=77 followed: {etat(onglet)} on {t}")
    # The program's refusals, said; no question, the page's own table.
    refus = 0
    for lettre, taille, graine in (("i", "20", "1"), ("x", "6", "1"), ("r", "6", str(GRAINE_MAX + 1)),
                                   ("fr", "6", "1")):
        onglet.ouvrir(adresse + f"#mode=exercice&tris={lettre}&taille={taille}&graine={graine}")
        dit = onglet.evaluer('document.querySelector(".exercice-refus").textContent')
        message = json.loads(onglet.evaluer(f"""JSON.stringify((() => {{ const p = {{}};
            ProgrammeTri(p); return p.exercice({{tri: "{lettre}", taille: "{taille}",
            graine: "{graine}"}}).erreur; }})())"""))
        propre = json.loads(onglet.evaluer(
            'JSON.stringify(JSON.parse(document.getElementById("donnees").textContent).depart)'))
        if dit != message or not message or etat(onglet)["question"] is not None or \
                propre != "5 2 4 6 1 3".split():
            echouer(f"tris={lettre}&taille={taille}&graine={graine}: the page says {dit!r}, "
                    f"the program {message!r}, on {propre}")
        refus += 1
    return (f"{len(vues)} attempts on {len(vues)} tables, the seed drawing its table again, "
            f"a sort and size chosen, the buttons, {refus} refusals")


def partie_codes(onglet, stats, dossier):
    """The end's code, changed by one character or cut short, refused by
    --verifier; 30 codes on standard input with a bad line."""
    adresse = programme_present(onglet, stats, dossier)
    t = Tirages(31)
    graine = t.entier(GRAINE_MAX + 1)
    table, _ = ouvrir(onglet, adresse, "f", 4, graine)
    questions = questions_du_csv(stats, "f", table)
    e, noms, _ = jouer(onglet, "f", questions, [t.entier(2) for _ in questions], "f 4")
    code = e["fin"]["code"]
    alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ"
    mauvais = []
    for p in range(len(code)):
        autre = alphabet[(alphabet.index(code[p]) + 1 + t.entier(31)) % 32]
        mauvais.append(code[:p] + autre + code[p + 1:])
    mauvais += [code[:k] for k in range(1, len(code))]
    for m in mauvais:
        r = subprocess.run([stats, "--verifier", m], capture_output=True)
        if r.returncode != 1 or r.stdout != b"" or b"code 1" not in r.stderr:
            echouer(f"--verifier {m} (the page's {code} changed or cut): status {r.returncode}, "
                    f"{r.stdout!r}, {r.stderr!r}")
    # 30 lines: the page's code among codes the page's program makes of
    # answers drawn here, and one bad line.
    codes = json.loads(onglet.evaluer(f"""JSON.stringify((() => {{
        const p = {{}}; ProgrammeTri(p);
        const tirages = {json.dumps([[t.choisir("ifr"), 4 + t.entier(9), t.entier(GRAINE_MAX + 1),
                                      t.entier(1 << 30)] for _ in range(28)])};
        return tirages.map(([tri, taille, graine, bits]) => {{
          const d = {{ tri, taille: String(taille), graine: String(graine) }};
          const e = JSON.parse(p.exercice(d).essai);
          const r = e.questions.map((q, k) => String((bits >> (k % 30)) % q.reponses.length));
          return JSON.parse(p.exercice({{ ...d, reponses: r.join(" ") }}).diagnostic).code;
        }}); }})())"""))
    lignes = [code, *codes]
    mauvaise = 1 + t.entier(29)
    lignes.insert(mauvaise, mauvais[t.entier(len(mauvais))])
    r = subprocess.run([stats, "--verifier", "-"], input="\n".join(lignes).encode() + b"\n",
                       capture_output=True)
    blocs = [b for b in r.stdout.decode().split("\n\n") if b.strip()]
    graded = [b.splitlines()[0].split(" : ")[1] for b in blocs]
    if r.returncode != 1 or graded != [c for k, c in enumerate(lignes) if k != mauvaise] or \
            r.stderr.decode().count("\n") != 1 or f"code {mauvaise + 1}" not in r.stderr.decode():
        echouer(f"30 codes on standard input, line {mauvaise + 1} bad: status {r.returncode}, "
                f"{len(blocs)} graded, {r.stderr!r}")
    if noms != [r["answer"] for r in lire_csv(lancer([stats, "--verifier", "--csv", code]).decode())]:
        echouer(f"--verifier {code} reads other answers than {noms}")
    return (f"{len(mauvais)} codes changed or cut refused, 30 codes on standard input "
            "with a bad line: 29 graded, status 1")


# The screens looked at: a phone's and a projector's.
ECRANS = ((390, 844), (1280, 720))


def partie_ecrans(onglet, stats, dossier):
    """The end of an attempt with a named mistake at 390 and 1280 pixels,
    light and dark: nothing wider than the screen, the result and its
    code within it (exercice-W-fin[-dark].png)."""
    adresse = programme_present(onglet, stats, dossier)
    graine = 2027
    vues = []
    for largeur, hauteur in ECRANS:
        onglet.commande("Emulation.setDeviceMetricsOverride", width=largeur, height=hauteur,
                        deviceScaleFactor=1, mobile=largeur < 500)
        for schema in ("light", "dark"):
            onglet.schema(schema)
            table, _ = ouvrir(onglet, adresse, "r", TAILLE_DEFAUT, graine)
            questions = questions_du_csv(stats, "r", table)
            version = VERSIONS["partition-egales-a-droite"][1]
            e, _, _ = jouer(onglet, "r", questions, [version(q) for q in questions], "ecrans")
            if e["fin"]["verdict"] != "nommee":
                echouer(f"the screens' attempt names no mistake: {e['fin']}")
            onglet.attendre_dessin()
            # The end scrolled into view by the page itself, its code whole.
            mesure = json.loads(onglet.evaluer("""JSON.stringify((() => {
                const r = document.getElementById("resultat").getBoundingClientRect();
                const c = document.querySelector("#resultat .code").getBoundingClientRect();
                return { large: document.documentElement.scrollWidth, haut: r.top,
                         bas: c.bottom, droite: Math.max(r.right, c.right) }; })())"""))
            if mesure["large"] > largeur or mesure["droite"] > largeur or mesure["haut"] < 0 or \
                    mesure["bas"] > hauteur:
                echouer(f"the end at {largeur}x{hauteur}: the page {mesure['large']} px wide, the "
                        f"result at {mesure}")
            suffixe = "" if schema == "light" else "-dark"
            onglet.capture(os.path.join(dossier, f"exercice-{largeur}-fin{suffixe}.png"))
            vues.append(f"exercice-{largeur}-fin{suffixe}.png")
    onglet.schema("light")
    onglet.commande("Emulation.setDeviceMetricsOverride", width=1280, height=1000,
                    deviceScaleFactor=1, mobile=False)
    return f"{len(vues)} screenshots of an attempt's end ({', '.join(vues)})"


def partie_sans_programme(onglet, stats, dossier):
    """A page of a tri-stats built without the program: the mode's button
    off, saying why; the address's exercise said to be impossible."""
    sans = os.environ.get("TRI_STATS_SANS_PROGRAMME", "")
    if not os.access(sans, os.X_OK):
        echouer(f"TRI_STATS_SANS_PROGRAMME names no program: {sans!r}")
    adresse = ecrire_page(sans, dossier, "ir", ["--table", "5 2 4 6 1 3"])
    phrase = None
    for fragment in ("", "#mode=exercice&tris=i&taille=6&graine=5"):
        onglet.ouvrir(adresse + fragment)
        phrase = onglet.evaluer("window.triPage.messages.exerciceSansProgramme")
        bouton = json.loads(onglet.evaluer("""JSON.stringify((() => {
            const b = document.getElementById("exercice");
            return [b.disabled, b.title, b.getAttribute("aria-pressed")]; })())"""))
        depart = json.loads(onglet.evaluer(
            'JSON.stringify(JSON.parse(document.getElementById("donnees").textContent).depart)'))
        if fragment == "":
            if bouton != [True, phrase, "false"]:
                echouer(f"without the program, the button is {bouton}")
        else:
            dit = onglet.evaluer('document.querySelector(".exercice-refus").textContent')
            if dit != phrase or etat(onglet)["question"] is not None:
                echouer(f"an exercise asked of a page without the program: {dit!r}")
        if depart != "5 2 4 6 1 3".split():
            echouer(f"{fragment}: the page shows {depart}")
    return "a page without the program says it cannot draw an exercise"


def lire_serie(texte):
    """The sheets and keys of a printed set, as pdftotext -layout reads
    them: each sheet's number, seed, table and questions' lines, with the
    page it starts; each key's number, seed, table, answers' names and
    whether it stands whole on one page."""
    fiches, corriges = {}, {}
    courant = None
    for page, contenu in enumerate(texte.split("\f")):
        for n, ligne in enumerate(contenu.splitlines()):
            ligne = ligne.strip()
            m = re.fullmatch(r"Exercice (\d+)/(\d+) : .*, (\d+) éléments, graine (\d+)", ligne)
            c = re.fullmatch(r"Corrigé de l'exercice (\d+)/(\d+), graine (\d+)", ligne)
            if m:
                courant = fiches.setdefault(int(m[1]), {"sur": int(m[2]), "graine": int(m[4]),
                                                        "page": page, "premiere": n == 0,
                                                        "table": None, "questions": []})
            elif c:
                courant = corriges.setdefault(int(c[1]), {"sur": int(c[2]), "graine": int(c[3]),
                                                          "pages": {page}, "table": None,
                                                          "reponses": []})
            elif courant is not None and ligne.startswith("entrée "):
                courant["table"] = ligne.split()[1:]
            elif courant is not None and re.match(r"\d+\. ", ligne):
                if "reponses" in courant:
                    courant["reponses"].append(ligne.split(" ", 1)[1].split(" : ")[0])
                    courant["pages"].add(page)
                else:
                    courant["questions"].append(ligne.split(" ", 1)[1])
    return fiches, corriges


def partie_serie(lettre, taille):
    """The printed set of 30 sheets of `lettre` at `taille`: 30 tables, each
    the one its seed makes, its questions with a blank each, then keys
    that match them, each whole on its page."""
    def partie(onglet, stats, dossier):
        adresse = programme_present(onglet, stats, dossier)
        ouvrir(onglet, adresse, lettre, taille, 1)
        # The browser's print dialog is the reader's; here the page prints
        # to PDF once the set is in the worksheet's place.
        onglet.evaluer("window.print = () => {}")
        cliquer(onglet, ".serie > summary")
        onglet.evaluer('document.getElementById("serie-nombre").select()')
        onglet.commande("Input.insertText", text="30")
        cliquer(onglet, "#imprimer-serie")
        pdf = onglet.commande("Page.printToPDF", preferCSSPageSize=True, printBackground=True)
        chemin = os.path.join(dossier, f"serie-{lettre}-{taille}.pdf")
        with open(chemin, "wb") as f:
            f.write(base64.b64decode(pdf["data"]))
        texte = lancer(["pdftotext", "-layout", chemin, "-"]).decode()
        fiches, corriges = lire_serie(texte)
        if sorted(fiches) != list(range(1, 31)) or sorted(corriges) != list(range(1, 31)):
            echouer(f"the set prints sheets {sorted(fiches)} and keys {sorted(corriges)}")
        tables = {" ".join(f["table"]) for f in fiches.values()}
        if len(tables) != 30:
            echouer(f"30 sheets on {len(tables)} different tables")
        for k in range(1, 31):
            f, c = fiches[k], corriges[k]
            ou = f"sheet {k} (graine {f['graine']})"
            if f["sur"] != 30 or not f["premiere"] or (k > 1 and f["page"] <= fiches[k - 1]["page"]):
                echouer(f"{ou} does not start a page of its own: {f}")
            if table_native(onglet, stats, lettre, taille, f["graine"]) != f["table"]:
                echouer(f"{ou} prints {f['table']}, which its seed does not make")
            questions = questions_du_csv(stats, lettre, f["table"])
            if len(f["questions"]) != len(questions) or \
                    any(not q.endswith("réponse :") for q in f["questions"]):
                echouer(f"{ou}: {len(questions)} questions, the sheet prints {f['questions']}")
            if (c["graine"], c["table"]) != (f["graine"], f["table"]) or len(c["pages"]) != 1 or \
                    c["reponses"] != [q.reponses[q.juste] for q in questions]:
                echouer(f"{ou}: its key reads {c}, the fine CSV's answers are "
                        f"{[q.reponses[q.juste] for q in questions]}")
        subprocess.run(["pdftoppm", "-png", "-r", "60", "-f", "1", "-l", "1", chemin,
                        os.path.join(dossier, f"serie-{lettre}-{taille}-feuille")], check=True)
        cles = min(corriges[1]["pages"]) + 1
        subprocess.run(["pdftoppm", "-png", "-r", "60", "-f", str(cles), "-l", str(cles),
                        chemin, os.path.join(dossier, f"serie-{lettre}-{taille}-corrige")], check=True)
        return f"30 sheets of {lettre} at {taille} on 30 tables, their keys matching them"
    return partie


PARTIES = {**{f"justes.{l}": partie_justes(l, n) for l, n in (("i", TAILLE_MAX), ("f", TAILLE_DEFAUT),
                                                             ("r", TAILLE_DEFAUT))},
           **{f"fautes.{nom}": partie_faute(nom) for nom in VERSIONS},
           "une_faute": partie_une_faute,
           "essais": partie_essais,
           "codes": partie_codes,
           "ecrans": partie_ecrans,
           "serie.r": partie_serie("r", TAILLE_DEFAUT),
           "serie.f": partie_serie("f", 9),
           "sans_programme": partie_sans_programme}

if __name__ == "__main__":
    principal(NOM, PARTIES, sys.argv[1:], requis=[("pdftotext", "poppler-utils"),
                                                  ("pdftoppm", "poppler-utils")])
