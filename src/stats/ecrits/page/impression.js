// "Imprimer…": the small form a teacher fills in before printing the
// worksheet (which sorts, each step's count of comparisons or not, the
// prediction questions or not), in a dialog that the button opens. Its
// state is the address's (reglages.js: keys beginning "feuille", written
// through adresse.js), so that a copied link prints the same sheet; the
// browser's own print (its menu, Ctrl+P) prints the sheet the address
// says, the default one where it says nothing: the sheet is made just
// before printing (beforeprint), whoever prints.

import { champs, ecrire } from "./adresse.js";
import { el } from "./dom.js";
import { MESSAGES as M } from "./messages.js";
import { CORRIGE_MAX } from "./feuille.js";
import { champsDeReglages, comptesPermis, lireReglages, QUESTIONS } from "./reglages.js";

/**
 * @typedef {import("./donnees.js").Donnees} Donnees
 * @typedef {import("./feuille.js").Feuille} Feuille
 * @typedef {import("./questions.js").Choix} Choix
 * @typedef {import("./reglages.js").Reglages} Reglages
 */

// Each kind of question in the form, in the prediction mode's words.
/** @type {Record<Choix, string>} */
const NOMS_QUESTIONS = { arrivee: M.questionArrivee, comparaisons: M.questionComparaisons };

/**
 * The button, in the commands' tools, and its dialog, for `d`'s worksheet
 * `feuille`.
 * @param {Donnees} d
 * @param {Feuille} feuille
 */
export function installerImpression(d, feuille) {
  const bouton = el("button", "", M.imprimer);
  bouton.type = "button";
  bouton.id = "imprimer";
  bouton.title = M.imprimerTitre;
  bouton.setAttribute("aria-haspopup", "dialog");
  /** @type {HTMLElement} */ (document.getElementById("outils")).append(bouton);

  const dialogue = el("dialog", "reglages-feuille");
  dialogue.id = "reglages-feuille";
  const titre = el("h2", "", M.feuilleReglages);
  titre.id = "reglages-feuille-titre";
  dialogue.setAttribute("aria-labelledby", titre.id);
  const formulaire = el("form");
  formulaire.method = "dialog";

  // The sorts: a box each, one at least always ticked.
  const tris = el("fieldset");
  tris.append(el("legend", "", M.feuilleTris));
  const cases = d.tris.map((t) => {
    const c = el("input");
    c.type = "checkbox";
    c.name = "tri";
    c.value = t.lettre;
    const etiquette = el("label");
    etiquette.append(c, " ", t.nom);
    tris.append(etiquette);
    return c;
  });
  const comptes = el("input");
  comptes.type = "checkbox";
  comptes.name = "comptes";
  const etiquetteComptes = el("label");
  etiquetteComptes.append(comptes, " ", M.feuilleComptes);
  // A page of one sort has no sort to choose.
  tris.hidden = d.tris.length === 1;
  formulaire.append(tris, etiquetteComptes);
  const questions = el("select");
  questions.name = "questions";
  for (const [valeur, texte] of [["", M.feuilleSansQuestions],
    ...QUESTIONS.map((s) => [s, NOMS_QUESTIONS[s]])]) {
    const o = el("option", "", texte);
    o.value = valeur;
    questions.append(o);
  }
  // Beyond it no key nor question is printed: the form offers none.
  if (d.n <= CORRIGE_MAX) {
    const etiquette = el("label", "choix-questions");
    etiquette.append(el("span", "", M.feuilleQuestions), questions);
    formulaire.append(etiquette, el("p", "aide", M.feuilleQuestionsAide));
  }
  const imprimer = el("button", "", M.feuilleImprimer);
  imprimer.type = "submit";
  imprimer.value = "imprimer";
  const fermer = el("button", "", M.feuilleFermer);
  fermer.type = "submit";
  fermer.value = "fermer";
  const actions = el("div", "boutons");
  actions.append(imprimer, fermer);
  formulaire.append(actions);
  dialogue.append(titre, formulaire);
  document.body.append(dialogue);

  /** The form as the address says, then held to its rules. */
  function remplir() {
    const r = lireReglages(d, champs());
    cases.forEach((c, i) => { c.checked = r.tris.includes(d.tris[i].lettre); });
    comptes.checked = r.comptes;
    questions.value = r.questions || "";
    tenir();
  }
  /**
   * The last sort's box ticked cannot be untied, and the counts' box is
   * untied and closed while the questions ask for the counts.
   */
  function tenir() {
    const cochees = cases.filter((c) => c.checked);
    for (const c of cases) c.disabled = cochees.length === 1 && c.checked;
    comptes.disabled = !comptesPermis(lues());
    if (comptes.disabled) comptes.checked = false;
  }
  /** @returns {Reglages} */
  const lues = () => ({
    tris: d.tris.filter((_, i) => cases[i].checked).map((t) => t.lettre),
    comptes: comptes.checked,
    questions: QUESTIONS.find((s) => s === questions.value) || null,
  });
  formulaire.addEventListener("change", () => {
    tenir();
    ecrire(champsDeReglages(d, lues()), true);
  });

  bouton.addEventListener("click", () => {
    remplir();
    // The last close's value stays until the next: cleared, so that
    // Escape, which closes it without one, never prints.
    dialogue.returnValue = "";
    dialogue.showModal();
  });
  dialogue.addEventListener("close", () => {
    bouton.focus({ preventScroll: true });
    if (dialogue.returnValue === "imprimer") window.print();
  });
  // While the dialog is open, its keys are its own: space ticks a box,
  // the arrows choose, nothing steps the player behind it.
  dialogue.addEventListener("keydown", (ev) => ev.stopPropagation());

  // Whoever prints, the sheet the address says.
  window.addEventListener("beforeprint", () => feuille.montrer(lireReglages(d, champs())));
}
