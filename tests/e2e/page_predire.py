#!/usr/bin/env python3
"""The page's prediction mode, as a student plays it in headless Chromium
(driven by tests/e2e/navigateur.py). #mode=predire&etape=K (or &pas=K, a
fine step) opens the page in the mode at that position, the question on
the next step in an element with data-question where that step takes
one. The test works out each question from --trace L --csv --detail (the
coarse --csv above the fine limit): which fine steps take one, its
wording, its answer and why, the last step the answer shows. The answers
are real pointer clicks (DevTools' Input.dispatchMouseEvent) on a bar
(data-position) where the inserted element or the pivot lands, on the
merge's head that comes out (a scratch cell's data-lieu), on a button
(left or right of the pivot), and typed or chosen by keyboard alone
(typed, Tab and Enter), one answer in three wrong; each verdict
(data-verdict juste or faux), the steps then shown and the score agree
with the CSV, and the page asks for nothing on the network.

    tests/e2e/page_predire.py --parties
    tests/e2e/page_predire.py TRI_STATS CHROMIUM WORK_DIR [PARTIE]

Each part a test of its own, which ctest runs side by side (see
navigateur.principal):
`insertion`, the closing note's page (--trace i on 5 2 4 6 1 3),
#mode=predire&etape=0 and &pas=K, its landing and count questions (the
count chosen instead), the verdicts told in the live region, the mode
turned off;
`fines`, merge's and quick sort's questions on every comparison and the
pivot's landing, alone on two tables (that one and one of three values)
to their end, each opened at the input and asked its first question at
once; playing held by a question and by its verdict until Continuer,
Shift+→ stopped before one; and the three sorts together, each panel
asked each of its questions once, in order;
`etapes`, the coarse questions of a page above the fine limit (where the
inserted element and the pivot land, a merge's count);
`touches`, the mode's rows of the keys' list, exactly those keys, each
doing what its row says: a step forward held by a waiting question and
the focus taken back to it, in the field its own keys; Tab and Shift+Tab
between choices, from field to button, through the code to the next
panel's question; Enter answering, the focus then on Continuer, Enter on
it playing on where a question stopped playing; each step back dropping
the question, asked again at the next step forward to it;
`verdict`, the verdict still there 3 s after a wrong answer with playing
held, then taken away by space and Enter on Continuer, a click on the
panel, → and Lecture;
`sujets`, every question of each kind at 1280x720: its data-sujet
elements those the fine CSV's row decides, its coarse step's range
framed, its line lit with the lines its answer may lead to inside the
code's box (the page not scrolled), an insertion's key held aside;
`panneaux`, the two-sort page of 3 1 3 2 1: each panel at its own first
question, an answer moving its panel alone, the address #pas=K,L and the
copied link reopening both, a panel with no question left playing on
while the other waits;
`premiere`, each panel's first question at once at etape=0 (and with no
position), the next at etape=2;
`ecrans`, a question and its verdict on insertion, merge and quick sort
at 390 and 1280 pixels, nothing wider than the screen, the question and
its marks within it.

Screenshots stay in each part's folder under WORK_DIR: `ecrans` writes
predire-L-W-question.png and -verdict.png (-dark too at 1280) in
build/tests/page_predire/ecrans/; `insertion` writes
predire-i-question-light.png, predire-i-question-dark.png and
predire-i-verdict-light.png in build/tests/page_predire/insertion/, the
README's docs/predire.png, docs/predire-sombre.png and
docs/predire-verdict.png; `fines` writes predire-f-sortie-light.png and
predire-f-question-dark.png in build/tests/page_predire/fines/, the
README's docs/predire-fusion.png and docs/predire-fusion-sombre.png (copy
them there after a change to the page).

Exits 0 when every check holds, 1 with a message otherwise, 77 (skipped)
when the browser cannot be run.
"""

import collections
import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from navigateur import Horloges, principal  # noqa: E402
from outils import echouer, lancer  # noqa: E402
from trace_modele import Trace, lire_csv  # noqa: E402

TABLE = ["--table", "5 2 4 6 1 3"]
# The table of the closing note's two-sort page, with equal values: a
# merge's ties among its questions.
EGALES = ["--table", "3 1 3 2 1"]


def page(stats, dossier, lettres, arguments):
    nom = "-".join(a.replace(" ", "_").replace(":", "") for a in arguments)
    chemin = os.path.join(dossier, f"predire-{lettres}-{nom}.html")
    with open(chemin, "wb") as f:
        f.write(lancer([stats, "--trace", lettres, "--html", *arguments]))
    return "file://" + chemin


def etat(onglet, lettre):
    return json.loads(onglet.evaluer(f"""JSON.stringify((() => {{
      const p = document.querySelector('[data-algorithme="{lettre}"]');
      const q = p.querySelector("[data-question]");
      const s = document.getElementById("score");
      return {{ etape: Number(p.dataset.etape),
               pas: p.dataset.pas === undefined ? null : Number(p.dataset.pas),
               question: q ? q.dataset.question : null,
               enonce: q ? q.querySelector(".enonce").textContent : null,
               choix: q ? Array.from(q.querySelectorAll("button.choix"),
                                     (b) => b.textContent) : [],
               verdict: q ? (q.dataset.verdict || null) : null,
               dit: q ? q.querySelector(".verdict").textContent : null,
               repondues: Number(s.dataset.repondues || 0),
               justes: Number(s.dataset.justes || 0),
               fragment: location.hash,
               lecture: document.getElementById("lecture").getAttribute("aria-pressed"),
               focus: document.activeElement && document.activeElement.tagName }};
    }})())"""))


