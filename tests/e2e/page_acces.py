#!/usr/bin/env python3
"""The page for every reader, in headless Chromium (driven by
tests/e2e/navigateur.py), in the light and the dark scheme. Run twice, as
two tests of parts: page_acces.* (`contrastes`) and page_axe.* (`axe`).

    tests/e2e/page_acces.py contrastes --parties
    tests/e2e/page_acces.py contrastes TRI_STATS CHROMIUM WORK_DIR [PARTIE]
    tests/e2e/page_acces.py axe --parties
    tests/e2e/page_acces.py axe AXE_MIN_JS TRI_STATS CHROMIUM WORK_DIR [PARTIE]

`contrastes`, the project's own checks: every visible text at least 4.5:1
against the background it is drawn on (3:1 where large), every mark (the
bars in and out of the range, each copy's shade of a value under
--stabilite, the placed element, the range's outline, a merge's split, a
question's frame, the focus ring) at least 3:1 against its panel, and the
legend's swatches of those shades against the page, in both schemes at
several steps and in the prediction mode, its fine questions asked and
answered; the legend's nine fills each 3:1 against the panel and every two
at least 15 apart in CIEDE2000, computed from sRGB through CIELAB D65 by
ecart_couleurs.py, which holds its formula to published pairs first;
where two fills drawn side by side fall under 1.5:1 of each other, as
greyscale shows them, one is marked by more than colour, each mark found
where it shows: the placed element (an outline and a hatching), the
compared pair (a dashed outline), the written element (a hatching), the
range (its outline); each control reached by Tab showing its focus (in
the form Imprimer… too, and the form open among the states looked at);
the step's caption told in a polite live region after a move; "Copier le
lien" putting the step's address on the clipboard.
`axe`: axe-core (the accessibility engine, from the npm registry at the
version .ci/run pins, which it fetches into the default build's tree,
build/npm/, where every build tree looks for it unless it has an npm/ of
its own; the CMake cache's TRI_AXE_CORE names another place) finds no
violation of the WCAG 2.1 A and AA rules on the same pages, steps and
modes, in both schemes.

Each page is a part of each, a test of its own (see navigateur.principal),
and the keyboard's checks (`keyboard`) one more of `contrastes`. Among the
pages, `exercice-r` looks at an exercise of quick sort: its first
question, the verdict that first names a mistake, and its end; the
keyboard part Tabs through the form "Imprimer…", the exercise's controls
and the form "Autre table" too. Exits 0 when every check holds, 1 with a
message otherwise, 77 (skipped) when the browser cannot be run, or, for
`axe`, axe-core was not fetched.
"""

import itertools
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ecart_couleurs import contraste, ecart, verifier_formule  # noqa: E402
from navigateur import principal  # noqa: E402
from outils import echouer, lancer  # noqa: E402

