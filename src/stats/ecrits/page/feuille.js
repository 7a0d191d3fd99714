// The worksheet on paper, for printing (impression.css shows it, and only
// it, in print), as the teacher chose it (reglages.js): for each sort
// chosen, up to FEUILLE_MAX elements, the input filled and a row of empty
// cells a step under its caption (its count of comparisons, or none), for
// the student to write the table after it; with the questions, under each
// step those the prediction mode asks about it (questions.js, the same
// words), each with a blank answer, and beyond FEUILLE_MAX the captions
// and questions alone. Then, each on pages of its own, the answer key: the
// input and every step's table filled, coloured and marked as the SVG
// strip shows them (papier.js darkens the colours for a photocopy), each
// table written as its values separated by spaces, as the CSV trace's
// `table` column, with every count and every question's answer. Beyond
// CORRIGE_MAX elements the key would run to hundreds of pages: a line
// says so, and no question is printed. Built from the page's data alone,
// replaying each step's moves as the player does; nothing here sorts.
// Made when the page prints (impression.js, at beforeprint), unless
// another part has put its own pages in its place (an exercises' set).

import { el } from "./dom.js";
import { MESSAGES as M } from "./messages.js";
import { fondImprime } from "./papier.js";
import { pasQuestionnes, question } from "./questions.js";

/**
 * @typedef {import("./donnees.js").Donnees} Donnees
 * @typedef {import("./donnees.js").Tri} Tri
 * @typedef {import("./donnees.js").Etape} Etape
 * @typedef {import("./questions.js").Question} Question
 * @typedef {import("./reglages.js").Reglages} Reglages
 * Each input element's colour and ink, as the SVG strip has them.
 * @typedef {Array<[string, string]>} Teintes
 * The worksheet, at the end of the body: `montrer(r)` makes it the sheet
 * `r` (at once where it is already that sheet); `remplacer(pages)` prints
 * other pages in its place (an exercises' set), `montrer` then making the
 * sheet for later, and `remplacer(null)` puts the worksheet back.
 * @typedef {{ montrer: (r: Reglages) => void,
 *   remplacer: (pages: HTMLElement[] | null) => void }} Feuille
 */

const FEUILLE_MAX = 24;   // a row of cells fits an A4 page's width...
const CHIFFRES_MAX = 72;  // ...if its values take no more characters
// Beyond it, the key's pages would pass a few dozen: no key nor question.
export const CORRIGE_MAX = 200;
// The ink on every printed fill: white keeps as much against a darkened
// fill as the fill keeps against the paper.
const ENCRE_IMPRIMEE = "#ffffff";

/**
 * The worksheet and key of `d`'s sorts in `teintes`, made when shown.
 * @param {Donnees} d
 * @param {Teintes} teintes
 * @returns {Feuille}
 */
