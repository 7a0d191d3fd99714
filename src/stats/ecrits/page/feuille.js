// The worksheet on paper, for printing (impression.css shows it, and only
// it, in print): for each sort of the page, up to FEUILLE_MAX elements,
// the input filled and a row of empty cells a step under its caption, for
// the student to write the table after it; then, each on pages of its
// own, the answer key: the input and every step's table filled, coloured
// and marked as the SVG strip shows them, each table written as its values
// separated by spaces, as the CSV trace's `table` column. Beyond
// CORRIGE_MAX elements the key would run to hundreds of pages: a line
// says so. Built from the page's data alone, replaying each step's moves
// as the player does; nothing here sorts.

import { el } from "./dom.js";
import { MESSAGES as M } from "./messages.js";

/**
 * @typedef {import("./donnees.js").Donnees} Donnees
 * @typedef {import("./donnees.js").Tri} Tri
 * @typedef {import("./donnees.js").Etape} Etape
 * Each input element's colour and ink, as the SVG strip has them.
 * @typedef {Array<[string, string]>} Teintes
 */

const FEUILLE_MAX = 24;   // a row of cells fits an A4 page's width...
const CHIFFRES_MAX = 72;  // ...if its values take no more characters
const CORRIGE_MAX = 200;  // the key's pages stay a few dozen

/**
 * The worksheet and key of `d`'s sorts in `teintes`, at the end of the
 * body. Returns what prints in their place, for a part that prints other
 * pages (an exercises' set): `remplacer(pages)` puts those pages there,
 * `remplacer(null)` the worksheet and key again.
 * @param {Donnees} d
 * @param {Teintes} teintes
 * @returns {{ remplacer: (pages: HTMLElement[] | null) => void }}
 */
export function installerFeuille(d, teintes) {
  const { n, valeurs } = d;

  // A row: its caption, then a cell a position, blank or holding the
  // value of the input element `o[p]`, marked by step `e` (null for the
  // input). Cells are separated by spaces, so that the printed text reads
  // as the CSV's table.
  /**
   * @param {string} legende
   * @param {ArrayLike<number>} o
   * @param {Etape | null} e
   * @param {boolean} remplie
   */
  function rang(legende, o, e, remplie) {
    const r = el("div", "rang");
    r.append(el("span", "etiquette", legende), " ");
    const cases = el("span", "cases");
    for (let p = 0; p < n; ++p) {
      const c = el("span", "case", remplie ? valeurs[o[p]] : "");
      if (remplie) {
        c.style.background = teintes[o[p]][0];
        c.style.color = teintes[o[p]][1];
      }
      if (e !== null && p >= e.first && p < e.size) {
        c.classList.add("plage");
        if (p === e.first) c.classList.add("premiere");
        if (p === e.size - 1) c.classList.add("derniere");
        // Where the element lands is the student's to find.
        if (p === e.place && remplie) c.classList.add("posee");
        if (p === e.coupure) c.classList.add("coupe");
      }
      cases.append(c);
      if (p + 1 < n) cases.append(" ");
    }
    r.append(cases);
    return r;
  }

  // A sort's rows, blank (the worksheet) or filled (the key).
  /** @param {Tri} tri @param {boolean} remplies */
  function rangs(tri, remplies) {
    const o = Array.from({ length: n }, (_, p) => p);
    const liste = [rang(M.entree, o, null, true)];
    for (const e of tri.etapes) {
      for (let k = 0; k < e.origines.length; ++k) o[e.lo + k] = e.origines[k];
      liste.push(rang(e.legende, o, e, remplies));
    }
    return liste;
  }

  const feuille = el("section", "feuille");
  feuille.setAttribute("aria-hidden", "true");
  const quoi = M.feuilleQuoi(d.entreeEnMots, n);
  // Rows of cells a column a position where they fit the page's width;
  // else the values flow as text, each cell as wide as the widest value.
  const chiffres = Math.max(...valeurs.map((v) => v.length));
  const serree = n > FEUILLE_MAX || n * (chiffres + 1) > CHIFFRES_MAX ? " serree" : "";
  feuille.style.setProperty("--chiffres", String(chiffres));
  if (n <= FEUILLE_MAX) {
    for (const tri of d.tris) {
      const page = el("div", "fiche" + serree);
      page.append(el("h1", "", tri.nom), el("p", "consigne", M.consigne(quoi)));
      page.append(...rangs(tri, false));
      feuille.append(page);
    }
  }
  for (const tri of d.tris) {
    const page = el("div", "fiche corrige" + serree);
    page.append(el("h1", "", M.corrige(tri.nom)), el("p", "consigne", quoi));
    if (n <= CORRIGE_MAX) {
      page.append(...rangs(tri, true));
    } else {
      page.append(el("p", "consigne", M.corrigeTropLong(CORRIGE_MAX, tri.lettre)));
    }
    feuille.append(page);
  }
  document.body.append(feuille);
  const propres = Array.from(feuille.children);
  return { remplacer: (pages) => feuille.replaceChildren(...(pages ?? propres)) };
}
