// The page's program: tri-stats' own reader of a table, shapes, traces,
// writer of the page's parts and exercises, compiled to WebAssembly and
// carried by the page in a script of its own where the build has it
// (which defines ProgrammeTri; the program's face is tracer.js, beside
// its sources). What the page traces or grades, it asks the program: the
// form "Autre table" (autre_table.js) and the exercises (exercice.js)
// share it here, made once.

/**
 * What the program is asked to trace: the sorts' letters, and the table's
 * text, or a size and a shape as -e names it.
 * @typedef {{ tris: string, table?: string, taille?: string, entree?: string }} Demande
 * What it answers: the page's parts, or tri-stats' message.
 * @typedef {{ titre: string, donnees: string, teintes: string }} Parties
 * @typedef {Parties | { erreur: string }} Reponse
 * An exercise asked for: its sort's letter, its size and seed as typed,
 * and the answers given so far (each its index among its question's
 * answers, separated by blanks; "" or left out: none).
 * @typedef {{ tri: string, taille: string, graine: string, reponses?: string }} DemandeExercice
 * What it answers: the attempt and what the answers come to, each as its
 * JSON text (the program's essaiJson and diagnosticJson), or what was
 * wrong.
 * @typedef {{ essai: string, diagnostic: string } | { erreur: string }} ReponseExercice
 * @typedef {{
 *   tracer: (d: Demande) => Reponse, exercice: (d: DemandeExercice) => ReponseExercice
 * }} Programme
 */

/** @type {Programme | null | undefined} made on first use */
let programme;

/**
 * The page's program, made on first use (compiled from the page's own
 * script, nothing fetched); null where the page carries none.
 * @returns {Programme | null}
 */
export function leProgramme() {
  if (programme === undefined) {
    const fabrique = /** @type {{ ProgrammeTri?: (o: object) => void }} */ (
      /** @type {unknown} */ (globalThis)).ProgrammeTri;
    if (typeof fabrique !== "function") {
      programme = null;
    } else {
      const p = /** @type {Programme} */ (/** @type {unknown} */ ({}));
      fabrique(p);
      programme = p;
    }
  }
  return programme;
}

/**
 * The program's answer to `d`; an exception of the program (none is
 * expected) as a refusal in its words.
 * @param {Programme} p
 * @param {Demande} d
 * @returns {Reponse}
 */
export function tracer(p, d) {
  try {
    return p.tracer(d);
  } catch (e) {
    return { erreur: String(e) };
  }
}

/**
 * The program's exercise `d`; an exception of the program as a refusal.
 * @param {Programme} p
 * @param {DemandeExercice} d
 * @returns {ReponseExercice}
 */
export function exercer(p, d) {
  try {
    return p.exercice(d);
  } catch (e) {
    return { erreur: String(e) };
  }
}

/**
 * Puts the parts `r` where the page reads them: the data block, the
 * colours, the title and heading; before anything reads them.
 * @param {Parties} r
 */
export function poserParties(r) {
  /** @type {HTMLElement} */ (document.getElementById("donnees")).textContent = r.donnees;
  /** @type {HTMLElement} */ (document.getElementById("teintes")).textContent = r.teintes;
  document.title = r.titre;
  /** @type {HTMLElement} */ (document.querySelector("header h1")).textContent = r.titre;
}
