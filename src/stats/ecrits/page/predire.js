// Prédire: a mode the reader turns on, in which the page asks what a step
// will do before showing it (questions.js: which steps, their answers and
// words), checks the answer against the program's own trace, says right
// or wrong, then shows what the answer was about, and keeps a score
// (answered, right). Everything by keyboard as by pointer; nothing sent or
// stored. In a page of several sorts, an answer never shows past another
// panel's next question.
//
// It holds the player on the step clock while it is on (so that each
// position moves each panel one fine step at most, and no question is
// passed), holds its steps forward through lecteur.avant, and reads each
// panel's bars (data-position) and scratch cells (data-lieu,
// data-position) where they are clicked. The fragment's mode=predire
// turns it on: #mode=predire&etape=K or &pas=K opens the page at that
// position, with the question on the step after it where that step has
// one.

import { champs, ecrire } from "./adresse.js";
import { el } from "./dom.js";
import { dire, ecouter } from "./evenements.js";
import { positionDuPas } from "./horloges.js";
import { MESSAGES as M } from "./messages.js";
import { question, sorte } from "./questions.js";

/**
 * @typedef {import("./donnees.js").Donnees} Donnees
 * @typedef {import("./horloges.js").Horloges} Horloges
 * @typedef {import("./lecteur.js").Lecteur} Lecteur
 * @typedef {import("./panneaux.js").Panneau} Panneau
 * @typedef {import("./questions.js").Choix} Choix
 * A question asked: the question, the panel it is on (its index and
 * itself), its box, the field that takes the focus (the answer's input,
 * or the first choice), its buttons, its verdict's line, and the answer
 * given (undefined while it waits).
 * @typedef {import("./questions.js").Question & {
 *   i: number, pan: Panneau, boite: HTMLFormElement, champ: HTMLElement,
 *   boutons: HTMLButtonElement[], verdict: HTMLParagraphElement,
 *   reponse: number | string | undefined
 * }} Posee
 */

/**
 * The mode on `d`'s panels as `lecteur` plays them on `horloges`: its
 * controls after the commands, its keys in the keys' list; on where the
 * address says so.
 * @param {Donnees} d
 * @param {Lecteur} lecteur
 * @param {Horloges} horloges
 * @param {Panneau[]} panneaux
 */
