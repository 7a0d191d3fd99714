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
// comparison and the exchange it leads to, the pivot's exchange. Its
// verdict says the right answer and why.
//
// While a question waits, its panel shows the state before the step it
// asks about as that step sees it (etatDeQuestion): its coarse step's
// range framed, an insertion's key held aside, the line that decides it
// lit, and the elements it is about marked: the key and the range it
// enters, a merge's two heads and the position they are compared for, a
// partition's compared element and its pivot, the pivot and the range it
// lands in; a count's range.

import { element, etatA, variable } from "./etat.js";

/**
 * @typedef {import("./donnees.js").Donnees} Donnees
 * @typedef {import("./donnees.js").Tri} Tri
 * @typedef {import("./donnees.js").SorteQuestion} SorteQuestion
 * @typedef {import("./messages.js").Messages} Messages
 * @typedef {import("./etat.js").EtatPas} EtatPas
 * @typedef {import("./etat.js").Sujet} Sujet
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
      verite: M.combienVerite(e.comparaisons, pourquoiCompte(d, tri, c, M)) };
  }
  if (genre === "arrivee") {
    // The inserted element and the pivot both stand last in the range.
    const v = valeur("table", e.size - 1);
    const place = /** @type {number} */ (e.place);
    return { ...q, attendu: place,
      texte: tri.methode === "insertion"
        ? M.ouInserer(v, plage) : M.ouPivot(v, plage),
      verite: M.arriveeVerite(pourquoiArrivee(d, tri, c, M), v, place) };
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

/**
 * Why the element coarse step c of `tri` places lands where it does, in
 * the words of `M`: an insertion's key between its neighbours after it
 * (the one before no greater, the one after greater: the loop shifts the
 * greater ones), a pivot after the elements of its range no greater than
 * it.
 * @param {Donnees} d
 * @param {Tri} tri
 * @param {number} c
 * @param {Messages} M
 */
function pourquoiArrivee(d, tri, c, M) {
  const e = tri.etapes[c - 1];
  const place = /** @type {number} */ (e.place);
  const apres = tri.origines[c];
  const v = d.valeurs[apres[place]];
  if (tri.methode !== "insertion") return M.pivotApres(place - e.first, v);
  return M.entreVoisins(place > e.first ? d.valeurs[apres[place - 1]] : null, v,
    place + 1 < e.size ? d.valeurs[apres[place + 1]] : null);
}

/**
 * Why coarse step c of `tri` makes its count of comparisons, in the words
 * of `M`: an insertion's key is compared with each greater element it
 * passes and the one it stops at; a partition compares each element but
 * the pivot with it; a merge compares until one half is used up, the
 * other's rest then copied without any.
 * @param {Donnees} d
 * @param {Tri} tri
 * @param {number} c
 * @param {Messages} M
 */
function pourquoiCompte(d, tri, c, M) {
  const e = tri.etapes[c - 1];
  const avant = tri.origines[c - 1];
  if (tri.methode === "insertion") {
    const place = /** @type {number} */ (e.place);
    // From its left neighbour leftwards, down to the one it stops after.
    const vus = [];
    for (let p = e.size - 2; p >= Math.max(e.first, place - 1); --p) vus.push(d.valeurs[avant[p]]);
    return M.compteInsertion(d.valeurs[avant[e.size - 1]], vus);
  }
  if (tri.methode === "rapide") {
    return M.comptePartition(M.plage(e.first, null, e.size - 1), d.valeurs[avant[e.size - 1]]);
  }
  return M.compteFusion(e.size - e.first, e.size - e.first - e.comparaisons);
}

/**
 * The lines a panel keeps in view with the line of fine step k of `tri`:
 * from it to the furthest line a step right after a step of its kind
 * reaches in this sort (a merge's comparison, the two writes it may lead
 * to), so that where the view scrolls tells nothing of the answer.
 * @param {Tri} tri
 * @param {number} k
 */
