// The code beside each panel: the sort as this program runs it, in short
// French pseudo-code (tri-stats writes its lines, from the same table that
// numbers the lines its fine trace names), the current fine step's line
// lit and the code's variables at that step. At a question, the line that
// decides it lit, with the lines its answer may lead to kept in view.

import { el } from "./dom.js";
import { variables } from "./etat.js";
import { MESSAGES as M } from "./messages.js";

/**
 * @typedef {import("./donnees.js").Tri} Tri
 * @typedef {import("./etat.js").EtatPas} EtatPas
 * A panel's code: its box, the box that scrolls, a line an item, the
 * variables' line, the line lit (0: none) and the last line kept in view
 * with it, and the panel's section, which says the line and the
 * variables to programs.
 * @typedef {{ boite: HTMLDivElement, defile: HTMLDivElement, lignes: HTMLLIElement[],
 *   variables: HTMLParagraphElement, ligne: number, jusqua: number,
 *   section: HTMLElement }} VueCode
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
  return { boite, defile, lignes, variables, ligne: 0, jusqua: 0, section };
}

/**
 * The lit line, and the lines kept in view with it, scrolled into their
 * box where they are not all in it: centred where they fit, else from the
 * lit line down (the box scrolls, never the page).
 * @param {VueCode} vue
 */
export function recentrer(vue) {
  if (vue.ligne === 0) return;
  const li = vue.lignes[vue.ligne - 1];
  const der = vue.lignes[Math.max(vue.ligne, vue.jusqua) - 1];
  const d = vue.defile;
  const haut = li.offsetTop, bas = der.offsetTop + der.offsetHeight;
  if (haut < d.scrollTop || bas > d.scrollTop + d.clientHeight) {
    d.scrollTop = bas - haut <= d.clientHeight
      ? Math.max(0, haut - (d.clientHeight - (bas - haut)) / 2) : haut;
  }
}

/**
 * The line and variables of `etat`'s fine step (at a question, of the
 * step it asks about); the lit line scrolled into the box (never the
 * page), at a question with the lines its answer may lead to.
 * @param {VueCode} vue
 * @param {EtatPas} etat
 */
export function montrer(vue, etat) {
  const q = etat.question;
  const f = q !== null ? q.pas : etat.pas;
  const ligne = q !== null ? q.ligne : f === null ? 0 : f.genre.ligne;
  const jusqua = q !== null ? q.jusqua : ligne;
  if (ligne !== vue.ligne || jusqua !== vue.jusqua || q !== null) {
    if (vue.ligne > 0 && ligne !== vue.ligne) {
      const avant = vue.lignes[vue.ligne - 1];
      avant.classList.remove("allumee");
      if (avant.classList.length === 0) avant.removeAttribute("class");
      avant.removeAttribute("aria-current");
    }
    if (ligne > 0 && ligne !== vue.ligne) {
      const li = vue.lignes[ligne - 1];
      li.classList.add("allumee");
      li.setAttribute("aria-current", "step");
    }
    vue.ligne = ligne;
    vue.jusqua = jusqua;
    recentrer(vue);
  }
  vue.variables.textContent = f === null ? "" :
    f.genre.variables.map((nom, k) => `${nom} = ${f.variables[k]}`).join("   ");
  vue.section.dataset.ligne = ligne > 0 ? String(ligne) : "";
  vue.section.dataset.variables = variables(etat);
}
