// The worksheet a teacher chooses, and its place in the address: which
// sorts are printed, whether the sheet gives each step's count of
// comparisons, and which of the prediction mode's questions it asks
// (none by default); a sheet that asks for each step's count never gives
// it, its answer. The address holds only what differs from the
// default sheet, under keys beginning "feuille" (#feuilleTris=if&
// feuilleComptes=0&feuilleQuestions=arrivee), so that a copied link prints
// the same sheet. Pure: impression.js reads and writes the address with
// these, and Node's tests hold them.

/**
 * @typedef {import("./donnees.js").Donnees} Donnees
 * @typedef {import("./questions.js").Choix} Choix
 * The sorts printed (their letters, in the page's order: one at least),
 * whether each step's caption on the sheet gives its count, and the
 * questions printed (the kind the prediction mode asks, or none).
 * @typedef {{ tris: string[], comptes: boolean, questions: Choix | null }} Reglages
 */

// The address's keys.
export const CLES = { tris: "feuilleTris", comptes: "feuilleComptes", questions: "feuilleQuestions" };
/** @type {Choix[]} the kinds of question a sheet may ask */
export const QUESTIONS = ["arrivee", "comparaisons"];

/**
 * Whether the sheet `r` may give each step's count: not where its
 * questions ask for them.
 * @param {Reglages} r
 */
export const comptesPermis = (r) => r.questions !== "comparaisons";

/**
 * The default sheet of `d`: every sort, the counts, no question.
 * @param {Donnees} d
 * @returns {Reglages}
 */
export const parDefaut = (d) => ({ tris: d.tris.map((t) => t.lettre), comptes: true, questions: null });

/**
 * The sheet the address's fields `champs` describe for `d`: each field
 * that is missing or names nothing of this page (a sort it lacks, a kind
 * of question it does not know) leaves its default; the counts are left
 * out where the questions ask for them (comptesPermis).
 * @param {Donnees} d
 * @param {URLSearchParams} champs
 * @returns {Reglages}
 */
export function lireReglages(d, champs) {
  const r = parDefaut(d);
  const tris = champs.get(CLES.tris);
  if (tris !== null) {
    const choisis = r.tris.filter((l) => tris.includes(l));
    if (choisis.length > 0) r.tris = choisis;
  }
  const q = champs.get(CLES.questions);
  const sorte = QUESTIONS.find((s) => s === q);
  if (sorte !== undefined) r.questions = sorte;
  if (champs.get(CLES.comptes) === "0" || !comptesPermis(r)) r.comptes = false;
  return r;
}

/**
 * The address's fields for the sheet `r` of `d`: each the value that
 * differs from the default, or null (the field removed) where it does not
 * (the counts' where comptesPermis leaves them out anyway). lireReglages
 * reads them back to `r`, for a sheet whose counts comptesPermis allows or
 * that gives none.
 * @param {Donnees} d
 * @param {Reglages} r
 * @returns {Record<string, string | null>}
 */
export function champsDeReglages(d, r) {
  const tous = r.tris.length === d.tris.length;
  return {
    [CLES.tris]: tous ? null : r.tris.join(""),
    [CLES.comptes]: r.comptes || !comptesPermis(r) ? null : "0",
    [CLES.questions]: r.questions,
  };
}
