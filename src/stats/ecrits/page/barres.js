// A panel's table as bars: a column a position, its fill's height the
// value's, its value written under it where it fits and the positions
// under the values at a stride where they fit, both measured in the font
// the page draws them with. The columns share the panel's width up to
// LARGEUR_MAX each, centred beyond. Every column is at least one pixel
// wide: where the table has more elements than the panel has pixels,
// neighbouring columns share one pixel column, the tallest showing. Marks:
// the coarse step's range (outlined, its split dashed), the placed element,
// the compared or exchanged pair, a write's destination and source; at a
// question, the range of the step it asks about and the elements it is
// about (class sujet, data-sujet) in place of the step's own marks.

import { el } from "./dom.js";
import { MESSAGES as M } from "./messages.js";

/**
 * @typedef {import("./donnees.js").Donnees} Donnees
 * @typedef {import("./etat.js").EtatPas} EtatPas
 * The scale every bar of the page is drawn on: the data, the zero line's
 * range [bas, haut], and how far each element's colour is mixed towards
 * the ink (its rank among equal values, in percent).
 * @typedef {{ d: Donnees, bas: number, haut: number, versEncre: (o: number) => number }} Echelle
 * A column: its element, its fill and its value's label, the element it
 * shows (its input position, -1 before the first) and its marks' classes.
 * @typedef {{ c: HTMLDivElement, r: HTMLDivElement, v: HTMLDivElement, o: number,
 *   marques: string }} Colonne
 * A panel's bars: the data's scale, the bars' box, a column a position,
 * the range's outline and a merge's split, the positions' row; as laid
 * out, a drawn column's width in pixels, how many columns share one and
 * whether the values' row is kept (one value at least fits a column); the
 * values' font, and the range the marks were last drawn for.
 * @typedef {{ echelle: Echelle, element: HTMLDivElement, colonnes: Colonne[],
 *   cadre: HTMLDivElement, coupure: HTMLDivElement, positions: HTMLDivElement,
 *   largeur: number, groupe: number, nombres: boolean, policeNombres: string,
 *   plage: string | null }} VueBarres
 */

// Pixels a column is wide at most: a short table's bars widen to fill the
// panel (six elements take 836 of a 1280-pixel screen's pixels beside the
// code) up to this, ten times the values' 14-pixel figures, past which a
// bar reads as an area and its value under it as lost; centred beyond.
const LARGEUR_MAX = 160;
const ESPACE_MIN = 5;    // pixels a column needs to keep a gap beside its bar
const MARGE = 3;         // pixels a label keeps free within its column
const FOULES = [1, 2, 5, 10, 20, 50, 100, 200, 500];  // strides of the positions
// With the ranks among equal values, each copy of a value is mixed by
// its rank towards the page's ink, the last ENCRE_MAX percent of the way.
// Towards the ink and not the panel: the ink stands further from the
// panel than any bar's colour, so every copy keeps at least its colour's
// 3:1 against the panel (faded towards the panel, the last copies of a
// bar out of the range were at 1.5:1 in the light scheme).
const ENCRE_MAX = 60;

/**
 * The scale of `d`'s bars.
 * @param {Donnees} d
 * @returns {Echelle}
 */
export function echelle(d) {
  const { valeurs, nombres, rangs } = d;
  // The bars stand on the zero line, at the bottom unless values are
  // negative: those hang below it.
  const bas = Math.min(0, ...nombres);
  const haut = Math.max(0, ...nombres) > bas ? Math.max(0, ...nombres) : bas + 1;
  /** @type {Map<string, number>} */
  const copies = new Map();
  if (rangs !== null) {
    valeurs.forEach((v, k) => copies.set(v, Math.max(copies.get(v) || 0, rangs[k])));
  }
  /** @param {number} o */
  const versEncre = (o) => {
    const c = copies.get(valeurs[o]) || 0;
    return rangs !== null && c > 1 ? (ENCRE_MAX * (rangs[o] - 1)) / (c - 1) : 0;
  };
  return { d, bas, haut, versEncre };
}

/**
 * A width in percent of the table's: x positions of n.
 * @param {number} x
 * @param {number} n
 */