def cliquer(onglet, selecteur):
    """A real pointer click in the middle of the element `selecteur`."""
    x, y = json.loads(onglet.evaluer(f"""JSON.stringify((() => {{
      const c = document.querySelector({json.dumps(selecteur)});
      c.scrollIntoView({{ block: "center" }});
      const b = c.getBoundingClientRect();
      return [b.x + b.width / 2, b.y + b.height / 2];
    }})())"""))
    onglet.commande("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
    for genre in ("mousePressed", "mouseReleased"):
        onglet.commande("Input.dispatchMouseEvent", type=genre, x=x, y=y,
                        button="left", clickCount=1)


def cliquer_barre(onglet, lettre, position):
    cliquer(onglet, f'[data-algorithme="{lettre}"] .barres '
                    f'.colonne[data-position="{position}"]')


def entree(onglet):
    onglet.commande("Input.dispatchKeyEvent", type="keyDown", key="Enter",
                    code="Enter", windowsVirtualKeyCode=13, text="\r")
    onglet.commande("Input.dispatchKeyEvent", type="keyUp", key="Enter",
                    code="Enter", windowsVirtualKeyCode=13)


def taper(onglet, texte):
    """Types `texte` where the focus is, then Enter."""
    onglet.commande("Input.insertText", text=texte)
    entree(onglet)


def tab(onglet):
    for genre in ("keyDown", "keyUp"):
        onglet.commande("Input.dispatchKeyEvent", type=genre, key="Tab",
                        code="Tab", windowsVirtualKeyCode=9)


def choisir(onglet, sorte):
    onglet.evaluer(f"""(() => {{ const q = document.getElementById("question");
        q.value = "{sorte}"; q.dispatchEvent(new Event("change")); }})()""")


# The questions worked out from the fine CSV, as the manual page states
# them: which fine steps take one, its answer, the last step the answer
# shows; their words are the page's table of messages' (window.triPage's)
# with the CSV's values put in.

Question = collections.namedtuple("Question", "sorte enonce reponse fin verite")
METHODES = {"i": "insertion", "f": "fusion", "r": "rapide"}


def mots(onglet, expression):
    """The words of `expression`, a call of the page's table M."""
    return onglet.evaluer(f"(() => {{ const M = window.triPage.messages; "
                          f"return {expression}; }})()")


def pivot(r):
    """A partition's exchange of the pivot, last in its range, into place."""
    return r["operation"] == "exchange" and int(r["b"]) == int(r["size"]) - 1


def pourquoi_compte(t, grosses, c):
    """Why coarse step c of trace `t` makes its count, as the page says
    it: the values an insertion's key is compared with (the fine CSV's
    comparisons of the step), a partition's range but the pivot, a
    merge's elements and those placed without a comparison."""
    g = grosses[c]
    j = json.dumps
    first, size, n = int(g["first"]), int(g["size"]), int(g["comparisons"])
    if t.lettre == "i":
        lignes = [r for r in t.pas[t.fin_etape[c - 1] + 1:t.fin_etape[c] + 1]
                  if r["operation"] == "comparison"]
        return (f"M.compteInsertion({j(lignes[0]['a_value'])}, "
                f"{j([r['b_value'] for r in lignes])})")
    if t.lettre == "r":
        pivot = grosses[c - 1]["table"].split()[size - 1]
        return f"M.comptePartition(M.plage({first}, null, {size - 1}), {j(pivot)})"
    return f"M.compteFusion({size - first}, {size - first - n})"


def pourquoi_arrivee(t, grosses, c):
    """Why the element coarse step c places lands where it does, from
    the table after it: an insertion's key between its neighbours in the
    range, a pivot after the elements no greater than it."""
    g = grosses[c]
    apres = g["table"].split()
    first, size, p = int(g["first"]), int(g["size"]), int(g["position"])
    j = json.dumps
    if t.lettre == "r":
        return f"M.pivotApres({p - first}, {j(apres[p])})"
    gauche = j(apres[p - 1]) if p > first else "null"
    droite = j(apres[p + 1]) if p + 1 < size else "null"
    return f"M.entreVoisins({gauche}, {j(apres[p])}, {droite})"


def attendue(onglet, t, grosses, k, sorte):
    """The question on fine step k of trace `t` (its coarse rows
    `grosses`), or None, its words those of the page open in `onglet`."""
    r = t.pas[k]
    c = int(r["coarse_step"])
    g = grosses[c]
    premier = k == t.fin_etape[c - 1] + 1
    fin_etape = t.fin_etape[c]
    j = json.dumps
    plage = (f"M.plage({g['first']}, {g['middle'] if t.lettre == 'f' else 'null'}, "
             f"{g['size']})")
    if sorte == "comparaisons":
        if not premier:
            return None
        return Question("comparaisons", mots(onglet, f"M.combien(M.operation."
                                                     f"{METHODES[t.lettre]}, {plage})"),
                        g["comparisons"], fin_etape,
                        mots(onglet, f"M.combienVerite({g['comparisons']}, "
                                     f"{pourquoi_compte(t, grosses, c)})"))
    if t.lettre == "i":
        if not premier:
            return None
        return Question("arrivee", mots(onglet, f"M.ouInserer({j(r['a_value'])}, {plage})"),
                        g["position"], fin_etape,
                        mots(onglet, f"M.arriveeVerite({pourquoi_arrivee(t, grosses, c)}, "
                                     f"{j(r['a_value'])}, {g['position']})"))
    if t.lettre == "f":
        if r["operation"] != "comparison":
            return None
        ecrite = t.pas[k + 1]
        ag = f"M.tete({j(r['a_value'])}, 'ag[{r['a']}]')"
        ad = f"M.tete({j(r['b_value'])}, 'ad[{r['b']}]')"
        va, vb = j(r["a_value"]), j(r["b_value"])
        pourquoi = (f"M.sortieMoins({va}, {vb})" if r["answer"] == "true" else
                    f"M.sortieEgales({va}, {vb})" if r["a_value"] == r["b_value"] else
                    f"M.sortiePlus({va}, {vb})")
        sort = ag if ecrite["a_where"] == "ag" else ad
        return Question("sortie", mots(onglet, f"M.quiSort({ecrite['b']}, {ag}, {ad})"),
                        ecrite["a_where"], k + 1,
                        mots(onglet, f"M.sortieVerite({pourquoi}, {sort}, {ecrite['b']})"))
    if r["operation"] == "comparison":
        fin = k
        while fin + 1 <= t.fin and int(t.pas[fin + 1]["coarse_step"]) == c and \
                t.pas[fin + 1]["operation"] in ("exchange", "write") and \
                not pivot(t.pas[fin + 1]):
            fin += 1
        gauche = r["answer"] == "true"
        va, vp = j(r["a_value"]), j(r["b_value"])
        return Question("cote", mots(onglet, f"M.quelCote({va}, {j(r['a'])}, {vp})"),
                        "gauche" if gauche else "droite", fin,
                        mots(onglet, f"M.cote{'Gauche' if gauche else 'Droite'}({va}, {vp})"))
    if pivot(r):
        return Question("arrivee", mots(onglet, f"M.ouPivot({j(r['b_value'])}, {plage})"),
                        g["position"], k + 2,
                        mots(onglet, f"M.arriveeVerite({pourquoi_arrivee(t, grosses, c)}, "
                                     f"{j(r['b_value'])}, {g['position']})"))
    return None


def repondre(onglet, lettre, q, juste, par):
    """Answers question q (attendue's) of panel `lettre`, right or wrong, by
    pointer (`par` "souris") or keyboard ("clavier"); the answer given (a
    number's text, or the choice's value)."""
    sorte, reponse = q.sorte, q.reponse
    ici = f'[data-algorithme="{lettre}"]'
    if sorte in ("arrivee", "comparaisons"):
        valeur = int(reponse) if juste else int(reponse) + 1
        if sorte == "arrivee" and par == "souris":
            cliquer_barre(onglet, lettre, valeur)
        else:
            onglet.evaluer(f"document.querySelector('{ici} [data-question] input').focus()")
            taper(onglet, str(valeur))
        return str(valeur)
    autres = {"ag": "ad", "ad": "ag", "gauche": "droite", "droite": "gauche"}
    valeur = reponse if juste else autres[reponse]
    if par == "souris" and sorte == "sortie":
        cliquer(onglet, f'{ici} .brouillon .cellule[data-sujet="tete"][data-lieu="{valeur}"]')
    elif par == "souris":
        cliquer(onglet, f'{ici} [data-question] button[data-reponse="{valeur}"]')
    else:
        # The focus is on the first choice; Tab to the second.
        premier = {"sortie": "ag", "cote": "gauche"}[sorte]
        onglet.evaluer(f"document.querySelector('{ici} [data-question] button.choix').focus()")
        if valeur != premier:
            tab(onglet)
        entree(onglet)
    return valeur


def jouer_seul(onglet, stats, dossier, lettre, arguments, sorte, captures=()):
    """Every question of one sort's page, by the CSV, answered in turn by
    pointer and keyboard, one in three wrong, to the end: each question's
    wording and choices, each verdict and the steps then shown, the
    score."""
    t = Trace(stats, lettre, arguments)
    grosses = lire_csv(lancer([stats, "--trace", lettre, "--csv", *arguments]).decode())
    onglet.ouvrir(page(stats, dossier, lettre, arguments) + "#mode=predire")
    if sorte != "arrivee":
        choisir(onglet, sorte)
    attendues = [(k, q) for k in range(1, t.fin + 1)
                 if (q := attendue(onglet, t, grosses, k, sorte)) is not None]
    repondues = justes = 0
    # Opened at the input, the page played on to the step before the first
    # question, asked at once; the count chosen then, back at the input,
    # where the first count is asked.
    k = attendues[0][0] - 1 if attendues and sorte == "arrivee" else 0
    if etat(onglet, lettre)["pas"] != k:
        echouer(f"--trace {lettre} {' '.join(arguments)} opened in the mode at "
                f"{etat(onglet, lettre)}, not at fine step {k}")
    for n, (kq, q) in enumerate(attendues):
        # → up to the step before the question: no question on the way.
        while k < kq - 1:
            e = etat(onglet, lettre)
            if e["question"] is not None and e["verdict"] is None:
                echouer(f"{lettre} at fine step {k}: asked {e}, the CSV's next "
                        f"question is on step {kq}")
            onglet.touche("ArrowRight", 39)
            k += 1
        e = etat(onglet, lettre)
        if e["question"] is None or e["verdict"] is not None:
            # The step forward asks, and waits.
            onglet.touche("ArrowRight", 39)
            e = etat(onglet, lettre)
        ou = f"--trace {lettre} {' '.join(arguments)}, {sorte}, fine step {kq}"
        if (e["pas"], e["question"], e["enonce"], e["verdict"]) != (kq - 1, q[0], q[1], None):
            echouer(f"{ou}: the page shows {e}, the CSV asks {q}")
        if q[0] in ("sortie", "cote") and len(e["choix"]) != 2:
            echouer(f"{ou}: choices {e['choix']}")
        if e["focus"] not in ("INPUT", "BUTTON"):
            echouer(f"{ou}: the answer's control has not the focus: {e['focus']}")
        if n in captures:
            onglet.capture(os.path.join(dossier, f"predire-{lettre}-{q[0]}-light.png"))
        juste = n % 3 != 2
        donnee = repondre(onglet, lettre, q, juste, "souris" if n % 2 == 0 else "clavier")
        # The verdict's words: the right answer's, after the one given.
        if q.sorte in ("sortie", "cote"):
            donnee = e["choix"][["ag", "gauche", "ad", "droite"].index(donnee) // 2]
        dit = mots(onglet, f"M.juste({json.dumps(q.verite)})" if juste else
                   f"M.faux({json.dumps(donnee)}, {json.dumps(q.verite)})")
        repondues += 1
        justes += juste
        e = onglet.attendre(f"""(() => {{ const q = document.querySelector(
            '[data-algorithme="{lettre}"] [data-verdict]');
            return q && q.dataset.verdict; }})()""", f"{ou}: the verdict")
        e = etat(onglet, lettre)
        if (e["verdict"], e["pas"], e["repondues"], e["justes"], e["dit"]) != \
                ("juste" if juste else "faux", q[3], repondues, justes, dit):
            echouer(f"{ou}: after a {'right' if juste else 'wrong'} answer the page "
                    f"shows {e}, the CSV step {q[3]} and score {justes}/{repondues}")
        if not onglet.evaluer("document.activeElement.matches('[data-verdict] .continuer')"):
            echouer(f"{ou}: Continuer has not the focus after the answer")
        if n in captures:
            onglet.capture(os.path.join(dossier, f"predire-{lettre}-{q[0]}-verdict-light.png"))
        k = q[3]
    # The last steps, asking nothing.
    while k < t.fin:
        onglet.touche("ArrowRight", 39)
        k += 1
        e = etat(onglet, lettre)
        if e["pas"] != k or (e["question"] is not None and e["verdict"] is None):
            echouer(f"{lettre} after its last question, at {k}: {e}")
    return repondues


def verifier_insertion(onglet, stats, dossier):
    """The closing note's page: insertion sort on 5 2 4 6 1 3."""
    grosses = lire_csv(lancer([stats, "--trace", "i", "--csv", *TABLE]).decode())
    t = Trace(stats, "i", TABLE)
    adresse = page(stats, dossier, "i", TABLE)
    onglet.ouvrir(adresse + "#mode=predire&etape=0")
    premiere = attendue(onglet, t, grosses, t.fin_etape[0] + 1, "arrivee")
    e = etat(onglet, "i")
    if (e["etape"], e["pas"], e["question"]) != (0, 0, "arrivee") or \
            e["enonce"] != premiere.enonce:
        echouer(f"#mode=predire&etape=0 opens on {e}")
    if e["focus"] != "INPUT":
        echouer(f"the answer's field has not the focus: {e['focus']}")
    onglet.capture(os.path.join(dossier, "predire-i-question-light.png"))
    # Right, by a click on the bar where 2 lands: the whole insertion shown.
    cliquer_barre(onglet, "i", int(grosses[1]["position"]))
    onglet.attendre("""document.querySelector("[data-verdict]") &&
             document.querySelector("[data-verdict]").dataset.verdict""",
             "the click's verdict")
    e = etat(onglet, "i")
    if (e["verdict"], e["etape"], e["pas"], e["repondues"], e["justes"]) != \
            ("juste", 1, t.fin_etape[1], 1, 1) or "mode=predire" not in e["fragment"] \
            or e["dit"] != mots(onglet, f"M.juste({json.dumps(premiere.verite)})"):
        echouer(f"after the right click: {e}")
    onglet.capture(os.path.join(dossier, "predire-i-verdict-light.png"))
    # Told to screen readers: the verdict, then the step's caption.
    dit = mots(onglet, f"M.juste({json.dumps(premiere.verite)}) + ' ' + "
                       "M.annonceEtape(window.triPage.donnees.tris[0].nom, 1, '')")
    onglet.attendre(f"""document.getElementById("annonce").textContent.startsWith(
        {json.dumps(dit)})""", "the verdict and the caption in the live region")
    # Wrong, by keyboard alone: → asks, a wrong position typed.
    onglet.touche("ArrowRight", 39)
    seconde = attendue(onglet, t, grosses, t.fin_etape[1] + 1, "arrivee")
    e = etat(onglet, "i")
    if (e["etape"], e["enonce"], e["verdict"]) != (1, seconde.enonce, None):
        echouer(f"→ in the mode did not ask first: {e}")
    faux = (int(grosses[2]["position"]) + 1) % 3
    taper(onglet, str(faux))
    e = etat(onglet, "i")
    if (e["verdict"], e["etape"], e["pas"], e["repondues"], e["justes"]) != \
            ("faux", 2, t.fin_etape[2], 2, 1) or \
            e["dit"] != mots(onglet, f"M.faux('{faux}', {json.dumps(seconde.verite)})"):
        echouer(f"after a wrong typed answer: {e}")
    # The count of comparisons, chosen instead.
    choisir(onglet, "comparaisons")
    onglet.touche("ArrowRight", 39)
    e = etat(onglet, "i")
    if e["question"] != "comparaisons" or e["enonce"] != attendue(
            onglet, t, grosses, t.fin_etape[2] + 1, "comparaisons").enonce:
        echouer(f"the count was chosen, the question is {e}")
    taper(onglet, grosses[3]["comparisons"])
    e = etat(onglet, "i")
    if (e["verdict"], e["etape"], e["pas"], e["justes"]) != ("juste", 3, t.fin_etape[3], 2):
        echouer(f"after the right count: {e}")
    # #pas=K: the mode at fine step K, the question on step K + 1.
    K = t.fin_etape[3]
    onglet.ouvrir(adresse + f"#mode=predire&pas={K}")
    e = etat(onglet, "i")
    if (e["pas"], e["question"], e["enonce"]) != \
            (K, "arrivee", attendue(onglet, t, grosses, K + 1, "arrivee").enonce):
        echouer(f"#mode=predire&pas={K} opens on {e}")
    # Turned off, → steps again without asking.
    onglet.evaluer('document.getElementById("predire").click()')
    onglet.touche("ArrowRight", 39)
    e = etat(onglet, "i")
    if (e["pas"], e["question"]) != (K + 1, None) or "mode" in e["fragment"]:
        echouer(f"the mode turned off still asks: {e}")
    onglet.schema("dark")
    onglet.ouvrir(adresse + "#mode=predire&etape=0")
    onglet.capture(os.path.join(dossier, "predire-i-question-dark.png"))
    onglet.schema("light")
    n = jouer_seul(onglet, stats, dossier, "i", TABLE, "arrivee")
    n += jouer_seul(onglet, stats, dossier, "i", ["-e", "valeurs:3", "9"], "comparaisons")
    return (f"{n + 4} questions of insertion sort answered by pointer and "
            "keyboard, the address's mode, its verdicts told")


def verifier_fines(onglet, stats, dossier):
    """Merge's and quick sort's questions on each comparison, played to
    the end alone and together with insertion's; playing held by a
    question and taken up after its answer; the coarse step forward
    stopped at one."""
    n = 0
    for lettre in "fr":
        n += jouer_seul(onglet, stats, dossier, lettre, TABLE, "arrivee", captures=(0,))
        n += jouer_seul(onglet, stats, dossier, lettre, ["-e", "valeurs:3", "9"], "arrivee")
        n += jouer_seul(onglet, stats, dossier, lettre, TABLE, "comparaisons")
    onglet.schema("dark")
    for lettre in "fr":
        onglet.ouvrir(page(stats, dossier, lettre, TABLE) + "#mode=predire&pas="
                      + ("11" if lettre == "f" else "1"))
        onglet.capture(os.path.join(dossier, f"predire-{lettre}-question-dark.png"))
    onglet.schema("light")
    # Playing stops at a question, and at its verdict until Continuer
    # (a real click) takes it up, held by the next question.
    onglet.ouvrir(page(stats, dossier, "r", TABLE) + "#mode=predire&pas=0")
    onglet.evaluer('document.getElementById("vitesse").value = "25"')
    onglet.evaluer('document.getElementById("lecture").click()')
    onglet.attendre("""document.querySelector("[data-question]") &&
             document.getElementById("lecture").getAttribute("aria-pressed") === "false" """,
             "playing held by the first question")
    e = etat(onglet, "r")
    if (e["pas"], e["question"]) != (1, "cote"):
        echouer(f"playing stopped at {e}, not before the first comparison")
    cliquer(onglet, '[data-question] button[data-reponse="droite"]')
    e = etat(onglet, "r")
    if (e["verdict"], e["pas"], e["lecture"]) != ("juste", 2, "false"):
        echouer(f"after the answer, playing held at the verdict: {e}")
    cliquer(onglet, '[data-verdict] .continuer')
    onglet.attendre("""document.querySelector('[data-question]:not([data-verdict])')
             && document.getElementById("lecture").getAttribute("aria-pressed") === "false" """,
             "playing taken up by Continuer, then held by the next question")
    e = etat(onglet, "r")
    if (e["pas"], e["question"], e["repondues"], e["justes"]) != (2, "cote", 1, 1):
        echouer(f"playing on after Continuer: {e}")
    # Shift+→ stops before the question on its way: from fine step 0,
    # which the mode does not play on from.
    onglet.ouvrir(page(stats, dossier, "f", TABLE) + "#mode=predire&pas=0")
    if etat(onglet, "f")["question"] is not None:
        echouer("merge sort asked before its first call")
    onglet.touche("ArrowRight", 39, majuscule=True)
    e = etat(onglet, "f")
    if (e["pas"], e["question"]) != (11, "sortie"):
        echouer(f"Shift+→ in the mode went to {e}, not before the first comparison")
    # The three sorts together: each panel's questions in its own order, none
    # passed, the answers shown no further than the next question.
    arguments = ["-e", "valeurs:4", "10"]
    traces = [Trace(stats, l, arguments) for l in "ifr"]
    grosses = {t.lettre: lire_csv(lancer([stats, "--trace", t.lettre, "--csv",
                                          *arguments]).decode()) for t in traces}
    onglet.ouvrir(page(stats, dossier, "ifr", arguments) + "#mode=predire")
    horloges = Horloges(onglet)
    dues = {t.lettre: [k for k in range(1, t.fin + 1)
                       if attendue(onglet, t, grosses[t.lettre], k, "arrivee")] for t in traces}
    posees = {l: [] for l in "ifr"}
    justes = 0
    for _ in range(3 * horloges.fin("etapes")):
        etats = {l: etat(onglet, l) for l in "ifr"}
        ouvertes = [l for l in "ifr" if etats[l]["question"] and not etats[l]["verdict"]]
        if not ouvertes:
            if all(etats[t.lettre]["pas"] == t.fin for t in traces):
                break
            onglet.touche("ArrowRight", 39)
            continue
        for t in traces:
            l = t.lettre
            if l not in ouvertes:
                continue
            k = etats[l]["pas"] + 1
            q = attendue(onglet, t, grosses[l], k, "arrivee")
            if q is None or etats[l]["enonce"] != q[1]:
                echouer(f"ifr: {l} at fine step {k - 1} asks {etats[l]}, the CSV {q}")
            posees[l].append(k)
            repondre(onglet, l, q, True, "souris")
            justes += 1
        e = {t.lettre: etat(onglet, t.lettre) for t in traces}
        if any(e[l]["verdict"] != "juste" for l in ouvertes) or \
                e["i"]["justes"] != justes:
            echouer(f"ifr: verdicts {e}")
    if posees != dues:
        echouer(f"ifr: the page asked {posees}, the CSV's questions are {dues}")
    ailleurs = [a for a in onglet.requetes() if not a.startswith("file://")
                and not a.startswith("about:")]
    if ailleurs:
        echouer(f"the page asked for {ailleurs}")
    return (f"{n + justes} questions of merge and quick sort alone and of the "
            "three sorts together to their end, playing held and taken up, "
            "the coarse step forward stopped")


def verifier_etapes(onglet, stats, dossier):
    """Above the fine limit the page asks before each coarse step: where
    the inserted element and the pivot land, a merge's count."""
    arguments = ["-e", "valeurs:50", "201"]
    grosses = {l: lire_csv(lancer([stats, "--trace", l, "--csv", *arguments]).decode())
               for l in "ifr"}
    onglet.ouvrir(page(stats, dossier, "ifr", arguments) + "#mode=predire&etape=0")
    justes = 0
    for k in range(1, 6):
        for l in "ifr":
            e = etat(onglet, l)
            g = grosses[l][k]
            genre = "comparaisons" if l == "f" else "arrivee"
            if (e["etape"], e["pas"], e["question"], e["verdict"]) != (k - 1, None, genre, None):
                echouer(f"201 elements, {l} before step {k}: {e}")
            # What it is about, on the bars alone: the element the step
            # places, last in its range, and the range; a count's range.
            first, size = int(g["first"]), int(g["size"])
            voulus = sorted([["table", p, "plage"] for p in range(first, size)]
                            if genre == "comparaisons" else
                            [*(["table", p, "plage"] for p in range(first, size - 1)),
                             ["table", size - 1, "cle" if l == "i" else "pivot"]])
            v = json.loads(onglet.evaluer(SUJETS_JS % l))
            if sorted(v["sujets"]) != voulus or \
                    abs(v["gauche"] - 100 * first / 201) > 1e-3 or \
                    abs(v["largeur"] - 100 * (size - first) / 201) > 1e-3:
                echouer(f"201 elements, {l} before step {k}: marked {sorted(v['sujets'])}, "
                        f"framed at {v['gauche']}%, {v['largeur']}%, not [{first}, {size})")
            reponse = g["comparisons"] if genre == "comparaisons" else g["position"]
            if genre == "arrivee" and k % 2:
                cliquer_barre(onglet, l, int(reponse))
            else:
                onglet.evaluer(f"""document.querySelector(
                    '[data-algorithme="{l}"] [data-question] input').focus()""")
                taper(onglet, reponse)
            justes += 1
        e = etat(onglet, "i")
        if (e["etape"], e["justes"], e["repondues"]) != (k, justes, justes):
            echouer(f"201 elements, after step {k}: {e}")
        onglet.touche("ArrowRight", 39)
    return (f"{justes} questions on coarse steps above the fine limit, their subjects "
            "and ranges")


# The mode's rows of the keys' list, in order: the keys each row names.
TOUCHES = ["→, Maj+→, Page suivante, espace", "Tab, Maj+Tab", "Entrée",
           "←, Maj+←, Origine, Fin"]
CONTINUER_JS = "document.activeElement.matches('[data-verdict] button.continuer')"
FOCUS_JS = """(() => { const e = document.activeElement;
    if (!e || e === document.body) return "";
    const q = e.closest("[data-algorithme]");
    return (q ? q.dataset.algorithme + " " : "") + (e.id || e.tagName) +
      (e.dataset.reponse ? " " + e.dataset.reponse : ""); })()"""


def verifier_touches(onglet, stats, dossier):
    """The keys' list names the mode's keys in rows of their own, and each
    row does what it says: the steps forward held by a question, the focus
    taken back to it; Tab from choice to choice, field to button, panel to
    panel; Enter answering, the focus then on Continuer; the steps back
    dropping the question, asked again once its step is next."""
    adresse = page(stats, dossier, "i", TABLE)
    onglet.ouvrir(adresse + "#mode=predire&etape=0")
    onglet.touche("?", 191)
    lignes = json.loads(onglet.evaluer("""JSON.stringify((() => {
        const t = document.getElementById("touches");
        const l = t.querySelector('dl[data-mode="predire"]');
        return { ouverte: !t.hidden, titre: l && l.previousElementSibling.textContent,
                 lignes: l ? Array.from(l.querySelectorAll("dt"), (d) => d.textContent) : [] };
      })())"""))
    if not lignes["ouverte"] or lignes["lignes"] != TOUCHES or \
            "En mode prédiction" not in (lignes["titre"] or ""):
        echouer(f"the keys' list, in the mode: {lignes}, not {TOUCHES}")
    onglet.touche("Escape", 27)

    t = Trace(stats, "i", TABLE)
    premiere = t.fin_etape[1]  # where the second insertion's question is asked

    def tenue(quoi, pas):
        # Playing asks at its next tick.
        onglet.attendre("""document.querySelector(
            '[data-algorithme="i"] [data-question]:not([data-verdict])')""",
                        f"{quoi}: the question")
        e = etat(onglet, "i")
        if (e["pas"], e["question"], e["verdict"]) != (pas, "arrivee", None):
            echouer(f"{quoi}: {e}, not the question held at fine step {pas}")
        onglet.attendre(f"{FOCUS_JS} === 'i INPUT'", f"{quoi}: the focus back on the field")

    def hors_du_champ(touche, code, maj=False):
        onglet.evaluer('document.getElementById("suivante").focus()')
        onglet.touche(touche, code, majuscule=maj)
        return f"{'Maj+' if maj else ''}{touche!r}"

    AVANT = (("ArrowRight", 39, False), ("ArrowRight", 39, True),
             ("PageDown", 34, False), (" ", 32, False))
    # A question waiting: each step forward, from another control, held
    # and the focus taken back to its field; in the field, the field's own.
    for touche, code, maj in AVANT:
        tenue(f"{hors_du_champ(touche, code, maj)} on a question", 0)
        if touche == " ":
            onglet.attendre("""document.getElementById("lecture")
                .getAttribute("aria-pressed") === "false" """, "playing held")
    for touche, code in (("ArrowRight", 39), ("ArrowLeft", 37), ("End", 35)):
        onglet.touche(touche, code)
        tenue(f"{touche} in the field", 0)
    # Tab from the field to its button and back; Enter answers, the focus
    # then on Continuer.
    onglet.touche("Tab", 9)
    if onglet.evaluer(FOCUS_JS) != "i BUTTON":
        echouer(f"Tab from the field went to {onglet.evaluer(FOCUS_JS)}")
    onglet.touche("Tab", 9, majuscule=True)
    if onglet.evaluer(FOCUS_JS) != "i INPUT":
        echouer(f"Maj+Tab went to {onglet.evaluer(FOCUS_JS)}")
    taper(onglet, "0")
    e = etat(onglet, "i")
    if (e["verdict"], e["pas"]) != ("juste", premiere) or \
            not onglet.evaluer(CONTINUER_JS):
        echouer(f"Enter in the field: {e}, the focus on {onglet.evaluer(FOCUS_JS)}")
    # No question waiting: each step forward asks the next and holds.
    for touche, code, maj in AVANT:
        onglet.ouvrir(adresse + f"#mode=predire&pas={premiere}")
        taper(onglet, "0")
        tenue(f"{hors_du_champ(touche, code, maj)} to the next question",
              t.fin_etape[2])
        if touche == " ":
            onglet.attendre("""document.getElementById("lecture")
                .getAttribute("aria-pressed") === "false" """, "playing held")
    # Each step back, from another control, drops the question, asked again
    # once its step is next.
    for touche, code, maj, pas in (("ArrowLeft", 37, False, premiere - 1),
                                   ("ArrowLeft", 37, True, t.fin_etape[0]),
                                   ("Home", 36, False, 0), ("End", 35, False, t.fin)):
        onglet.ouvrir(adresse + f"#mode=predire&pas={premiere}")
        tenue("the page opened before a question", premiere)
        quoi = hors_du_champ(touche, code, maj)
        e = etat(onglet, "i")
        if (e["pas"], e["question"]) != (pas, None):
            echouer(f"{quoi} on a question: {e}, not fine step {pas} without one")
        if (touche, maj) == ("ArrowLeft", False):
            # Back at the step before: → shows it, asking nothing, then
            # the next → asks again.
            onglet.touche("ArrowRight", 39)
            e = etat(onglet, "i")
            if (e["pas"], e["question"]) != (premiere, None):
                echouer(f"→ after {quoi}: {e}")
            onglet.touche("ArrowRight", 39)
            tenue(f"after {quoi}, the question asked again", premiere)
    # Playing held by a question plays on after its answer once Enter on
    # Continuer says so, to the next question: played from the step
    # before, where no question waits yet.
    onglet.ouvrir(adresse + f"#mode=predire&pas={premiere - 1}")
    onglet.evaluer('document.getElementById("vitesse").value = "25"')
    onglet.evaluer('document.getElementById("lecture").click()')
    tenue("playing on a question", premiere)
    taper(onglet, "0")
    if not onglet.evaluer(CONTINUER_JS) or etat(onglet, "i")["lecture"] != "false":
        echouer(f"after the answer: {etat(onglet, 'i')}, the focus on {onglet.evaluer(FOCUS_JS)}")
    entree(onglet)
    onglet.attendre("""document.querySelector("[data-question]:not([data-verdict])")
        && document.getElementById("lecture").getAttribute("aria-pressed") === "false" """,
                    "playing taken up by Continuer, then held by the next question")
    e = etat(onglet, "i")
    if (e["pas"], e["repondues"]) != (t.fin_etape[2], 1):
        echouer(f"Enter on Continuer played on to {e}, not to the question on "
                f"fine step {t.fin_etape[2] + 1}")
    # Tab between a partition's choices; Enter on a choice answers it.
    onglet.ouvrir(page(stats, dossier, "r", TABLE) + "#mode=predire&pas=1")
    vus = [onglet.evaluer(FOCUS_JS)]
    onglet.touche("Tab", 9)
    vus.append(onglet.evaluer(FOCUS_JS))
    onglet.touche("Tab", 9, majuscule=True)
    vus.append(onglet.evaluer(FOCUS_JS))
    if vus != ["r BUTTON gauche", "r BUTTON droite", "r BUTTON gauche"]:
        echouer(f"Tab, then Maj+Tab, between the choices: {vus}")
    q = attendue(onglet, Trace(stats, "r", TABLE), lire_csv(lancer(
        [stats, "--trace", "r", "--csv", *TABLE]).decode()), 2, "arrivee")
    gauche = etat(onglet, "r")["choix"][0]
    entree(onglet)
    e = etat(onglet, "r")
    verite = json.dumps(q.verite)
    dit = mots(onglet, f"M.juste({verite})" if q.reponse == "gauche"
               else f"M.faux({json.dumps(gauche)}, {verite})")
    if e["verdict"] != ("juste" if q.reponse == "gauche" else "faux") or e["dit"] != dit:
        echouer(f"Enter on the choice à gauche: {e}")
    # From one panel's question through its code to the next panel's: the
    # counts, asked of each panel before its first step.
    onglet.ouvrir(page(stats, dossier, "ifr", TABLE) + "#mode=predire&etape=0")
    choisir(onglet, "comparaisons")
    vus = [onglet.evaluer(FOCUS_JS)]
    for _ in range(3):
        onglet.touche("Tab", 9)
        vus.append(onglet.evaluer(FOCUS_JS))
    if vus != ["i INPUT", "i BUTTON", "i DIV", "f INPUT"]:
        echouer(f"Tab from a panel's question to the next panel's: {vus}")
    return "the mode's keys in the keys' list, each doing what it says"


# How long a verdict must stay while nobody moves on, playing having been
# on: what a class needs to read it (the page took it away after 0.22 s).
LECTURE_VERDICT = 3


def lecture(onglet):
    return onglet.evaluer('document.getElementById("lecture").getAttribute("aria-pressed")')


def verifier_verdict(onglet, stats, dossier):
    """The verdict stays until the reader moves on: playing stopped by a
    question stays stopped at its verdict, which is still there 3 s after
    a wrong answer; each way of moving on (space and Enter on Continuer,
    →, a click on the panel, Lecture) takes it away and goes on, playing
    again where a question had stopped it."""
    # The closing note's page: #mode=predire&etape=0, Lecture, a wrong
    # answer typed.
    t = Trace(stats, "i", TABLE)
    grosses = lire_csv(lancer([stats, "--trace", "i", "--csv", *TABLE]).decode())
    adresse = page(stats, dossier, "i", TABLE)
    onglet.ouvrir(adresse + "#mode=predire&etape=0")
    onglet.evaluer('document.getElementById("vitesse").value = "25"')
    cliquer(onglet, "#lecture")
    onglet.attendre("""document.getElementById("lecture").getAttribute("aria-pressed")
        === "false" """, "playing held by the question waiting")
    q = attendue(onglet, t, grosses, 1, "arrivee")
    faux = str(int(q.reponse) + 1)
    cliquer(onglet, '[data-question] input')
    taper(onglet, faux)
    dit = mots(onglet, f"M.faux({json.dumps(faux)}, {json.dumps(q.verite)})")
    time.sleep(LECTURE_VERDICT)
    e = etat(onglet, "i")
    if (e["verdict"], e["dit"], e["pas"], e["lecture"]) != ("faux", dit, q.fin, "false") \
            or not onglet.evaluer(CONTINUER_JS):
        echouer(f"{LECTURE_VERDICT} s after a wrong answer, playing pressed: {e}, "
                f"not the verdict {dit!r} at fine step {q.fin}, Continuer focused")
    # Space on Continuer: playing again, held by the next question.
    onglet.touche(" ", 32)
    onglet.attendre("""document.querySelector("[data-question]:not([data-verdict])") &&
        document.getElementById("lecture").getAttribute("aria-pressed") === "false" """,
                    "space on Continuer: playing on to the next question")
    e = etat(onglet, "i")
    if (e["pas"], e["verdict"]) != (t.fin_etape[1], None):
        echouer(f"space on Continuer played on to {e}")

    # Quick sort, played at 25 steps a second into its first question: a
    # wrong answer by a click, the verdict there 3 s on, playing stopped.
    t = Trace(stats, "r", TABLE)
    grosses = lire_csv(lancer([stats, "--trace", "r", "--csv", *TABLE]).decode())
    onglet.ouvrir(page(stats, dossier, "r", TABLE) + "#mode=predire&pas=0")
    onglet.evaluer('document.getElementById("vitesse").value = "25"')
    cliquer(onglet, "#lecture")
    onglet.attendre("""document.querySelector("[data-question]") &&
        document.getElementById("lecture").getAttribute("aria-pressed") === "false" """,
                    "playing held by the first question")
    k = etat(onglet, "r")["pas"] + 1
    q = attendue(onglet, t, grosses, k, "arrivee")
    donnee = repondre(onglet, "r", q, False, "souris")
    texte = etat(onglet, "r")["choix"][["gauche", "droite"].index(donnee)]
    dit = mots(onglet, f"M.faux({json.dumps(texte)}, {json.dumps(q.verite)})")
    time.sleep(LECTURE_VERDICT)
    e = etat(onglet, "r")
    if (e["verdict"], e["dit"], e["pas"], e["lecture"]) != ("faux", dit, q.fin, "false"):
        echouer(f"{LECTURE_VERDICT} s after a wrong click, playing having been on: {e}, "
                f"not the verdict {dit!r} at fine step {q.fin}")
    # A click on the panel (a bar) moves on: playing again, held by the
    # next question.
    cliquer_barre(onglet, "r", 0)
    onglet.attendre("""document.querySelector("[data-question]:not([data-verdict])") &&
        document.getElementById("lecture").getAttribute("aria-pressed") === "false" """,
                    "a click on the panel: playing on to the next question")
    # → moves on from a verdict (no playing to take up): the next question
    # asked where it is the next step, else one step made.
    k = etat(onglet, "r")["pas"] + 1
    q = attendue(onglet, t, grosses, k, "arrivee")
    repondre(onglet, "r", q, True, "clavier")
    onglet.touche("ArrowRight", 39)
    e = etat(onglet, "r")
    suivante = attendue(onglet, t, grosses, q.fin + 1, "arrivee")
    voulu = (q.fin, suivante.enonce, None) if suivante else (q.fin + 1, None, None)
    if (e["pas"], e["enonce"], e["verdict"]) != voulu or e["lecture"] != "false":
        echouer(f"→ on a verdict: {e}, not {voulu}")
    # Lecture pressed on a verdict moves on, playing.
    k = etat(onglet, "r")["pas"] + 1
    if attendue(onglet, t, grosses, k, "arrivee") is None:
        onglet.touche("ArrowRight", 39)
        k += 1
    q = attendue(onglet, t, grosses, k, "arrivee")
    repondre(onglet, "r", q, True, "souris")
    cliquer(onglet, "#lecture")
    onglet.attendre("""document.querySelector("[data-question]:not([data-verdict])") &&
        document.getElementById("lecture").getAttribute("aria-pressed") === "false" """,
                    "Lecture on a verdict: playing on to the next question")
    return (f"the verdict kept {LECTURE_VERDICT} s after a wrong answer with playing "
            "held, then taken away by space on Continuer, a click on the panel, → "
            "and Lecture")


def sujets_selon_le_csv(t, grosses, k, sorte):
    """What the question on fine step k of trace `t` is about, from its
    fine CSV's row (and its coarse row, for a count): [place, position,
    subject], sorted."""
    r = t.pas[k]
    g = grosses[int(r["coarse_step"])]

    def plage(debut, fin):
        return [["table", p, "plage"] for p in range(debut, fin)]

    if sorte == "comparaisons":
        vus = plage(int(g["first"]), int(g["size"]))
    elif sorte == "sortie":
        vus = [["ag", int(r["a"]), "tete"], ["ad", int(r["b"]), "tete"],
               ["table", int(t.pas[k + 1]["b"]), "destination"]]
    elif sorte == "cote":
        vus = [["table", int(r["a"]), "element"], ["table", int(r["b"]), "pivot"]]
    elif t.lettre == "i":
        vus = [["cle", 0, "cle"], *plage(int(r["first"]), int(r["size"]))]
    else:
        vus = [*plage(int(r["first"]), int(r["size"]) - 1), ["table", int(r["b"]), "pivot"]]
    return sorted(vus)


# What a panel marks at its question, and how it frames it: its subjects
# as [place, position, subject], its range's outline (left and width in
# percent), its lit line and whether the lines kept with it are inside
# the code's box, the key's words, the page's scroll.
SUJETS_JS = """JSON.stringify((() => {
  const p = document.querySelector('[data-algorithme="%s"]');
  const cadre = p.querySelector(".cadre");
  const boite = p.querySelector(".defile");
  const dedans = (n) => {
    const li = p.querySelector(`.lignes li[data-ligne="${n}"]`);
    if (!li || !boite) return false;
    const a = li.getBoundingClientRect(), b = boite.getBoundingClientRect();
    return a.top >= b.top - 0.5 && a.bottom <= b.bottom + 0.5;
  };
  const cle = p.querySelector(".brouillon .cellule.cle:not([hidden]) .etiquette-cle");
  return {
    sujets: Array.from(p.querySelectorAll("[data-sujet]"), (e) =>
      [e.dataset.lieu || "table", Number(e.dataset.position), e.dataset.sujet]),
    gauche: parseFloat(cadre.style.left), largeur: parseFloat(cadre.style.width),
    ligne: p.dataset.ligne, allumee: (p.querySelector(".lignes li.allumee") || {}).dataset,
    vues: Array.from({ length: 30 }, (_, n) => n + 1).filter(dedans),
    cle: cle ? cle.textContent : null, defilement: window.scrollY,
    pas: Number(p.dataset.pas) };
})())"""


def lignes_gardees(t, k):
    """The lines a question on fine step k keeps in view: from its row's
    line to the furthest line a row after a row of its operation and line
    reaches in the trace."""
    r = t.pas[k]
    fin = int(r["line"])
    for j in range(1, t.fin):
        a = t.pas[j]
        if (a["operation"], a["line"]) == (r["operation"], r["line"]):
            fin = max(fin, int(t.pas[j + 1]["line"]))
    return list(range(int(r["line"]), fin + 1))


def verifier_sujets(onglet, stats, dossier):
    """Each question of each kind, opened at the step before it on a
    1280x720 screen: the elements marked data-sujet are those the fine
    CSV's row decides, the range framed is its coarse step's, its line
    lit with the lines its answer may lead to inside the code's box (the
    page not scrolled), an insertion's key held aside."""
    onglet.commande("Emulation.setDeviceMetricsOverride", width=1280, height=720,
                    deviceScaleFactor=1, mobile=False)
    vus = collections.Counter()
    for lettre, arguments in (("i", TABLE), ("f", EGALES), ("r", TABLE)):
        t = Trace(stats, lettre, arguments)
        grosses = lire_csv(lancer([stats, "--trace", lettre, "--csv", *arguments]).decode())
        adresse = page(stats, dossier, lettre, arguments)
        onglet.ouvrir(adresse)  # for the words of attendue
        for sorte in ("arrivee", "comparaisons"):
            for k in range(1, t.fin + 1):
                q = attendue(onglet, t, grosses, k, sorte)
                if q is None:
                    continue
                onglet.ouvrir(adresse + f"#mode=predire&pas={k - 1}")
                if sorte != "arrivee":
                    choisir(onglet, sorte)
                e = etat(onglet, lettre)
                ou = f"--trace {lettre} {' '.join(arguments)}, {q.sorte} on fine step {k}"
                if (e["pas"], e["question"], e["verdict"]) != (k - 1, q.sorte, None):
                    echouer(f"{ou}: {e}")
                v = json.loads(onglet.evaluer(SUJETS_JS % lettre))
                voulus = sujets_selon_le_csv(t, grosses, k, q.sorte)
                if sorted(v["sujets"]) != voulus:
                    echouer(f"{ou}: marked {sorted(v['sujets'])}, the CSV's row {voulus}")
                g = grosses[int(t.pas[k]["coarse_step"])]
                first, size = int(g["first"]), int(g["size"])
                # Percentages as the style writes them, to 6 figures.
                if abs(v["gauche"] - 100 * first / t.n) > 1e-3 or \
                        abs(v["largeur"] - 100 * (size - first) / t.n) > 1e-3:
                    echouer(f"{ou}: the range framed at {v['gauche']}%, {v['largeur']}%, "
                            f"not [{first}, {size}) of {t.n}")
                gardees = lignes_gardees(t, k)
                if v["ligne"] != t.pas[k]["line"] or not v["allumee"] or \
                        v["allumee"]["ligne"] != t.pas[k]["line"] or \
                        not set(gardees) <= set(v["vues"]) or v["defilement"] != 0:
                    echouer(f"{ou}: line {v['ligne']} lit, lines {v['vues']} in the code's "
                            f"box, the page scrolled by {v['defilement']}: not line "
                            f"{t.pas[k]['line']} with {gardees}")
                cle = f"cle = {t.pas[k]['a_value']}" if lettre == "i" else None
                if v["cle"] != cle:
                    echouer(f"{ou}: the key held aside says {v['cle']!r}, not {cle!r}")
                vus[q.sorte] += 1
    onglet.commande("Emulation.setDeviceMetricsOverride", width=1280, height=1000,
                    deviceScaleFactor=1, mobile=False)
    if set(vus) != {"arrivee", "comparaisons", "sortie", "cote"}:
        echouer(f"kinds of question seen: {dict(vus)}")
    return (f"the subjects, frame, line and key of {sum(vus.values())} questions "
            f"({', '.join(f'{n} {s}' for s, n in sorted(vus.items()))}) against the fine CSV")


def verifier_panneaux(onglet, stats, dossier):
    """Each panel answers for itself: on the two-sort page of 3 1 3 2 1,
    each at its own first question at once; an answer on one shows that
    panel the steps it decides while the other stays at its question; the
    address then names each panel's step (#pas=K,L), and the copied link
    reopens both where they were; a panel with no question left plays on
    while the other waits at its own."""
    traces = {l: Trace(stats, l, EGALES) for l in "ir"}
    grosses = {l: lire_csv(lancer([stats, "--trace", l, "--csv", *EGALES]).decode())
               for l in "ir"}
    premieres = {}
    for l, t in traces.items():
        premieres[l] = next(k for k in range(1, t.fin + 1)
                            if attendue_sans_mots(t, grosses[l], k))
    adresse = page(stats, dossier, "ir", EGALES)
    onglet.ouvrir(adresse + "#mode=predire&etape=0")
    e = {l: etat(onglet, l) for l in "ir"}
    for l in "ir":
        if (e[l]["pas"], e[l]["verdict"]) != (premieres[l] - 1, None) or e[l]["question"] is None:
            echouer(f"ir: {l} opened at {e[l]}, not at its first question's step "
                    f"{premieres[l] - 1}")
    # The insertion answered, rightly, by a click on its bar.
    qi = attendue(onglet, traces["i"], grosses["i"], premieres["i"], "arrivee")
    repondre(onglet, "i", qi, True, "souris")
    e = {l: etat(onglet, l) for l in "ir"}
    if (e["i"]["verdict"], e["i"]["pas"]) != ("juste", qi.fin) or \
            (e["r"]["pas"], e["r"]["verdict"]) != (premieres["r"] - 1, None) or \
            e["r"]["question"] is None:
        echouer(f"ir, insertion answered: {e}; insertion at its decided step {qi.fin}, "
                f"quick sort at its question's {premieres['r'] - 1}")
    onglet.attendre_fragment(f"#pas={qi.fin},{premieres['r'] - 1}&mode=predire")
    # The link copied (a real click on "Copier le lien"), opened afresh:
    # each panel where it was, each asked its next question.
    onglet.commande("Browser.grantPermissions", permissions=[
        "clipboardReadWrite", "clipboardSanitizedWrite"])
    cliquer(onglet, "#copier-lien")
    onglet.attendre('document.getElementById("copier-lien").dataset.copie',
                    "copier le lien never said whether it copied")
    lien = onglet.evaluer("navigator.clipboard.readText().catch(() => location.href)")
    if not lien.endswith(f"#pas={qi.fin},{premieres['r'] - 1}&mode=predire"):
        echouer(f"the link copied is {lien}")
    onglet.ouvrir(lien)
    e = {l: etat(onglet, l) for l in "ir"}
    if (e["i"]["pas"], e["r"]["pas"]) != (qi.fin, premieres["r"] - 1) or \
            e["r"]["question"] is None or e["r"]["verdict"] is not None:
        echouer(f"the copied link reopens at {e}")
    # Quick sort answered: it moves, insertion stays at its question.
    qr = attendue(onglet, traces["r"], grosses["r"], premieres["r"], "arrivee")
    pas_i = e["i"]["pas"]
    repondre(onglet, "r", qr, True, "souris")
    e = {l: etat(onglet, l) for l in "ir"}
    if (e["r"]["verdict"], e["r"]["pas"]) != ("juste", qr.fin) or e["i"]["pas"] != pas_i or \
            (e["i"]["question"] is not None and e["i"]["verdict"] is not None):
        echouer(f"ir, quick sort answered: {e}")
    # A panel with no question left plays on while the other waits at its
    # own: quick sort after its last question's steps (its last returns
    # to come), insertion before its first; the address names both.
    derniere = max(k for k in range(1, traces["r"].fin + 1)
                   if attendue_sans_mots(traces["r"], grosses["r"], k))
    onglet.ouvrir(adresse + "#mode=predire")  # for the words of attendue
    fin_r = attendue(onglet, traces["r"], grosses["r"], derniere, "arrivee").fin
    if fin_r >= traces["r"].fin:
        echouer(f"ir: quick sort has no step after its last question's {fin_r}")
    onglet.ouvrir(adresse + f"#mode=predire&pas={premieres['i'] - 1},{fin_r}")
    for n in range(1, traces["r"].fin - fin_r + 2):
        # From the step button: in the field, → is the field's own.
        onglet.evaluer('document.getElementById("suivante").focus()')
        onglet.touche("ArrowRight", 39)
        e = {l: etat(onglet, l) for l in "ir"}
        if (e["i"]["pas"], e["i"]["verdict"], e["r"]["pas"], e["r"]["question"]) != \
                (premieres["i"] - 1, None, min(traces["r"].fin, fin_r + n), None) or \
                e["i"]["question"] is None:
            echouer(f"ir, → {n} with quick sort's questions done: {e}")
    return ("each panel of a two-sort page answering for itself, its steps in the "
            "address, the copied link reopening both")


def attendue_sans_mots(t, grosses, k):
    """Whether fine step k of trace `t` takes a question where each
    element goes, by the fine CSV alone (attendue's rules)."""
    r = t.pas[k]
    c = int(r["coarse_step"])
    if t.lettre == "i":
        return k == t.fin_etape[c - 1] + 1
    if t.lettre == "f":
        return r["operation"] == "comparison"
    return r["operation"] == "comparison" or pivot(r)


def verifier_premiere(onglet, stats, dossier):
    """#mode=predire&etape=0, or the mode alone, asks each panel's first
    question at once, its panel at the step before it (the calls and
    copies before played without a press); etape=K at the end of step K,
    on to the next question; the count chosen, at the start of its step."""
    for lettres, arguments in (("f", TABLE), ("ifr", TABLE), ("fr", EGALES)):
        traces = [Trace(stats, l, arguments) for l in lettres]
        grosses = {l: lire_csv(lancer([stats, "--trace", l, "--csv", *arguments]).decode())
                   for l in lettres}
        adresse = page(stats, dossier, lettres, arguments)
        for fragment, K in (("#mode=predire&etape=0", 0), ("#mode=predire", 0),
                            ("#mode=predire&etape=2", 2)):
            onglet.ouvrir(adresse + fragment)
            for t in traces:
                l = t.lettre
                depuis = t.fin_etape[min(K, t.C)]
                k = next((j for j in range(depuis + 1, t.fin + 1)
                          if attendue_sans_mots(t, grosses[l], j)), None)
                e = etat(onglet, l)
                q = attendue(onglet, t, grosses[l], k, "arrivee") if k else None
                voulu = (k - 1, q.sorte, q.enonce, None) if q else (t.fin, None, None, None)
                if (e["pas"], e["question"], e["enonce"], e["verdict"]) != voulu:
                    echouer(f"{lettres} {' '.join(arguments)} {fragment}: {l} shows {e}, "
                            f"not {voulu}")
    return "the first question of each panel asked at once, and the next after etape=K"


# The screens looked at: a phone's and a projector's.
ECRANS = ((390, 844), (1280, 720))


def verifier_ecrans(onglet, stats, dossier):
    """Screenshots of a question and of its verdict on insertion, merge
    and quick sort at 390 and 1280 pixels (predire-L-W-question.png,
    -verdict.png; -dark at 1280), nothing wider than the screen, the
    question and its marks within it."""
    vues = []
    for largeur, hauteur in ECRANS:
        onglet.commande("Emulation.setDeviceMetricsOverride", width=largeur,
                        height=hauteur, deviceScaleFactor=1, mobile=False)
        # The issue's questions: insertion's second, merge's first tie,
        # the partition of [0, 2) asked where 2 goes.
        for lettre, arguments in (("i", TABLE), ("f", EGALES), ("r", TABLE)):
            t = Trace(stats, lettre, arguments)
            grosses = lire_csv(lancer([stats, "--trace", lettre, "--csv", *arguments]).decode())
            if lettre == "i":
                pas = t.fin_etape[1]
            elif lettre == "f":
                pas = next(k for k, r in enumerate(t.pas) if r["operation"] == "comparison"
                           and r["a_value"] == r["b_value"]) - 1
            else:
                pas = next(k for k, r in enumerate(t.pas) if r["operation"] == "comparison"
                           and int(r["first"]) == 0 and int(r["size"]) == 2) - 1
            adresse = page(stats, dossier, lettre, arguments)
            onglet.ouvrir(adresse)  # for the words of attendue
            q = attendue(onglet, t, grosses, pas + 1, "arrivee")
            for schema in ("light", "dark") if largeur == 1280 else ("light",):
                onglet.schema(schema)
                onglet.ouvrir(adresse + f"#mode=predire&pas={pas}")
                suffixe = "" if schema == "light" else "-dark"
                onglet.attendre_dessin()
                mesure = json.loads(onglet.evaluer("""JSON.stringify((() => {
                    const q = document.querySelector("[data-question]").getBoundingClientRect();
                    return { large: document.documentElement.scrollWidth,
                             droite: Math.max(q.right, ...Array.from(
                               document.querySelectorAll("[data-sujet]"),
                               (e) => e.getBoundingClientRect().right)) }; })())"""))
                if mesure["large"] > largeur or mesure["droite"] > largeur:
                    echouer(f"{lettre} at {largeur}: the page {mesure['large']} px wide, the "
                            f"question or a mark reaching {mesure['droite']} px")
                nom = f"predire-{lettre}-{largeur}"
                onglet.capture(os.path.join(dossier, f"{nom}-question{suffixe}.png"))
                repondre(onglet, lettre, q, False, "clavier")
                onglet.attendre_dessin()
                onglet.capture(os.path.join(dossier, f"{nom}-verdict{suffixe}.png"))
                vues.append(f"{nom}{suffixe}")
    onglet.schema("light")
    onglet.commande("Emulation.setDeviceMetricsOverride", width=1280, height=1000,
                    deviceScaleFactor=1, mobile=False)
    return f"{2 * len(vues)} screenshots of questions and verdicts ({', '.join(vues)})"


if __name__ == "__main__":
    principal("page_predire", {"insertion": verifier_insertion,
                               "fines": verifier_fines,
                               "etapes": verifier_etapes,
                               "touches": verifier_touches,
                               "verdict": verifier_verdict,
                               "sujets": verifier_sujets,
                               "panneaux": verifier_panneaux,
                               "premiere": verifier_premiere,
                               "ecrans": verifier_ecrans}, sys.argv[1:])
