#!/usr/bin/env python3
"""The page of tri-stats --trace LETTRES --html, as a reader's browser shows
it: headless Chromium, driven through its DevTools protocol over a pipe
(the standard library only), opens pages for each sort and several at once,
on both clocks and at several #etape=K, and checks that each panel's bars
are the table of that step of --trace L --csv, with its origins; that a
step slides the bars it moved (unless the reader prefers reduced motion);
that with --stabilite each bar has its rank among equal values;
that → then ← comes back to the same state and the address follows; that the page made no request and
its security policy refuses one; and, in a screenshot in the light and the
dark scheme, the pixels of a bar and of the range's outline.

    tests/e2e/trace_html.py --parties
    tests/e2e/trace_html.py TRI_STATS CHROMIUM WORK_DIR [PARTIE]

A page, a clock of the 1000-element page, the screenshots, the moves, the
ranks and the rules are each a part, a test of its own (see principal,
which the other browser tests end with too). Exits 0 when every check
holds, 1 with a message otherwise, 77 (skipped) when the browser (Debian's
chromium) cannot be run, or cannot show a page under the address-space
limit the test was given (ulimit -v: Chromium reserves far more address
space than it uses; a data limit caps it instead).
"""

import base64
import json
import os
import re
import resource
import select
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lecture_png import pixels  # noqa: E402
from outils import echouer, lancer  # noqa: E402

# Seconds a browser command, or a condition the test waits for, may take
# before the test gives the browser up: the bound of a hang, not a measure,
# so ten times the slowest command alone. Printing the 200-element page to
# PDF takes 12 to 17 s alone on 15 cores, and more than 60 s where other
# builds and tests load the machine.
DELAI = 180
# Seconds the browser may take to show its first page: a few tenths alone,
# more where several browsers start at once on a loaded machine.
DELAI_DEMARRAGE = 120
# Seconds the browser is given to close before it is killed.
DELAI_FERMETURE = 20


class NavigateurPerdu(Exception):
    """The browser closed its pipe, or let a command go unanswered."""
LARGEUR, HAUTEUR = 1280, 1000