# The WCAG 2.1 relative luminance and contrast ratio, and each element's
# effective colours, computed in the page from its computed styles.
CONTRASTE_JS = r"""
(() => {
  const rgb = (texte) => {
    let m = texte.match(/rgba?\(([\d.]+),\s*([\d.]+),\s*([\d.]+)(?:,\s*([\d.]+))?\)/);
    if (m) return [+m[1], +m[2], +m[3], m[4] === undefined ? 1 : +m[4]];
    m = texte.match(/color\(srgb ([\d.]+) ([\d.]+) ([\d.]+)(?: \/ ([\d.]+))?\)/);
    if (m) return [255 * m[1], 255 * m[2], 255 * m[3], m[4] === undefined ? 1 : +m[4]];
    return null;
  };
  const lum = ([r, g, b]) => {
    const c = [r, g, b].map((v) => {
      v /= 255;
      return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
  };
  const ratio = (a, b) => {
    const [x, y] = [lum(a), lum(b)].sort((p, q) => q - p);
    return (x + 0.05) / (y + 0.05);
  };
  // The colour an element is drawn on: the first opaque background up its
  // ancestors, the page's last.
  const fond = (e) => {
    for (let x = e; x; x = x.parentElement) {
      const c = rgb(getComputedStyle(x).backgroundColor);
      if (c && c[3] > 0.99) return c;
    }
    return rgb(getComputedStyle(document.documentElement).backgroundColor) || [255, 255, 255, 1];
  };
  const visible = (e) => e.getClientRects().length > 0 &&
    getComputedStyle(e).visibility !== "hidden" && !e.closest(".hors-ecran, [hidden]");
  const fautes = [];
  for (const e of document.querySelectorAll("body *")) {
    if (!visible(e) || e.closest(".feuille")) continue;
    const texte = Array.from(e.childNodes).some((n) => n.nodeType === 3 && n.textContent.trim());
    const champ = e.tagName === "SELECT" ||
      (e.tagName === "INPUT" && ["text", "number"].includes(e.type));
    if (!texte && !champ) continue;
    const s = getComputedStyle(e);
    const taille = parseFloat(s.fontSize), gras = Number(s.fontWeight) >= 700;
    const grand = taille >= 24 || (gras && taille >= 18.66);
    const r = ratio(rgb(s.color), fond(e));
    if (r < (grand ? 3 : 4.5)) fautes.push(`text ${e.tagName}.${e.className} "${e.textContent.trim().slice(0, 30)}" ${r.toFixed(2)}`);
  }
  const marque = (quoi, e, propriete) => {
    if (!e || !visible(e)) return;
    const c = rgb(getComputedStyle(e)[propriete]);
    const r = ratio(c, fond(e.closest(".panneau") || e.parentElement));
    if (r < 3) fautes.push(`mark ${quoi} ${r.toFixed(2)}`);
  };
  for (const p of document.querySelectorAll(".panneau")) {
    marque("bar in range", p.querySelector(".colonne.dedans:not(.place) .remplissage"), "backgroundColor");
    marque("bar out of range", p.querySelector(".colonne:not(.dedans) .remplissage"), "backgroundColor");
    marque("placed bar", p.querySelector(".colonne.place .remplissage"), "backgroundColor");
    marque("placed bar's outline", p.querySelector(".colonne.place .remplissage"), "outlineColor");
    marque("range outline", p.querySelector(".cadre:not([hidden])"), "borderTopColor");
    marque("merge split", p.querySelector(".coupure:not([hidden])"), "borderLeftColor");
    marque("question frame", p.querySelector(".question"), "borderTopColor");
    // With the ranks among equal values, every bar's shade: each copy is
    // mixed by its rank, so no one bar stands for the others.
    for (const b of p.querySelectorAll(".barres.rangs .colonne:not(.place) .remplissage")) {
      const c = b.parentElement;
      marque(`bar of value ${c.dataset.valeur} rank ${c.dataset.rang}` +
             (c.classList.contains("dedans") ? " in range" : " out of range"),
             b, "backgroundColor");
    }
    const place = p.querySelector(".colonne.place .remplissage");
    if (place) {
      const s = getComputedStyle(place);
      if (s.outlineStyle === "none" || s.backgroundImage === "none") {
        fautes.push("the placed bar is marked by colour alone");
      }
    }
    // MARQUES' other marks, wherever their class shows.
    const ecrite = p.querySelector(".colonne.destination .remplissage");
    if (ecrite && visible(ecrite) && getComputedStyle(ecrite).backgroundImage === "none") {
      fautes.push("the written bar is marked by colour alone");
    }
    for (const c of p.querySelectorAll("[data-compare], .colonne.echange")) {
      const m = c.classList.contains("colonne") ? c.querySelector(".remplissage") : c;
      if (visible(m) && getComputedStyle(m).outlineStyle !== "dashed") {
        fautes.push(`the compared ${c.className} is marked by colour alone`);
      }
    }
    const cols = p.querySelectorAll(".colonne");
    const dedans = p.querySelectorAll(".colonne.dedans").length;
    const cadre = p.querySelector(".cadre");
    if (dedans > 0 && dedans < cols.length && !(cadre && visible(cadre))) {
      fautes.push("the bars in the range are told from the others by colour alone");
    }
  }
  // The legend's swatches of the ranks, on the page's background.
  for (const s of document.querySelectorAll(".legende-couleurs .rangs .pastille")) {
    const c = rgb(getComputedStyle(s).backgroundColor);
    const r = ratio(c, fond(s.parentElement));
    if (r < 3) fautes.push(`swatch ${s.className} ${r.toFixed(2)}`);
  }
  return JSON.stringify(fautes);
})()
"""

