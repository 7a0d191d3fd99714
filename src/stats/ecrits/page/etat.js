// What a sort's panel shows at one fine step: the table (the input
// position of the element at each position), the merge's scratch tables
// and insertion's key, the step and its coarse step, and the placed
// element. Replayed from the table after the coarse step before, write by
// write, as the data block wrote them: a write says which element it puts
// where, so nothing is compared or decided here. Pure: the page's modes
// and Node's tests read it alike.

/**
 * @typedef {import("./donnees.js").Donnees} Donnees
 * @typedef {import("./donnees.js").Tri} Tri
 * @typedef {import("./donnees.js").Etape} Etape
 * @typedef {import("./donnees.js").Pas} Pas
 * @typedef {import("./donnees.js").Lieu} Lieu
 * The state of a sort after its fine step k (its coarse step k without
 * fine steps): c, the coarse step it is part of, and e that step (null for
 * the input); the table; a merge's scratch tables ag and ad while it has
 * them (-1 where a cell holds nothing yet), else null; the key held aside
 * (its input position, -1 where none); the step (null for the input); the
 * position of the element placed, -1 where none; whether k ends its
 * coarse step; and what a question on the step after it shows, where
 * the prediction mode asks one (else null).
 * @typedef {{
 *   k: number, c: number, e: Etape | null, table: Int32Array,
 *   ag: Int32Array | null, ad: Int32Array | null, cle: number,
 *   pas: Pas | null, place: number, fini: boolean, question: EtatQuestion | null
 * }} EtatPas
 * What a question is about, as a panel marks it (data-sujet): the key
 * held aside, the range it or the pivot may land in, a merge's heads and
 * the position they are compared for, a partition's compared element,
 * its pivot.
 * @typedef {"cle" | "plage" | "tete" | "destination" | "element" | "pivot"} NomSujet
 * An element a question is about: its place, its position there, what it
 * is to the question.
 * @typedef {{ lieu: Lieu, position: number, sujet: NomSujet }} Sujet
 * At a question, the state before the step it asks about as the panel
 * shows it (questions.js): the coarse step that step is part of (framed
 * in place of the state's own), the element held aside (its input
 * position, -1: none), the step whose variables are shown (null: none),
 * the line that decides the answer (0: none) and the lines kept in view
 * with it [ligne, jusqua], the elements the question is about, the fine
 * step's caption and the coarse step's, neither telling the answer; the
 * marks of the state's own step are not shown.
 * @typedef {{ etape: Etape, cle: number, pas: Pas | null, ligne: number, jusqua: number,
 *   sujets: Sujet[], legende: string, titre: string }} EtatQuestion
 */

/**
 * The state of `tri` after its fine step k, 0 <= k <= tri.fin (0: the
 * input).
 * @param {Donnees} d
 * @param {Tri} tri
 * @param {number} k
 * @returns {EtatPas}
 */
export function etatA(d, tri, k) {
  const c = tri.etapeDuPas[k];
  const e = c > 0 ? tri.etapes[c - 1] : null;
  const debut = c > 0 ? tri.finEtape[c - 1] : 0;
  const table = tri.origines[c > 0 ? c - 1 : 0].slice();
  /** @type {EtatPas} */
  const etat = { k, c, e, table, ag: null, ad: null, cle: -1, pas: null,
    place: -1, fini: k === tri.finEtape[c], question: null };
  if (!d.detail) {
    // Coarse steps only: the table after step k, its element placed.
    etat.table = tri.origines[k].slice();
    if (e !== null && e.place !== null) etat.place = e.place;
    return etat;
  }
  // An insertion takes its element aside at its start.
  if (e !== null && e.cle !== null && k > debut) etat.cle = table[e.cle];
  for (let j = debut + 1; j <= k; ++j) {
    const r = tri.pas[j - 1];
    if (r.geste !== "ecriture" || e === null) continue;
    const g = r.genre;
    if (g.lieuB === "table") {
      table[r.b] = r.origine;
    } else {
      // A merge's scratch tables, as long as its two runs.
      if (etat.ag === null || etat.ad === null) {
        const coupure = /** @type {number} */ (e.coupure);
        etat.ag = new Int32Array(coupure - e.first).fill(-1);
        etat.ad = new Int32Array(e.size - coupure).fill(-1);
      }
      if (g.lieuB === "ag") etat.ag[r.b] = r.origine;
      else if (g.lieuB === "ad") etat.ad[r.b] = r.origine;
    }
    if (g.place) etat.place = r.b;
  }
  if (k > 0) etat.pas = tri.pas[k - 1];
  return etat;
}

/**
 * The element at `position` of `lieu` in `etat`: its input position, or
 * -1 where the place holds none.
 * @param {EtatPas} etat
 * @param {Lieu} lieu
 * @param {number} position
 * @returns {number}
 */
export function element(etat, lieu, position) {
  if (lieu === "table") return etat.table[position];
  if (lieu === "cle") return etat.cle;
  const t = lieu === "ag" ? etat.ag : lieu === "ad" ? etat.ad : null;
  return t === null || position >= t.length ? -1 : t[position];
}

/**
 * "i=3 j=2 cle=27", as the fine CSV writes the variables of `etat`'s step
 * (at a question, of the step whose variables it shows); "" for the
 * input.
 * @param {EtatPas} etat
 * @returns {string}
 */
export function variables(etat) {
  const r = etat.question !== null ? etat.question.pas : etat.pas;
  if (r === null) return "";
  return r.genre.variables.map((nom, k) => `${nom}=${r.variables[k]}`).join(" ");
}

/**
 * The value of the variable `nom` at the fine step `r`, as text; undefined
 * where the step does not show it.
 * @param {Pas} r
 * @param {string} nom
 * @returns {string | undefined}
 */
export function variable(r, nom) {
  const k = r.genre.variables.indexOf(nom);
  return k < 0 ? undefined : r.variables[k];
}
