// The questions a mode asks about a sort's steps, read from the data block
// alone: which fine steps take one, its right answer, the last step its
// answer shows, and its words (from the table of messages). Pure: the
// prediction mode asks them, and Node's tests hold them against the
// program's trace.
//
// The kinds of question, each sort asking those its data names
// (tri.questions), on the landing question (the reader's default):
// - arrivee: where the element a coarse step places lands; asked before
//   that element leaves its place: at the start of the step where it is
//   a key held aside (insertion), else before the exchange that places it
//   (a partition's pivot); the answer a position;
// - sortie: before a merge's comparison, which value comes out next, ag's
//   head or ad's;
// - cote: before a partition's comparison, whether the compared element
//   goes left or right of the pivot.
// On the count question, before each coarse step: how many comparisons it
// will make (a number). Above the fine limit, where the page plays coarse
// steps, before each: the landing, where the sort asks it and the step
// places one element, else the count (a merge, whose landing is many
// elements').
// An answer shows the steps it decides: the whole coarse step (a count, an
// insertion's landing), the comparison and the value it sends out, the
// comparison and the exchange it leads to, the pivot's exchange.

import { element, etatA, variable } from "./etat.js";

/**
 * @typedef {import("./donnees.js").Donnees} Donnees
 * @typedef {import("./donnees.js").Tri} Tri
 * @typedef {import("./donnees.js").SorteQuestion} SorteQuestion
 * @typedef {import("./messages.js").Messages} Messages
 * The question the reader chose: where each element goes, or the count.
 * @typedef {"arrivee" | "comparaisons"} Choix
 * A question's kind.
 * @typedef {SorteQuestion | "comparaisons"} Sorte
 * A question on fine step k (coarse step k without fine steps): its kind,
 * the last step its answer shows, the right answer (a position or a count,
 * "ag" or "ad", "gauche" or "droite"), its words and the right answer's,
 * the choices offered (each answer and its words) where it is not typed,
 * and, for a merge's, the positions of the two heads in ag and ad.
 * @typedef {{
 *   k: number, sorte: Sorte, fin: number, attendu: number | string,
 *   texte: string, verite: string, choix: Array<[string, string]> | null,
 *   tetes: { ag: number, ad: number } | null
 * }} Question
 */

/**
 * Whether fine step k of `tri` is the first of its coarse step.
 * @param {Tri} tri
 * @param {number} k
 */
const premierDeSonEtape = (tri, k) => {
  const c = tri.etapeDuPas[k];
  return c > 0 && k === tri.finEtape[c - 1] + 1;
};

/**
 * Whether fine step k of `tri` is the exchange whose first write places
 * the step's element (a partition's pivot).
 * @param {Tri} tri
 * @param {number} k
 */
const echangePlace = (tri, k) => {
  const g = k >= 1 && k <= tri.pas.length ? tri.pas[k - 1] : null;
  const suite = k + 1 <= tri.pas.length ? tri.pas[k] : null;
  return g !== null && g.geste === "echange" && suite !== null && suite.genre.place;
};

/**
 * The kind of question fine step k of `tri` takes (coarse step k where
 * `d` has no fine steps), 1 <= k <= tri.fin, on the reader's choice; null
 * where it takes none.
 * @param {Donnees} d
 * @param {Tri} tri
 * @param {number} k
 * @param {Choix} choix
 * @returns {Sorte | null}
 */
export function sorte(d, tri, k, choix) {
  if (k < 1 || k > tri.fin) return null;
  if (!d.detail) {
    return choix === "arrivee" && tri.questions.includes("arrivee") &&
      tri.etapes[k - 1].place !== null ? "arrivee" : "comparaisons";
  }
  if (choix === "comparaisons") return premierDeSonEtape(tri, k) ? "comparaisons" : null;
  if (tri.pas[k - 1].geste === "comparaison") {
    if (tri.questions.includes("sortie")) return "sortie";
    if (tri.questions.includes("cote")) return "cote";
  }
  if (!tri.questions.includes("arrivee")) return null;
  const avant = tri.brouillon === "cle" ? premierDeSonEtape(tri, k) : echangePlace(tri, k);
  return avant ? "arrivee" : null;
}

/**
 * The last fine step the answer to the question `q` on fine step k of
 * `tri` shows (k itself where `d` has no fine steps).
 * @param {Donnees} d
 * @param {Tri} tri
 * @param {number} k
 * @param {Sorte} q
 */
