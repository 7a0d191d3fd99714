"""What the trace page must show, worked out from tri-stats' own CSV
traces (--trace L --csv, and --csv --detail up to the fine limit): each
sort's tables after each coarse and fine step, and the page's two clocks as
its manual page describes them, for the browser tests (tests/e2e/
trace_html.py, trace_ecrans.py) to hold the page against."""

import bisect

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
        self.tables = [r["table"].split() for r in grosses]
        self.origines = [r["origins"].split() for r in grosses]
        self.comparaisons, total = [], 0
        for r in grosses:
            total += int(r["comparisons"])
            self.comparaisons.append(total)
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
            self.comp_pas, c = [], 0
            for r in self.pas:
                c += r["operation"] == "comparison"
                self.comp_pas.append(c)
        else:
            self.pas = None
            self.fin = self.C
            self.fin_etape = list(range(self.C + 1))
            self.comp_pas = self.comparaisons

    def table(self, k):
        """The table after fine step k (coarse step k above the limit)."""
        return self.pas[k]["table"].split() if self.detail else self.tables[k]

    def etape(self, k):
        """The coarse step fine step k is part of."""
        if not self.detail:
            return k
        return int(self.pas[k]["coarse_step"]) if k > 0 else 0

    def longueur(self, c):
        """Fine steps coarse step c takes (c 0: those before any step)."""
        if c == 0:
            return self.fin_etape[0]
        return self.fin_etape[c] - self.fin_etape[c - 1] if c <= self.C else 0

    def bouges(self, j):
        """The positions whose element coarse step j brought from elsewhere."""
        avant = {o: p for p, o in enumerate(self.origines[j - 1])}
        return [p for p, o in enumerate(self.origines[j]) if avant[o] != p]


class Horloges:
    """The page's clocks over the traces of its panels. On "etapes" the
    panels make each coarse step side by side, the shorter ones waiting at
    its end for the longest (one panel: a position is its fine step); on
    "comparaisons", with fine steps a position is a count of comparisons,
    without them the k-th of the distinct counts the coarse steps end on.
    Each clock's coarse ends (bornes) are where #etape=K leads."""

    def __init__(self, traces):
        self.traces = traces
        self.detail = traces[0].detail
        C = max(t.C for t in traces)
        self.fins_etapes, total = [], 0
        for c in range(C + 1):
            total += max(t.longueur(c) for t in traces)
            self.fins_etapes.append(total)
        self.instants = sorted({c for t in traces for c in t.comparaisons})

    def fin(self, horloge):
        if horloge == "etapes":
            return self.fins_etapes[-1]
        return self.instants[-1] if self.detail else len(self.instants) - 1

    def bornes(self, horloge):
        if horloge == "etapes":
            return self.fins_etapes
        return self.instants if self.detail else list(range(len(self.instants)))

    def pas(self, t, horloge, P):
        """The fine step panel `t` shows at position P."""
        if horloge == "etapes":
            if P <= 0:
                return 0
            c = bisect.bisect_left(self.fins_etapes, P)
            if c > t.C:
                return t.fin
            debut = 0 if c == 0 else t.fin_etape[c - 1]
            avant = 0 if c == 0 else self.fins_etapes[c - 1]
            return debut + min(P - avant, t.longueur(c))
        c = P if self.detail else self.instants[P]
        return bisect.bisect_right(t.comp_pas, c) - 1

    def position(self, horloge, etape=None, pas=None):
        """Where #etape=K or #pas=K opens the page."""
        if pas is not None:
            return max(0, min(pas, self.fin(horloge)))
        b = self.bornes(horloge)
        return b[min(etape, len(b) - 1)]

    def fragment(self, horloge, P):
        """The address the page writes at position P."""
        b = self.bornes(horloge)
        k = bisect.bisect_left(b, P)
        lien = f"etape={k}" if k < len(b) and b[k] == P else f"pas={P}"
        return f"#{lien}" + ("&horloge=comparaisons"
                             if horloge == "comparaisons" else "")