class Navigateur:
    """Chromium headless with --remote-debugging-pipe: commands go in on its
    descriptor 3, answers and events come out on its descriptor 4, each a
    JSON text ended by a NUL byte."""

    def __init__(self, chromium, dossier):
        self.profil = tempfile.mkdtemp(prefix="profil-", dir=dossier)
        options = ["--headless", "--disable-gpu", "--disable-quic",
                   "--no-first-run", "--disable-background-networking",
                   "--disable-component-update", "--disable-sync",
                   "--remote-debugging-pipe",
                   f"--user-data-dir={self.profil}"]
        if os.geteuid() == 0:
            options.append("--no-sandbox")  # Chromium refuses root otherwise
        entree_lue, self.entree = os.pipe()
        self.sortie, sortie_ecrite = os.pipe()

        def descripteurs():
            a, b = os.dup(entree_lue), os.dup(sortie_ecrite)
            os.dup2(a, 3)
            os.dup2(b, 4)

        self.processus = subprocess.Popen(
            [chromium, *options, "about:blank"], pass_fds=(3, 4),
            preexec_fn=descripteurs, stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(entree_lue)
        os.close(sortie_ecrite)
        self.numero, self.tampon, self.evenements = 0, b"", []
        self.delai = DELAI

    def demarrer(self):
        """Opens a blank page and runs a line of script in it, within
        DELAI_DEMARRAGE: the browser can show pages. Raises
        NavigateurPerdu where it cannot."""
        self.delai = DELAI_DEMARRAGE
        cible = self.commande("Target.createTarget", url="about:blank")
        session = self.commande("Target.attachToTarget",
                                targetId=cible["targetId"],
                                flatten=True)["sessionId"]
        self.commande("Runtime.evaluate", session, expression="1 + 1")
        self.commande("Target.closeTarget", targetId=cible["targetId"])
        self.delai = DELAI

    def _message(self, fin, quoi):
        while b"\0" not in self.tampon:
            reste = fin - time.monotonic()
            if reste <= 0 or not select.select([self.sortie], [], [], reste)[0]:
                raise NavigateurPerdu(f"the browser did not answer {quoi} "
                                      f"in {self.delai} s")
            lu = os.read(self.sortie, 1 << 16)
            if not lu:
                raise NavigateurPerdu("the browser closed its pipe")
            self.tampon += lu
        texte, self.tampon = self.tampon.split(b"\0", 1)
        return json.loads(texte)

    def commande(self, methode, session=None, **parametres):
        self.numero += 1
        m = {"id": self.numero, "method": methode, "params": parametres}
        if session:
            m["sessionId"] = session
        try:
            os.write(self.entree, json.dumps(m).encode() + b"\0")
        except BrokenPipeError:
            raise NavigateurPerdu("the browser closed its pipe") from None
        fin = time.monotonic() + self.delai
        while True:
            r = self._message(fin, methode)
            if r.get("id") == self.numero:
                if "error" in r:
                    echouer(f"{methode}: {r['error']}")
                return r.get("result", {})
            self.evenements.append(r)

    def attendre(self, methode, session, fin):
        """The first event `methode` of `session` not yet seen."""
        while True:
            for k, e in enumerate(self.evenements):
                if e.get("method") == methode and e.get("sessionId") == session:
                    return self.evenements.pop(k)
            self.evenements.append(self._message(fin, methode))

    def fermer(self):
        try:
            self.delai = DELAI_FERMETURE
            self.commande("Browser.close")
            self.processus.wait(timeout=DELAI_FERMETURE)
        except (NavigateurPerdu, subprocess.TimeoutExpired):
            self.processus.kill()
            self.processus.wait()
        shutil.rmtree(self.profil, ignore_errors=True)


class Onglet:
    """A page of the browser, its requests recorded from the start."""

    def __init__(self, navigateur):
        self.n = navigateur
        cible = navigateur.commande("Target.createTarget", url="about:blank")
        self.session = navigateur.commande(
            "Target.attachToTarget", targetId=cible["targetId"],
            flatten=True)["sessionId"]
        for domaine in ("Page", "Network", "Runtime"):
            self.commande(f"{domaine}.enable")
        self.commande("Emulation.setDeviceMetricsOverride", width=LARGEUR,
                      height=HAUTEUR, deviceScaleFactor=1, mobile=False)
        self.schema("light")

    def commande(self, methode, **parametres):
        return self.n.commande(methode, self.session, **parametres)

    def schema(self, clair_ou_sombre, mouvement="reduce"):
        self.commande("Emulation.setEmulatedMedia", features=[
            {"name": "prefers-color-scheme", "value": clair_ou_sombre},
            {"name": "prefers-reduced-motion", "value": mouvement}])

    def evaluer(self, expression):
        r = self.commande("Runtime.evaluate", expression=expression,
                          returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in r:
            echouer(f"{expression[:60]}...: {r['exceptionDetails']}")
        return r["result"].get("value")

    def attendre(self, expression, quoi):
        """The value of `expression` once it is true, evaluated again and
        again for DELAI seconds; the test fails with `quoi` and the last
        value where it never is."""
        fin = time.monotonic() + DELAI
        while True:
            v = self.evaluer(expression)
            if v:
                return v
            if time.monotonic() > fin:
                echouer(f"{quoi}: {expression} still gives {v!r} after "
                        f"{DELAI} s")
            time.sleep(0.05)

    def ouvrir(self, adresse):
        """Loads `adresse` afresh and waits until the page has drawn."""
        self.commande("Page.navigate", url="about:blank")
        self.commande("Page.navigate", url=adresse)
        self.attendre("document.documentElement && "
                      "document.documentElement.dataset.pret === 'oui'",
                      f"{adresse} never became ready")

    def etat(self):
        return json.loads(self.evaluer("""JSON.stringify({
          fragment: location.hash,
          panneaux: Array.from(document.querySelectorAll("[data-algorithme]"),
            (p) => ({ lettre: p.dataset.algorithme, etape: Number(p.dataset.etape),
                      valeurs: Array.from(p.querySelectorAll("[data-valeur]"),
                                          (b) => b.dataset.valeur),
                      origines: Array.from(p.querySelectorAll("[data-valeur]"),
                                           (b) => b.dataset.origine) }))
        })"""))

    def touche(self, nom, code):
        for genre in ("keyDown", "keyUp"):
            self.commande("Input.dispatchKeyEvent", type=genre, key=nom,
                          code="Space" if nom == " " else nom,
                          windowsVirtualKeyCode=code)

    def requetes(self):
        """The addresses asked for since the last call."""
        def est(e):
            return (e.get("method") == "Network.requestWillBeSent"
                    and e.get("sessionId") == self.session)
        vues = [e["params"]["request"]["url"] for e in self.n.evenements
                if est(e)]
        self.n.evenements = [e for e in self.n.evenements if not est(e)]
        return vues

    def capture(self, chemin):
        r = self.commande("Page.captureScreenshot", format="png")
        with open(chemin, "wb") as f:
            f.write(base64.b64decode(r["data"]))
        return pixels(chemin)


class Trace:
    """What --trace L --csv says of one sort: each row's table and the
    running count of comparisons."""

    def __init__(self, stats, lettre, arguments):
        csv = lancer([stats, "--trace", lettre, "--csv", *arguments]).decode()
        lignes = csv.splitlines()
        entete = lignes[0].split(",")
        colonne = entete.index("comparisons")
        self.tables, self.origines, self.comparaisons = [], [], []
        total = 0
        for ligne in lignes[1:]:
            champs = ligne.split(",")
            total += int(champs[colonne])
            self.comparaisons.append(total)
            self.tables.append(champs[entete.index("table")].split())
            self.origines.append(champs[entete.index("origins")].split())
        self.dernier = len(self.tables) - 1

    def bouges(self, j):
        """The positions whose element step j brought from elsewhere."""
        avant = {o: p for p, o in enumerate(self.origines[j - 1])}
        return [p for p, o in enumerate(self.origines[j]) if avant[o] != p]


def attendu(traces, horloge, k):
    """Each panel's step at position k of the clock, and k as the page
    clamps it."""
    if horloge == "etapes":
        k = min(k, max(t.dernier for t in traces))
        return k, [min(k, t.dernier) for t in traces]
    instants = sorted({c for t in traces for c in t.comparaisons})
    k = min(k, len(instants) - 1)
    return k, [max(j for j, c in enumerate(t.comparaisons)
                   if c <= instants[k]) for t in traces]


def fragment(horloge, k):
    return f"#etape={k}" + ("&horloge=comparaisons"
                            if horloge == "comparaisons" else "")


def verifier_etat(onglet, lettres, traces, horloge, k, ou):
    k, etapes = attendu(traces, horloge, k)
    e = onglet.etat()
    if e["fragment"] != fragment(horloge, k):
        echouer(f"{ou}: the address says {e['fragment']}, "
                f"not {fragment(horloge, k)}")
    if [p["lettre"] for p in e["panneaux"]] != list(lettres):
        echouer(f"{ou}: panels {[p['lettre'] for p in e['panneaux']]}")
    for p, t, j in zip(e["panneaux"], traces, etapes):
        if p["etape"] != j:
            echouer(f"{ou}: panel {p['lettre']} shows step {p['etape']}, not {j}")
        if p["valeurs"] != t.tables[j]:
            echouer(f"{ou}: panel {p['lettre']} step {j} has bars "
                    f"{p['valeurs']}, the CSV {t.tables[j]}")
        if p["origines"] != t.origines[j]:
            echouer(f"{ou}: panel {p['lettre']} step {j} has origins "
                    f"{p['origines']}, the CSV {t.origines[j]}")
    return e


def ecrire_page(stats, dossier, lettres, arguments, options=()):
    """Writes the page of --trace LETTRES --html OPTIONS ARGUMENTS in
    `dossier`; its address."""
    nom = re.sub(r"[^A-Za-z0-9:-]+", "_", "-".join([*options, *arguments]))
    chemin = os.path.join(dossier, f"trace-{lettres}-{nom}.html")
    with open(chemin, "wb") as f:
        f.write(lancer([stats, "--trace", lettres, "--html", *options,
                        *arguments]))
    return "file://" + chemin


HORLOGES = ("etapes", "comparaisons")


def verifier_page(onglet, stats, dossier, lettres, arguments,
                  horloges=HORLOGES):
    """Each clock of `horloges` at several positions, opened afresh; → ←
    there; the address followed. Returns the number of states checked."""
    traces = [Trace(stats, l, arguments) for l in lettres]
    onglet.requetes()
    adresse = ecrire_page(stats, dossier, lettres, arguments)
    verifies = 0
    for horloge in horloges:
        fin = attendu(traces, horloge, 10 ** 9)[0]
        for k in sorted({0, 1, 3, fin // 2, fin, fin + 5}):
            ou = f"--trace {lettres} {' '.join(arguments)} {fragment(horloge, k)}"
            onglet.ouvrir(adresse + fragment(horloge, k))
            avant = verifier_etat(onglet, lettres, traces, horloge, k, ou)
            onglet.touche("ArrowRight", 39)
            verifier_etat(onglet, lettres, traces, horloge, min(k, fin) + 1
                          if k < fin else fin, ou + " then →")
            onglet.touche("ArrowLeft", 37)
            retour = onglet.etat()
            if k < fin and retour != avant:
                echouer(f"{ou}: → then ← leaves {retour}, not {avant}")
            verifies += 3
        # The address is followed: a link to another step, then the keys
        # that go to the ends.
        onglet.evaluer(f"location.hash = '{fragment(horloge, 2)}'")
        verifier_etat(onglet, lettres, traces, horloge, 2, f"{lettres} hash 2")
        onglet.touche("End", 35)
        verifier_etat(onglet, lettres, traces, horloge, fin, f"{lettres} End")
        onglet.touche("Home", 36)
        verifier_etat(onglet, lettres, traces, horloge, 0, f"{lettres} Home")
        verifies += 3
    autres = [u for u in onglet.requetes()
              if u != adresse.split("#")[0] and not u.startswith("about:")]
    if autres:
        echouer(f"--trace {lettres}: the page asked for {autres}")
    return verifies


def verifier_mouvement(onglet, stats, dossier):
    """A step forward slides exactly the bars whose element the step moved,
    from where the CSV's origins had it; none where the reader prefers
    reduced motion."""
    lettres, arguments = "ifr", ["24"]
    traces = [Trace(stats, l, arguments) for l in lettres]
    adresse = ecrire_page(stats, dossier, lettres, arguments)
    glissent = """JSON.stringify(Array.from(
        document.querySelectorAll("[data-algorithme]"), (p) =>
          Array.from(p.querySelectorAll(".colonne"), (c, k) =>
            getComputedStyle(c).transform !== "none" ? k : -1)
          .filter((k) => k >= 0)))"""
    # The page's transitions held at their start, so that a busy machine
    # cannot let them end before they are read.
    onglet.commande("Animation.enable")
    onglet.commande("Animation.setPlaybackRate", playbackRate=0)
    for mouvement in ("no-preference", "reduce"):
        onglet.schema("light", mouvement)
        for k in (0, 4, 9):
            onglet.ouvrir(adresse + fragment("etapes", k))
            onglet.touche("ArrowRight", 39)
            vus = json.loads(onglet.evaluer(glissent))
            for l, t, v in zip(lettres, traces, vus):
                j = min(k + 1, t.dernier)
                attendus = t.bouges(j) if mouvement != "reduce" and j > k else []
                if v != attendus:
                    echouer(f"{mouvement}: step {j} of {l} slides the bars "
                            f"{v}, its moves are {attendus}")
    onglet.commande("Animation.setPlaybackRate", playbackRate=1)
    onglet.schema("light")
    return "the bars that slide, none in reduced motion"


def verifier_rangs(onglet, stats, dossier):
    """With --stabilite, each bar's rank among the equal values of the
    input, from the CSV's origins, and equal values in different shades."""
    lettres, arguments = "ifr", ["-e", "valeurs:5", "16"]
    traces = [Trace(stats, l, arguments) for l in lettres]
    adresse = ecrire_page(stats, dossier, lettres, arguments, ["--stabilite"])
    vues, rangs = {}, []
    for v in traces[0].tables[0]:
        vues[v] = vues.get(v, 0) + 1
        rangs.append(str(vues[v]))
    onglet.ouvrir(f"{adresse}#etape=99")
    e = json.loads(onglet.evaluer("""JSON.stringify(Array.from(
        document.querySelectorAll("[data-algorithme]"), (p) =>
          Array.from(p.querySelectorAll("[data-valeur]"), (b) => [
            b.dataset.rang,
            getComputedStyle(b.querySelector(".remplissage")).backgroundColor])))"""))
    for l, t, barres in zip(lettres, traces, e):
        attendus = [rangs[int(o)] for o in t.origines[-1]]
        if [b[0] for b in barres] != attendus:
            echouer(f"--stabilite: {l} ranks {[b[0] for b in barres]}, "
                    f"the CSV's origins give {attendus}")
        # Sorted, the two first bars are copies of the smallest value.
        if barres[0][1] == barres[1][1]:
            echouer(f"--stabilite: {l}'s equal values share the colour {barres[0][1]}")
    return "the ranks of equal values"


def proche(a, b, ecart=6):
    return all(abs(x - y) <= ecart for x, y in zip(a, b))


def couleur(css):
    """(r, g, b) of a computed colour, rgb(...) or rgba(...)."""
    return tuple(int(float(x)) for x in
                 css[css.index("(") + 1:css.index(")")].split(",")[:3])


def verifier_image(onglet, stats, dossier):
    """The pixels of a bar in the range and of the range's outline, in the
    light and the dark scheme, in screenshots of --trace ifr --html 24."""
    adresse = ecrire_page(stats, dossier, "ifr", ["24"])
    couleurs = {}
    for schema in ("light", "dark"):
        onglet.schema(schema)
        onglet.ouvrir(f"{adresse}#etape=5")
        g = json.loads(onglet.evaluer("""(() => {
          const p = document.querySelector('[data-algorithme="f"]');
          const barre = p.querySelector(".colonne.dedans .remplissage");
          const cadre = p.querySelector(".cadre");
          const r = (e) => { const b = e.getBoundingClientRect();
                             return [b.left, b.top, b.width, b.height]; };
          return JSON.stringify({
            barre: r(barre), cadre: r(cadre),
            fond: getComputedStyle(document.documentElement).backgroundColor,
            couleurBarre: getComputedStyle(barre).backgroundColor,
            couleurCadre: getComputedStyle(cadre).borderLeftColor,
            police: Math.min(...Array.from(document.querySelectorAll("body *"))
              .filter((e) => e.offsetParent !== null &&
                Array.from(e.childNodes).some((t) => t.nodeType === 3 &&
                                                     t.textContent.trim()))
              .map((e) => parseFloat(getComputedStyle(e).fontSize))),
          });
        })()"""))
        _, _, pixel = onglet.capture(os.path.join(dossier, f"trace-ifr-24-{schema}.png"))
        x, y, w, h = g["barre"]
        vu = pixel(int(x + w / 2), int(y + h - 4))
        if not proche(vu, couleur(g["couleurBarre"])):
            echouer(f"{schema}: a bar is drawn {vu}, not {g['couleurBarre']}")
        x, y, w, h = g["cadre"]
        vu = pixel(int(x + 1), int(y + h / 2))
        if not proche(vu, couleur(g["couleurCadre"])):
            echouer(f"{schema}: the outline is drawn {vu}, not {g['couleurCadre']}")
        fond = pixel(LARGEUR - 5, HAUTEUR - 5)
        if not proche(fond, couleur(g["fond"])):
            echouer(f"{schema}: the background is drawn {fond}, not {g['fond']}")
        if g["police"] < 14:
            echouer(f"{schema}: a text is {g['police']}px, under 14px")
        couleurs[schema] = fond
    if sum(couleurs["dark"]) >= sum(couleurs["light"]) or sum(couleurs["dark"]) > 150:
        echouer(f"the dark scheme's background {couleurs['dark']} is not dark")
    onglet.schema("light")
    return "2 screenshots: a bar, the outline, the background, the texts' size"


def verifier_regles(onglet, stats, dossier):
    """What the page says of itself: its title, named controls, space that
    plays and pauses, and a security policy that refuses a request out of
    the file."""
    adresse = ecrire_page(stats, dossier, "ifr", ["24"])
    onglet.ouvrir(adresse)
    titre = onglet.evaluer("document.title")
    if titre != ("Tri par insertion (i), tri fusion (f) et tri rapide (r), "
                 "entrée aleatoire, 24 éléments"):
        echouer(f"title {titre!r}")
    sans_nom = onglet.evaluer("""Array.from(
        document.querySelectorAll("button, input, select"),
        (e) => e.labels && e.labels.length ? "" :
               (e.getAttribute("aria-label") || e.textContent.trim()) ? "" : e.outerHTML)
        .filter((x) => x)""")
    if sans_nom:
        echouer(f"controls without a name: {sans_nom}")
    # Space plays from where the page stands to the last step and stops
    # there; pressed again before the end, it pauses.
    traces = [Trace(stats, l, ["24"]) for l in "ifr"]
    fin = attendu(traces, "etapes", 10 ** 9)[0]
    onglet.ouvrir(f"{adresse}#etape={fin - 3}")
    vitesse = """(() => { const v = document.getElementById("vitesse");
                   v.value = "%s"; v.dispatchEvent(new Event("change")); })()"""
    onglet.evaluer(vitesse % "25")
    # Each value the play button takes, kept as it changes: at 25 steps a
    # second the three steps may all be played before the test looks.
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
        echouer(f"space then the last step pressed and released the play "
                f"button as {pressions}")
    verifier_etat(onglet, "ifr", traces, "etapes", fin, "played to the end")
    # From the start at a step a second, the end is far: the second space
    # finds it playing, however long the machine takes between the two.
    onglet.evaluer(vitesse % "1")
    presse = 'document.getElementById("lecture").getAttribute("aria-pressed")'
    onglet.touche("Home", 36)
    onglet.touche(" ", 32)
    onglet.touche(" ", 32)
    if onglet.evaluer(presse) != "false":
        echouer("space did not pause")
    refus = onglet.evaluer("""new Promise((fin) => {
        document.addEventListener("securitypolicyviolation",
                                  (e) => fin(e.effectiveDirective));
        fetch("http://127.0.0.1:9/").catch(() => {});
        setTimeout(() => fin("none"), %d);
      })""" % (DELAI // 2 * 1000))
    if refus != "connect-src":
        echouer(f"a request out of the page was not refused by its policy: {refus}")
    return "the title, the controls' names, playing, pausing, the policy"


def navigateur_demarre(chemin, dossier):
    """A browser that shows pages, for the page's tests (principal's, and
    page_son's). Under an address-space limit it cannot show one in,
    the test says so and is skipped (77); without one, it stops with the
    reason."""
    navigateur = Navigateur(chemin, dossier)
    try:
        navigateur.demarrer()
    except NavigateurPerdu as e:
        navigateur.fermer()
        limite = resource.getrlimit(resource.RLIMIT_AS)[0]
        if limite == resource.RLIM_INFINITY:
            echouer(f"the browser cannot show a page: {e}")
        nom = os.path.splitext(os.path.basename(sys.argv[0]))[0]
        print(f"{nom}: under an address-space limit of {limite >> 20} MiB "
              f"(ulimit -v), the browser cannot show a page ({e}): skipped")
        sys.exit(77)
    return navigateur


def principal(nom, parties, argv, requis=()):
    """What each browser test's script ends with. `--parties` prints the
    names of its parts, one a line: CMake registers a test for each, which
    ctest runs side by side. Else `argv` is TRI_STATS CHROMIUM WORK_DIR
    [PARTIE], and the part named (every part, in one browser, where none
    is) runs in a folder of its own under WORK_DIR, so that parts running
    at once share no file. `parties` maps each name to a function of (tab,
    TRI_STATS, folder) that returns what it checked; `requis` are the other
    programs they run and their Debian packages. Exits 0 when every check
    holds, 1 with a message otherwise, 77 (skipped) when a program is
    missing, or the browser cannot show a page under the address-space
    limit the test was given (navigateur_demarre)."""
    if argv == ["--parties"]:
        print("\n".join(parties))
        return
    if len(argv) not in (3, 4) or (len(argv) == 4 and argv[3] not in parties):
        echouer(f"usage: {nom}.py TRI_STATS CHROMIUM WORK_DIR "
                f"[{'|'.join(parties)}]")
    stats, chromium, dossier = argv[:3]
    choisies = argv[3:] or list(parties)
    chemin = shutil.which(chromium)
    for programme, paquet in ((chromium, "chromium"), *requis):
        if shutil.which(programme) is None:
            print(f"{nom}: {programme} cannot be run (Debian's package "
                  f"{paquet}): skipped")
            sys.exit(77)
    dossier = os.path.abspath(dossier)
    os.makedirs(dossier, exist_ok=True)
    navigateur = navigateur_demarre(chemin, dossier)
    dits = []
    try:
        onglet = Onglet(navigateur)
        for partie in choisies:
            ici = os.path.join(dossier, partie)
            os.makedirs(ici, exist_ok=True)
            dits.append(f"{partie}: {parties[partie](onglet, stats, ici)}")
    except NavigateurPerdu as e:
        echouer(str(e))
    finally:
        navigateur.fermer()
    print(f"{nom}: " + "; ".join(dits))


# The pages whose states are checked, each a part: its name, letters,
# arguments and clocks (the 1000-element page's take a part each, its
# states being the slowest to reach).
PAGES = [("i-24", "i", ["24"], HORLOGES),
         ("f-24", "f", ["24"], HORLOGES),
         ("r-valeurs5-17", "r", ["-e", "valeurs:5", "17"], HORLOGES),
         ("ifr-24", "ifr", ["24"], HORLOGES),
         ("rf-decroissante-9", "rf", ["-e", "decroissante", "9"], HORLOGES),
         ("fi-1", "fi", ["1"], HORLOGES),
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
           "screenshots": verifier_image, "motion": verifier_mouvement,
           "ranks": verifier_rangs, "rules": verifier_regles}

if __name__ == "__main__":
    principal("trace_html", PARTIES, sys.argv[1:])