export function finDe(d, tri, k, q) {
  if (!d.detail) return k;
  const c = tri.etapeDuPas[k];
  if (q === "comparaisons" || (q === "arrivee" && tri.brouillon === "cle")) return tri.finEtape[c];
  if (q === "sortie") return k + 1;  // the comparison, then its write
  // The comparison, then the exchange it leads to and its writes; the
  // pivot's exchange and its writes.
  let fin = k;
  for (;;) {
    const g = fin + 1 <= tri.pas.length ? tri.pas[fin] : null;
    if (g === null || tri.etapeDuPas[fin + 1] !== c) break;
    if (g.geste !== "ecriture" && !(g.geste === "echange" && !echangePlace(tri, fin + 1))) break;
    if (g.geste === "echange" && q === "arrivee") break;
    fin += 1;
  }
  return fin;
}

/**
 * The fine steps of `tri` that take a question on the reader's choice
 * (the coarse steps without fine steps), in order.
 * @param {Donnees} d
 * @param {Tri} tri
 * @param {Choix} choix
 * @returns {number[]}
 */
export function pasQuestionnes(d, tri, choix) {
  const ks = [];
  for (let k = 1; k <= tri.fin; ++k) if (sorte(d, tri, k, choix) !== null) ks.push(k);
  return ks;
}

/**
 * The question on fine step k of `tri` (coarse step k without fine
 * steps), a step that takes one on the reader's choice, in the words of
 * `M`.
 * @param {Donnees} d
 * @param {Tri} tri
 * @param {number} k
 * @param {Choix} choix
 * @param {Messages} M
 * @returns {Question}
 */
export function question(d, tri, k, choix, M) {
  const genre = /** @type {Sorte} */ (sorte(d, tri, k, choix));
  const c = d.detail ? tri.etapeDuPas[k] : k;
  const e = tri.etapes[c - 1];
  const avant = etatA(d, tri, d.detail ? k - 1 : tri.finEtape[c - 1]);
  /** @param {import("./donnees.js").Lieu} lieu @param {number} p */
  const valeur = (lieu, p) => d.valeurs[element(avant, lieu, p)];
  const plage = M.plage(e.first, e.coupure, e.size);
  /** @type {Question} */
  const q = { k, sorte: genre, fin: finDe(d, tri, k, genre), attendu: 0, texte: "",
    verite: "", choix: null, tetes: null };
  if (genre === "comparaisons") {
    return { ...q, attendu: e.comparaisons, texte: M.combien(M.operation[tri.methode], plage),
      verite: M.combienVerite(e.comparaisons) };
  }
  if (genre === "arrivee") {
    // The inserted element and the pivot both stand last in the range.
    const v = valeur("table", e.size - 1);
    const place = /** @type {number} */ (e.place);
    return { ...q, attendu: place,
      texte: tri.methode === "insertion"
        ? M.ouInserer(v, plage) : M.ouPivot(v, plage),
      verite: M.arriveeVerite(v, place) };
  }
  const f = tri.pas[k - 1];
  if (f.geste !== "comparaison") throw new Error(`pas ${k} : une question sans comparaison`);
  if (genre === "sortie") {
    // Which head the write after the comparison takes, and where to.
    const ecrite = tri.pas[k];
    if (ecrite.geste !== "ecriture") throw new Error(`pas ${k + 1} : pas d'écriture`);
    const va = valeur("ag", f.a), vb = valeur("ad", f.b);
    const vient = ecrite.genre.lieuA;
    // Values are 64-bit: compared as the decimal text the program wrote.
    const pourquoi = f.reponse ? M.sortieMoins(va, vb)
      : va === vb ? M.sortieEgales(va, vb) : M.sortiePlus(va, vb);
    const ag = M.tete(va, `ag[${f.a}]`), ad = M.tete(vb, `ad[${f.b}]`);
    return { ...q, attendu: vient, texte: M.quiSort(ecrite.b, ag, ad),
      choix: [["ag", ag], ["ad", ad]], tetes: { ag: f.a, ad: f.b },
      verite: M.sortieVerite(pourquoi, vient === "ag" ? ag : ad, ecrite.b) };
  }
  // A partition's comparison: A[j] <= pivot sends A[j] to the left.
  const vj = valeur("table", f.a), vp = valeur("table", f.b);
  return { ...q, attendu: f.reponse ? "gauche" : "droite",
    texte: M.quelCote(vj, variable(f, "j") || String(f.a), vp),
    choix: [["gauche", M.aGauche(vp)], ["droite", M.aDroite(vp)]],
    verite: f.reponse ? M.coteGauche(vj, vp) : M.coteDroite(vj, vp) };
}
