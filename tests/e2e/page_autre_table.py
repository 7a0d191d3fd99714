#!/usr/bin/env python3
"""The page's form "Autre table" and the address that keeps a table, in
headless Chromium (navigateur.py's), against the native tri-stats: what
the page traces is made by the program it carries (tri-stats' own code
compiled to WebAssembly), and must be what `tri-stats --trace L --html`
writes for the same table.

Each request goes through the form as a reader fills it: the radio
buttons, the sorts' boxes and "Tracer" clicked with the mouse
(Input.dispatchMouseEvent), the values and sizes typed (Input.insertText,
which the browser takes as typed text; the first table of each part key by
key, Input.dispatchKeyEvent, since typing the rest so would take minutes),
the shape chosen by setting the list's value with its change event. After
"Tracer", the page opened afresh on its new address holds in #donnees,
#teintes and its title byte for byte those of the native page; nothing was
asked of the network (DevTools' Network domain) and no
securitypolicyviolation fired, on every load of every part; the policy
allows WebAssembly ('wasm-unsafe-eval') and never 'unsafe-eval'.

The parts (page_autre_table.PART, each a test of its own; see
navigateur.principal): `politique`, the policy; `tables.1` to `tables.4`,
100 tables drawn here (1 to 200 values, negative, repeated, both ends of
the signed 64-bit range), 25 a part; `formes.NAME`, every shape at sizes
1, 2, 7, 24 and 200 with one, two and three sorts, a part a shape;
`aleatoire`, size n on aleatoire as tri's table (the first row of
`tri-stats --trace i --csv n`) for n in 1, 20 and 1000; `messages`,
refusals with tri-stats' own message (the first line of its standard
error) beside the fields and nothing traced, and the form's sentence on
phones' widths with no word of a command line cut across two lines; `lien`, a copied link
reopening the same table, sorts, step and mode in a new tab, and the
history's back; `predire` and `impression`, the prediction mode and the
printed key of a typed table as the native page's; and `sans_programme`,
the pages of a tri-stats built without the program, whose form says that
it cannot trace another table (its command line's words uncut too).

    tests/e2e/page_autre_table.py --parties
    tests/e2e/page_autre_table.py TRI_STATS CHROMIUM WORK_DIR [PARTIE]

TRI_STATS_SANS_PROGRAMME in the environment names a tri-stats built
without the program: tests/CMakeLists.txt builds one in the tests' tree
(tri_stats_sans_programme) as such a build makes it, the program's source
compiled without it and linked before the libraries. Where TRI_STATS
itself carries no program, every part but sans_programme is skipped,
saying why. How long "Tracer" takes is bench/autre_table.py's.
"""

import base64
import json
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from navigateur import DELAI, HAUTEUR, LARGEUR, Onglet, ecrire_page, principal  # noqa: E402
from outils import echouer, lancer  # noqa: E402

NOM = "page_autre_table"
INT64_MIN, INT64_MAX = -(1 << 63), (1 << 63) - 1
SANS_PROGRAMME = ("this build carries no page's program (emscripten's em++ "
                  "not found, or TRI_WASM off)")

# Every new document of the tab records the policy's refusals.
VIOLATIONS_JS = """window.triViolations = [];
document.addEventListener("securitypolicyviolation", (e) =>
  window.triViolations.push(`${e.violatedDirective} ${e.blockedURI}`));"""


class Tirages:
    """The test's own draws: splitmix64 from a seed each part fixes, so
    that a failing table comes back on every run."""

    def __init__(self, graine):
        self.etat = graine % (1 << 64)

    def bits(self):
        self.etat = (self.etat + 0x9E3779B97F4A7C15) % (1 << 64)
        z = self.etat
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) % (1 << 64)
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) % (1 << 64)
        return z ^ (z >> 31)

    def entier(self, n):
        return self.bits() % n

    def choisir(self, liste):
        return liste[self.entier(len(liste))]


