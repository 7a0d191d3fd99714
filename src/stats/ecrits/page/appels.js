// The calls of a recursive sort as nested ranges, a row a depth, above the
// table and on its scale: each call entered so far drawn over its range
// [first, size) (a call on an empty range as a thin mark at its place),
// the current one lit, those on its way from the top call outlined, the
// finished ones pale. Read from the fine steps' calls and returns.

import { pourcent } from "./barres.js";
import { el } from "./dom.js";

/**
 * @typedef {import("./donnees.js").Tri} Tri
 * @typedef {import("./etat.js").EtatPas} EtatPas
 * A panel's calls: its sort, the tree's box, a box a call, and the state
 * each box shows ("" before the first, "futur", "courant", "ouvert",
 * "fini").
 * @typedef {{ tri: Tri, element: HTMLDivElement, boites: HTMLDivElement[],
 *   etats: string[] }} VueAppels
 */

const HAUTEUR_MAX = 32;  // pixels the tree takes at most
const RANG_MAX = 4;      // pixels a depth's row takes at most

/**
 * The tree of `tri`'s calls on a table of n elements, appended to
 * `parent`, as wide at most as `largeurMax`; null for a sort without calls.
 * @param {Tri} tri
 * @param {number} n
 * @param {HTMLElement} parent
 * @param {string} largeurMax
 * @returns {VueAppels | null}
 */
export function creer(tri, n, parent, largeurMax) {
  const appels = tri.appels;
  if (appels.length === 0) return null;
  const arbre = el("div", "appels");
  arbre.setAttribute("aria-hidden", "true");
  const rang = Math.max(1, Math.min(RANG_MAX, Math.floor(HAUTEUR_MAX / tri.profondeurMax)));
  arbre.style.height = `${Math.min(HAUTEUR_MAX, rang * tri.profondeurMax)}px`;
  arbre.style.maxWidth = largeurMax;
  const boites = appels.map((a) => {
    const b = el("div", "appel");
    if (a.size <= a.first) b.classList.add("vide");
    b.style.left = pourcent(a.first, n);
    b.style.width = pourcent(Math.max(0, a.size - a.first), n);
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
  return { tri, element: arbre, boites, etats: appels.map(() => "") };
}

/**
 * The calls at `etat`'s fine step.
 * @param {VueAppels} vue
 * @param {EtatPas} etat
 */
export function montrer(vue, etat) {
  const tri = vue.tri;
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
    if (e === vue.etats[i]) return;
    const b = vue.boites[i];
    b.hidden = e === "futur";
    b.classList.remove(vue.etats[i] || "futur");
    b.classList.add(e);
    vue.etats[i] = e;
  });
}
