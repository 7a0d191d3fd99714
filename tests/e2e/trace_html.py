#!/usr/bin/env python3
"""The page of tri-stats --trace LETTRES --html, as a reader's browser shows
it: headless Chromium (navigateur.py's) opens pages of each sort and of
several at once and holds what they show against tri-stats' own CSV
traces, at the fine steps the page's clocks name (horloges.js, tested by
Node in tests/page/), the clocks as the manual page describes them.

The pages (parts i-24, f-24, r-valeurs5-17, ifr-24, rf-decroissante-9,
fi-1, ifr-201, ifr-1000-steps, ifr-1000-comparisons, fr-table), of one
sort and of two and three: on both clocks, at several #etape=K and
#pas=K, each panel's bars are the table --trace L --csv --detail has after
that fine step (the coarse --trace L --csv above the fine limit), as
trace_modele.py works it out, with the origins at the end of each coarse
step; its coarse and fine step, lit line, variables and compared pair are
that row's; → then ← gives back the same DOM (each element's classes and
attributes sorted), Shift+→ goes to the next end of a step, the address
follows, Home and End; the page asks for nothing.
Each sort's fine steps (steps-i, steps-f, steps-r): all of them on the
textbook's 5 1 4 2 3 and on a table of three values, played one → at a
time against the fine CSV, then back; at each, insertion's key under the
column j + 1, or j once A[j] has moved up, and a merge's indg and indd
markers under their cells while their table has one there, i over its
bar.

What the page draws: `values`, on 6 elements at 1280 pixels, every bar's,
scratch cell's and the key's value shown as its data-valeur, at every
fine step of insertion and merge sort; `cells`, the 200 scratch cells of
merge sort's last merge on a 360-pixel phone, each painting a pixel of its
colour in a screenshot, in both schemes; `fill`, each sort's lone panel
of 6 elements, its bars across 60% of its width and 40% of a 1280x720
screen's height, as tall and centred at 1920x1080, the rows that share
its columns under them.

The marks: `motion`, a write slides its value from its source, a whole
step slides exactly the bars it moved (none under reduced motion);
`range`, the range's outline follows → (from the input and from a step's
end), columns leaving the range lose its colour; `ranks`, with
--stabilite each bar's rank and its fill's shade, mixed towards the ink by
its rank, its last copy 1.3:1 or more from its first; `screenshots`, the
pixels of a bar, of the outline and of the background in screenshots,
light and dark, at 1280x720 and 390x844, and no text under 14 pixels;
`rules`, the title, the controls' names, space that plays and pauses
whatever button has the focus, playing from the end that starts again at
the input, the keys' list, and a security policy that refuses a request
out of the file.

The part `screenshots` leaves its pictures in its folder,
build/tests/trace_html/screenshots/: trace-ifr-24-1280-light.png,
-1280-dark.png, -390-light.png and -390-dark.png are the README's
docs/trace-page.png, docs/trace-page-sombre.png,
docs/trace-page-telephone.png and docs/trace-page-telephone-sombre.png
(copy them there after a change to the page).

    tests/e2e/trace_html.py --parties
    tests/e2e/trace_html.py TRI_STATS CHROMIUM WORK_DIR [PARTIE]

Each part is a test of its own (see navigateur.principal, which the other
browser tests end with too). With no part, all of them. Exits 0 when every
check holds, 1 with a message otherwise, 77 (skipped) when the browser
(Debian's chromium) cannot be run, or cannot show a page under the
address-space limit the test was given (ulimit -v: Chromium reserves far
more address space than it uses; a data limit caps it instead): the test
trace_html_address_limit runs the script under 1 GiB and expects it to say
so.
"""

import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from navigateur import (DELAI, HAUTEUR, LARGEUR, Horloges,  # noqa: E402
                        ecrire_page, principal)
from outils import echouer, lancer  # noqa: E402
from trace_modele import Trace, attendu_pas  # noqa: E402

HORLOGES = ("etapes", "comparaisons")


def verifier_etat(onglet, traces, horloges, horloge, P, ou):
    """Each panel at position P of `horloge`, as the traces say."""
    onglet.attendre_fragment(horloges.fragment(horloge, P))
    e = onglet.etat()
    if e["fragment"] != horloges.fragment(horloge, P):
        echouer(f"{ou}: the address says {e['fragment']}, "
                f"not {horloges.fragment(horloge, P)}")
    if [p["lettre"] for p in e["panneaux"]] != [t.lettre for t in traces]:
        echouer(f"{ou}: panels {[p['lettre'] for p in e['panneaux']]}")
    for i, (p, t) in enumerate(zip(e["panneaux"], traces)):
        k = horloges.pas(i, horloge, P)
        c = t.etape(k)
        ici = f"{ou}: panel {t.lettre} at fine step {k}"
        if p["etape"] != c:
            echouer(f"{ici} says coarse step {p['etape']}, not {c}")
        if p["valeurs"] != t.table(k):
            echouer(f"{ici} has bars {p['valeurs']}, the CSV {t.table(k)}")
        if k == t.fin_etape[c] and p["origines"] != t.origines[c]:
            echouer(f"{ici} has origins {p['origines']}, the CSV {t.origines[c]}")
        if t.detail:
            vu = {"pas": p["pas"], "ligne": p["ligne"], "variables": p["variables"],
                  "compares": sorted(tuple(x) for x in p["compares"])}
            if vu != attendu_pas(t, k):
                echouer(f"{ici} shows {vu}, the fine CSV {attendu_pas(t, k)}")
        elif p["pas"] is not None or p["compares"]:
            echouer(f"{ici}: fine steps shown above the fine limit: {p}")
    return e


