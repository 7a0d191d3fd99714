// Prédire: a mode the reader turns on, in which the page asks what a step
// will do before showing it (questions.js: which steps, their answers and
// words), checks the answer against the program's own trace, says right
// or wrong and why, then shows what the answer was about, and keeps a
// score (answered, right). Everything by keyboard as by pointer; nothing
// sent or stored. The questions are asked, and the player held around
// them, as interrogation.js asks any mode's: each panel on its own fine
// step, stopped before its next question, the verdict kept until the
// reader moves on. The fragment's mode=predire turns it on:
// #mode=predire&etape=K (or no position) opens at the end of step K and
// plays each panel on to the step before its next question, asked at
// once; &pas=K (or &pas=K,L,M, each panel's own) opens there, with the
// question on the step after it where that step takes one.

import { champs, champsOuverts, ecrire, recharger } from "./adresse.js";
import { el } from "./dom.js";
import { ecouter } from "./evenements.js";
import { lireLien } from "./horloges.js";
import { MESSAGES as M } from "./messages.js";
import { question, sorte } from "./questions.js";

/**
 * @typedef {import("./donnees.js").Donnees} Donnees
 * @typedef {import("./horloges.js").Horloges} Horloges
 * @typedef {import("./interrogation.js").Interrogation} Interrogation
 * @typedef {import("./interrogation.js").Regles} Regles
 * @typedef {import("./questions.js").Choix} Choix
 */

/**
 * The mode on the panels of `d`, its questions asked by `interrogation`,
 * on `horloges`: its controls after the commands, its keys in the keys'
 * list; on where the address says so. Where the page opened in another
 * mode of its own (`ailleurs`: an exercise), its button opens the page
 * afresh in this mode, on the same table and sort. Returns the group of
 * its controls, beside which another mode puts its own button.
 * @param {Donnees} d
 * @param {Horloges} horloges
 * @param {Interrogation} interrogation
 * @param {boolean} ailleurs
 * @returns {HTMLElement}
 */
export function installerPredire(d, horloges, interrogation, ailleurs) {
  const { tris } = d;

  // The mode's controls: on or off, which question, the score.
  const groupe = el("div", "boutons predire-commandes");
  const bascule = el("button", "", M.predire);
  bascule.type = "button";
  bascule.id = "predire";
  bascule.title = M.predireTitre;
  bascule.setAttribute("aria-pressed", "false");
  const choix = el("select");
  choix.id = "question";
  for (const [valeur, texte] of [["arrivee", M.questionArrivee],
                                 ["comparaisons", M.questionComparaisons]]) {
    const o = el("option", "", texte);
    o.value = valeur;
    choix.append(o);
  }
  const etiquette = el("label", "predire-choix", M.question);
  etiquette.append(choix);
  const score = el("output", "score");
  score.id = "score";
  score.setAttribute("aria-live", "off");
  groupe.append(bascule, etiquette, score);
  /** @type {HTMLElement} */ (document.querySelector("nav")).append(groupe);
  // The mode's keys, in the keys' list after the player's: what the keys
  // do while the mode is on, as the player's hook and the questions' forms
  // below make them (the page_predire test holds each row to it).
  const touches = /** @type {HTMLElement} */ (document.getElementById("touches"));
  const listeTouches = el("dl");
  listeTouches.dataset.mode = "predire";
  for (const [t, effet] of M.touchesDuMode) listeTouches.append(el("dt", "", t), el("dd", "", effet));
  touches.append(el("p", "aide", M.touchesPredire), listeTouches);
  /** @returns {Choix} */
  const choisie = () => (choix.value === "comparaisons" ? "comparaisons" : "arrivee");

  let repondues = 0, justes = 0;
  const actif = () => interrogation.regles() === regles;
  function montrerScore() {
    score.dataset.repondues = String(repondues);
    score.dataset.justes = String(justes);
    score.textContent = actif() || repondues > 0 ? M.score(justes, repondues) : "";
  }
  /** @type {Regles} */
  const regles = {
    nom: "predire",
    repli: bascule,
    enchainer: false,
    sorte: (i, k) => sorte(d, tris[i], k, choisie()),
    question: (i, k) => question(d, tris[i], k, choisie(), M),
    // The page's own trace decides: the answer is right where it is the
    // question's.
    juger(q, reponse) {
      const juste = reponse === q.attendu;
      repondues += 1;
      if (juste) justes += 1;
      montrerScore();
      return { juste, suite: null };
    },
  };

  /** @param {boolean} oui */
  function activer(oui) {
    bascule.setAttribute("aria-pressed", String(oui));
    interrogation.activer(oui ? regles : null);
    ecrire({ mode: oui ? "predire" : null }, true);
    montrerScore();
  }
  if (ailleurs) {
    // The other mode's controls stand in for the choice and the score.
    etiquette.hidden = true;
    score.hidden = true;
    bascule.addEventListener("click", () => recharger({ mode: "predire",
      table: d.valeurs.join(","), tris: tris.map((t) => t.lettre).join(""),
      taille: null, entree: null, graine: null, etape: null, pas: null }));
    return groupe;
  }
  // Turned on at the end of a step (the address says etape=K), each panel
  // plays on to its next question; elsewhere the next step's is asked.
  bascule.addEventListener("click", () => {
    const etape = lireLien(horloges, champs()).etape;
    activer(!actif());
    if (actif()) interrogation.demander(etape);
  });
  // Another kind of question chosen: a waiting one gives way, its panel
  // back at the start of that question's coarse step (no answer is
  // undone), and each panel without a question plays on to its next of
  // the kind chosen.
  choix.addEventListener("change", () => {
    if (actif()) interrogation.changer();
  });
  /** @param {URLSearchParams} quoi */
  const lireMode = (quoi) => {
    const oui = quoi.get("mode") === "predire";
    if (oui !== actif()) activer(oui);
    if (oui) interrogation.demander(lireLien(horloges, quoi).etape);
  };
  ecouter("fragment", lireMode);
  lireMode(champsOuverts());
  return groupe;
}
