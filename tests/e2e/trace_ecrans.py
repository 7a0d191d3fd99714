#!/usr/bin/env python3
"""The trace page on every screen a teacher uses, in headless Chromium
(driven by tests/e2e/navigateur.py): the page of LETTRES at 1, 2, 8, 24,
64, 200 and 1000 elements, each on screens of 360x740 and 390x844 (phones),
800x600 (a small tablet on its side), 1280x720 (a projector) and 1920x1080
(a desktop), in one colour scheme. On each: every bar (up to 200 elements
at every width, 1000 at 1280 and wider) at least a pixel wide, its fill's
height its value's share of the bars' height; at every size, no two
groups of columns in one pixel column (neighbouring groups' left edges a
pixel apart at least); every scratch cell's fill, its box less its
padding, a pixel wide and high at least; no element past the screen's
width, nor past its panel's box or the box that scrolls it (no code line
scrolls sideways); no two visible texts' boxes overlapping, each box as
the screen shows it, cut by the scrolled boxes that hold it; at a fine
step (a comparison, where the trace makes one) the lit pair, the lit line,
the variables and the table those of that row of --trace L --csv
--detail; → then ← the same DOM; at 1280 by 720 and wider, every panel
(the three of ifr among them) within the screen's height.
Space plays and pauses, whichever button has the focus, on one page a
size (at 1280 pixels).

    tests/e2e/trace_ecrans.py --parties
    tests/e2e/trace_ecrans.py TRI_STATS CHROMIUM WORK_DIR [PARTIE]

A set of letters (i, f, r, ifr) in a scheme (light, dark) is a part, a
test of its own, trace_ecrans.L-S (see navigateur.principal):
"ifr-dark".
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from navigateur import Horloges, ecrire_page, principal  # noqa: E402
from outils import echouer  # noqa: E402
from trace_modele import Trace, attendu_pas  # noqa: E402

TAILLES = [1, 2, 8, 24, 64, 200, 1000]
# Phones, a small tablet on its side, a projector, a desktop.
ECRANS = [(360, 740), (390, 844), (800, 600), (1280, 720), (1920, 1080)]

# The page's geometry: each bar's width and fill height against its share;
# what lies past the screen's width; the visible texts whose boxes meet;
# the panels' bottom.
MESURES_JS = r"""JSON.stringify((() => {
  const largeur = document.documentElement.clientWidth;
  // checkVisibility: not inside a folded <details>, whose content keeps
  // its boxes.
  const visible = (e) => e.getClientRects().length > 0 && e.checkVisibility() &&
    getComputedStyle(e).visibility !== "hidden" &&
    !e.closest(".hors-ecran, [hidden], .feuille, option");
  // A box as the screen shows it: cut by each ancestor that clips what
  // overflows it (a scrolled box), null where nothing of it shows.
  const montre = (e, r) => {
    let [g, h, d, b] = [r.left, r.top, r.right, r.bottom];
    for (let x = e.parentElement; x && x !== document.body; x = x.parentElement) {
      const s = getComputedStyle(x);
      if (s.overflowX === "visible" && s.overflowY === "visible") continue;
      const c = x.getBoundingClientRect();
      [g, h, d, b] = [Math.max(g, c.left), Math.max(h, c.top), Math.min(d, c.right), Math.min(b, c.bottom)];
    }
    return d - g > 0.5 && b - h > 0.5 ? [g, h, d, b] : null;
  };
  const barres = [];
  for (const p of document.querySelectorAll("[data-algorithme]")) {
    const zone = p.querySelector(".barres");
    const cellule = zone.classList.contains("sans-nombres") ? 0 : 20;
    const haut = zone.clientHeight - cellule;
    const nombres = Array.from(p.querySelectorAll(".colonne"), (c) => Number(c.dataset.valeur));
    const bas = Math.min(0, ...nombres), sommet = Math.max(0, ...nombres);
    const etendue = sommet > bas ? sommet - bas : 1;
    for (const c of p.querySelectorAll(".colonne")) {
      const r = c.querySelector(".remplissage").getBoundingClientRect();
      const voulu = Math.max(2, haut * Math.abs(Number(c.dataset.valeur)) / etendue);
      barres.push([p.dataset.algorithme, Number(c.dataset.position),
                   c.getBoundingClientRect().width, r.height, voulu]);
    }
  }
  // Each panel's groups of columns: how many, and the least distance
  // between two neighbours' left edges.
  const groupes = Array.from(document.querySelectorAll("[data-algorithme]"), (p) => {
    const gauches = [...new Set(Array.from(p.querySelectorAll(".colonne"),
      (c) => Math.round(1000 * c.getBoundingClientRect().left) / 1000))].sort((a, b) => a - b);
    let ecart = Infinity;
    for (let i = 1; i < gauches.length; ++i) ecart = Math.min(ecart, gauches[i] - gauches[i - 1]);
    return [p.dataset.algorithme, gauches.length, ecart];
  });
  // Each visible scratch cell's fill: its box less the cell's padding.
  const cellules = [];
  for (const c of document.querySelectorAll(".cellule:not(.cle) .mini")) {
    if (!visible(c)) continue;
    const r = c.getBoundingClientRect();
    cellules.push([c.closest("[data-algorithme]").dataset.algorithme,
                   c.parentElement.dataset.lieu, Number(c.parentElement.dataset.position),
                   r.width, r.height]);
  }
  // What a panel cuts: an element past its panel's box, or past a box
  // inside the panel that clips it; a box that scrolls sideways.
  const coupes = [];
  for (const p of document.querySelectorAll(".panneau")) {
    const boite = p.getBoundingClientRect();
    for (const e of p.querySelectorAll("*")) {
      if (!visible(e)) continue;
      const r = e.getBoundingClientRect();
      if (r.width === 0 && r.height === 0) continue;
      let [g, d] = [boite.left, boite.right];
      for (let x = e.parentElement; x && x !== p; x = x.parentElement) {
        if (getComputedStyle(x).overflowX === "visible") continue;
        const c = x.getBoundingClientRect();
        [g, d] = [Math.max(g, c.left + x.clientLeft), Math.min(d, c.left + x.clientLeft + x.clientWidth)];
      }
      if (r.left < g - 0.5 || r.right > d + 0.5) {
        coupes.push(`${e.tagName}.${e.className} "${e.textContent.trim().slice(0, 30)}" ` +
                    `${r.left.toFixed(1)}-${r.right.toFixed(1)} in ${g.toFixed(1)}-${d.toFixed(1)}`);
      }
      if (getComputedStyle(e).overflowX !== "visible" && e.scrollWidth > e.clientWidth) {
        coupes.push(`${e.tagName}.${e.className} scrolls sideways: ${e.scrollWidth} in ${e.clientWidth}`);
      }
    }
  }
  const dehors = [];
  for (const e of document.querySelectorAll("body *")) {
    if (!visible(e)) continue;
    const r = montre(e, e.getBoundingClientRect());
    if (r !== null && (r[2] > largeur + 0.5 || r[0] < -0.5)) {
      dehors.push(`${e.tagName}.${e.className} ${r[0].toFixed(1)}-${r[2].toFixed(1)}`);
    }
  }
  const textes = [];
  const marcheur = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let t = marcheur.nextNode(); t; t = marcheur.nextNode()) {
    if (!t.textContent.trim() || !visible(t.parentElement)) continue;
    if (t.parentElement.closest("script, style, select")) continue;
    const plage = document.createRange();
    plage.selectNodeContents(t);
    for (const r of plage.getClientRects()) {
      const m = montre(t, r);
      if (m !== null) textes.push([...m, t.textContent.trim().slice(0, 20)]);
    }
  }
  const chevauchent = [];
  for (let i = 0; i < textes.length && chevauchent.length < 5; ++i) {
    for (let j = i + 1; j < textes.length; ++j) {
      const [a, b] = [textes[i], textes[j]];
      if (a[0] < b[2] - 0.5 && b[0] < a[2] - 0.5 && a[1] < b[3] - 0.5 && b[1] < a[3] - 0.5) {
        chevauchent.push([a[4], b[4]]);
      }
    }
  }
  return { barres, groupes, cellules, coupes: coupes.slice(0, 5), dehors: dehors.slice(0, 5),
    large: document.documentElement.scrollWidth > largeur,
    chevauchent, bas: Math.max(...Array.from(document.querySelectorAll(".panneau"),
      (p) => p.getBoundingClientRect().bottom)), hauteur: window.innerHeight };
})())"""


def verifier_ecran(onglet, traces, lettres, n, largeur, hauteur, ou):
    m = json.loads(onglet.evaluer(MESURES_JS))
    if n <= 200 or largeur >= 1280:
        for lettre, p, w, h, voulu in m["barres"]:
            if w < 1:
                echouer(f"{ou}: {lettre}'s bar {p} is {w:.2f} px wide")
            if abs(h - voulu) > 1.5:
                echouer(f"{ou}: {lettre}'s bar {p} is {h:.1f} px high, its value "
                        f"gives {voulu:.1f}")
    for lettre, groupes, ecart in m["groupes"]:
        if groupes > 1 and ecart < 1 - 1e-3:
            echouer(f"{ou}: {lettre}'s {groupes} groups of columns stand "
                    f"{ecart:.3f} px apart, more than the pixels they share")
    for lettre, lieu, p, w, h in m["cellules"]:
        if w < 1 or h < 1:
            echouer(f"{ou}: {lettre}'s scratch cell {lieu}[{p}] is filled "
                    f"{w:.2f} by {h:.2f} px")
    if m["large"] or m["dehors"]:
        echouer(f"{ou}: past the screen's width: {m['dehors']}")
    if m["coupes"]:
        echouer(f"{ou}: cut by the panel: {m['coupes']}")
    if m["chevauchent"]:
        echouer(f"{ou}: texts overlap: {m['chevauchent']}")
    if largeur >= 1280 and m["bas"] > m["hauteur"] + 0.5:
        echouer(f"{ou}: the panels end at {m['bas']:.0f}, below the screen's "
                f"{m['hauteur']}")


def verifier_pas(onglet, traces, horloges, P, ou):
    """Each panel's fine step at position P against its fine CSV row."""
    e = onglet.etat()
    for i, (p, t) in enumerate(zip(e["panneaux"], traces)):
        if not t.detail:
            continue
        k = horloges.pas(i, "etapes", P)
        vu = {"pas": p["pas"], "ligne": p["ligne"], "variables": p["variables"],
              "compares": sorted(tuple(x) for x in p["compares"])}
        if vu != attendu_pas(t, k) or p["valeurs"] != t.table(k):
            echouer(f"{ou}: {t.lettre} at fine step {k} shows {vu} and "
                    f"{p['valeurs']}, the fine CSV {attendu_pas(t, k)} and {t.table(k)}")