def valeurs_tirees(t, n):
    """n values: few and repeated, around 0, or anywhere in 64 bits with
    each end of the range among them."""
    genre = t.entier(4)
    if genre == 0:
        v = [t.entier(7) - 3 for _ in range(n)]
    elif genre == 1:
        v = [t.entier(2000001) - 1000000 for _ in range(n)]
    else:
        v = [b - (1 << 64) if b >> 63 else b for b in (t.bits() for _ in range(n))]
        v[t.entier(n)] = INT64_MIN
        v[t.entier(n)] = INT64_MAX
    return v


def texte_de(t, valeurs):
    """The values as a person or a spreadsheet writes them: blanks, commas,
    semicolons, a sign or leading zeros now and then."""
    separateurs = [" ", ",", ";", ", ", " ; ", "\n", "\t", ",\n", "  "]
    separateur = t.choisir(separateurs)
    morceaux = []
    for k, v in enumerate(valeurs):
        r = t.entier(20)
        ecrit = f"+{v}" if r == 0 and v >= 0 else f"00{v}" if r == 1 and v >= 0 else str(v)
        if k > 0:
            morceaux.append(t.choisir(separateurs) if t.entier(10) == 0 else separateur)
        morceaux.append(ecrit)
    return "".join(morceaux)


def tris_tires(t, combien):
    """`combien` of the sorts, in the form's order (its boxes give no
    other)."""
    lettres = ["i", "f", "r"]
    while len(lettres) > combien:
        lettres.pop(t.entier(len(lettres)))
    return "".join(lettres)


def arguments_de(demande):
    """The command line's arguments after --trace L --html for `demande`."""
    if "table" in demande:
        return ["--table", demande["table"]]
    return ([] if demande.get("entree") is None else ["-e", demande["entree"]]) + \
        ["--", demande["taille"]]


def partie_du_texte(page, ident):
    debut = f'<script type="application/json" id="{ident}">'
    d = page.find(debut)
    return None if d < 0 else page[d + len(debut):page.find("</script>", d)]


def titre_du_texte(page):
    m = re.search(r"<title>([^<]*)</title>", page)
    t = m.group(1)
    for a, b in (("&lt;", "<"), ("&gt;", ">"), ("&quot;", '"'), ("&amp;", "&")):
        t = t.replace(a, b)
    return t


def natif(stats, demande):
    """The native page's parts for `demande`: data block, colours, title."""
    page = lancer([stats, "--trace", demande["tris"], "--html",
                   *arguments_de(demande)]).decode()
    return {"donnees": partie_du_texte(page, "donnees"),
            "teintes": partie_du_texte(page, "teintes"),
            "titre": titre_du_texte(page)}


PARTIES_JS = """JSON.stringify({
  donnees: document.getElementById("donnees").textContent,
  teintes: document.getElementById("teintes").textContent,
  titre: document.title, entete: document.querySelector("header h1").textContent })"""