export function creerFeuille(d, teintes) {
  const { n, valeurs } = d;
  const fonds = teintes.map(([fond]) => fondImprime(fond));

  // A row: its caption, then (with `cases`) a cell a position, blank or
  // holding the value of the input element `o[p]`, marked by step `e`
  // (null for the input). Cells are separated by spaces, so that the
  // printed text reads as the CSV's table.
  /**
   * @param {string} legende
   * @param {ArrayLike<number>} o
   * @param {Etape | null} e
   * @param {boolean} remplie
   * @param {boolean} cases
   */
  function rang(legende, o, e, remplie, cases) {
    const r = el("div", "rang");
    r.append(el("span", "etiquette", legende));
    if (!cases) return r;
    r.append(" ");
    const ligne = el("span", "cases");
    for (let p = 0; p < n; ++p) {
      const c = el("span", "case", remplie ? valeurs[o[p]] : "");
      if (remplie) {
        c.style.background = fonds[o[p]];
        c.style.color = ENCRE_IMPRIMEE;
      }
      if (e !== null && p >= e.first && p < e.size) {
        c.classList.add("plage");
        if (p === e.first) c.classList.add("premiere");
        if (p === e.size - 1) c.classList.add("derniere");
        // Where the element lands is the student's to find.
        if (p === e.place && remplie) c.classList.add("posee");
        if (p === e.coupure) c.classList.add("coupe");
      }
      ligne.append(c);
      if (p + 1 < n) ligne.append(" ");
    }
    r.append(ligne);
    return r;
  }

  // The questions under a step, numbered through the sort: each with a
  // blank answer (the sheet) or its answer (the key).
  /** @param {Array<[number, Question]>} qs @param {boolean} corrigees */
  function questions(qs, corrigees) {
    const liste = el("div", "questions");
    for (const [numero, q] of qs) {
      const ligne = el("p", "question-imprimee");
      ligne.append(el("span", "numero", M.numeroQuestion(numero)), " ",
        el("span", "enonce", q.texte), " ");
      ligne.append(corrigees ? el("span", "reponse", M.reponseCorrigee(q.verite))
        : el("span", "reponse vide", M.reponseVide));
      liste.append(ligne);
    }
    return liste;
  }

  // A sort's rows, blank (the worksheet) or filled (the key), each step's
  // questions under it.
  /**
   * @param {Tri} tri
   * @param {boolean} corrige
   * @param {Reglages} r
   * @param {Array<Array<[number, Question]>>} parEtape
   */
  function rangs(tri, corrige, r, parEtape) {
    const cases = corrige || n <= FEUILLE_MAX;
    const o = Array.from({ length: n }, (_, p) => p);
    const liste = [rang(M.entree, o, null, true, cases)];
    tri.etapes.forEach((e, c) => {
      for (let k = 0; k < e.origines.length; ++k) o[e.lo + k] = e.origines[k];
      liste.push(rang(corrige || r.comptes ? e.legende : e.intitule, o, e, corrige, cases));
      if (parEtape[c].length > 0) liste.push(questions(parEtape[c], corrige));
    });
    return liste;
  }

  // The questions of `tri` on the reader's choice, in the prediction
  // mode's order, numbered from 1, under the coarse step each asks about.
  /** @param {Tri} tri @param {Reglages} r */
  function questionsParEtape(tri, r) {
    /** @type {Array<Array<[number, Question]>>} */
    const parEtape = tri.etapes.map(() => []);
    if (r.questions === null || n > CORRIGE_MAX) return parEtape;
    const choix = r.questions;
    pasQuestionnes(d, tri, choix).forEach((k, j) => {
      const c = d.detail ? tri.etapeDuPas[k] : k;
      parEtape[c - 1].push([j + 1, question(d, tri, k, choix, M)]);
    });
    return parEtape;
  }

  const feuille = el("section", "feuille");
  feuille.setAttribute("aria-hidden", "true");
  document.body.append(feuille);
  const quoi = M.feuilleQuoi(d.entreeEnMots, n);
  // Rows of cells a column a position where they fit the page's width;
  // else the values flow as text, each cell as wide as the widest value.
  const chiffres = Math.max(...valeurs.map((v) => v.length));
  const serree = n > FEUILLE_MAX || n * (chiffres + 1) > CHIFFRES_MAX ? " serree" : "";
  feuille.style.setProperty("--chiffres", String(chiffres));
  let faite = "";
  /** @type {HTMLElement[]} the worksheet and key as last made */
  let propres = [];
  /** @type {HTMLElement[] | null} the pages printed in their place, if any */
  let autres = null;

  /** @param {Reglages} r */
  function montrer(r) {
    const cle = JSON.stringify(r);
    if (cle === faite) return;
    faite = cle;
    const tris = d.tris.filter((t) => r.tris.includes(t.lettre));
    const parTri = tris.map((t) => questionsParEtape(t, r));
    const avecQuestions = parTri.some((p) => p.some((qs) => qs.length > 0));
    /** @type {HTMLElement[]} */
    const pages = [];
    if (n <= FEUILLE_MAX || avecQuestions) {
      tris.forEach((tri, i) => {
        const page = el("div", "fiche" + serree);
        const consigne = n <= FEUILLE_MAX ? M.consigne(quoi, avecQuestions)
          : M.consigneQuestions(quoi);
        page.append(el("h1", "", tri.nom), el("p", "consigne", consigne));
        page.append(...rangs(tri, false, r, parTri[i]));
        pages.push(page);
      });
    }
    tris.forEach((tri, i) => {
      const page = el("div", "fiche corrige" + serree);
      page.append(el("h1", "", M.corrige(tri.nom)), el("p", "consigne", quoi));
      if (n <= CORRIGE_MAX) {
        page.append(...rangs(tri, true, r, parTri[i]));
      } else {
        page.append(el("p", "consigne", M.corrigeTropLong(CORRIGE_MAX, tri.lettre)));
      }
      pages.push(page);
    });
    propres = pages;
    if (autres === null) feuille.replaceChildren(...pages);
  }

  /** @param {HTMLElement[] | null} pages */
  function remplacer(pages) {
    autres = pages;
    feuille.replaceChildren(...(pages ?? propres));
  }

  return { montrer, remplacer };
}