# Each space pressed and each value the play button takes, in the order
# the page saw them: a short trace may end its play on its own between two
# presses, however soon the second follows, so each press is held to
# what it toggled, not to a time.
JOURNAL_JS = """(() => {
  const b = document.getElementById("lecture");
  window.journal = [];
  window.addEventListener("keydown", (e) => {
    if (e.key === " ") journal.push("espace");
  }, true);
  new MutationObserver(() => journal.push(b.getAttribute("aria-pressed")))
    .observe(b, { attributes: true, attributeFilter: ["aria-pressed"] });
  return b.getAttribute("aria-pressed");
})()"""


def verifier_espace(onglet, ou):
    etat = onglet.evaluer(JOURNAL_JS)
    for b in json.loads(onglet.evaluer(
            'JSON.stringify(Array.from(document.querySelectorAll("nav button"), (b) => b.id))')):
        onglet.evaluer(f'document.getElementById("{b}").focus()')
        for _ in range(2):
            onglet.touche(" ", 32)
            journal = json.loads(onglet.evaluer(
                "JSON.stringify(journal.splice(0))"))
            # What the play's own end set before this press, then the press.
            k = journal.index("espace")
            etat = ([etat] + journal[:k])[-1]
            voulu = "false" if etat == "true" else "true"
            if journal[k + 1:k + 2] != [voulu]:
                echouer(f"{ou}: space with {b} focused, the player at "
                        f"aria-pressed={etat}, gave {journal[k + 1:]}")
            etat = journal[-1]


