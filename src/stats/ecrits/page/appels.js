// The calls of a recursive sort as nested ranges, a row a depth, above the
// table and on its scale: each call entered so far drawn over its range
// [first, size) (a call on an empty range as a thin mark at its place),
// the current one lit, those on its way from the top call outlined, the
// finished ones pale. Read from the fine steps' calls and returns.
"use strict";
const Appels = (() => {
  const { n } = Donnees;
  const HAUTEUR_MAX = 32;  // pixels the tree takes at most
  const RANG_MAX = 4;      // pixels a depth's row takes at most

  const pourcent = (x) => `${(100 * x) / n}%`;

  // The tree of `pan`'s sort, appended to `parent`; nothing for a sort
  // without calls.
  function creer(pan, parent) {
    const appels = pan.tri.appels;
    pan.arbre = null;
    if (appels.length === 0) return;
    const arbre = document.createElement("div");
    arbre.className = "appels";
    arbre.setAttribute("aria-hidden", "true");
    const rang = Math.max(1, Math.min(RANG_MAX, Math.floor(HAUTEUR_MAX / pan.tri.profondeurMax)));
    arbre.style.height = `${Math.min(HAUTEUR_MAX, rang * pan.tri.profondeurMax)}px`;
    arbre.style.maxWidth = pan.barres.style.maxWidth;
    const boites = appels.map((a) => {
      const b = document.createElement("div");
      b.className = "appel";
      if (a.size <= a.first) b.classList.add("vide");
      b.style.left = pourcent(a.first);
      b.style.width = pourcent(Math.max(0, a.size - a.first));
      b.style.top = `${Math.min(HAUTEUR_MAX - rang, (a.profondeur - 1) * rang)}px`;
      b.style.height = `${Math.max(1, rang - 1)}px`;
      b.hidden = true;
      b.dataset.first = String(a.first);
      b.dataset.size = String(a.size);
      b.dataset.profondeur = String(a.profondeur);
      arbre.append(b);
      return b;
    });
    parent.append(arbre);
    pan.arbre = { element: arbre, boites, etats: appels.map(() => "") };
  }

  // The calls at `etat`'s fine step.
  function montrer(pan, etat) {
    if (pan.arbre === null) return;
    const tri = pan.tri;
    const k = etat.k;
    const courant = tri.appelDuPas[k];
    // The current call and its callers, up to the top call.
    const chemin = new Set();
    for (let a = courant; a >= 0; a = tri.appels[a].parent) chemin.add(a);
    tri.appels.forEach((a, i) => {
      const e = a.entree > k ? "futur"
        : i === courant ? "courant"
        : chemin.has(i) ? "ouvert"
        : a.sortie <= k ? "fini" : "ouvert";
      if (e === pan.arbre.etats[i]) return;
      const b = pan.arbre.boites[i];
      b.hidden = e === "futur";
      b.classList.remove(pan.arbre.etats[i] || "futur");
      b.classList.add(e);
      pan.arbre.etats[i] = e;
    });
  }

  return { creer, montrer };
})();