def verifier_page(onglet, stats, dossier, lettres, arguments,
                  horloges_vues=HORLOGES):
    """Each clock of `horloges_vues` at several positions, opened afresh;
    → ←, Shift+→ there; the address followed, Home, End. Returns the number
    of states checked."""
    traces = [Trace(stats, l, arguments) for l in lettres]
    onglet.requetes()
    adresse = ecrire_page(stats, dossier, lettres, arguments)
    onglet.ouvrir(adresse)
    horloges = Horloges(onglet)
    verifies = 0
    for horloge in horloges_vues:
        fin = horloges.fin(horloge)
        C = len(horloges.bornes(horloge)) - 1
        liens = [("etape", K) for K in sorted({0, 1, C // 2, C + 5})]
        if traces[0].detail:
            liens += [("pas", P) for P in sorted({2, fin // 2})]
        suffixe = "&horloge=comparaisons" if horloge == "comparaisons" else ""
        for genre, K in liens:
            P = horloges.position(horloge, **{genre: K})
            ou = f"--trace {lettres} {' '.join(arguments)} #{genre}={K}{suffixe}"
            onglet.ouvrir(f"{adresse}#{genre}={K}{suffixe}")
            verifier_etat(onglet, traces, horloges, horloge, P, ou)
            avant = onglet.dom()
            onglet.touche("ArrowRight", 39)
            verifier_etat(onglet, traces, horloges, horloge, min(P + 1, fin),
                          ou + " then →")
            onglet.touche("ArrowLeft", 37)
            if P < fin and onglet.dom() != avant:
                echouer(f"{ou}: → then ← leaves another DOM")
            onglet.touche("ArrowRight", 39, majuscule=True)
            bornes = [b for b in horloges.bornes(horloge) if b > P]
            verifier_etat(onglet, traces, horloges, horloge,
                          bornes[0] if bornes else fin, ou + " then Shift+→")
            verifies += 3
        # The address is followed: a link to another step, then the keys
        # that go to the ends.
        onglet.evaluer(f"location.hash = '#etape=2{suffixe}'")
        verifier_etat(onglet, traces, horloges, horloge,
                      horloges.position(horloge, etape=2), f"{lettres} hash 2")
        onglet.touche("End", 35)
        verifier_etat(onglet, traces, horloges, horloge, fin, f"{lettres} End")
        onglet.touche("Home", 36)
        verifier_etat(onglet, traces, horloges, horloge, 0, f"{lettres} Home")
        verifies += 3
    autres = [u for u in onglet.requetes()
              if u != adresse.split("#")[0] and not u.startswith("about:")]
    if autres:
        echouer(f"--trace {lettres}: the page asked for {autres}")
    return verifies


# Where the single panel's scratch stands: the row's box, the bars' box,
# the key's box and each marker's middle (null where hidden).
BROUILLON_JS = """JSON.stringify((() => {
  const p = document.querySelector("[data-algorithme]");
  const boite = (e) => {
    if (!e || e.getClientRects().length === 0) return null;
    const b = e.getBoundingClientRect();
    return [b.left, b.width];
  };
  const milieu = (e) => { const b = boite(e); return b && b[0] + b[1] / 2; };
  return { rangee: boite(p.querySelector(".rangee")), barres: boite(p.querySelector(".barres")),
    cle: boite(p.querySelector(".cellule.cle")),
    marqueurs: Object.fromEntries(["indg", "indd", "i"].map(
      (m) => [m, milieu(p.querySelector(".marqueur-" + m))])) };
})())"""


def verifier_brouillon(onglet, t, k, ou):
    """The scratch of the page's one panel at fine step k against the fine
    CSV's row: insertion's key under the column j + 1, or j once A[j] has
    moved up (kept within the row); a merge's markers, in its loop, indg
    under ag's cell indg while ag has one there, indd likewise under ad's,
    i over the bar i; none elsewhere."""
    r = t.pas[k]
    b = json.loads(onglet.evaluer(BROUILLON_JS))
    v = dict(x.split("=") for x in r["variables"].split()) if k > 0 else {}
    colonne = None if b["rangee"] is None else b["rangee"][1] / t.n
    if t.lettre == "i":
        if k == 0 or "j" not in v:
            return
        sous = int(v["j"]) + (0 if r["operation"] == "write" and r["a_where"] == "table" else 1)
        gauche, largeur = b["cle"]
        voulu = b["rangee"][0] + max(0, min(b["rangee"][1] - largeur,
                                          (sous + 0.5) * colonne - largeur / 2))
        if abs(gauche - voulu) > 1:
            echouer(f"{ou}: the key stands at {gauche:.1f}, under column "
                    f"{sous} it would stand at {voulu:.1f}")
    elif t.lettre == "f":
        voulus = {"indg": None, "indd": None, "i": None}
        if "indg" in v:
            e = t.etapes[int(r["coarse_step"])]
            first, middle, size = int(e["first"]), int(e["middle"]), int(e["size"])
            indg, indd = int(v["indg"]), int(v["indd"])
            ou_ag = b["rangee"][0] + (first + indg + 0.5) * colonne
            ou_ad = b["rangee"][0] + (middle + indd + 0.5) * colonne
            voulus = {"indg": ou_ag if indg < middle - first else None,
                      "indd": ou_ad if indd < size - middle else None,
                      "i": b["barres"][0] + (int(v["i"]) + 0.5) * b["barres"][1] / t.n}
        for m, voulu in voulus.items():
            vu = b["marqueurs"][m]
            if (vu is None) != (voulu is None) or (vu is not None and abs(vu - voulu) > 1):
                echouer(f"{ou}: the marker {m} stands at {vu}, the row "
                        f"{r['variables']} puts it at {voulu}")


def verifier_tous_les_pas(lettre):
    """Every fine step of `lettre`'s sort on the textbook's table and on a
    table of three values (ties), one → at a time, against the fine CSV,
    the scratch's key and markers too; back to the input by ← as many
    times, and forward again to the same end."""
    def verifier(onglet, stats, dossier):
        verifies = 0
        for arguments in (["--table", "5 1 4 2 3"], ["-e", "valeurs:3", "9"]):
            traces = [Trace(stats, lettre, arguments)]
            onglet.ouvrir(ecrire_page(stats, dossier, lettre, arguments))
            horloges = Horloges(onglet)
            fin = horloges.fin("etapes")
            for P in range(1, fin + 1):
                onglet.touche("ArrowRight", 39)
                ou = f"--trace {lettre} {' '.join(arguments)}, → to {P}"
                verifier_etat(onglet, traces, horloges, "etapes", P, ou)
                verifier_brouillon(onglet, traces[0], P, ou)
            debut = onglet.dom()
            for _ in range(fin):
                onglet.touche("ArrowLeft", 37)
            verifier_etat(onglet, traces, horloges, "etapes", 0,
                          f"--trace {lettre}, back to the input")
            for _ in range(fin):
                onglet.touche("ArrowRight", 39)
            onglet.attendre_fragment(horloges.fragment("etapes", fin))
            if onglet.dom() != debut:
                echouer(f"--trace {lettre}: played again, the end's DOM differs")
            verifies += fin
        return f"{verifies} fine steps played one by one, and back"
    return verifier


GLISSENT = """JSON.stringify(Array.from(
    document.querySelectorAll("[data-algorithme]"), (p) =>
      Array.from(p.querySelectorAll(".colonne"), (c, k) =>
        getComputedStyle(c).transform !== "none" ? k : -1)
      .filter((k) => k >= 0)))"""


def verifier_mouvement(onglet, stats, dossier):
    """A write slides its value to its destination, from its source; a
    whole step (Shift+→) slides exactly the bars whose element it moved,
    from where the CSV's origins had it; none where the reader prefers
    reduced motion."""
    arguments = ["24"]
    traces = [Trace(stats, l, arguments) for l in "ifr"]
    adresse = ecrire_page(stats, dossier, "ifr", arguments)
    # The page's transitions held at their start, so that a busy machine
    # cannot let them end before they are read.
    onglet.commande("Animation.enable")
    onglet.commande("Animation.setPlaybackRate", playbackRate=0)
    for mouvement in ("no-preference", "reduce"):
        onglet.schema("light", mouvement)
        for K in (0, 4, 9):
            onglet.ouvrir(f"{adresse}#etape={K}")
            onglet.touche("ArrowRight", 39, majuscule=True)
            vus = json.loads(onglet.evaluer(GLISSENT))
            for t, v in zip(traces, vus):
                j = min(K + 1, t.C)
                attendus = t.bouges(j) if mouvement != "reduce" and j > K else []
                if v != attendus:
                    echouer(f"{mouvement}: step {j} of {t.lettre} slides the "
                            f"bars {v}, its moves are {attendus}")
        # One fine step: a write into the table slides its destination only.
        t = Trace(stats, "i", arguments)
        ecriture = next(k for k in range(1, t.fin + 1)
                        if t.pas[k]["operation"] == "write"
                        and t.pas[k]["a"] != t.pas[k]["b"])
        onglet.ouvrir(ecrire_page(stats, dossier, "i", arguments) + f"#pas={ecriture - 1}")
        onglet.touche("ArrowRight", 39)
        vus = json.loads(onglet.evaluer(GLISSENT))[0]
        attendus = [int(t.pas[ecriture]["b"])] if mouvement != "reduce" else []
        if vus != attendus:
            echouer(f"{mouvement}: the write of fine step {ecriture} slides "
                    f"{vus}, not {attendus}")
    onglet.commande("Animation.setPlaybackRate", playbackRate=1)
    onglet.schema("light")
    return "the bars a write and a step slide, none in reduced motion"


def couleur(css):
    """(r, g, b) of a computed colour: rgb(...), rgba(...) or color(srgb ...)."""
    m = re.match(r"rgba?\(([\d.]+),\s*([\d.]+),\s*([\d.]+)", css)
    if m:
        return tuple(int(float(x)) for x in m.groups())
    m = re.match(r"color\(srgb ([\d.]+) ([\d.]+) ([\d.]+)", css)
    return tuple(round(255 * float(x)) for x in m.groups())


def proche(a, b, ecart=6):
    return all(abs(x - y) <= ecart for x, y in zip(a, b))


def contraste(a, b):
    """The WCAG 2.1 contrast ratio of two sRGB colours."""
    def luminance(c):
        l = [v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
             for v in (x / 255 for x in c[:3])]
        return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2]
    x, y = sorted((luminance(a), luminance(b)), reverse=True)
    return (x + 0.05) / (y + 0.05)


# The first and the last copies of a value stand at least this far apart
# in lightness, so that the order of the copies reads (the closest pair,
# a compared bar in the dark scheme, is at 1.35).
ECART_RANGS = 1.3


def verifier_rangs(onglet, stats, dossier):
    """With --stabilite, each bar's rank among the equal values of the
    input, from the CSV's origins; each copy of a value mixed by its rank
    towards the page's ink, the first in the bar's own colour, the last 60%
    of the way and at least ECART_RANGS from the first; the placed element
    in its own colour, whatever its rank."""
    lettres, arguments = "ifr", ["-e", "valeurs:5", "16"]
    traces = [Trace(stats, l, arguments) for l in lettres]
    adresse = ecrire_page(stats, dossier, lettres, arguments, ["--stabilite"])
    vues, rangs, copies = {}, [], {}
    for v in traces[0].tables[0]:
        vues[v] = vues.get(v, 0) + 1
        rangs.append(vues[v])
    for v, c in vues.items():
        copies[v] = c
    for schema in ("light", "dark"):
        onglet.schema(schema)
        for K in (2, 99):
            onglet.ouvrir(f"{adresse}#etape={K}")
            e = json.loads(onglet.evaluer("""JSON.stringify(Array.from(
                document.querySelectorAll("[data-algorithme]"), (p) => {
                  const encre = getComputedStyle(p).getPropertyValue("--texte");
                  return Array.from(p.querySelectorAll(".colonne"), (b) => {
                    const r = b.querySelector(".remplissage");
                    const s = getComputedStyle(r);
                    return [b.dataset.rang, b.dataset.valeur, s.backgroundColor,
                            s.getPropertyValue("--couleur"), encre,
                            b.classList.contains("place")];
                  });
                }))"""))
            for t, barres in zip(traces, e):
                c = min(K, t.C)
                attendus = [str(rangs[int(o)]) for o in t.origines[c]]
                if [b[0] for b in barres] != attendus:
                    echouer(f"--stabilite: {t.lettre} ranks {[b[0] for b in barres]}, "
                            f"the CSV's origins give {attendus}")
                for p, (rang, valeur, fill, base, encre, place) in enumerate(barres):
                    base, encre = (couleur(onglet.evaluer(
                        f"(() => {{ const d = document.createElement('div'); "
                        f"d.style.color = '{c.strip()}'; document.body.append(d); "
                        f"const c = getComputedStyle(d).color; d.remove(); return c; }})()"))
                        for c in (base, encre))
                    n = copies[valeur]
                    part = 0 if place or n == 1 else 0.6 * (int(rang) - 1) / (n - 1)
                    voulu = tuple(round(a + (b - a) * part) for a, b in zip(base, encre))
                    dernier = tuple(a + (b - a) * 0.6 for a, b in zip(base, encre))
                    if not place and contraste(base, dernier) < ECART_RANGS:
                        echouer(f"--stabilite {schema}: the copies of {base} go no "
                                f"further than {dernier}, "
                                f"{contraste(base, dernier):.2f}:1 from the first")
                    if not proche(couleur(fill), voulu, 3):
                        echouer(f"--stabilite {schema}: {t.lettre}'s bar {p} "
                                f"(value {valeur}, rank {rang} of {n}) is "
                                f"{couleur(fill)}, not {voulu}")
    onglet.schema("light")
    return "the ranks of equal values and their shades"


# The merge panel's tallest bar in the range with no mark on it (neither
# compared, nor a source or a destination), and the range's outline: a
# script expression, for the checks that measure them.
PLACES_FUSION = """(() => {
  const p = document.querySelector('[data-algorithme="f"]');
  const barre = Array.from(p.querySelectorAll(".colonne.dedans:not(.destination):not(.source):not(.compare) .remplissage"))
    .reduce((a, b) => (b.getBoundingClientRect().height > a.getBoundingClientRect().height ? b : a));
  return {barre, cadre: p.querySelector(".cadre")};
})()"""


def verifier_image(onglet, stats, dossier):
    """The pixels of a bar in the range, of the range's outline and of the
    background, in screenshots of --trace ifr --html 24 in the light and
    the dark scheme, at 1280 by 720 and at 390 by 844 (trace-ifr-24-L-S.png,
    the README's pictures); no text under 14 pixels."""
    adresse = ecrire_page(stats, dossier, "ifr", ["24"])
    couleurs = {}
    for largeur, hauteur in ((1280, 720), (390, 844)):
        onglet.commande("Emulation.setDeviceMetricsOverride", width=largeur,
                        height=hauteur, deviceScaleFactor=1, mobile=False)
        for schema in ("light", "dark"):
            onglet.schema(schema)
            onglet.ouvrir(f"{adresse}#pas=150")
            onglet.attendre_dessin()
            g = json.loads(onglet.evaluer(f"""(() => {{
              const {{barre, cadre}} = {PLACES_FUSION};
              return JSON.stringify({{
                fond: getComputedStyle(document.documentElement).backgroundColor,
                couleurBarre: getComputedStyle(barre).backgroundColor,
                couleurCadre: getComputedStyle(cadre).borderLeftColor,
                police: Math.min(...Array.from(document.querySelectorAll("body *"))
                  .filter((e) => e.offsetParent !== null &&
                    Array.from(e.childNodes).some((t) => t.nodeType === 3 &&
                                                         t.textContent.trim()))
                  .map((e) => parseFloat(getComputedStyle(e).fontSize))),
              }});
            }})()"""))
            # The page as it opens, for the README; the checks' picture on a
            # phone is scrolled to the merge's panel.
            onglet.capture(os.path.join(dossier, f"trace-ifr-24-{largeur}-{schema}.png"))
            if largeur == 390:
                onglet.evaluer('document.querySelector(\'[data-algorithme="f"]\')'
                               '.scrollIntoView({block: "start"})')
            g |= json.loads(onglet.evaluer(f"""(() => {{
              const {{barre, cadre}} = {PLACES_FUSION};
              const r = (e) => {{ const b = e.getBoundingClientRect();
                                 return [b.left, b.top, b.width, b.height]; }};
              return JSON.stringify({{barre: r(barre), cadre: r(cadre)}});
            }})()"""))
            _, _, pixel = onglet.capture(os.path.join(
                dossier, f"verification-{largeur}-{schema}.png"))
            x, y, w, h = g["barre"]
            vu = pixel(int(x + w / 2), int(y + h - 2))
            if not proche(vu, couleur(g["couleurBarre"])):
                echouer(f"{schema} {largeur}: a bar is drawn {vu}, not {g['couleurBarre']}")
            x, y, w, h = g["cadre"]
            vu = pixel(int(x + 1), int(y + h / 2))
            if not proche(vu, couleur(g["couleurCadre"])):
                echouer(f"{schema} {largeur}: the outline is drawn {vu}, not {g['couleurCadre']}")
            fond = pixel(2, hauteur - 2)
            if not proche(fond, couleur(g["fond"])):
                echouer(f"{schema} {largeur}: the background is drawn {fond}, not {g['fond']}")
            if g["police"] < 14:
                echouer(f"{schema} {largeur}: a text is {g['police']}px, under 14px")
            couleurs[schema] = fond
    if sum(couleurs["dark"]) >= sum(couleurs["light"]) or sum(couleurs["dark"]) > 150:
        echouer(f"the dark scheme's background {couleurs['dark']} is not dark")
    onglet.commande("Emulation.setDeviceMetricsOverride", width=LARGEUR,
                    height=HAUTEUR, deviceScaleFactor=1, mobile=False)
    onglet.schema("light")
    return ("4 screenshots: a bar, the outline, the background, the texts' "
            "size")


def boite(onglet, selecteur):
    return json.loads(onglet.evaluer(f"""JSON.stringify((() => {{
        const b = document.querySelector('{selecteur}').getBoundingClientRect();
        return [b.left, b.right]; }})())"""))


def verifier_plage(onglet, stats, dossier):
    """The range's outline follows →: at --trace ifr --html 6, → from the
    input shows each sort's first fine step, part of its first step, whose
    range the outline spans exactly (insertion's [0, 2): columns 0 and 1);
    → from the end of step 1, step 2's.
    Columns that leave the range lose its colour: from the end of step 1 to
    the end of step 2, those out of step 2's range are all drawn in the
    colour of the columns out of a range."""
    adresse = ecrire_page(stats, dossier, "ifr", ["6"])
    # From the input into step 1, then from step 1's end into step 2.
    for depuis, etape in ((0, 1), (1, 2)):
        onglet.ouvrir(adresse + f"#etape={depuis}")
        onglet.touche("ArrowRight", 39)
        for lettre in "ifr":
            ligne = lire_ligne(stats, lettre, ["6"], etape)
            premier, dernier = int(ligne["first"]), int(ligne["size"]) - 1
            p = f'[data-algorithme="{lettre}"]'
            cadre = boite(onglet, f"{p} .cadre")
            gauche = boite(onglet, f'{p} .colonne[data-position="{premier}"]')[0]
            droite = boite(onglet, f'{p} .colonne[data-position="{dernier}"]')[1]
            if abs(cadre[0] - gauche) > 1 or abs(cadre[1] - droite) > 1:
                echouer(f"→ from #etape={depuis}: {lettre}'s outline spans "
                        f"{cadre}, its step {etape}'s range [{premier}, "
                        f"{dernier}] the columns {gauche} to {droite}")
    onglet.ouvrir(adresse + "#etape=1")
    onglet.touche("ArrowRight", 39, majuscule=True)
    e = json.loads(onglet.evaluer("""JSON.stringify(Array.from(
        document.querySelectorAll("[data-algorithme]"), (p) => ({
          dehors: getComputedStyle(document.documentElement).getPropertyValue("--barre-dehors"),
          colonnes: Array.from(p.querySelectorAll(".colonne"), (c) => [
            c.classList.contains("dedans"), c.className,
            getComputedStyle(c.querySelector(".remplissage")).backgroundColor]) })))"""))
    dehors = couleur(onglet.evaluer("""(() => { const d = document.createElement("div");
        d.style.color = "var(--barre-dehors)"; document.body.append(d);
        const c = getComputedStyle(d).color; d.remove(); return c; })()"""))
    for lettre, panneau in zip("ifr", e):
        ligne = lire_ligne(stats, lettre, ["6"], 2)
        for p, (dedans, classes, fond) in enumerate(panneau["colonnes"]):
            voulu = int(ligne["first"]) <= p < int(ligne["size"])
            if dedans != voulu:
                echouer(f"{lettre}'s step 2 on [{ligne['first']}, {ligne['size']}): "
                        f"column {p} {'is' if dedans else 'is not'} marked in the range")
            marquee = any(m in classes.split() for m in
                          ("place", "compare", "echange", "destination"))
            if not voulu and not marquee and not proche(couleur(fond), dehors, 2):
                echouer(f"{lettre}'s column {p}, out of step 2's range, is drawn "
                        f"{fond}, not the colour out of a range {dehors}")
    return "the range's outline after →, the columns leaving the range"


# A short table's bars fill the room: they span this share of their
# panel's width at 1280 pixels at the least, and of the screen's height.
LARGEUR_REMPLIE = 0.6
HAUTEUR_REMPLIE = 0.4
# The lone panel's geometry: its section's box, the bars' box and the box
# they stand in, the columns' span, and the boxes of the rows that share
# the bars' columns (positions, calls, scratch).
REMPLI_JS = """JSON.stringify((() => {
  const p = document.querySelector("[data-algorithme]");
  const b = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.right, r.height]; };
  const colonnes = Array.from(p.querySelectorAll(".colonne"), b);
  return { panneau: b(p), barres: b(p.querySelector(".barres")), vue: b(p.querySelector(".vue")),
    colonnes: [Math.min(...colonnes.map((c) => c[0])), Math.max(...colonnes.map((c) => c[1]))],
    rangs: Array.from(p.querySelectorAll(".positions, .appels, .rangee"), (e) => [e.className, b(e)]) };
})())"""


def verifier_rempli(onglet, stats, dossier):
    """A short table fills the room: at 1280 by 720, each sort's lone
    panel of 6 elements has its bars across LARGEUR_REMPLIE of its width
    and HAUTEUR_REMPLIE of the screen's height; on a projector's 1920 by
    1080, as tall, at the widest a column may be and centred in the
    panel's room, the rows that share their columns (positions, calls,
    scratch) under them exactly."""
    vus = 0
    for lettre in "ifr":
        adresse = ecrire_page(stats, dossier, lettre, ["--table", "5 2 4 6 1 3"])
        for largeur, hauteur in ((1280, 720), (1920, 1080)):
            onglet.commande("Emulation.setDeviceMetricsOverride", width=largeur,
                            height=hauteur, deviceScaleFactor=1, mobile=False)
            onglet.ouvrir(adresse + "#pas=3")
            onglet.attendre_dessin()
            g = json.loads(onglet.evaluer(REMPLI_JS))
            ou = f"--trace {lettre} --html --table '5 2 4 6 1 3' at {largeur}x{hauteur}"
            etendue = g["colonnes"][1] - g["colonnes"][0]
            panneau = g["panneau"][1] - g["panneau"][0]
            if largeur == 1280 and etendue < LARGEUR_REMPLIE * panneau:
                echouer(f"{ou}: the bars span {etendue:.0f} of the panel's "
                        f"{panneau:.0f} pixels")
            if g["barres"][2] < HAUTEUR_REMPLIE * hauteur:
                echouer(f"{ou}: the bars are {g['barres'][2]:.0f} pixels high "
                        f"on a screen of {hauteur}")
            gauche, droite = g["barres"][0] - g["vue"][0], g["vue"][1] - g["barres"][1]
            if abs(gauche - droite) > 1:
                echouer(f"{ou}: the bars stand {gauche:.1f} from their room's "
                        f"left and {droite:.1f} from its right")
            for nom, (g_, d_, _) in g["rangs"]:
                if abs(g_ - g["barres"][0]) > 0.5 or abs(d_ - g["barres"][1]) > 0.5:
                    echouer(f"{ou}: {nom} spans {g_:.1f}-{d_:.1f}, the bars "
                            f"{g['barres'][0]:.1f}-{g['barres'][1]:.1f}")
            vus += 1
    onglet.commande("Emulation.setDeviceMetricsOverride", width=LARGEUR,
                    height=HAUTEUR, deviceScaleFactor=1, mobile=False)
    return f"{vus} lone panels of 6 elements filling the screen"


# Each shown value of the single panel: the bars' labels, the scratch
# cells' and the key's, each with the element's data-valeur and whether
# it shows (a hidden label keeps its place, unseen).
VALEURS_JS = """JSON.stringify((() => {
  const p = document.querySelector("[data-algorithme]");
  const montre = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== "hidden";
  const vues = [];
  for (const c of p.querySelectorAll(".colonne, .cellule")) {
    if (c.hidden) continue;
    const texte = c.querySelector(".nombre, .etiquette-cle");
    vues.push([c.dataset.lieu || "table", Number(c.dataset.position),
               c.dataset.valeur === undefined ? null : c.dataset.valeur,
               texte.textContent, montre(texte)]);
  }
  return vues;
})())"""


def verifier_valeurs(onglet, stats, dossier):
    """Every value readable: on 6 elements at 1280 pixels, at every fine
    step of insertion and merge sort, each bar and each scratch cell shows
    its element's value (its data-valeur) as text, an empty cell none,
    and the key its value after "cle = "."""
    vus = 0
    onglet.commande("Emulation.setDeviceMetricsOverride", width=1280,
                    height=720, deviceScaleFactor=1, mobile=False)
    for lettre in "if":
        onglet.ouvrir(ecrire_page(stats, dossier, lettre, ["--table", "5 2 4 6 1 3"]))
        horloges = Horloges(onglet)
        for P in range(horloges.fin("etapes") + 1):
            if P > 0:
                onglet.touche("ArrowRight", 39)
                onglet.attendre_fragment(horloges.fragment("etapes", P))
            for lieu, p, valeur, texte, montre in json.loads(onglet.evaluer(VALEURS_JS)):
                voulu = "" if valeur is None else f"cle = {valeur}" if lieu == "cle" else valeur
                if texte != voulu or montre != (valeur is not None):
                    echouer(f"--trace {lettre} at fine step {P}: {lieu}[{p}] of "
                            f"value {valeur} shows {texte!r}"
                            f"{'' if montre else ', hidden'}")
                vus += 1
    onglet.commande("Emulation.setDeviceMetricsOverride", width=LARGEUR,
                    height=HAUTEUR, deviceScaleFactor=1, mobile=False)
    return f"{vus} values shown as text"


# The merge panel's visible scratch cells: each cell's place, its fill's
# box and colour.
CELLULES_JS = """JSON.stringify(Array.from(
  document.querySelectorAll('[data-algorithme="f"] .cellule:not([hidden]) .mini'), (m) => {
    const r = m.getBoundingClientRect();
    return [m.parentElement.dataset.lieu, Number(m.parentElement.dataset.position),
            r.left, r.top, r.right, r.bottom, getComputedStyle(m).backgroundColor];
  }))"""


def verifier_cellules(onglet, stats, dossier):
    """Every scratch cell drawn: on a 360-pixel phone, at 200 elements, in
    both schemes, once merge sort's last merge has copied its two halves,
    each of its 200 cells paints a pixel of its colour at least (the pixel
    columns and rows whose middle lies in its fill's box, in a
    screenshot)."""
    t = Trace(stats, "f", ["200"])
    copie = max(k for k in range(1, t.fin + 1) if t.pas[k]["line"] == "9")
    adresse = ecrire_page(stats, dossier, "f", ["200"])
    onglet.commande("Emulation.setDeviceMetricsOverride", width=360,
                    height=740, deviceScaleFactor=1, mobile=False)
    vus = 0
    for schema in ("light", "dark"):
        onglet.schema(schema)
        onglet.ouvrir(f"{adresse}#pas={copie}")
        onglet.evaluer('document.querySelector(".brouillon").scrollIntoView({block: "center"})')
        onglet.attendre_dessin()
        cellules = json.loads(onglet.evaluer(CELLULES_JS))
        if len(cellules) != 200:
            echouer(f"--trace f --html 200 at fine step {copie}: "
                    f"{len(cellules)} scratch cells shown, not 200")
        _, _, pixel = onglet.capture(os.path.join(dossier, f"brouillon-200-360-{schema}.png"))
        for lieu, p, g, h, d, b, fond in cellules:
            xs = [x for x in range(int(g), int(d) + 1) if g <= x + 0.5 < d]
            ys = [y for y in range(int(h), int(b) + 1) if h <= y + 0.5 < b]
            peints = [(x, y) for x in xs for y in ys if proche(pixel(x, y), couleur(fond), 2)]
            if not peints:
                echouer(f"--trace f --html 200 at 360 pixels, {schema}: the cell "
                        f"{lieu}[{p}] ({g:.2f}-{d:.2f} by {h:.2f}-{b:.2f}) paints "
                        f"no pixel of {fond}")
            vus += 1
    onglet.commande("Emulation.setDeviceMetricsOverride", width=LARGEUR,
                    height=HAUTEUR, deviceScaleFactor=1, mobile=False)
    onglet.schema("light")
    return f"{vus} scratch cells painted on a phone"


def lire_ligne(stats, lettre, arguments, c):
    """Row c of --trace L --csv."""
    texte = lancer([stats, "--trace", lettre, "--csv", *arguments]).decode()
    lignes = texte.splitlines()
    return dict(zip(lignes[0].split(","), lignes[c + 1].split(",")))


def verifier_regles(onglet, stats, dossier):
    """What the page says of itself: its title, named controls, space that
    plays and pauses whatever button has the focus, playing from the end
    that starts again at the input, the keys' list, and a security policy
    that refuses a request out of the file."""
    adresse = ecrire_page(stats, dossier, "ifr", ["24"])
    onglet.ouvrir(adresse)
    titre = onglet.evaluer("document.title")
    if titre != ("Tri par insertion (i), tri fusion (f) et tri rapide (r), "
                 "entrée aléatoire, 24 éléments"):
        echouer(f"title {titre!r}")
    sans_nom = onglet.evaluer("""Array.from(
        document.querySelectorAll("button, input, select"),
        (e) => e.labels && e.labels.length ? "" :
               (e.getAttribute("aria-label") || e.textContent.trim()) ? "" : e.outerHTML)
        .filter((x) => x)""")
    if sans_nom:
        echouer(f"controls without a name: {sans_nom}")
    traces = [Trace(stats, l, ["24"]) for l in "ifr"]
    horloges = Horloges(onglet)
    fin = horloges.fin("etapes")
    presse = 'document.getElementById("lecture").getAttribute("aria-pressed")'
    vite = """(() => { const v = document.getElementById("vitesse");
               v.value = "100"; v.dispatchEvent(new Event("change")); })()"""
    # Space plays from where the page stands to the end and stops there.
    # Each value the play button takes is kept as it changes: at 100 fine
    # steps a second the last ones may all be played before the test looks.
    onglet.ouvrir(f"{adresse}#pas={fin - 30}")
    onglet.evaluer(vite)
    onglet.evaluer("""(() => { const b = document.getElementById("lecture");
        window.pressions = [];
        new MutationObserver(() => pressions.push(b.getAttribute("aria-pressed")))
          .observe(b, { attributes: true, attributeFilter: ["aria-pressed"] });
      })()""")
    onglet.touche(" ", 32)
    pressions = onglet.attendre(
        "pressions.includes('false') && JSON.stringify(pressions)",
        "space did not start playing, or playing never stopped")
    if json.loads(pressions)[:2] != ["true", "false"]:
        echouer(f"space, then the end, pressed and released the play button "
                f"as {pressions}")
    verifier_etat(onglet, traces, horloges, "etapes", fin, "played to the end")
    # From the end, playing starts again at the input: at a step a second,
    # the second space finds it near the input, however slow the machine.
    onglet.evaluer(vite.replace('"100"', '"1"'))
    onglet.touche(" ", 32)
    onglet.touche(" ", 32)
    P = int(onglet.evaluer('document.getElementById("panneaux").dataset.position'))
    if not P < 10:
        echouer(f"played from the end, the page went on from position {P}, "
                f"not from the input")
    # Space plays and pauses whatever button has the focus, the page's
    # other parts' too; a button's own click is not made.
    boutons = json.loads(onglet.evaluer("""JSON.stringify(Array.from(
        document.querySelectorAll("nav button"), (b) => b.id))"""))
    for b in boutons:
        onglet.ouvrir(f"{adresse}#etape=3")
        avant = onglet.etat()
        onglet.evaluer(f'document.getElementById("{b}").focus()')
        onglet.touche(" ", 32)
        if onglet.evaluer(presse) != "true":
            echouer(f"space with {b} focused did not start playing")
        onglet.touche(" ", 32)
        if onglet.evaluer(presse) != "false":
            echouer(f"space with {b} focused did not pause")
        if b == "aide-touches" and onglet.evaluer(
                'document.getElementById("touches").hidden') is not True:
            echouer("space with the keys' button focused opened the list")
        del avant
    # The keys' list: the "?" button and the ? key open it.
    onglet.ouvrir(adresse)
    onglet.evaluer('document.getElementById("aide-touches").click()')
    liste = onglet.evaluer("""(() => { const t = document.getElementById("touches");
        return t.hidden ? "" : t.textContent; })()""")
    for touche in ("espace", "→ ←", "Maj+→", "Origine, Fin", "Échap"):
        if touche not in liste:
            echouer(f"the keys' list says nothing of {touche}: {liste!r}")
    onglet.touche("Escape", 27)
    if onglet.evaluer('document.getElementById("touches").hidden') is not True:
        echouer("Escape left the keys' list open")
    onglet.touche("?", 191)
    if onglet.evaluer('document.getElementById("touches").hidden') is not False:
        echouer("the ? key did not open the keys' list")
    refus = onglet.evaluer("""new Promise((fin) => {
        document.addEventListener("securitypolicyviolation",
                                  (e) => fin(e.effectiveDirective));
        fetch("http://127.0.0.1:9/").catch(() => {});
        setTimeout(() => fin("none"), %d);
      })""" % (DELAI // 2 * 1000))
    if refus != "connect-src":
        echouer(f"a request out of the page was not refused by its policy: {refus}")
    return ("the title, the controls' names, playing, pausing with each "
            "button focused, the keys' list, the policy")


# The pages whose states are checked, each a part: its name, letters,
# arguments and clocks (the 1000-element page's take a part each, its
# states being the slowest to reach).
PAGES = [("i-24", "i", ["24"], HORLOGES),
         ("f-24", "f", ["24"], HORLOGES),
         ("r-valeurs5-17", "r", ["-e", "valeurs:5", "17"], HORLOGES),
         ("ifr-24", "ifr", ["24"], HORLOGES),
         ("rf-decroissante-9", "rf", ["-e", "decroissante", "9"], HORLOGES),
         ("fi-1", "fi", ["1"], HORLOGES),
         ("ifr-201", "ifr", ["201"], HORLOGES),
         ("ifr-1000-steps", "ifr", ["1000"], ("etapes",)),
         ("ifr-1000-comparisons", "ifr", ["1000"], ("comparaisons",)),
         ("fr-table", "fr", ["--table", "5 -3 9007199254740993 5 -3 0"],
          HORLOGES)]


def partie_page(lettres, arguments, horloges):
    def verifier(onglet, stats, dossier):
        n = verifier_page(onglet, stats, dossier, lettres, arguments, horloges)
        return f"{n} states checked"
    return verifier


PARTIES = {**{nom: partie_page(*page) for nom, *page in PAGES},
           **{f"steps-{l}": verifier_tous_les_pas(l) for l in "ifr"},
           "screenshots": verifier_image, "motion": verifier_mouvement,
           "fill": verifier_rempli, "values": verifier_valeurs,
           "cells": verifier_cellules,
           "range": verifier_plage, "ranks": verifier_rangs,
           "rules": verifier_regles}

if __name__ == "__main__":
    principal("trace_html", PARTIES, sys.argv[1:])