function jusqua(tri, k) {
  const genre = tri.pas[k - 1].genre;
  let fin = genre.ligne;
  for (let j = 1; j < tri.pas.length; ++j) {
    if (tri.pas[j - 1].genre === genre) fin = Math.max(fin, tri.pas[j].genre.ligne);
  }
  return fin;
}

/**
 * The state the panel of `tri` shows while the question `q` waits (its
 * words from `M`): the state after the step before q.k (after the coarse
 * step before q.k without fine steps), with what the question asks about
 * (etat.js's EtatQuestion): the coarse step it is part of, the key an
 * insertion holds aside, the step's line and variables as they stand
 * before it, the elements marked; none of it tells the answer.
 * @param {Donnees} d
 * @param {Tri} tri
 * @param {Question} q
 * @param {Messages} M
 * @returns {EtatPas}
 */
export function etatDeQuestion(d, tri, q, M) {
  const k = q.k;
  const c = d.detail ? tri.etapeDuPas[k] : k;
  const e = tri.etapes[c - 1];
  const avant = etatA(d, tri, d.detail ? k - 1 : c - 1);
  const f = d.detail ? tri.pas[k - 1] : null;
  /** @param {import("./donnees.js").Lieu} lieu @param {number} p */
  const valeur = (lieu, p) => d.valeurs[element(avant, lieu, p)];
  const plage = M.plage(e.first, e.coupure, e.size);
  // An insertion's step starts with its key aside (which its fine steps
  // take as given: the first is a comparison with it).
  const cle = d.detail && tri.brouillon === "cle" && e.cle !== null ? avant.table[e.cle] : -1;
  /** @type {Sujet[]} */
  const sujets = [];
  /** @param {number} debut @param {number} fin */
  const dans = (debut, fin) => {
    for (let p = debut; p < fin; ++p) sujets.push({ lieu: "table", position: p, sujet: "plage" });
  };
  let legende;
  if (q.sorte === "comparaisons") {
    dans(e.first, e.size);
    legende = M.etapeCommence(M.operation[tri.methode], plage);
  } else if (q.sorte === "arrivee") {
    // The inserted element and the pivot stand last in the range.
    const v = valeur("table", e.size - 1);
    if (tri.methode === "insertion") {
      if (cle >= 0) {
        sujets.push({ lieu: "cle", position: 0, sujet: "cle" });
        dans(e.first, e.size);
      } else {
        dans(e.first, e.size - 1);
        sujets.push({ lieu: "table", position: e.size - 1, sujet: "cle" });
      }
      legende = M.cleDeCote(v, e.size - 1);
    } else {
      dans(e.first, e.size - 1);
      sujets.push({ lieu: "table", position: e.size - 1, sujet: "pivot" });
      legende = M.pivotEnAttente(v, plage);
    }
  } else if (q.sorte === "sortie" && f !== null && f.geste === "comparaison") {
    const ecrite = tri.pas[k];
    if (ecrite.geste !== "ecriture") throw new Error(`pas ${k + 1} : pas d'écriture`);
    sujets.push({ lieu: "ag", position: f.a, sujet: "tete" }, { lieu: "ad", position: f.b, sujet: "tete" },
      { lieu: "table", position: ecrite.b, sujet: "destination" });
    legende = M.tetesEnAttente(M.tete(valeur("ag", f.a), `ag[${f.a}]`),
      M.tete(valeur("ad", f.b), `ad[${f.b}]`), ecrite.b);
  } else if (f !== null && f.geste === "comparaison") {
    sujets.push({ lieu: "table", position: f.a, sujet: "element" },
      { lieu: "table", position: f.b, sujet: "pivot" });
    legende = M.faceAuPivot(valeur("table", f.a), variable(f, "j") || String(f.a),
      valeur("table", f.b));
  } else {
    throw new Error(`pas ${k} : une question ${q.sorte} sans comparaison`);
  }
  const ligne = f !== null ? f.genre.ligne : 0;
  return { ...avant, question: { etape: e, cle, pas: f, ligne,
    jusqua: f !== null ? jusqua(tri, k) : 0, sujets, legende,
    titre: M.etapeDemandee(M.nomEtape[tri.methode], plage) } };
}
