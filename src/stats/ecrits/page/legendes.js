// The words of a fine step: its kind's caption (written by tri-stats
// beside the code, in French) with the step's positions and values put in,
// and a comparison's answer after its question.

import { element } from "./etat.js";
import { MESSAGES as M } from "./messages.js";

/**
 * @typedef {import("./donnees.js").Donnees} Donnees
 * @typedef {import("./donnees.js").Lieu} Lieu
 * @typedef {import("./etat.js").EtatPas} EtatPas
 */

/**
 * A place's cell as the code names it: "A[3]", "ag[0]", "cle".
 * @param {Lieu} lieu
 * @param {number} p
 */
export const cellule = (lieu, p) => (lieu === "cle" ? "cle" : `${lieu === "table" ? "A" : lieu}[${p}]`);

/**
 * The caption of `etat`'s step: its fine step's, or its coarse step's
 * where the page shows coarse steps; the input's for the input; at a
 * question, the question's own (etat.js: what it asks about).
 * @param {Donnees} d
 * @param {EtatPas} etat
 * @returns {string}
 */
export function legendePas(d, etat) {
  const f = etat.pas;
  if (etat.question !== null) return etat.question.legende;
  if (etat.k === 0) return M.entree;
  if (!d.detail || f === null) return etat.e === null ? M.entree : etat.e.legende;
  const valeurDe = (/** @type {number} */ o) => (o >= 0 ? d.valeurs[o] : "?");
  const g = f.genre;
  /** @type {Record<string, string | number>} */
  const champs = {};
  if (f.geste === "appel" || f.geste === "retour") {
    champs.first = f.first;
    champs.size = f.size;
  } else if (etat.e !== null) {
    champs.a = f.a;
    champs.b = f.b;
    champs["b+1"] = f.b + 1;
    champs.ca = cellule(g.lieuA, f.a);
    champs.cb = cellule(g.lieuB, f.b);
    champs.va = valeurDe(f.geste === "ecriture" ? f.origine : element(etat, g.lieuA, f.a));
    champs.vb = valeurDe(element(etat, g.lieuB, f.b));
    champs.first = etat.e.first;
    champs.size = etat.e.size;
  }
  const memePlace = f.geste !== "appel" && f.geste !== "retour" && f.a === f.b;
  const modele = memePlace && g.legendeMemePlace !== "" ? g.legendeMemePlace : g.legende;
  const texte = modele.replace(/\{([a-z+1]+)\}/g, (tout, nom) =>
    (nom in champs ? String(champs[nom]) : tout));
  return f.geste === "comparaison" ? `${texte} ${M.reponse(f.reponse)}` : texte;
}