class Page:
    """A tab on a page with the program: its loads watched for requests and
    refusals of the policy."""

    def __init__(self, onglet, adresse):
        self.onglet, self.adresse = onglet, adresse
        self.fichier = adresse.split("#")[0]
        onglet.commande("Page.addScriptToEvaluateOnNewDocument", source=VIOLATIONS_JS)
        onglet.requetes()
        self.ouvrir(adresse)

    def ouvrir(self, adresse):
        self.onglet.ouvrir(adresse)
        self.propre(adresse)

    def propre(self, quoi):
        """No request but the page's own file, no refusal of the policy."""
        autres = [u for u in self.onglet.requetes()
                  if u.split("#")[0] != self.fichier and not u.startswith("about:")]
        if autres:
            echouer(f"{quoi}: the page asked for {autres}")
        refus = self.onglet.evaluer("JSON.stringify(window.triViolations)")
        if refus != "[]":
            echouer(f"{quoi}: the policy refused {refus}")

    def parties(self):
        return json.loads(self.onglet.evaluer(PARTIES_JS))

    def centre(self, selecteur):
        x, y = json.loads(self.onglet.evaluer(f"""JSON.stringify((() => {{
          const e = document.querySelector({json.dumps(selecteur)});
          e.scrollIntoView({{ block: "center" }});
          const b = e.getBoundingClientRect();
          return [b.x + b.width / 2, b.y + b.height / 2]; }})())"""))
        return x, y

    def cliquer(self, selecteur):
        """A real click at the element's centre."""
        x, y = self.centre(selecteur)
        for genre in ("mousePressed", "mouseReleased"):
            self.onglet.commande("Input.dispatchMouseEvent", type=genre, x=x, y=y,
                                 button="left", clickCount=1)

    def taper(self, selecteur, texte, touche_a_touche=False):
        """The field emptied (its text selected, then Backspace) and
        `texte` typed in it."""
        self.cliquer(selecteur)
        self.onglet.evaluer(f"document.querySelector({json.dumps(selecteur)}).select()")
        self.onglet.touche("Backspace", 8)
        if not touche_a_touche:
            if texte:
                self.onglet.commande("Input.insertText", text=texte)
            return
        for c in texte:
            if c == "\n":
                for genre in ("keyDown", "keyUp"):
                    self.onglet.commande("Input.dispatchKeyEvent", type=genre, key="Enter",
                                         code="Enter", windowsVirtualKeyCode=13,
                                         **({"text": "\r"} if genre == "keyDown" else {}))
            else:
                self.onglet.commande("Input.dispatchKeyEvent", type="keyDown", key=c, text=c)
                self.onglet.commande("Input.dispatchKeyEvent", type="keyUp", key=c)

    def remplir(self, demande, touche_a_touche=False):
        """The form filled for `demande` as a reader fills it."""
        o = self.onglet
        if not o.evaluer('document.getElementById("autre-table").open'):
            self.cliquer("#autre-table > summary")
        if "table" in demande:
            self.cliquer("#autre-par-valeurs")
            self.taper("#autre-valeurs", demande["table"], touche_a_touche)
        else:
            self.cliquer("#autre-par-forme")
            self.taper("#autre-taille", demande["taille"], touche_a_touche)
            nom, _, parametre = (demande.get("entree") or "aleatoire").partition(":")
            o.evaluer(f"""(() => {{ const s = document.getElementById("autre-entree");
              s.value = {json.dumps(nom)};
              s.dispatchEvent(new Event("change", {{ bubbles: true }})); }})()""")
            if o.evaluer('!document.getElementById("autre-parametre").parentElement.hidden'):
                self.taper("#autre-parametre", parametre, touche_a_touche)
        for lettre in "ifr":
            coche = o.evaluer(f'document.getElementById("autre-tri-{lettre}").checked')
            if coche != (lettre in demande["tris"]):
                self.cliquer(f"#autre-tri-{lettre}")

    def tracer(self, quoi):
        """Clicks "Tracer" and waits for the page opened afresh."""
        n = self.onglet.n
        session = self.onglet.session
        n.evenements = [e for e in n.evenements
                        if not (e.get("method") == "Page.loadEventFired"
                                and e.get("sessionId") == session)]
        self.cliquer("#tracer")
        n.attendre("Page.loadEventFired", session, time.monotonic() + DELAI)
        self.onglet.attendre("document.documentElement.dataset.pret === 'oui'",
                             f"{quoi}: the page traced never became ready")
        self.propre(quoi)

    def refuser(self, quoi):
        """Clicks "Tracer" on a request the program refuses: its message,
        once shown; the page as it was (same document, same address)."""
        self.onglet.evaluer("window.triMeme = 1")
        avant = self.onglet.evaluer("location.hash")
        self.cliquer("#tracer")
        message = self.onglet.attendre(
            '!document.querySelector(".autre-form").hasAttribute("aria-busy") && '
            '!document.getElementById("autre-erreur").hidden && '
            'document.getElementById("autre-erreur").textContent',
            f"{quoi}: no refusal shown")
        if self.onglet.evaluer("window.triMeme") != 1 or \
                self.onglet.evaluer("location.hash") != avant:
            echouer(f"{quoi}: the page moved on a refusal")
        if self.onglet.evaluer('document.getElementById("autre-etat").textContent'):
            echouer(f"{quoi}: the status line still says it traces")
        return message


