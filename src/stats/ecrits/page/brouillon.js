// What a sort holds beside its table, as the data block names it: during
// a merge, its two scratch halves ag and ad, drawn under the range they
// were copied from (ag under [first, middle), ad under [middle, size),
// each in its colour), a cell an element (a small bar, its height the
// value's, and the value under it wherever a bar's value fits its column)
// with the positions indg and indd marked under them and the destination
// i above; during an insertion, the key held aside and its value, under
// the position it would take if the loop stopped there (j + 1). A cell is
// its column's width, without a gap where the columns have none, so that
// it is drawn at least a pixel wide whatever the screen. At a question,
// the cells it is about carry the class sujet and data-sujet (the key, a
// merge's two heads), and the markers stand where the step asked about
// finds them.

import { pourcent, serrees, tient } from "./barres.js";
import { el } from "./dom.js";
import { variable } from "./etat.js";

/**
 * @typedef {import("./barres.js").Echelle} Echelle
 * @typedef {import("./barres.js").VueBarres} VueBarres
 * @typedef {import("./donnees.js").Lieu} Lieu
 * @typedef {import("./donnees.js").SorteBrouillon} SorteBrouillon
 * @typedef {import("./etat.js").EtatPas} EtatPas
 * A panel's scratch: which it is, the data's scale, the bars it stands
 * under (whose columns it shares), its box and row, a cell a position of
 * the table (the merge's halves: a small bar and its value) or the key's
 * one cell, and the merge's markers indg, indd (under the row) and i
 * (over the bars).
 * @typedef {{ sorte: SorteBrouillon, echelle: Echelle, barres: VueBarres,
 *   boite: HTMLDivElement, rangee: HTMLDivElement, cellules: HTMLDivElement[],
 *   marqueurs: Record<string, HTMLDivElement> }} VueBrouillon
 */

/**
 * The scratch `sorte` on the scale `ech`, appended to `parent`, its
 * marker i on `barres`: for merge sort a cell a position (each cell
 * belongs to ag or ad by where it stands in the merge shown) and the
 * three markers, for insertion the key; null for a sort without one, or
 * where the page shows no fine step.
 * @param {SorteBrouillon} sorte
 * @param {Echelle} ech
 * @param {HTMLElement} parent
 * @param {VueBarres} barres
 * @returns {VueBrouillon | null}
 */
export function creer(sorte, ech, parent, barres) {
  const { n, detail } = ech.d;
  if (!detail || sorte === "aucun") return null;
  const boite = el("div", `brouillon brouillon-${sorte}`);
  const rangee = el("div", "rangee");
  rangee.style.maxWidth = barres.element.style.maxWidth;
  boite.append(rangee);
  /** @type {HTMLDivElement[]} */
  const cellules = [];
  /** @type {Record<string, HTMLDivElement>} */
  const marqueurs = {};
  if (sorte === "moities") {
    for (let p = 0; p < n; ++p) {
      const c = el("div", "cellule");
      c.style.left = pourcent(p, n);
      c.style.width = pourcent(1, n);
      const nombre = el("div", "nombre");
      nombre.hidden = true;
      c.append(el("div", "mini"), nombre);
      c.hidden = true;
      rangee.append(c);
      cellules.push(c);
    }
    for (const nom of ["indg", "indd", "i"]) {
      const m = el("div", `marqueur marqueur-${nom}`);
      m.setAttribute("aria-hidden", "true");
      m.hidden = true;
      (nom === "i" ? barres.element : rangee).append(m);
      marqueurs[nom] = m;
    }
  } else {
    const c = el("div", "cellule cle");
    c.dataset.lieu = "cle";
    c.dataset.position = "0";
    c.append(el("div", "mini"), el("span", "etiquette-cle"));
    c.hidden = true;
    rangee.append(c);
    cellules.push(c);
  }
  parent.append(boite);
  return { sorte, echelle: ech, barres, boite, rangee, cellules, marqueurs };
}

/**
 * Cell `c` holding the element `o` (its input position; -1: none).
 * @param {Echelle} ech
 * @param {HTMLElement} c
 * @param {number} o
 */