# The legend's fills, each by its swatch's class: the bars in and out of
# the step's range, the placed, compared and written elements, a merge's
# two halves, the call running and the calls done (the shades of
# --stabilite's ranks are one hue by design, and not among them).
FILLS = {"p-dedans": "in the range", "p-dehors": "out of the range",
         "p-place": "placed", "p-compare": "compared",
         "p-destination": "written", "p-ag": "ag", "p-ad": "ad",
         "p-appel-courant": "call running", "p-appel-fini": "call done"}
# Every two fills at least this far apart in CIEDE2000, where about 2
# is the least difference seen side by side: two areas of a panel a
# student tells apart at a glance, across a classroom.
ECART_MIN = 15
# The fills drawn side by side in one part of a panel, which a reader must
# tell apart: the bars, a merge's scratch, the calls.
GROUPES = {"the bars": ("p-dedans", "p-dehors", "p-place", "p-compare", "p-destination"),
           "the scratch": ("p-ag", "p-ad", "p-compare"),
           "the calls": ("p-appel-courant", "p-appel-fini")}
# Two fills under this luminance ratio look alike in greyscale (a
# photocopy, a reader who does not see hues): one of the two carries a
# mark besides its colour, which CONTRASTE_JS finds wherever it shows.
GRIS_SEMBLABLES = 1.5
MARQUES = {"p-dedans": "the range's outline around them",
           "p-place": "an outline and a hatching",
           "p-compare": "a dashed outline",
           "p-destination": "a hatching"}
LEGENDE_JS = """JSON.stringify((() => {
  // The panel's colour, whether the page shows a panel yet or not.
  const panneau = document.createElement("div");
  panneau.className = "panneau";
  document.body.append(panneau);
  const fond = getComputedStyle(panneau).backgroundColor;
  panneau.remove();
  return { panneau: fond,
    fills: Object.fromEntries(%s.map((c) => [c,
      getComputedStyle(document.querySelector(".legende-couleurs .pastille." + c)).backgroundColor])) };
})())""" % json.dumps(list(FILLS))


def couleur(css):
    """(r, g, b) of a computed colour: rgb(...), rgba(...) or color(srgb ...)."""
    m = re.match(r"rgba?\(([\d.]+),\s*([\d.]+),\s*([\d.]+)", css)
    if m:
        return tuple(round(float(x)) for x in m.groups())
    m = re.match(r"color\(srgb ([\d.]+) ([\d.]+) ([\d.]+)", css)
    return tuple(round(255 * float(x)) for x in m.groups())


def verifier_fills(onglet, ou):
    """The legend's fills of the page open in `onglet`: each 3:1 against
    the panel, every two ECART_MIN apart in CIEDE2000, and those of a
    group alike in greyscale told apart by a mark of MARQUES."""
    faute = verifier_formule()
    if faute:
        echouer(f"the colour difference is miscomputed: {faute}")
    lu = json.loads(onglet.evaluer(LEGENDE_JS))
    panneau = couleur(lu["panneau"])
    fills = {c: couleur(v) for c, v in lu["fills"].items()}
    fautes = [f"the fill {FILLS[c]} {rgb} is {contraste(rgb, panneau):.2f}:1 "
              "against the panel" for c, rgb in fills.items()
              if contraste(rgb, panneau) < 3]
    proches = sorted((ecart(fills[a], fills[b]), a, b)
                     for a, b in itertools.combinations(fills, 2))
    fautes += [f"{FILLS[a]} {fills[a]} and {FILLS[b]} {fills[b]} are ΔE00 "
               f"{d:.1f} apart" for d, a, b in proches if d < ECART_MIN]
    for groupe, classes in GROUPES.items():
        for a, b in itertools.combinations(classes, 2):
            r = contraste(fills[a], fills[b])
            if r < GRIS_SEMBLABLES and a not in MARQUES and b not in MARQUES:
                fautes.append(f"in {groupe}, {FILLS[a]} and {FILLS[b]} look "
                              f"alike in greyscale ({r:.2f}:1) and neither "
                              "is marked")
    if fautes:
        echouer(f"{ou}: {fautes}")
    return proches[0][0]