def page_avec_programme(onglet, stats, dossier, lettres="ifr", arguments=("24",)):
    """The page of `lettres` on `arguments` open in `onglet`; the part is
    skipped where the build carries no program."""
    adresse = ecrire_page(stats, dossier, lettres, list(arguments))
    with open(adresse[len("file://"):], "rb") as f:
        politique = re.search(rb'Content-Security-Policy" content="([^"]*)"', f.read()).group(1)
    if b"'wasm-unsafe-eval'" not in politique:
        print(f"{NOM}: {SANS_PROGRAMME}: skipped")
        sys.exit(77)
    if b"'unsafe-eval'" in politique.replace(b"'wasm-unsafe-eval'", b""):
        echouer(f"the policy allows 'unsafe-eval': {politique}")
    return Page(onglet, adresse)


def comparer(page, stats, demande, quoi):
    """The page now open traced `demande` as the native page: its parts
    byte for byte, its heading the title, its address the table's."""
    vu, attendu = page.parties(), natif(stats, demande)
    for nom in ("donnees", "teintes", "titre"):
        if vu[nom] != attendu[nom]:
            a, b = vu[nom], attendu[nom]
            k = next((i for i in range(min(len(a), len(b))) if a[i] != b[i]), min(len(a), len(b)))
            echouer(f"{quoi}: #{nom} differs at byte {k} of {len(a)} and {len(b)}: "
                    f"{a[k:k + 60]!r} against {b[k:k + 60]!r}")
    if vu["entete"] != attendu["titre"]:
        echouer(f"{quoi}: the heading says {vu['entete']!r}")
    champs = dict(re.findall(r"([a-z]+)=([^&]*)", page.onglet.evaluer("location.hash")))
    if "table" in demande:
        valeurs = [v for v in re.split(r"[ \t\n\r\v\f,;]+", demande["table"]) if v]
        if champs.get("table", "").replace("%2B", "+").split(",") != valeurs:
            echouer(f"{quoi}: the address holds {champs.get('table')!r}")
    elif champs.get("taille") != demande["taille"]:
        echouer(f"{quoi}: the address holds {champs}")
    if champs.get("tris") != demande["tris"]:
        echouer(f"{quoi}: the address names the sorts {champs.get('tris')}")


# The tables drawn here, 25 a part, 1 to 200 values (the first part's
# first of 1 value, its second of 200); each part's first typed key by
# key, on at most 12 values.
TABLES_PAR_PARTIE = 25


def partie_tables(numero):
    def verifier(onglet, stats, dossier):
        page = page_avec_programme(onglet, stats, dossier)
        t = Tirages(20260107 + numero)
        for k in range(TABLES_PAR_PARTIE):
            n = [1, 200][k] if numero == 1 and k < 2 else \
                1 + t.entier(12 if k == 0 else 200)
            demande = {"tris": tris_tires(t, 1 + k % 3),
                       "table": texte_de(t, valeurs_tirees(t, n))}
            quoi = f"table {k} of part {numero} ({n} values, {demande['tris']})"
            page.remplir(demande, touche_a_touche=(k == 0))
            page.tracer(quoi)
            comparer(page, stats, demande, quoi)
        return f"{TABLES_PAR_PARTIE} tables typed and traced as tri-stats traces them"
    return verifier


FORMES = ["aleatoire", "croissante", "decroissante", "presque-triee", "permutation",
          "constante", "valeurs:3", "orgue", "dents:4", "queue:25", "decalee"]
TAILLES = [1, 2, 7, 24, 200]


def partie_forme(forme):
    """The shape at each size, with one, two and three sorts (in the
    form's order, the one and the two turning with the size)."""
    def verifier(onglet, stats, dossier):
        page = page_avec_programme(onglet, stats, dossier, "r", ["5"])
        for k, n in enumerate(TAILLES):
            for tris in ("ifr"[k % 3], ["if", "fr", "ir", "fr", "if"][k], "ifr"):
                demande = {"tris": tris, "taille": str(n), "entree": forme}
                quoi = f"{forme} at {n} by {tris}"
                page.remplir(demande)
                page.tracer(quoi)
                comparer(page, stats, demande, quoi)
        return f"{forme} at {TAILLES} with one, two and three sorts"
    return verifier


