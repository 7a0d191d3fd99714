// A set of exercises on paper: one sheet a student, each its own table
// drawn from its own seed (printed on it, so that the page opens the same
// exercise at #mode=exercice&tris=L&taille=N&graine=S), the input's values,
// then every question of the attempt in order with a blank for its answer;
// then the teacher's key, a block a sheet, its seed and each question's
// right answer with why. Every table, question and right answer is the
// page's program's (the attempt at each seed, traced as any table); the
// words are the prediction mode's (questions.js) on that trace. Nothing
// here grades or sorts.

import { lireDonnees } from "./donnees.js";
import { el } from "./dom.js";
import { MESSAGES as M } from "./messages.js";
import { exercer, tracer } from "./programme.js";
import { question } from "./questions.js";

/**
 * @typedef {import("./programme.js").Programme} Programme
 * @typedef {import("./exercice.js").Essai} Essai
 * A sheet of the set: its seed, its attempt, its sort's name and method,
 * each question's words (its text, the right answer's name and why it is
 * right).
 * @typedef {{ graine: string, essai: Essai, nom: string,
 *   methode: import("./donnees.js").Methode,
 *   questions: Array<{ texte: string, juste: string, verite: string }> }} Fiche
 */

// The sheets a set holds at most: a class's, a few times over.
export const SERIE_MAX = 200;
// The seeds drawn at most for each sheet, until its table is none of the
// sheets' before it (two seeds make the same table about once in 10^5).
const ESSAIS_PAR_FICHE = 8;

/**
 * The sheet of seed `graine` of the exercise of sort `lettre` and size
 * `taille` (as text), from `p`; or the program's refusal.
 * @param {Programme} p
 * @param {string} lettre
 * @param {string} taille
 * @param {string} graine
 * @returns {Fiche | { erreur: string }}
 */
function fiche(p, lettre, taille, graine) {
  const r = exercer(p, { tri: lettre, taille, graine });
  if ("erreur" in r) return r;
  /** @type {Essai} */
  const essai = JSON.parse(r.essai);
  const parties = tracer(p, { tris: lettre, table: essai.table.join(" ") });
  if ("erreur" in parties) return parties;
  const d = lireDonnees(JSON.parse(parties.donnees));
  const tri = d.tris[0];
  return { graine, essai, nom: tri.nom, methode: tri.methode, questions: essai.questions.map((q) => {
    const posee = question(d, tri, q.pas, "arrivee", M);
    return { texte: posee.texte, juste: q.reponses[q.juste], verite: posee.verite };
  }) };
}

/**
 * The sheets of a set of `n` exercises of sort `lettre` and size `taille`
 * (as text) from `p`, each from a seed `graine()` draws, no two on the
 * same table; or the program's refusal.
 * @param {Programme} p
 * @param {string} lettre
 * @param {string} taille
 * @param {number} n
 * @param {() => string} graine
 * @returns {Fiche[] | { erreur: string }}
 */
export function tirerSerie(p, lettre, taille, n, graine) {
  /** @type {Fiche[]} */
  const fiches = [];
  const tables = new Set();
  while (fiches.length < n) {
    /** @type {Fiche | null} */
    let f = null;
    for (let fois = 0; fois < ESSAIS_PAR_FICHE && f === null; ++fois) {
      const r = fiche(p, lettre, taille, graine());
      if ("erreur" in r) return r;
      if (!tables.has(r.essai.table.join(" "))) f = r;
    }
    if (f === null) return { erreur: M.serieTropDeTables };
    tables.add(f.essai.table.join(" "));
    fiches.push(f);
  }
  return fiches;
}

/**
 * The set's printed pages: each sheet, then the keys.
 * @param {Fiche[]} fiches
 * @returns {HTMLElement[]}
 */
export function pagesDeSerie(fiches) {
  const n = fiches.length;
  /** @param {Fiche} f */
  const cases = (f) => {
    const r = el("div", "rang");
    const c = el("span", "cases");
    f.essai.table.forEach((v, p) => {
      c.append(el("span", "case", v));
      if (p + 1 < f.essai.table.length) c.append(" ");
    });
    r.append(el("span", "etiquette", M.entree), " ", c);
    return r;
  };
  /** @type {HTMLElement[]} */
  const pages = fiches.map((f, k) => {
    const page = el("div", "fiche exercice-fiche");
    page.dataset.graine = f.graine;
    page.append(el("h1", "", M.serieEnTete(k + 1, n, f.nom, f.essai.taille, f.graine)),
      el("p", "nom-eleve", M.serieNomEleve), el("p", "consigne", M.serieConsigne[f.methode]), cases(f));
    const liste = el("ol", "questions-serie");
    for (const q of f.questions) {
      const li = el("li", "", q.texte);
      li.append(" ", el("span", "blanc", M.serieReponse));
      liste.append(li);
    }
    page.append(liste);
    return page;
  });
  const corriges = el("div", "fiche corriges-serie");
  fiches.forEach((f, k) => {
    const bloc = el("div", "corrige-serie");
    bloc.dataset.graine = f.graine;
    bloc.append(el("h2", "", M.serieCorrige(k + 1, n, f.graine)), cases(f));
    const liste = el("ol", "questions-serie");
    for (const q of f.questions) liste.append(el("li", "", M.serieReponseJuste(q.juste, q.verite)));
    bloc.append(liste);
    corriges.append(bloc);
  });
  return [...pages, corriges];
}