export const pourcent = (x, n) => `${(100 * x) / n}%`;

/**
 * The bars of a panel on the scale `ech`, appended to `parent`.
 * @param {Echelle} ech
 * @param {HTMLElement} parent
 * @returns {VueBarres}
 */
export function creer(ech, parent) {
  const { n, rangs } = ech.d;
  const barres = el("div", "barres");
  barres.setAttribute("role", "img");
  if (rangs !== null) barres.classList.add("rangs");
  barres.style.maxWidth = `${n * LARGEUR_MAX}px`;
  /** @type {Colonne[]} */
  const colonnes = [];
  for (let p = 0; p < n; ++p) {
    const c = el("div", "colonne");
    c.dataset.position = String(p);
    const r = el("div", "remplissage");
    const v = el("div", "nombre");
    c.append(r, v);
    colonnes.push({ c, r, v, o: -1, marques: "" });
    barres.append(c);
  }
  const cadre = el("div", "cadre");
  const coupure = el("div", "coupure");
  barres.append(cadre, coupure);
  const positions = el("div", "positions");
  positions.setAttribute("aria-hidden", "true");
  positions.style.maxWidth = barres.style.maxWidth;
  parent.append(barres, positions);
  return { echelle: ech, element: barres, colonnes, cadre, coupure, positions,
    largeur: 0, groupe: 1, nombres: false, policeNombres: "", plage: null };
}

// The font the page draws `e` with, bold as the placed element's value
// is, and a text's width in it.
/** @param {Element} e */
const police = (e) => {
  const s = getComputedStyle(e);
  return `bold ${s.fontSize} ${s.fontFamily}`;
};
const mesure = /** @type {CanvasRenderingContext2D} */ (
  document.createElement("canvas").getContext("2d"));
/** @type {Map<string, number>} */
const largeurs = new Map();
/**
 * The width in pixels of `texte` in the font `font`.
 * @param {string} texte
 * @param {string} font
 * @returns {number}
 */
export function largeurTexte(texte, font) {
  const cle = `${font}|${texte}`;
  let l = largeurs.get(cle);
  if (l === undefined) {
    mesure.font = font;
    l = mesure.measureText(texte).width;
    largeurs.set(cle, l);
  }
  return l;
}

/**
 * Lays the columns out on the panel's width in pixels: each column its
 * share, or, under one pixel, a group of neighbours a pixel column; the
 * values where each fits its column, the positions at the smallest
 * stride whose labels stand apart.
 * @param {VueBarres} vue
 */
export function disposer(vue) {
  const { n, valeurs } = vue.echelle.d;
  const W = vue.element.clientWidth;
  if (W === 0) return;
  const groupe = W / n >= 1 ? 1 : Math.ceil(n / Math.floor(W));
  const groupes = Math.ceil(n / groupe);
  const w = W / groupes;  // pixels a drawn column is wide
  vue.largeur = w;
  vue.groupe = groupe;
  vue.policeNombres = police(vue.colonnes[0].v);
  const policePositions = police(vue.positions);
  vue.element.classList.toggle("serrees", serrees(vue));
  vue.element.classList.toggle("groupees", groupe > 1);
  for (let p = 0; p < n; ++p) {
    const col = vue.colonnes[p];
    const g = Math.floor(p / groupe);
    col.c.style.left = `${(100 * g) / groupes}%`;
    // Touching columns overlap by half a pixel, so that no column of
    // pixels between two is left unpainted when their edges round apart.
    col.c.style.width = w < ESPACE_MIN ? `calc(${100 / groupes}% + 0.5px)` : `${100 / groupes}%`;
    etiqueter(vue, col);
  }
  // The values' row is kept where one value at least fits.
  vue.nombres = valeurs.some((v) => tient(vue, v));
  vue.element.classList.toggle("sans-nombres", !vue.nombres);
  // The positions: a label every `foule` columns, centred on its column
  // and kept inside the panel's width, each twice as wide apart as the
  // widest label.
  vue.positions.textContent = "";
  const plusLarge = largeurTexte(String(n - 1), policePositions);
  const foule = FOULES.find((f) => (f * w) / groupe >= 2 * plusLarge + 2 * MARGE);
  if (foule === undefined) return;
  for (let p = 0; p < n; p += foule) {
    const texte = String(p);
    const l = largeurTexte(texte, policePositions);
    const x = Math.max(0, Math.min(W - l, (Math.floor(p / groupe) + 0.5) * w - l / 2));
    const e = el("span", "", texte);
    e.style.left = `${x}px`;
    vue.positions.append(e);
  }
}

