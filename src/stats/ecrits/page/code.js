// The code beside each panel: the sort as this program runs it, in short
// French pseudo-code (tri-stats writes its lines, from the same table that
// numbers the lines its fine trace names), the current fine step's line
// lit and the code's variables at that step.

import { el } from "./dom.js";
import { variables } from "./etat.js";
import { MESSAGES as M } from "./messages.js";

/**
 * @typedef {import("./donnees.js").Tri} Tri
 * @typedef {import("./etat.js").EtatPas} EtatPas
 * A panel's code: its box, the box that scrolls, a line an item, the
 * variables' line, the line lit (0: none), and the panel's section, which
 * says the line and the variables to programs.
 * @typedef {{ boite: HTMLDivElement, defile: HTMLDivElement, lignes: HTMLLIElement[],
 *   variables: HTMLParagraphElement, ligne: number, section: HTMLElement }} VueCode
 */

/**
 * The code box of `tri`, appended to `parent`: a line an item, numbered
 * from 1 as the fine CSV's `line` column numbers them; `section` is the
 * panel's.
 * @param {Tri} tri
 * @param {HTMLElement} parent
 * @param {HTMLElement} section
 * @returns {VueCode}
 */
export function creer(tri, parent, section) {
  const boite = el("div", "code");
  const defile = el("div", "defile");
  // Scrolled by keyboard too.
  defile.tabIndex = 0;
  defile.setAttribute("role", "region");
  defile.setAttribute("aria-label", M.codeDe(tri.nom));
  const liste = el("ol", "lignes");
  const lignes = tri.code.map(([retrait, texte], k) => {
    const li = el("li");
    li.dataset.ligne = String(k + 1);
    li.style.setProperty("--retrait", String(retrait));
    if (retrait === 0 && k > 0) li.classList.add("fonction");
    li.append(el("span", "texte", texte));
    liste.append(li);
    return li;
  });
  defile.append(liste);
  const variables = el("p", "variables");
  boite.append(defile, variables);
  parent.append(boite);
  return { boite, defile, lignes, variables, ligne: 0, section };
}

/**
 * The lit line scrolled into its box where it is not all in it.
 * @param {VueCode} vue
 */
export function recentrer(vue) {
  if (vue.ligne === 0) return;
  const li = vue.lignes[vue.ligne - 1];
  const d = vue.defile;
  if (li.offsetTop < d.scrollTop || li.offsetTop + li.offsetHeight > d.scrollTop + d.clientHeight) {
    d.scrollTop = Math.max(0, li.offsetTop - (d.clientHeight - li.offsetHeight) / 2);
  }
}

/**
 * The line and variables of `etat`'s fine step; the lit line scrolled
 * into the box (never the page).
 * @param {VueCode} vue
 * @param {EtatPas} etat
 */
export function montrer(vue, etat) {
  const f = etat.pas;
  const ligne = f === null ? 0 : f.genre.ligne;
  if (ligne !== vue.ligne) {
    if (vue.ligne > 0) {
      const avant = vue.lignes[vue.ligne - 1];
      avant.classList.remove("allumee");
      if (avant.classList.length === 0) avant.removeAttribute("class");
      avant.removeAttribute("aria-current");
    }
    if (ligne > 0) {
      const li = vue.lignes[ligne - 1];
      li.classList.add("allumee");
      li.setAttribute("aria-current", "step");
    }
    vue.ligne = ligne;
    recentrer(vue);
  }
  vue.variables.textContent = f === null ? "" :
    f.genre.variables.map((nom, k) => `${nom} = ${f.variables[k]}`).join("   ");
  vue.section.dataset.ligne = ligne > 0 ? String(ligne) : "";
  vue.section.dataset.variables = variables(etat);
}