def ecrans(lettres, schema):
    """The part of `lettres` in `schema`: every size on every screen."""
    def verifier(onglet, stats, dossier):
        vus = 0
        onglet.schema(schema)
        for n in TAILLES:
            traces = [Trace(stats, l, [str(n)]) for l in lettres]
            adresse = ecrire_page(stats, dossier, lettres, [str(n)])
            onglet.ouvrir(adresse)
            horloges = Horloges(onglet)
            # A fine step that compares, where the first sort makes one.
            t = traces[0]
            if t.detail:
                comparaisons = [k for k in range(1, t.fin + 1)
                                if t.pas[k]["operation"] == "comparison"]
                P = comparaisons[len(comparaisons) // 2] if comparaisons else t.fin
            else:
                P = horloges.fin("etapes") // 2
            for largeur, hauteur in ECRANS:
                ou = f"--trace {lettres} --html {n} at {largeur}x{hauteur} {schema}"
                onglet.commande("Emulation.setDeviceMetricsOverride", width=largeur,
                                height=hauteur, deviceScaleFactor=1, mobile=False)
                onglet.ouvrir(f"{adresse}#pas={P}")
                onglet.attendre_dessin()
                verifier_ecran(onglet, traces, lettres, n, largeur, hauteur, ou)
                verifier_pas(onglet, traces, horloges, P, ou)
                avant = onglet.dom()
                onglet.touche("ArrowRight", 39)
                onglet.touche("ArrowLeft", 37)
                # At the end, → stays and ← goes a fine step back.
                fin = horloges.fin("etapes")
                onglet.attendre_fragment(horloges.fragment(
                    "etapes", P if P < fin else max(fin - 1, 0)))
                if P < fin and onglet.dom() != avant:
                    echouer(f"{ou}: → then ← leaves another DOM")
                if largeur == 1280:
                    verifier_espace(onglet, ou)
                vus += 1
        onglet.schema("light")
        return f"{vus} pages and screens checked"
    return verifier


PARTIES = {f"{l}-{s}": ecrans(l, s) for l in ("i", "f", "r", "ifr")
           for s in ("light", "dark")}

if __name__ == "__main__":
    principal("trace_ecrans", PARTIES, sys.argv[1:])