# The pages looked at, each a part: its name, letters and arguments.
PAGES = [("i-table-6", "i", ["--table", "5 2 4 6 1 3"]),
         ("ifr-24", "ifr", ["24"]),
         ("r-valeurs5-17", "r", ["-e", "valeurs:5", "17"]),
         ("fr-decroissante-9", "fr", ["-e", "decroissante", "9"]),
         ("f-1", "f", ["1"]),
         ("f-table-6", "f", ["--table", "5 2 4 6 1 3"]),
         ("r-table-6", "r", ["--table", "5 2 4 6 1 3"]),
         ("ifr-stabilite-24", "ifr", ["--stabilite", "-e", "valeurs:3", "24"]),
         # Written with no table: its form "Autre table" open.
         ("sans-table", None, []),
         # An exercise of quick sort drawn on it: its question, a verdict
         # naming a mistake, its end.
         ("exercice-r", "ifr", ["--table", "5 2 4 6 1 3"])]
SCHEMAS = ("light", "dark")


def fichier(stats, dossier, lettres, arguments):
    """The page of --trace LETTRES --html ARGUMENTS (without --trace where
    `lettres` is None)."""
    nom = f"acces-{lettres}-" + "-".join(arguments).replace(" ", "_")
    chemin = os.path.join(dossier, nom[:60] + ".html")
    trace = [] if lettres is None else ["--trace", lettres]
    with open(chemin, "wb") as f:
        f.write(lancer([stats, *trace, "--html", *arguments]))
    return "file://" + chemin


# Where each page is looked at: the input, a step, the end, and the
# prediction mode's question.
ENDROITS = ["#etape=0", "#etape=3", "#etape=999", "#mode=predire&etape=1"]
# And the prediction mode's questions on fine steps, each asked then
# answered: which head of a merge comes out (ag's, by its button), where a
# partition sends an element (to the right), where the pivot lands (typed).
QUESTIONS = {"f-table-6": [("#mode=predire&pas=11", '[data-reponse="ag"]')],
             "r-table-6": [("#mode=predire&pas=1", '[data-reponse="droite"]'),
                           ("#mode=predire&pas=12", None)]}
# And the form's states on the page written with no table: a table the
# page's program refuses, its message shown beside the fields; a table it
# traced, the form folded again.
FORMULAIRE = {"sans-table": ["#table=5,x&tris=fr", "#table=5,1,4,2,3&tris=fr&etape=2"]}
# And the exercise's states: its first question asked, answered as the
# first named version of its sort would answer (a verdict naming the
# mistake where it is wrong), then each question so to the end.
EXERCICES = {"exercice-r": "#mode=exercice&tris=r&taille=6&graine=2027"}
# Answers the waiting question of the exercise as the first named version
# of its sort would (the right answer where its rule leads to none): its
# answers read from the page's program; true once it has answered.
EN_FAUTE_JS = """(() => {
  const q = document.querySelector("[data-question]:not([data-verdict])");
  if (!q) return false;
  const c = new URLSearchParams(location.hash.slice(1));
  const p = {}; ProgrammeTri(p);
  const e = JSON.parse(p.exercice({ tri: c.get("tris"), taille: c.get("taille"),
                                    graine: c.get("graine") }).essai);
  const n = Number(document.querySelector(".exercice-avancement").dataset.repondues);
  const x = e.questions[n], k = x.fautives[0] === null ? x.juste : x.fautives[0];
  const b = q.querySelector(`button[data-reponse="${x.reponses[k]}"]`);
  if (b) { b.click(); return true; }
  q.querySelector("input").value = x.reponses[k];
  q.requestSubmit();
  return true;
})()"""
# And the form "Imprimer…" open, before printing.
IMPRESSION = {"i-table-6", "ifr-24"}
REPONDRE_JS = """(() => {
  const q = document.querySelector("[data-question]");
  const b = %s;
  if (b) { b.click(); return; }
  q.querySelector("input").value = "2";
  q.requestSubmit();
})()"""


