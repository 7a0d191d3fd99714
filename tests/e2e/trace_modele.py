"""What the trace page must show, worked out from tri-stats' own CSV
traces (--trace L --csv, and --csv --detail up to the fine limit): each
sort's tables after each coarse and fine step, for the browser tests
(tests/e2e/trace_html.py, trace_ecrans.py, page_predire.py,
page_exercice.py) to hold the page against at the fine steps its clocks
name (navigateur.Horloges). The page's script replays the moves its data
block writes and holds no sort, so that it shows only what the program's
sorts did; what it must show is therefore read from the program's own
traces, never from a sort written here."""

from outils import lancer

DETAIL_MAX = 200  # the fine limit: up to it the page plays fine steps


def lire_csv(texte):
    lignes = texte.splitlines()
    colonnes = lignes[0].split(",")
    return [dict(zip(colonnes, l.split(","))) for l in lignes[1:]]


class Trace:
    """One sort's trace: its coarse rows, its fine rows where the page
    shows them, and what follows from them as the page's data says it."""

    def __init__(self, stats, lettre, arguments):
        self.lettre = lettre
        grosses = lire_csv(lancer([stats, "--trace", lettre, "--csv",
                                   *arguments]).decode())
        self.etapes = grosses
        self.tables = [r["table"].split() for r in grosses]
        self.origines = [r["origins"].split() for r in grosses]
        self.C = len(grosses) - 1
        self.n = len(self.tables[0])
        self.detail = self.n <= DETAIL_MAX
        if self.detail:
            self.pas = lire_csv(lancer([stats, "--trace", lettre, "--csv",
                                        "--detail", *arguments]).decode())
            self.fin = len(self.pas) - 1
            self.fin_etape = [0] * (self.C + 1)
            for k, r in enumerate(self.pas[1:], 1):
                self.fin_etape[int(r["coarse_step"])] = k
            if self.C > 0:
                self.fin_etape[0] = 0
        else:
            self.pas = None
            self.fin = self.C
            self.fin_etape = list(range(self.C + 1))

    def table(self, k):
        """The table after fine step k (coarse step k above the limit)."""
        return self.pas[k]["table"].split() if self.detail else self.tables[k]

    def etape(self, k):
        """The coarse step fine step k is part of."""
        if not self.detail:
            return k
        return int(self.pas[k]["coarse_step"]) if k > 0 else 0

    def bouges(self, j):
        """The positions whose element coarse step j brought from elsewhere."""
        avant = {o: p for p, o in enumerate(self.origines[j - 1])}
        return [p for p, o in enumerate(self.origines[j]) if avant[o] != p]


def attendu_pas(t, k):
    """What panel `t` shows at fine step k, as its fine CSV row says."""
    r = t.pas[k]
    compares = []
    if r["operation"] == "comparison":
        compares = sorted([(r["a_where"], int(r["a"])),
                           (r["b_where"], int(r["b"]))])
    return {"pas": k, "ligne": r["line"] if k > 0 else "",
            "variables": r["variables"], "compares": compares}