function remplir(ech, c, o) {
  const mini = /** @type {HTMLElement} */ (c.firstChild);
  if (o < 0) {
    delete c.dataset.valeur;
    c.removeAttribute("title");
    c.classList.add("libre");
    mini.removeAttribute("style");
    return;
  }
  const { valeurs, nombres } = ech.d;
  const { bas, haut } = ech;
  c.classList.remove("libre");
  c.dataset.valeur = valeurs[o];
  c.title = valeurs[o];
  const x = nombres[o];
  mini.style.setProperty("--part", String(Math.abs(x) / (haut - bas)));
  mini.style.setProperty("--base", String((Math.min(x, 0) - bas) / (haut - bas)));
}

/**
 * A compared cell says which of the comparison's two it is ("a", "b").
 * @param {HTMLElement} c
 * @param {string | null} cote
 */
const marquer = (c, cote) => {
  if (cote !== null) c.dataset.compare = cote; else delete c.dataset.compare;
};

/**
 * Marker `m` under position p of the table (-1: hidden).
 * @param {HTMLElement} m
 * @param {number} p
 * @param {number} n
 */
function placer(m, p, n) {
  m.hidden = p < 0;
  if (p >= 0) m.style.left = pourcent(p + 0.5, n); else m.removeAttribute("style");
}

/**
 * The scratch at `etat`'s fine step.
 * @param {VueBrouillon} b
 * @param {EtatPas} etat
 */