/**
 * Whether the panel's columns, as laid out, are too narrow to keep a gap
 * beside a bar: their bars, and the scratch cells under them, then take
 * their whole width.
 * @param {VueBarres} vue
 */
export const serrees = (vue) => vue.largeur < ESPACE_MIN;

/**
 * Whether the value `texte` fits a column of the panel, its margins kept
 * (false before the panel is laid out): a bar's label, or a scratch
 * cell's, a column wide.
 * @param {VueBarres} vue
 * @param {string} texte
 */
export const tient = (vue, texte) => vue.groupe === 1 && vue.largeur > 0 &&
  largeurTexte(texte, vue.policeNombres) + 2 * MARGE <= vue.largeur;

/**
 * A column's value shown where it fits.
 * @param {VueBarres} vue
 * @param {Colonne} col
 */
function etiqueter(vue, col) {
  col.v.hidden = col.o < 0 || !tient(vue, col.v.textContent || "");
}

/**
 * Shows `etat` (etat.js) on the panel's columns: only the columns whose
 * element or marks change are written (the 50 first steps of `--trace
 * ifr --html 1000` take 2.5 ms each in headless Chromium, 24 ms with
 * every column written).
 * @param {VueBarres} vue
 * @param {EtatPas} etat
 */
export function montrer(vue, etat) {
  const { n, valeurs, nombres, rangs } = vue.echelle.d;
  const { bas, haut, versEncre } = vue.echelle;
  const { table } = etat;
  // At a question, the step asked about is framed, and only what it is
  // about is marked.
  const q = etat.question;
  const e = q !== null ? q.etape : etat.e;
  const f = q !== null ? null : etat.pas;
  /** @type {Map<number, string>} */
  const sujets = new Map();
  if (q !== null) for (const s of q.sujets) if (s.lieu === "table") sujets.set(s.position, s.sujet);
  // The marks of the fine step: its pair, a write's two ends.
  /** @type {Map<number, string>} */
  const marques = new Map();
  /** @param {number} p @param {string} m */
  const marquer = (p, m) => marques.set(p, (marques.get(p) || "") + " " + m);
  if (f !== null && (f.geste === "comparaison" || f.geste === "echange")) {
    const g = f.genre;
    if (g.lieuA === "table") marquer(f.a, f.geste === "comparaison" ? "compare" : "echange");
    if (g.lieuB === "table") marquer(f.b, f.geste === "comparaison" ? "compare" : "echange");
  } else if (f !== null && f.geste === "ecriture") {
    const g = f.genre;
    if (g.lieuA === "table" && !(g.lieuB === "table" && f.a === f.b)) marquer(f.a, "source");
    if (g.lieuB === "table") marquer(f.b, "destination");
  }
  const premier = e === null ? 0 : e.first;
  const dernier = e === null ? n : e.size;
  const plage = `${premier},${dernier}`;
  const plageChange = plage !== vue.plage;
  for (let p = 0; p < n; ++p) {
    const col = vue.colonnes[p];
    const { c, r, v } = col;
    const o = table[p];
    if (col.o !== o) {
      col.o = o;
      c.dataset.valeur = valeurs[o];
      c.dataset.origine = String(o);
      if (rangs !== null) {
        c.dataset.rang = String(rangs[o]);
        r.style.setProperty("--encre", `${versEncre(o)}%`);
      }
      const x = nombres[o];
      r.style.setProperty("--part", String(Math.abs(x) / (haut - bas)));
      r.style.setProperty("--base", String((Math.min(x, 0) - bas) / (haut - bas)));
      v.textContent = valeurs[o];
      etiqueter(vue, col);
    }
    const sujet = sujets.get(p);
    const m = (q === null && p === etat.place ? " place" : "") + (marques.get(p) || "") +
      (sujet !== undefined ? " sujet" : "");
    if (m !== col.marques) {
      for (const ancienne of col.marques.split(" ")) if (ancienne) c.classList.remove(ancienne);
      for (const nouvelle of m.split(" ")) if (nouvelle) c.classList.add(nouvelle);
      col.marques = m;
    }
    if (plageChange) c.classList.toggle("dedans", p >= premier && p < dernier);
    // A compared bar says which of the comparison's two it is.
    const compare = f === null || f.geste !== "comparaison" ? null
      : f.genre.lieuA === "table" && f.a === p ? "a"
      : f.genre.lieuB === "table" && f.b === p ? "b" : null;
    if (compare !== (c.dataset.compare === undefined ? null : c.dataset.compare)) {
      if (compare !== null) c.dataset.compare = compare; else delete c.dataset.compare;
    }
    if (sujet !== c.dataset.sujet) {
      if (sujet !== undefined) c.dataset.sujet = sujet; else delete c.dataset.sujet;
    }
  }
  vue.plage = plage;
  vue.cadre.hidden = e === null;
  vue.coupure.hidden = e === null || e.coupure === null;
  // A hidden mark keeps no place, so that a state is drawn the same
  // however it was reached.
  if (e === null) {
    vue.cadre.removeAttribute("style");
  } else {
    vue.cadre.style.left = pourcent(premier, n);
    vue.cadre.style.width = pourcent(dernier - premier, n);
  }
  if (e === null || e.coupure === null) {
    vue.coupure.removeAttribute("style");
  } else {
    vue.coupure.style.left = pourcent(e.coupure, n);
  }
  vue.element.setAttribute("aria-label", M.table(Array.from(table, (o) =>
    (rangs === null ? valeurs[o] : `${valeurs[o]} (${rangs[o]})`))));
}