def partie_aleatoire(onglet, stats, dossier):
    """Size n on aleatoire is tri's table: the bars at the input too."""
    page = page_avec_programme(onglet, stats, dossier)
    for n in (1, 20, 1000):
        csv = lancer([stats, "--trace", "i", "--csv", str(n)]).decode().split("\n")
        table = csv[1].split(",")[csv[0].split(",").index("table")].split(" ")
        demande = {"tris": "f", "taille": str(n), "entree": "aleatoire"}
        page.remplir(demande)
        page.tracer(f"aleatoire at {n}")
        comparer(page, stats, demande, f"aleatoire at {n}")
        depart = json.loads(page.parties()["donnees"])["depart"]
        barres = page.onglet.etat()["panneaux"][0]["valeurs"]
        if depart != table or barres != table:
            echouer(f"aleatoire at {n}: {depart[:10]}, bars {barres[:10]}, "
                    f"where tri's table begins {table[:10]}")
    return "sizes 1, 20 and 1000 on aleatoire are tri's tables"


# Requests the command line refuses, as the form makes them.
REFUS = [
    {"tris": "ifr", "table": "5 x 3"},
    {"tris": "ifr", "table": ""},
    {"tris": "i", "table": "5,,3"},
    {"tris": "f", "table": "9223372036854775808"},
    {"tris": "r", "table": "1 2 -9223372036854775809"},
    {"tris": "fr", "table": "1" * 40 + "x"},
    {"tris": "if", "table": ",".join(str(k) for k in range(1001))},
    {"tris": "", "table": "1 2"},
    {"tris": "i", "taille": "0", "entree": "aleatoire"},
    {"tris": "i", "taille": "1001", "entree": "croissante"},
    {"tris": "i", "taille": "abc", "entree": "orgue"},
    {"tris": "i", "taille": "", "entree": "aleatoire"},
    {"tris": "r", "taille": "5", "entree": "valeurs:"},
    {"tris": "r", "taille": "5", "entree": "valeurs:0"},
    {"tris": "f", "taille": "5", "entree": "queue:101"},
    {"tris": "f", "taille": "5", "entree": "dents:x"},
]


def message_natif(stats, demande):
    import subprocess
    r = subprocess.run([stats, "--trace", demande["tris"], "--html",
                        *arguments_de(demande)], capture_output=True)
    premiere = r.stderr.decode().split("\n")[0]
    if r.returncode != 1 or not premiere.startswith("tri-stats: "):
        echouer(f"{demande}: tri-stats gave status {r.returncode}: {r.stderr!r}")
    return premiere[len("tri-stats: "):]


COUPES_JS = """(() => {
  const mots = [...document.querySelectorAll("#autre-table .commande code")];
  return { mots: mots.length,
           coupes: mots.filter((c) => c.getClientRects().length !== 1)
                       .map((c) => c.textContent) }; })()"""


def commandes_entieres(onglet, quoi):
    """On phones' widths, 320 to 480 pixels, no word of a command line the
    form's sentence names is cut across two lines (a browser breaks
    "--table" after its hyphens): each width moves where the lines end."""
    for largeur in range(320, 481, 4):
        onglet.commande("Emulation.setDeviceMetricsOverride", width=largeur,
                        height=800, deviceScaleFactor=1, mobile=True)
        vu = onglet.evaluer(COUPES_JS)
        if vu["mots"] == 0 or vu["coupes"]:
            echouer(f"{quoi}: of {vu['mots']} words of command lines, "
                    f"{vu['coupes']} cut across two lines at {largeur} pixels")
    onglet.commande("Emulation.setDeviceMetricsOverride", width=LARGEUR,
                    height=HAUTEUR, deviceScaleFactor=1, mobile=False)