def etats(onglet, nom, adresse):
    """Opens the page at each place, then asks and answers each of its fine
    questions; yields where it is."""
    for endroit in ENDROITS + FORMULAIRE.get(nom, []):
        onglet.ouvrir(adresse + endroit)
        yield endroit
    if nom in EXERCICES and onglet.evaluer("typeof ProgrammeTri") == "function":
        onglet.ouvrir(adresse + EXERCICES[nom])
        onglet.attendre('!!document.querySelector("[data-question]")', f"{nom}: the question")
        yield "the exercise's first question"
        onglet.evaluer('document.getElementById("vitesse").value = "100"')
        nomme = False
        while onglet.evaluer(EN_FAUTE_JS):
            onglet.attendre('!!document.querySelector("[data-verdict]")', f"{nom}: the verdict")
            if not nomme and onglet.evaluer('!!document.querySelector(".exercice-diagnostic[data-faute]")'):
                nomme = True
                yield "the exercise's verdict, a mistake named"
            if onglet.evaluer('!document.getElementById("resultat").hidden'):
                break
            onglet.evaluer('document.querySelector("[data-verdict] .continuer").click()')
            onglet.attendre('!!document.querySelector("[data-question]:not([data-verdict])")',
                            f"{nom}: the next question")
        if not nomme or onglet.evaluer('document.getElementById("resultat").dataset.verdict') != "nommee":
            echouer(f"{nom}: the attempt answered as a named version never named it")
        yield "the exercise's end, a mistake named"
    if nom in IMPRESSION:
        onglet.ouvrir(adresse + "#etape=2")
        onglet.evaluer('document.getElementById("imprimer").click()')
        onglet.attendre('document.getElementById("reglages-feuille").open',
                        f"{nom}: the form Imprimer…")
        yield "#etape=2, the form Imprimer… open"
    for endroit, choix in QUESTIONS.get(nom, []):
        onglet.ouvrir(adresse + endroit)
        onglet.attendre('document.querySelector("[data-question]")',
                        f"{nom} {endroit}: the question")
        yield endroit
        cible = f"q.querySelector({json.dumps(choix)})" if choix else "null"
        onglet.evaluer(REPONDRE_JS % cible)
        onglet.attendre('document.querySelector("[data-verdict]")',
                        f"{nom} {endroit}: the verdict")
        yield endroit + ", answered"


def contrastes(nom, lettres, arguments):
    """The part that checks the contrasts of the page of `lettres` on
    `arguments`, in both schemes."""
    def verifier(onglet, stats, dossier):
        adresse = fichier(stats, dossier, lettres, arguments)
        vus, ecarts = 0, []
        for schema in SCHEMAS:
            onglet.schema(schema)
            for k, endroit in enumerate(etats(onglet, nom, adresse)):
                if k == 0:
                    ecarts.append(verifier_fills(onglet, f"{lettres} {schema}"))
                fautes = json.loads(onglet.evaluer(CONTRASTE_JS))
                if fautes:
                    echouer(f"{lettres} {arguments} {endroit} {schema}: "
                            f"{fautes}")
                vus += 1
        onglet.schema("light")
        return (f"contrasts of texts and marks and the non-colour marks in "
                f"{vus} states; the legend's fills at least ΔE00 "
                f"{min(ecarts):.1f} apart")
    return verifier


