#!/usr/bin/env python3
"""The page's prediction mode, as a student plays it in headless Chromium
(driven as tests/e2e/trace_html.py drives it): #mode=predire&etape=K opens
the page with the question on step K+1 in an element with data-question;
a real pointer click (DevTools' Input.dispatchMouseEvent) on the bar whose
data-position is where the inserted element or the pivot lands answers it,
and a typed position or count answers it by keyboard alone; the verdict
(data-verdict juste or faux) agrees with --trace L --csv, the step is then
shown, the score counts answers and right ones, and the page asks for
nothing on the network. Screenshots of a question and a verdict, light and
dark, stay in WORK_DIR/insertion (predire-*.png, the README's
docs/predire*.png).

    tests/e2e/page_predire.py --parties
    tests/e2e/page_predire.py TRI_STATS CHROMIUM WORK_DIR [PARTIE]

Insertion sort's page and the three sorts' are each a part, a test of its
own. Exits 0 when every check holds, 1 with a message otherwise, 77
(skipped) when the browser cannot be run.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from outils import echouer, lancer  # noqa: E402
from trace_html import principal  # noqa: E402


def lignes_csv(stats, lettre, arguments):
    texte = lancer([stats, "--trace", lettre, "--csv", *arguments]).decode()
    lignes = texte.splitlines()
    colonnes = lignes[0].split(",")
    return [dict(zip(colonnes, l.split(","))) for l in lignes[1:]]


def page(stats, dossier, lettres, arguments):
    chemin = os.path.join(dossier, f"predire-{lettres}-{len(arguments)}.html")
    with open(chemin, "wb") as f:
        f.write(lancer([stats, "--trace", lettres, "--html", *arguments]))
    return "file://" + chemin


def etat(onglet, lettre):
    return json.loads(onglet.evaluer(f"""JSON.stringify((() => {{
      const p = document.querySelector('[data-algorithme="{lettre}"]');
      const q = p.querySelector("[data-question]");
      const s = document.getElementById("score");
      return {{ etape: Number(p.dataset.etape),
               question: q ? q.dataset.question : null,
               enonce: q ? q.querySelector(".enonce").textContent : null,
               verdict: q ? (q.dataset.verdict || null) : null,
               repondues: Number(s.dataset.repondues || 0),
               justes: Number(s.dataset.justes || 0),
               fragment: location.hash,
               focus: document.activeElement && document.activeElement.tagName }};
    }})())"""))


def cliquer_barre(onglet, lettre, position):
    """A real pointer click in the middle of the bar's column."""
    x, y = json.loads(onglet.evaluer(f"""JSON.stringify((() => {{
      const c = document.querySelector(
        '[data-algorithme="{lettre}"] .colonne[data-position="{position}"]');
      c.scrollIntoView({{ block: "center" }});
      const b = c.getBoundingClientRect();
      return [b.x + b.width / 2, b.y + b.height / 2];
    }})())"""))
    onglet.commande("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
    for genre in ("mousePressed", "mouseReleased"):
        onglet.commande("Input.dispatchMouseEvent", type=genre, x=x, y=y,
                        button="left", clickCount=1)


def taper(onglet, texte):
    """Types `texte` where the focus is, then Enter."""
    onglet.commande("Input.insertText", text=texte)
    onglet.commande("Input.dispatchKeyEvent", type="keyDown", key="Enter",
                    code="Enter", windowsVirtualKeyCode=13, text="\r")
    onglet.commande("Input.dispatchKeyEvent", type="keyUp", key="Enter",
                    code="Enter", windowsVirtualKeyCode=13)


def verifier_insertion(onglet, stats, dossier):
    """The closing note's page: insertion sort on 5 2 4 6 1 3."""
    arguments = ["--table", "5 2 4 6 1 3"]
    rangs = lignes_csv(stats, "i", arguments)
    adresse = page(stats, dossier, "i", arguments)
    onglet.ouvrir(adresse + "#mode=predire&etape=0")
    e = etat(onglet, "i")
    if (e["etape"], e["question"]) != (0, "arrivee") or \
            e["enonce"] != "Où 2 va-t-il s'insérer dans [0, 2) ?":
        echouer(f"#mode=predire&etape=0 opens on {e}")
    if e["focus"] != "INPUT":
        echouer(f"the answer's field has not the focus: {e['focus']}")
    onglet.capture(os.path.join(dossier, "predire-i-question-light.png"))
    # Right, by a click on the bar where 2 lands.
    cliquer_barre(onglet, "i", int(rangs[1]["position"]))
    onglet.attendre("""document.querySelector("[data-verdict]") &&
                    document.querySelector("[data-verdict]").dataset.verdict""",
                    "the click's verdict")
    e = etat(onglet, "i")
    if (e["verdict"], e["etape"], e["repondues"], e["justes"]) != \
            ("juste", 1, 1, 1) or "mode=predire" not in e["fragment"]:
        echouer(f"after the right click: {e}")
    onglet.capture(os.path.join(dossier, "predire-i-verdict-light.png"))
    # Told to screen readers: the verdict, then the step's caption, once
    # the page has rested.
    dit = ("Juste : 2 va en position 0. Tri par insertion (i), étape 1 : "
           "insertion [0, 2) : 1 comparaison")
    onglet.attendre(f"""document.getElementById("annonce").textContent ===
                    {json.dumps(dit)}""", "after the verdict, the live region")
    # Wrong, by keyboard alone: → asks, a wrong position typed.
    onglet.touche("ArrowRight", 39)
    e = etat(onglet, "i")
    if (e["etape"], e["enonce"], e["verdict"]) != \
            (1, "Où 4 va-t-il s'insérer dans [0, 3) ?", None):
        echouer(f"→ in the mode did not ask first: {e}")
    faux = (int(rangs[2]["position"]) + 1) % 3
    taper(onglet, str(faux))
    e = etat(onglet, "i")
    if (e["verdict"], e["etape"], e["repondues"], e["justes"]) != \
            ("faux", 2, 2, 1):
        echouer(f"after a wrong typed answer: {e}")
    # The count of comparisons, chosen instead.
    onglet.evaluer("""(() => { const q = document.getElementById("question");
        q.value = "comparaisons"; q.dispatchEvent(new Event("change")); })()""")
    onglet.touche("ArrowRight", 39)
    e = etat(onglet, "i")
    if e["question"] != "comparaisons":
        echouer(f"the count was chosen, the question is {e}")
    taper(onglet, rangs[3]["comparisons"])
    e = etat(onglet, "i")
    if (e["verdict"], e["etape"], e["justes"]) != ("juste", 3, 2):
        echouer(f"after the right count: {e}")
    # Turned off, → steps again without asking.
    onglet.evaluer('document.getElementById("predire").click()')
    onglet.touche("ArrowRight", 39)
    e = etat(onglet, "i")
    if (e["etape"], e["question"]) != (4, None) or "mode" in e["fragment"]:
        echouer(f"the mode turned off still asks: {e}")
    onglet.schema("dark")
    onglet.ouvrir(adresse + "#mode=predire&etape=0")
    onglet.capture(os.path.join(dossier, "predire-i-question-dark.png"))
    onglet.schema("light")
    return ("the address's mode, a click and typed answers, the verdicts, "
            "the score, the live region, the mode turned off")


def verifier_autres(onglet, stats, dossier):
    """Every question of every sort, answered right, to the end: the pivot's
    landing by a click, a merge's count typed; several panels at once."""
    arguments = ["-e", "valeurs:9", "12"]
    traces = {l: lignes_csv(stats, l, arguments) for l in "ifr"}
    onglet.ouvrir(page(stats, dossier, "ifr", arguments) + "#mode=predire")
    fin = max(len(t) for t in traces.values()) - 1
    justes = 0
    for k in range(fin):
        for l, t in traces.items():
            e = etat(onglet, l)
            if k + 1 >= len(t):
                if e["question"] is not None:
                    echouer(f"{l} is sorted, yet asked {e}")
                continue
            if e["etape"] != k:
                echouer(f"{l} shows step {e['etape']} before question {k + 1}")
            rang = t[k + 1]
            genre = "comparaisons" if rang["operation"] == "merge" else "arrivee"
            if e["question"] != genre or e["verdict"] is not None:
                echouer(f"{l}, step {k + 1}: question {e}")
            if genre == "arrivee":
                cliquer_barre(onglet, l, int(rang["position"]))
            else:
                onglet.evaluer(f"""document.querySelector(
                    '[data-algorithme="{l}"] [data-question] input').focus()""")
                taper(onglet, rang["comparisons"])
            justes += 1
        onglet.attendre(f"""document.querySelector('[data-algorithme]')
                        .dataset.etape === "{min(k + 1, len(traces['i']) - 1)}" """,
                        f"step {k + 1} shown")
        e = etat(onglet, "i")
        if (e["repondues"], e["justes"]) != (justes, justes):
            echouer(f"score after step {k + 1}: {e}")
        if k + 1 < fin:
            onglet.touche("ArrowRight", 39)
    ailleurs = [a for a in onglet.requetes() if not a.startswith("file://")]
    if ailleurs:
        echouer(f"the page asked for {ailleurs}")
    return f"{justes} questions of the three sorts answered to their end"


if __name__ == "__main__":
    principal("page_predire", {"insertion": verifier_insertion,
                               "every-sort": verifier_autres}, sys.argv[1:])