export function installerPredire(d, lecteur, horloges, panneaux) {
  const { detail, tris } = d;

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

  let actif = false;
  let repondues = 0, justes = 0;
  function montrerScore() {
    score.dataset.repondues = String(repondues);
    score.dataset.justes = String(justes);
    score.textContent = actif || repondues > 0 ? M.score(justes, repondues) : "";
  }

  /** @type {Posee[]} the questions on the next position, one a panel */
  let questions = [];
  let posee = -1;         // the position they were asked at
  let reprendre = false;  // playing was held by them: play on after
  let prevue = false;     // they are to be asked once the page shows their position

  // The panels whose next step from position P - 1 to P takes a
  // question, and that step: on the step clock, a position moves each
  // panel one fine step at most.
  /** @param {number} P */
  function demandesA(P) {
    if (P < 1 || P > lecteur.fin()) return [];
    /** @type {Array<{ i: number, k: number }>} */
    const dues = [];
    tris.forEach((t, i) => {
      const k = lecteur.pas(t, P);
      if (k === lecteur.pas(t, P - 1) + 1 && sorte(d, t, k, choisie()) !== null) dues.push({ i, k });
    });
    return dues;
  }

  // Asks, in each panel whose next step takes one, its question.
  function demander() {
    effacer();
    const P = lecteur.position();
    for (const { i, k } of demandesA(P + 1)) {
      const pan = panneaux[i];
      const boite = el("form", "question");
      const q = /** @type {Posee} */ ({ ...question(d, tris[i], k, choisie(), M), i, pan, boite,
        reponse: undefined });
      boite.dataset.question = q.sorte;
      boite.setAttribute("aria-label", M.questionSur(pan.tri.nom));
      const enonce = el("p", "enonce", q.texte);
      enonce.id = `enonce-${pan.tri.lettre}`;
      boite.append(enonce);
      let aide = null;
      if (q.choix !== null) {
        q.boutons = q.choix.map(([valeur, texte]) => {
          const b = el("button", "choix", texte);
          b.type = "button";
          b.dataset.reponse = valeur;
          b.setAttribute("aria-describedby", enonce.id);
          b.addEventListener("click", () => juger(q, valeur, texte));
          return b;
        });
        boite.append(...q.boutons);
        q.champ = q.boutons[0];
        if (q.tetes !== null) aide = M.aideSortie;
      } else {
        const champ = el("input");
        champ.type = "number";
        champ.min = "0";
        champ.required = true;
        champ.setAttribute("aria-labelledby", enonce.id);
        const repondre = el("button", "", M.repondre);
        repondre.type = "submit";
        q.champ = champ;
        q.boutons = [repondre];
        boite.append(champ, repondre);
        boite.addEventListener("submit", (ev) => {
          ev.preventDefault();
          if (champ.value !== "") juger(q, Number(champ.value), champ.value);
        });
        if (q.sorte === "arrivee") aide = M.aideArrivee;
      }
      if (aide) boite.append(el("p", "aide-question", aide));
      q.verdict = el("p", "verdict");
      boite.append(q.verdict);
      (detail ? pan.action : pan.entete).after(boite);
      pan.section.classList.toggle("a-deviner", q.sorte === "arrivee");
      if (q.tetes !== null) {
        for (const [lieu, p] of Object.entries(q.tetes)) {
          const c = pan.section.querySelector(
            `.brouillon .cellule[data-lieu="${lieu}"][data-position="${p}"]`);
          if (c) c.classList.add("tete");
        }
      }
      questions.push(q);
    }
    posee = P;
    dire("question", null);
    if (questions.length > 0) {
      questions[0].champ.focus({ preventScroll: true });
      dire("annonce", questions.map((q) => q.texte).join(" "));
    }
  }

  function effacer() {
    for (const q of questions) {
      q.boite.remove();
      q.pan.section.classList.remove("a-deviner");
      for (const c of q.pan.section.querySelectorAll(".cellule.tete")) c.classList.remove("tete");
    }
    if (questions.length > 0) {
      questions = [];
      dire("question", null);
    }
  }
  const enAttente = () => questions.find((q) => q.reponse === undefined);

  // Says whether `reponse` (written `texte`) is right, and once every
  // panel's question has its answer, shows the steps they decide.
  /** @param {Posee} q @param {number | string} reponse @param {string} texte */
  function juger(q, reponse, texte) {
    if (q.reponse !== undefined) return;
    q.reponse = reponse;
    const juste = reponse === q.attendu;
    repondues += 1;
    if (juste) justes += 1;
    q.boite.dataset.verdict = juste ? "juste" : "faux";
    q.verdict.textContent = juste ? M.juste(q.verite) : M.faux(texte, q.verite);
    if (q.champ instanceof HTMLInputElement) q.champ.disabled = true;
    for (const b of q.boutons) {
      b.disabled = true;
      if (b.dataset.reponse === reponse) b.classList.add("choisi");
    }
    q.pan.section.classList.remove("a-deviner");
    for (const c of q.pan.section.querySelectorAll(".cellule.tete")) c.classList.remove("tete");
    montrerScore();
    dire("annonce", q.verdict.textContent);
    if (enAttente() === undefined) montrerReponses();
  }

  // Shows the steps the answers decide: up to the furthest of their last
  // steps, stopped before a step that takes a question of its own.
  function montrerReponses() {
    const P = posee + 1;
    let R = P;
    for (const q of questions) R = Math.max(R, positionDuPas(horloges.etapes, tris[q.i], q.fin, P));
    let Q = P;
    while (Q < R && demandesA(Q + 1).length === 0) ++Q;
    lecteur.aller(Q);
    bascule.focus({ preventScroll: true });
    if (reprendre) {
      reprendre = false;
      lecteur.jouer();
    }
  }

  // A click on a bar answers a landing question of its panel; a click on a
  // head of the merge's scratch, which value comes out.
  for (const pan of panneaux) {
    pan.section.addEventListener("click", (ev) => {
      const q = questions.find((x) => x.pan === pan && x.reponse === undefined);
      if (!actif || !q || !(ev.target instanceof Element)) return;
      const c = ev.target.closest(".colonne");
      const t = ev.target.closest(".cellule.tete");
      if (q.sorte === "arrivee" && c instanceof HTMLElement && pan.barres.element.contains(c)) {
        juger(q, Number(c.dataset.position), c.dataset.position || "");
      } else if (q.sorte === "sortie" && t instanceof HTMLElement && q.choix !== null) {
        const choisi = q.choix.find(([v]) => v === t.dataset.lieu);
        if (choisi !== undefined) juger(q, choisi[0], choisi[1]);
      }
    });
  }

  // While the mode is on, a step forward (→, the buttons, playing, an
  // address followed) stops before a step that takes a question, and asks
  // it.
  lecteur.avant((depuis, vers) => {
    if (!actif) return vers;
    const attente = enAttente();
    if (attente !== undefined) {
      attente.champ.focus({ preventScroll: true });
      return depuis;
    }
    for (let Q = depuis + 1; Q <= vers; ++Q) {
      if (demandesA(Q).length === 0) continue;
      reprendre = lecteur.joue();
      // Asked once the page shows the position before it.
      if (Q - 1 === depuis) {
        demander();
      } else {
        prevue = true;
        queueMicrotask(() => {
          prevue = false;
          demander();
        });
      }
      return Q - 1;
    }
    return vers;
  });

  /** @param {boolean} oui */
  function activer(oui) {
    actif = oui;
    bascule.setAttribute("aria-pressed", String(oui));
    document.documentElement.dataset.mode = oui ? "predire" : "";
    lecteur.tenirHorloge(oui ? "etapes" : null);
    if (!oui) effacer();
    ecrire({ mode: oui ? "predire" : null }, true);
    montrerScore();
  }
  bascule.addEventListener("click", () => {
    activer(!actif);
    if (actif) demander();
  });
  choix.addEventListener("change", () => {
    if (actif && (questions.length === 0 || enAttente() !== undefined)) demander();
  });
  // A move the reader makes otherwise (back, the slider, the end) drops the
  // question asked on a step no longer next.
  ecouter("position", ({ position }) => {
    if (enAttente() !== undefined && position !== posee) effacer();
  });
  /** @param {URLSearchParams} quoi */
  const lireMode = (quoi) => {
    const oui = quoi.get("mode") === "predire";
    if (oui !== actif) activer(oui);
    if (oui && !prevue && (questions.length === 0 || lecteur.position() !== posee)) demander();
  };
  ecouter("fragment", lireMode);
  lireMode(champs());
}