/**
 * Slides each column from where its element stood in `avant` (the input
 * positions of the table shown before) to its place now, `apres`.
 * @param {VueBarres} vue
 * @param {Int32Array} avant
 * @param {Int32Array} apres
 * @param {number} duree
 */
export function glisser(vue, avant, apres, duree) {
  const { n } = vue.echelle.d;
  const ou = new Int32Array(n).fill(-1);
  for (let p = n - 1; p >= 0; --p) ou[avant[p]] = p;
  /** @type {Array<[HTMLElement, number, number]>} */
  const bougees = [];
  for (let p = 0; p < n; ++p) {
    const depuis = ou[apres[p]];
    if (depuis < 0 || depuis === p || avant[p] === apres[p]) continue;
    bougees.push([vue.colonnes[p].c, (Math.floor(depuis / vue.groupe) -
      Math.floor(p / vue.groupe)) * vue.largeur, 0]);
  }
  animer(vue, bougees, duree);
}

/**
 * Slides the fill of column p from the box `depuis` (a source cell's).
 * @param {VueBarres} vue
 * @param {number} p
 * @param {DOMRect} depuis
 * @param {number} duree
 */
export function glisserDepuis(vue, p, depuis, duree) {
  const r = vue.colonnes[p].r.getBoundingClientRect();
  animer(vue, [[vue.colonnes[p].c, depuis.left - r.left, depuis.top - r.top]], duree);
}

/**
 * Each [element, dx, dy] starts moved by (dx, dy) and goes to its place;
 * moving columns pass over the still ones, the placed element over them
 * all, under the range's outline.
 * @param {VueBarres} vue
 * @param {Array<[HTMLElement, number, number]>} bougees
 * @param {number} duree
 */
function animer(vue, bougees, duree) {
  if (bougees.length === 0) return;
  for (const [c, dx, dy] of bougees) {
    c.style.transition = "none";
    c.style.transform = `translate(${dx}px, ${dy}px)`;
  }
  void vue.element.offsetWidth;  // the start positions are laid out first
  for (const [c] of bougees) {
    c.style.zIndex = c.classList.contains("place") ? "2" : "1";
    c.style.transition = `transform ${duree}ms ease-in-out`;
    c.style.transform = "";
    c.addEventListener("transitionend", () => {
      c.style.zIndex = "";
      c.style.transition = "";
    }, { once: true });
  }
}
