// The trace page's start: the one function that reads the data block and
// puts the page together, in the order its parts stand on the page. What
// each part shares is said by what it imports and what it is given here;
// the parts tell each other their moves through evenements.js.
//
// For programs (the browser tests), window.triPage, once data-pret="oui"
// is set on the page's root: the data as read (donnees), the clocks
// (horloges, and lien for the address's link to a position), the table of
// messages, the questions' logic, and the sound (null without Web Audio).

import { suivre } from "./adresse.js";
import { installerAcces } from "./acces.js";
import { installerAide } from "./aide.js";
import { installerAutreTable, ouvrirAdresse } from "./autre_table.js";
import { lireDonnees } from "./donnees.js";
import { ecouter } from "./evenements.js";
import { installerExercice, ouvrirExercice } from "./exercice.js";
import { creerFeuille } from "./feuille.js";
import { creerHorloges, lien, lireLien } from "./horloges.js";
import { installerImpression } from "./impression.js";
import { creerInterrogation } from "./interrogation.js";
import { creerLecteur } from "./lecteur.js";
import { installerLien } from "./lien.js";
import { MESSAGES } from "./messages.js";
import { creerPanneaux } from "./panneaux.js";
import { installerPredire } from "./predire.js";
import * as Questions from "./questions.js";
import { installerSon } from "./son.js";

/**
 * @template {HTMLElement} T
 * @param {string} id
 * @returns {T}
 */
const par = (id) => /** @type {T} */ (document.getElementById(id));

/**
 * Reads the data block (the element #donnees, as it stands when called,
 * once the exercise or the table the address names, if any, is traced
 * into it) and starts the page: the form "Autre table", the legend and
 * help, the panels, the player at the address's position, then each
 * feature's own.
 */
export function demarrer() {
  const exercice = ouvrirExercice();
  const ouverture = exercice === null ? ouvrirAdresse() : null;
  const d = lireDonnees(JSON.parse(par("donnees").textContent || ""));
  const teintes = JSON.parse(par("teintes").textContent || "");
  const horloges = creerHorloges(d);
  // An exercise draws its own table: the form is not offered beside it.
  if (ouverture !== null) installerAutreTable(d, ouverture);
  else par("autre-table").hidden = true;
  installerAide(d);
  const vues = creerPanneaux(d, par("panneaux"));
  vues.ajuster();
  ecouter("question", () => vues.ajuster());
  suivre();
  const lecteur = creerLecteur(d, horloges, vues.montrer);
  installerAcces(d, lecteur);
  installerLien();
  const feuille = creerFeuille(d, teintes);
  const interrogation = creerInterrogation(d, lecteur, vues);
  const modes = installerPredire(d, horloges, interrogation, exercice !== null);
  installerExercice(d, exercice, interrogation, lecteur, modes, feuille);
  const son = installerSon(d, lecteur);
  installerImpression(d, feuille);
  /** @type {Window & { triPage?: object }} */ (window).triPage = { donnees: d, horloges, lien, lireLien,
    messages: MESSAGES, questions: Questions, son };
  document.addEventListener("DOMContentLoaded", () => {
    document.documentElement.dataset.pret = "oui";
  });
}

demarrer();