def tabuler(onglet, fois, nom, dans=None):
    """Tab pressed `fois` times from where the focus is: the names of the
    controls it reached (`nom`, a script expression of the focused element
    `e`), each showing its focus, a ring of 2 pixels at least, and, with
    `dans`, inside the element that selector finds. The document's body,
    the browser's own stop, is passed over."""
    dedans = f"!!e.closest({json.dumps(dans)})" if dans else "true"
    vus = set()
    for _ in range(fois):
        onglet.touche("Tab", 9)
        f = json.loads(onglet.evaluer(f"""JSON.stringify((() => {{
            const e = document.activeElement, s = getComputedStyle(e);
            return [e.tagName === "BODY" ? "BODY" : {nom}, s.outlineStyle,
                    parseFloat(s.outlineWidth), {dedans}];
          }})())"""))
        if f[0] == "BODY":
            continue
        if f[1] == "none" or f[2] < 2 or not f[3]:
            echouer(f"{f[0]} has the focus{' in ' + dans if dans else ''} "
                    f"and shows no ring, or is outside: {f}")
        vus.add(f[0])
    return vus


def atteints(vus, attendus, ou):
    """Fails unless Tab reached each of `attendus` in `ou`."""
    manque = [a for a in attendus if a not in vus]
    if manque:
        echouer(f"Tab never reached {manque} {ou}: {sorted(vus)}")


def clavier(onglet, stats, dossier):
    # Each control reached by Tab shows its focus, a ring of 2 pixels at
    # least.
    onglet.ouvrir(fichier(stats, dossier, "ifr", ["24"]) + "#etape=2")
    atteints(tabuler(onglet, 30, "e.id || e.name || e.tagName"),
             ("premiere", "suivante", "lecture", "position", "vitesse",
              "copier-lien", "son", "imprimer", "predire", "question"), "on the page")
    # And through the form Imprimer…, which keeps the focus while it is
    # open (but for the browser's own, the document's body): each sort's
    # box, the counts' box, the questions, its buttons.
    onglet.evaluer('document.getElementById("imprimer").click()')
    vus = tabuler(onglet, 16, "e.value || e.name", dans="#reglages-feuille")
    if vus != {"i", "f", "r", "on", "questions", "imprimer", "fermer"}:
        echouer(f"Tab in the form Imprimer… reached {sorted(vus)}")
    # And through the exercise's controls, where the build carries the
    # page's program: the mode's button, the sort, the size, a new attempt,
    # the printed set's folded box, and the question's first choice.
    onglet.ouvrir(fichier(stats, dossier, "ifr", ["24"]) + "#mode=exercice&tris=f&taille=5&graine=3")
    if onglet.evaluer("typeof ProgrammeTri") == "function":
        onglet.evaluer("document.activeElement.blur()")
        atteints(tabuler(onglet, 40, 'e.id || (e.dataset.reponse ? "choix" : e.tagName)'),
                 ("exercice", "predire", "exercice-tri", "exercice-taille", "nouvel-essai",
                  "SUMMARY", "choix"), "in the exercise")
    # And through the form "Autre table", open on a page written with no
    # table: its kind's chosen radio button, its fields, each sort's box,
    # "Tracer" (where the build carries the page's program).
    onglet.ouvrir(fichier(stats, dossier, None, []))
    if onglet.evaluer("typeof ProgrammeTri") == "function":
        onglet.evaluer("document.activeElement.blur()")
        atteints(tabuler(onglet, 14, "e.id || e.tagName"),
                 ("SUMMARY", "autre-par-forme", "autre-taille", "autre-entree",
                  "autre-tri-i", "autre-tri-f", "autre-tri-r", "tracer"), "in the form")
        etat = onglet.evaluer("""(() => { const a = document.getElementById("autre-etat");
            return a.getAttribute("aria-live") + " " + a.getAttribute("role"); })()""")
        if etat != "polite status":
            echouer(f"the form's status line is {etat}")
    # The caption told politely after a move.
    onglet.ouvrir(fichier(stats, dossier, "i", ["--table", "5 2 4 6 1 3"]))
    region = onglet.evaluer("""(() => { const a = document.getElementById("annonce");
        return a.getAttribute("aria-live") + " " + a.getAttribute("role"); })()""")
    if region != "polite status":
        echouer(f"the live region is {region}")
    onglet.touche("ArrowRight", 39)
    dit = "Tri par insertion (i), étape 1 : insertion [0, 2) : 1 comparaison"
    onglet.attendre(f"""document.getElementById("annonce").textContent ===
                    {json.dumps(dit)}""", "after →, the live region")
    # The link, with the step shown.
    onglet.commande("Browser.grantPermissions", permissions=[
        "clipboardReadWrite", "clipboardSanitizedWrite"])
    onglet.evaluer('document.getElementById("copier-lien").click()')
    copie = onglet.attendre(
        'document.getElementById("copier-lien").dataset.copie',
        "copier le lien never said whether it copied")
    lu = onglet.evaluer("navigator.clipboard.readText().catch(() => null)")
    if copie != "oui" or (lu is not None and lu != onglet.evaluer("location.href")):
        echouer(f"copier le lien: {copie}, the clipboard holds {lu!r}")
    # → made the first fine step, inside the first step.
    if not onglet.evaluer("location.href").endswith("#pas=1"):
        echouer(f"the link is {onglet.evaluer('location.href')}")
    return "the focus rings, the live region and the link"


