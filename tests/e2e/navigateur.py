"""The page tests' browser: headless Chromium (Debian's chromium) driven
through its DevTools protocol over a pipe (the standard library only), its
pages opened and read as the page's tests need them, real key presses and
pointer clicks sent as a reader makes them (Input.dispatchKeyEvent,
Input.dispatchMouseEvent), and each browser test's entry (principal),
which runs its parts. The page's own clocks are read from the page
(Horloges): the pure module that makes them is tested by Node
(tests/page/), the browser tests hold what the page shows against them
and against the program's CSV traces (trace_modele.py).

Chromium is started with --remote-debugging-pipe: commands go in on its
descriptor 3, answers and events come out on its descriptor 4, each a JSON
text ended by a NUL byte. Every browser test starts its browser through
navigateur_demarre: under an address-space limit it cannot show a page in,
a test says so and is skipped (ulimit -v: Chromium reserves far more
address space than it uses; a data limit caps it instead), which the test
trace_html_address_limit holds under 1 GiB.

The parts: each browser script but page_son.py is cut into parts, a page
or a group of checks each, which `SCRIPT --parties` lists and
tests/CMakeLists.txt registers as a test each (trace_html.ifr-24,
page_impression.ri-decroissante-200), so that `ctest -j` runs them side
by side, each counting for 2 of ctest's jobs (tri_test_navigateur says
why); run without a part, a script runs them all in one browser. Each part
works in a folder of its own under the test's, where it leaves its pages
and screenshots (build/tests/trace_html/ifr-24/), so that parts running at
once share no file.

The scripts wait for what they check rather than for a set time: a
condition is evaluated again until it holds (Onglet.attendre,
attendre_fragment), asked again of the new page where the page opened
afresh while it was evaluated (a click on "Nouvel essai" or "Tracer"
reloads it; DevTools then answers that the page navigated, which failed
page_exercice.essais once in a loaded run), and a browser command or a condition has DELAI, 180 s,
before the test gives the browser up: ten times the slowest command alone
(printing the 200-element page to PDF, 12 to 17 s), which took over 60 s
on a loaded machine. The few pauses left wait out what the page does on a
clock of its own (its address rewritten at most every 60 ms, a verdict
that must still be there 3 s on).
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

# What each panel shows, read from its data attributes.
ETAT_JS = """JSON.stringify({
  fragment: location.hash,
  panneaux: Array.from(document.querySelectorAll("[data-algorithme]"), (p) => ({
    lettre: p.dataset.algorithme,
    etape: Number(p.dataset.etape),
    pas: p.dataset.pas === undefined ? null : Number(p.dataset.pas),
    ligne: p.dataset.ligne === undefined ? null : p.dataset.ligne,
    variables: p.dataset.variables === undefined ? null : p.dataset.variables,
    valeurs: Array.from(p.querySelectorAll(".colonne"), (b) => b.dataset.valeur),
    origines: Array.from(p.querySelectorAll(".colonne"), (b) => b.dataset.origine),
    compares: Array.from(p.querySelectorAll("[data-compare]"),
      (e) => [e.dataset.lieu || "table", Number(e.dataset.position)]) }))
})"""

# The panels as text: each element's tag, its classes sorted and its
# attributes sorted (an empty style or class attribute as none), its
# children; texts quoted.
DOM_JS = """(() => {
  const canon = (n) => {
    if (n.nodeType === 3) return JSON.stringify(n.textContent);
    if (n.nodeType !== 1) return "";
    // An empty style or class is none.
    const a = Array.from(n.attributes, (x) => x.name === "class" ?
      `class=${[...n.classList].sort().join(" ")}` : `${x.name}=${x.value}`)
      .filter((x) => x !== "style=" && x !== "class=").sort();
    return `<${n.tagName} ${a.join(" ")}>${Array.from(n.childNodes, canon).join("")}</>`;
  };
  return canon(document.getElementById("panneaux"));
})()"""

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


# What DevTools answers a command on a page that navigated while it ran (a
# page that opens itself afresh: "Tracer", "Nouvel essai", a mode's button).
NAVIGUEE = "Inspected target navigated or closed"


class PageRechargee(Exception):
    """The page navigated while a command on it ran."""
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
                    if r["error"].get("message") == NAVIGUEE:
                        raise PageRechargee(f"{methode}: {r['error']}")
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
            try:
                v = self.evaluer(expression)
            except PageRechargee:
                # Waiting is for a page that may be opening afresh: the
                # next evaluation asks the new one.
                v = None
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
        """What each panel shows: its letter, coarse and fine steps, lit
        line and variables, its bars' values and origins, and its compared
        elements as (place, position)."""
        return json.loads(self.evaluer(ETAT_JS))

    def dom(self):
        """The panels' elements, attributes and texts, each element's
        classes and attributes in order: the same for the same state."""
        return self.evaluer(DOM_JS)

    def touche(self, nom, code, majuscule=False):
        """A key pressed and released; with Shift where `majuscule`."""
        for genre in ("keyDown", "keyUp"):
            self.commande("Input.dispatchKeyEvent", type=genre, key=nom,
                          code="Space" if nom == " " else nom,
                          windowsVirtualKeyCode=code,
                          modifiers=8 if majuscule else 0)

    def attendre_fragment(self, fragment):
        """Waits for the address's fragment to be `fragment` (the page
        rewrites it at most every few tens of ms); the test fails with the
        fragment it has where it never is, within DELAI."""
        fin = time.monotonic() + DELAI
        while (vu := self.evaluer("location.hash")) != fragment:
            if time.monotonic() > fin:
                echouer(f"the address's fragment is still {vu}, not "
                        f"{fragment}, after {DELAI} s")
            time.sleep(0.02)

    def attendre_dessin(self):
        """Returns once the page has laid out and drawn twice."""
        self.evaluer("new Promise((f) => requestAnimationFrame(() => "
                     "requestAnimationFrame(() => f(1))))")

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


def ecrire_page(stats, dossier, lettres, arguments, options=()):
    """Writes the page of --trace LETTRES --html OPTIONS ARGUMENTS in
    `dossier`; its address."""
    nom = re.sub(r"[^A-Za-z0-9:-]+", "_", "-".join([*options, *arguments]))
    chemin = os.path.join(dossier, f"trace-{lettres}-{nom}.html")
    with open(chemin, "wb") as f:
        f.write(lancer([stats, "--trace", lettres, "--html", *options,
                        *arguments]))
    return "file://" + chemin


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
    except (NavigateurPerdu, PageRechargee) as e:
        echouer(str(e))
    finally:
        navigateur.fermer()
    print(f"{nom}: " + "; ".join(dits))


class Horloges:
    """The clocks of the page open in `onglet`, as its script makes them
    (horloges.js, window.triPage): each clock's end, its coarse ends
    (bornes, where #etape=K leads), the fine step a panel shows at a
    position, where an address's link opens, and the link the page writes
    at a position. Panels are named by their index in the page."""

    def __init__(self, onglet):
        self.onglet = onglet
        self.cache = {}

    def _lire(self, expression):
        if expression not in self.cache:
            self.cache[expression] = json.loads(self.onglet.evaluer(
                f"JSON.stringify((() => {{ const T = window.triPage; "
                f"return {expression}; }})())"))
        return self.cache[expression]

    def fin(self, horloge):
        return self._lire(f"T.horloges.{horloge}.fin")

    def bornes(self, horloge):
        return self._lire(f"T.horloges.{horloge}.bornes")

    def pas(self, i, horloge, P):
        """The fine step panel i shows at position P of `horloge`."""
        return self._lire(f"T.horloges.{horloge}.pas(T.donnees.tris[{i}], {P})")

    def tous_les_pas(self, i, horloge):
        """The fine step panel i shows at each position of `horloge`."""
        return self._lire(f"Array.from({{ length: T.horloges.{horloge}.fin + 1 }}, "
                          f"(_, P) => T.horloges.{horloge}.pas(T.donnees.tris[{i}], P))")

    def position(self, horloge, etape=None, pas=None):
        """Where #etape=K or #pas=K (on `horloge`) opens the page."""
        lien = f"etape={etape}" if pas is None else f"pas={pas}"
        if horloge == "comparaisons":
            lien += "&horloge=comparaisons"
        P = self._lire(f"T.lireLien(T.horloges, new URLSearchParams({json.dumps(lien)})).P")
        return max(0, min(P, self.fin(horloge)))

    def fragment(self, horloge, P):
        """The address the page writes at position P."""
        lien = self._lire(f"T.lien(T.horloges.{horloge}, {P})")
        return f"#{lien}" + ("&horloge=comparaisons"
                             if horloge == "comparaisons" else "")