def partie_messages(onglet, stats, dossier):
    """Each refusal: tri-stats' message beside the fields, the page as it
    was; then an address the program refuses: the page's own table, the
    form open on the message."""
    page = page_avec_programme(onglet, stats, dossier, "fr", ["9"])
    propre = page.parties()
    page.onglet.evaluer('document.getElementById("autre-table").open = true')
    commandes_entieres(page.onglet, "the form's sentence")
    for demande in REFUS:
        quoi = json.dumps(demande)[:80]
        page.remplir(demande)
        vu = page.refuser(quoi)
        attendu = message_natif(stats, demande)
        if vu != attendu:
            echouer(f"{quoi}: the page says {vu!r} where tri-stats says {attendu!r}")
        if page.parties() != propre:
            echouer(f"{quoi}: traced what it refused")
        if page.onglet.evaluer('document.getElementById("autre-valeurs")'
                               '.getAttribute("aria-invalid")') != "true":
            echouer(f"{quoi}: the fields are not marked invalid")
    # A good request after them is traced, and the marks go.
    page.remplir({"tris": "i", "table": "3 1 2"})
    page.tracer("after the refusals")
    # An address refused.
    page.ouvrir(page.fichier + "#table=5,x,3&tris=fr")
    if page.parties() != propre:
        echouer("#table=5,x,3: the page left its own table")
    vu = page.onglet.evaluer('document.getElementById("autre-erreur").textContent')
    if vu != message_natif(stats, {"tris": "fr", "table": "5,x,3"}) or \
            not page.onglet.evaluer('document.getElementById("autre-table").open'):
        echouer(f"#table=5,x,3: the form says {vu!r}")
    return f"{len(REFUS)} refusals and an address refused, with tri-stats' messages"


PREDIRE_JS = """(() => {
  const b = document.getElementById("predire");
  return b.getAttribute("aria-pressed"); })()"""


def partie_lien(onglet, stats, dossier):
    """A table traced, a few steps on, the prediction mode on: the link the
    page copies opens the same in a new tab; the history's back goes to
    the table before."""
    page = page_avec_programme(onglet, stats, dossier, "i", ["--table", "3 1 2"])
    propre = page.parties()
    demande = {"tris": "fr", "table": "12 -5 7 7 9223372036854775807 0 -9223372036854775808 3"}
    page.remplir(demande)
    page.tracer("the link's table")
    for _ in range(3):
        onglet.touche("ArrowRight", 39)
    onglet.touche("ArrowRight", 39, majuscule=True)
    page.cliquer("#predire")
    onglet.attendre(f"{PREDIRE_JS} === 'true'", "the prediction mode is not on")
    onglet.commande("Browser.grantPermissions", permissions=[
        "clipboardReadWrite", "clipboardSanitizedWrite"])
    time.sleep(0.2)  # the address is rewritten at most every 60 ms
    page.cliquer("#copier-lien")
    onglet.attendre('document.getElementById("copier-lien").dataset.copie',
                    "copier le lien never said whether it copied")
    lien = onglet.evaluer("navigator.clipboard.readText().catch(() => null)") or \
        onglet.evaluer("location.href")
    if "table=" not in lien or "mode=predire" not in lien:
        echouer(f"the link is {lien}")
    etat, parties = onglet.etat(), page.parties()
    autre = Onglet(onglet.n)
    ailleurs = Page(autre, lien)
    if ailleurs.parties() != parties:
        echouer(f"{lien}: another table")
    if autre.etat() != etat or autre.evaluer(PREDIRE_JS) != "true":
        echouer(f"{lien}: shows {autre.etat()} where the page showed {etat}")
    comparer(ailleurs, stats, demande, lien)
    # Back: the table before, at its address.
    n = onglet.n
    n.evenements = [e for e in n.evenements if e.get("method") != "Page.loadEventFired"]
    onglet.evaluer("history.back(), 0")
    n.attendre("Page.loadEventFired", onglet.session, time.monotonic() + DELAI)
    onglet.attendre("document.documentElement.dataset.pret === 'oui'", "back")
    if page.parties() != propre:
        echouer("the history's back did not go to the table before")
    return "the link reopens the table, sorts, step and mode; back goes to the table before"