export function montrer(b, etat) {
  const { n, valeurs } = b.echelle.d;
  // At a question: the step asked about frames the scratch and places
  // the markers, none of its marks shown; the cells it is about marked.
  const q = etat.question;
  const f = q !== null ? null : etat.pas;
  const vars = q !== null ? q.pas : etat.pas;
  /** @type {Map<string, string>} */
  const sujets = new Map();
  if (q !== null) for (const s of q.sujets) sujets.set(`${s.lieu} ${s.position}`, s.sujet);
  /** @param {HTMLElement} c @param {string} lieu @param {number} p */
  const marquerSujet = (c, lieu, p) => {
    const s = sujets.get(`${lieu} ${p}`);
    c.classList.toggle("sujet", s !== undefined);
    if (s !== undefined) c.dataset.sujet = s; else delete c.dataset.sujet;
  };
  /** @param {Lieu} lieu @param {number} p */
  const compare = (lieu, p) => f === null || f.geste !== "comparaison" ? null
    : f.genre.lieuA === lieu && f.a === p ? "a"
    : f.genre.lieuB === lieu && f.b === p ? "b" : null;
  /** @param {Lieu} lieu @param {number} p */
  const source = (lieu, p) => f !== null && f.geste === "ecriture" &&
    f.genre.lieuA === lieu && f.a === p;
  const e = q !== null ? q.etape : etat.e;
  const tenue = q !== null ? q.cle : etat.cle;
  if (b.sorte === "cle") {
    const c = b.cellules[0];
    c.hidden = tenue < 0;
    if (tenue < 0 || e === null || e.cle === null) {
      // Empty, as it was made, however it was reached.
      for (const a of ["data-valeur", "data-compare", "data-sujet", "title", "style"]) {
        c.removeAttribute(a);
      }
      c.classList.remove("source", "libre", "sujet");
      /** @type {HTMLElement} */ (c.firstChild).removeAttribute("style");
      /** @type {HTMLElement} */ (c.lastChild).textContent = "";
    } else {
      remplir(b.echelle, c, tenue);
      /** @type {HTMLElement} */ (c.lastChild).textContent = `cle = ${valeurs[tenue]}`;
      marquerSujet(c, "cle", 0);
      // Under the position the key would take now: j + 1, or j once
      // A[j] has moved up.
      const vj = f === null || f.genre.variables[1] !== "j" ? undefined : variable(f, "j");
      const j = vj !== undefined ? Number(vj) : e.cle - 1;
      const decale = f !== null && f.geste === "ecriture" && f.genre.lieuA === "table";
      // Centred under that column, kept within the table's width.
      const W = b.rangee.clientWidth;
      const w = c.offsetWidth;
      const centre = ((decale ? j : j + 1) + 0.5) * (W / n);
      c.style.left = `${Math.max(0, Math.min(W - w, centre - w / 2))}px`;
      marquer(c, compare("cle", 0));
      c.classList.toggle("source", source("cle", 0));
    }
    return;
  }
  // The scratch of the merge shown (at a question on another step's
  // start, the one before's is not).
  const ouvert = etat.ag !== null && etat.ad !== null && e !== null && e.coupure !== null &&
    e === etat.e;
  // The values' row where the bars keep theirs.
  b.boite.classList.toggle("avec-nombres", b.barres.nombres);
  b.rangee.classList.toggle("serree", serrees(b.barres));
  for (let p = 0; p < n; ++p) {
    const c = b.cellules[p];
    const dans = ouvert && e !== null && p >= e.first && p < e.size;
    c.hidden = !dans;
    if (!dans || e === null || e.coupure === null || etat.ag === null || etat.ad === null) {
      // Empty, as it was made, however it was reached.
      if ("lieu" in c.dataset) {
        for (const a of ["data-lieu", "data-position", "data-compare", "data-valeur", "data-sujet",
          "title"]) {
          c.removeAttribute(a);
        }
        c.className = "cellule";
        /** @type {HTMLElement} */ (c.firstChild).removeAttribute("style");
        const nombre = /** @type {HTMLElement} */ (c.lastChild);
        nombre.textContent = "";
        nombre.hidden = true;
      }
      continue;
    }
    const lieu = p < e.coupure ? "ag" : "ad";
    const k = p - (lieu === "ag" ? e.first : e.coupure);
    c.dataset.lieu = lieu;
    c.dataset.position = String(k);
    c.classList.toggle("ag", lieu === "ag");
    c.classList.toggle("ad", lieu === "ad");
    const o = (lieu === "ag" ? etat.ag : etat.ad)[k];
    remplir(b.echelle, c, o);
    const nombre = /** @type {HTMLElement} */ (c.lastChild);
    nombre.textContent = o < 0 ? "" : valeurs[o];
    nombre.hidden = o < 0 || !tient(b.barres, valeurs[o]);
    marquer(c, compare(lieu, k));
    c.classList.toggle("source", source(lieu, k));
    marquerSujet(c, lieu, k);
  }
  // indg, indd and i, from the step's variables where it names them.
  /** @type {Record<string, number>} */
  const v = vars === null ? {} : Object.fromEntries(vars.genre.variables.map((nom, k) =>
    [nom, Number(vars.variables[k])]));
  const boucle = ouvert && "indg" in v && e !== null && e.coupure !== null;
  const ag = etat.ag === null ? 0 : etat.ag.length, ad = etat.ad === null ? 0 : etat.ad.length;
  placer(b.marqueurs.indg, boucle && e !== null && v.indg < ag ? e.first + v.indg : -1, n);
  placer(b.marqueurs.indd, boucle && e !== null && e.coupure !== null && v.indd < ad
    ? e.coupure + v.indd : -1, n);
  placer(b.marqueurs.i, boucle ? v.i : -1, n);
}

/**
 * The box of the cell a write of `etat` reads from, outside the table:
 * a scratch cell or the key; null where there is none.
 * @param {VueBrouillon | null} b
 * @param {EtatPas} etat
 * @returns {DOMRect | null}
 */
export function boiteSource(b, etat) {
  const f = etat.pas;
  if (b === null || f === null || f.geste !== "ecriture" || etat.e === null) return null;
  const lieu = f.genre.lieuA;
  if (lieu === "table") return null;
  const e = etat.e;
  const c = lieu === "cle" ? b.cellules[0] :
    b.cellules[(lieu === "ag" ? e.first : /** @type {number} */ (e.coupure)) + f.a];
  return c && !c.hidden ? c.getBoundingClientRect() : null;
}