def axe(axe_js, nom, lettres, arguments):
    """The part that runs axe-core on the page of `lettres` on `arguments`,
    in both schemes."""
    def verifier(onglet, stats, dossier):
        with open(axe_js, encoding="utf-8") as f:
            source = f.read()
        onglet.commande("Page.setBypassCSP", enabled=True)
        adresse = fichier(stats, dossier, lettres, arguments)
        vus = 0
        for schema in SCHEMAS:
            onglet.schema(schema)
            for endroit in etats(onglet, nom, adresse):
                onglet.evaluer(source + ";0")
                fautes = json.loads(onglet.evaluer("""axe.run(document, {
                    runOnly: { type: "tag",
                               values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"] }
                  }).then((r) => JSON.stringify(r.violations.map((v) =>
                    [v.id, v.nodes.map((x) => x.target.join(" ")).slice(0, 5)])))"""))
                if fautes:
                    echouer(f"{lettres} {arguments} {endroit} {schema}: "
                            f"axe-core finds {fautes}")
                vus += 1
        onglet.schema("light")
        version = json.loads(onglet.evaluer("JSON.stringify(axe.version)"))
        return f"axe-core {version}: no WCAG 2.1 A or AA violation in {vus} states"
    return verifier


if __name__ == "__main__":
    if sys.argv[1:2] == ["contrastes"]:
        principal("page_acces", {
            **{nom: contrastes(nom, *page) for nom, *page in PAGES},
            "keyboard": clavier}, sys.argv[2:])
    elif sys.argv[1:3] == ["axe", "--parties"]:
        principal("page_axe", {nom: None for nom, *_ in PAGES}, ["--parties"])
    elif sys.argv[1:2] == ["axe"] and len(sys.argv) >= 3:
        axe_js = sys.argv[2]
        if not os.path.isfile(axe_js):
            print(f"page_axe: axe-core is not at {axe_js} (.ci/run fetches "
                  "it there with npm; TRI_AXE_CORE names another place): "
                  "skipped")
            sys.exit(77)
        principal("page_axe", {nom: axe(axe_js, nom, *page)
                               for nom, *page in PAGES}, sys.argv[3:])
    else:
        echouer("usage: page_acces.py contrastes [--parties | TRI_STATS "
                "CHROMIUM WORK_DIR [PARTIE]], or page_acces.py axe "
                "[--parties | AXE_MIN_JS TRI_STATS CHROMIUM WORK_DIR [PARTIE]]")