QUESTION_JS = """JSON.stringify(Array.from(document.querySelectorAll("[data-question]"),
  (q) => [q.dataset.question, q.textContent, q.dataset.verdict || null]))"""
REPONDRE_JS = """(() => {
  const q = document.querySelector("[data-question]:not([data-verdict])");
  if (!q) return 0;
  const b = q.querySelector("button[data-reponse]");
  if (b) { b.click(); return 1; }
  q.querySelector("input").value = "1";
  q.requestSubmit();
  return 1; })()"""
TABLE_TAPEE = "5 -2 4 6 1 3 -2 40"


def partie_predire(onglet, stats, dossier):
    """The prediction mode on a typed table, answered alike, asks and says
    what the native page of that table asks and says, step by step."""
    vus = []
    for tapee in (True, False):
        if tapee:
            page = page_avec_programme(onglet, stats, dossier, "r", ["5"])
            page.remplir({"tris": "ifr", "table": TABLE_TAPEE})
            page.tracer("the typed table")
        else:
            page = Page(onglet, ecrire_page(stats, dossier, "ifr", ["--table", TABLE_TAPEE]))
        page.cliquer("#predire")
        suite = []
        for _ in range(60):
            onglet.touche("ArrowRight", 39)
            suite.append([json.loads(onglet.evaluer(QUESTION_JS)), onglet.etat()["panneaux"]])
            onglet.evaluer(REPONDRE_JS)
            suite.append([json.loads(onglet.evaluer(QUESTION_JS)),
                          onglet.evaluer('document.getElementById("score").textContent')])
        vus.append(suite)
    if vus[0] != vus[1]:
        k = next(i for i in range(len(vus[0])) if vus[0][i] != vus[1][i])
        echouer(f"the prediction mode differs at its {k}th state: {vus[0][k]} "
                f"against the native page's {vus[1][k]}")
    questions = sum(1 for q, _ in vus[0] if q)
    if questions < 10:
        echouer(f"only {questions} states with a question")
    return f"the prediction mode's {len(vus[0])} states as the native page's"


def imprimer(onglet, dossier, nom):
    r = onglet.commande("Page.printToPDF", preferCSSPageSize=True, printBackground=True)
    pdf = os.path.join(dossier, nom + ".pdf")
    with open(pdf, "wb") as f:
        f.write(base64.b64decode(r["data"]))
    return lancer(["pdftotext", "-layout", "-enc", "UTF-8", pdf, "-"]).decode()


def partie_impression(onglet, stats, dossier):
    """The printed worksheet and key of a typed table, read back by
    pdftotext, as the native page of that table prints them."""
    page = page_avec_programme(onglet, stats, dossier, "r", ["5"])
    page.remplir({"tris": "if", "table": TABLE_TAPEE})
    page.tracer("the typed table")
    tapee = imprimer(onglet, dossier, "tapee")
    Page(onglet, ecrire_page(stats, dossier, "if", ["--table", TABLE_TAPEE]))
    native = imprimer(onglet, dossier, "native")
    if tapee != native or "Corrigé" not in native:
        echouer(f"the typed table prints {tapee[:300]!r}, the native page {native[:300]!r}")
    return f"the worksheet and key as the native page prints them ({native.count(chr(12))} pages)"


def partie_sans_programme(onglet, stats, dossier):
    """The page of a tri-stats without the program: its form says that it
    cannot trace another table, and holds no field; its policy allows no
    WebAssembly; an address with a table leaves the page's own, the form
    open."""
    sans = os.environ.get("TRI_STATS_SANS_PROGRAMME", "")
    if not os.access(sans, os.X_OK):
        echouer(f"TRI_STATS_SANS_PROGRAMME names no program: {sans!r}")
    vus = 0
    for arguments, ouverte in ((["--html"], True), (["--trace", "fr", "--html", "9"], False)):
        chemin = os.path.join(dossier, f"sans-{vus}.html")
        with open(chemin, "wb") as f:
            f.write(lancer([sans, *arguments]))
        with open(chemin, encoding="utf-8") as f:
            texte = f.read()
        if "wasm-unsafe-eval" in texte or "var ProgrammeTri" in texte:
            echouer(f"{arguments}: a page without the program allows or holds it")
        page = Page(onglet, "file://" + chemin)
        phrase = onglet.evaluer(
            "window.triPage.messages.autreTableSansProgramme((t) => t).join('')")
        dit = onglet.evaluer('document.getElementById("autre-table").textContent')
        if dit != "Autre table" + phrase or \
                onglet.evaluer('document.querySelector("#autre-table input, #autre-table textarea")') is not None:
            echouer(f"{arguments}: the form says {dit!r}")
        if onglet.evaluer('document.getElementById("autre-table").open') != ouverte:
            echouer(f"{arguments}: the form is not {'open' if ouverte else 'folded'}")
        onglet.evaluer('document.getElementById("autre-table").open = true')
        commandes_entieres(onglet, f"{arguments}: the sentence without the program")
        propre = page.parties()
        page.ouvrir(f"file://{chemin}#table=5,1,4&tris=fr&etape=1")
        if page.parties() != propre or not onglet.evaluer('document.getElementById("autre-table").open'):
            echouer(f"{arguments}: #table=5,1,4 in a page without the program")
        if onglet.etat()["fragment"] != "#etape=1&table=5,1,4&tris=fr":
            echouer(f"{arguments}: the address became {onglet.etat()['fragment']}")
        vus += 1
    return "the pages without the program say so"


def partie_politique(onglet, stats, dossier):
    """The policy: the program runs under it, nothing else is allowed."""
    page = page_avec_programme(onglet, stats, dossier, "ifr", ["24"])
    politique = onglet.evaluer("""document.querySelector('meta[http-equiv="Content-Security-Policy"]').content""")
    attendue = ("default-src 'none'; script-src 'unsafe-inline' 'wasm-unsafe-eval'; "
                "style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'")
    if politique != attendue:
        echouer(f"the page's policy is {politique!r}")
    if onglet.evaluer("typeof ProgrammeTri") != "function":
        echouer("the page's program is not in the page")
    demande = {"tris": "ifr", "table": "5 1 4 2 3"}
    page.remplir(demande)
    page.tracer("5 1 4 2 3")
    comparer(page, stats, demande, "5 1 4 2 3")
    # A page opened at a table's address traces it before it starts.
    page.ouvrir(page.fichier + "#taille=7&entree=dents:2&tris=ri&etape=2")
    comparer(page, stats, {"tris": "ri", "taille": "7", "entree": "dents:2"}, "an address")
    if onglet.etat()["panneaux"][0]["etape"] != 2:
        echouer("#etape=2 with a table: not at step 2")
    # The address followed to another table opens it.
    n = onglet.n
    n.evenements = [e for e in n.evenements if e.get("method") != "Page.loadEventFired"]
    onglet.evaluer("location.hash = '#table=9,8,7&tris=f', 0")
    n.attendre("Page.loadEventFired", onglet.session, time.monotonic() + DELAI)
    onglet.attendre("document.documentElement.dataset.pret === 'oui'", "a typed address")
    page.propre("a typed address")
    comparer(page, stats, {"tris": "f", "table": "9,8,7"}, "a typed address")
    return "the policy, no request and no refusal through traces and addresses"


PARTIES = {"politique": partie_politique,
           **{f"tables.{k}": partie_tables(k) for k in range(1, 5)},
           **{f"formes.{f.split(':')[0]}": partie_forme(f) for f in FORMES},
           "aleatoire": partie_aleatoire,
           "messages": partie_messages,
           "lien": partie_lien,
           "predire": partie_predire,
           "impression": partie_impression,
           "sans_programme": partie_sans_programme}

if __name__ == "__main__":
    principal(NOM, PARTIES, sys.argv[1:], requis=[("pdftotext", "poppler-utils")])
