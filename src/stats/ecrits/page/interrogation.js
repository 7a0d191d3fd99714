// The questions asked on the panels, whichever mode asks them (the
// prediction mode, predire.js; the exercises, exercice.js): each mode
// gives its rules (which fine steps take a question, the question itself,
// the verdict on an answer), and this module asks them as the page shows
// them, checks nothing itself, and holds the player around them.
//
// While a mode is on, the player holds the step clock and sets the panels
// apart (lecteur.separer): each panel stands on its own fine step and
// answers for itself. A move forward (→, the buttons, playing, an address
// followed) stops each panel before its next step that takes a question,
// which that panel then asks, showing the state the question asks about
// with its subject marked (questions.etatDeQuestion); an answer shows its
// own panel the steps it decides, while the others wait at their own
// question and a panel with none left plays on. The verdict stays until
// the reader moves on: →, its "Continuer" button (Enter or space on it),
// a click on the panel, or playing pressed; playing stops at a question
// and at a verdict, and Continuer takes it up again where a question
// stopped it. The answers are read from each panel's bars
// (data-position), scratch cells (data-lieu, data-sujet) and the
// question's buttons (data-reponse) where they are clicked, or typed.

import { el } from "./dom.js";
import { dire, ecouter } from "./evenements.js";
import { MESSAGES as M } from "./messages.js";
import { etatDeQuestion } from "./questions.js";

/**
 * @typedef {import("./donnees.js").Donnees} Donnees
 * @typedef {import("./lecteur.js").Lecteur} Lecteur
 * @typedef {import("./panneaux.js").Panneau} Panneau
 * @typedef {import("./panneaux.js").Panneaux} Panneaux
 * @typedef {import("./questions.js").Question} Question
 * @typedef {import("./questions.js").Sorte} Sorte
 * A question asked: the question, the panel it is on (its index and
 * itself), its box, the field that takes the focus (the answer's input,
 * or the first choice), its buttons, its verdict's line and the button
 * that moves on, the answer given (undefined while it waits), and the
 * fine step its panel shows while it stands (the step before it, then
 * the last its answer shows).
 * @typedef {Question & {
 *   i: number, pan: Panneau, boite: HTMLFormElement, champ: HTMLElement,
 *   boutons: HTMLButtonElement[], verdict: HTMLParagraphElement,
 *   continuer: HTMLButtonElement, reponse: number | string | undefined, montre: number
 * }} Posee
 * A mode's verdict on an answer: right or wrong, and a sentence said after
 * the verdict (null: none); or the answer refused, in words, the question
 * still waiting (one that is none of the question's answers).
 * @typedef {{ juste: boolean, suite: string | null } | { refus: string }} Jugement
 * A mode's rules: its name (the root's data-mode), the control the focus
 * goes back to once a verdict that held it is gone and no question waits,
 * whether Continuer plays on to the next question (else it steps, as →,
 * but where a question stopped playing), the kind of question fine step k
 * of panel i takes (null: none), that question, and the verdict on the
 * answer `reponse` (a position, a count or a choice's value), written
 * `texte`, to the question q.
 * @typedef {{
 *   nom: string, repli: HTMLElement, enchainer: boolean,
 *   sorte: (i: number, k: number) => Sorte | null,
 *   question: (i: number, k: number) => Question,
 *   juger: (q: Posee, reponse: number | string, texte: string) => Jugement
 * }} Regles
 * The questions, for the modes: on with a mode's rules or off (null),
 * the mode's rules, asking each panel its next question (with `plusLoin`,
 * each panel first played on to the step before it), and the rules
 * changed (each waiting question gives way, its panel back at the start of
 * its coarse step, and each panel plays on to its next question).
 * @typedef {{
 *   activer: (regles: Regles | null) => void, regles: () => Regles | null,
 *   demander: (plusLoin: boolean) => void, changer: () => void
 * }} Interrogation
 */

/**
 * The questions on the panels `vues` of `d` as `lecteur` plays them; off
 * until a mode turns them on.
 * @param {Donnees} d
 * @param {Lecteur} lecteur
 * @param {Panneaux} vues
 * @returns {Interrogation}
 */
export function creerInterrogation(d, lecteur, vues) {
  const { detail, tris } = d;
  const panneaux = vues.panneaux;
  /** @type {Regles | null} */
  let regles = null;
  /** @type {Array<Posee | null>} the question, waiting or answered, on each panel */
  const posees = tris.map(() => null);
  // The panels a move held before a step that takes a question: asked
  // once the move is shown, in one microtask after it.
  /** @type {Set<number>} */
  const aPoser = new Set();
  let prevu = false;
  let ramener = false;      // a move was held by a waiting question: the focus goes back to it
  let refocaliser = false;  // the reader moved on from a verdict that had the focus
  let reprendre = false;    // playing was on when a question came: Continuer plays on
  /** @param {Posee | null} q */
  const attend = (q) => q !== null && q.reponse === undefined;
  /** @param {number} i @param {number} k */
  const prend = (i, k) => (regles !== null && k >= 1 && k <= tris[i].fin
    ? regles.sorte(i, k) : null);

  // The first step after k of panel i that takes a question, or null.
  /** @param {number} i @param {number} k */
  function prochaine(i, k) {
    for (let j = k + 1; j <= tris[i].fin; ++j) if (prend(i, j) !== null) return j;
    return null;
  }

  // Asks on panel i its question on fine step k, the panel at k - 1: the
  // box under its captions, the panel showing what the question asks about.
  /** @param {Regles} r @param {number} i @param {number} k @returns {Posee} */
  function poser(r, i, k) {
    const pan = panneaux[i];
    const boite = el("form", "question");
    const q = /** @type {Posee} */ ({ ...r.question(i, k), i, pan, boite,
      reponse: undefined, montre: k - 1 });
    boite.dataset.question = q.sorte;
    boite.setAttribute("aria-label", M.questionSur(pan.tri.nom));
    const enonce = el("p", "enonce", q.texte);
    enonce.id = `enonce-${pan.tri.lettre}`;
    boite.append(enonce);
    let aide = null;
    if (q.choix !== null) {
      // Answered by the panel's click handler below, as a bar or a head is.
      q.boutons = q.choix.map(([valeur, texte]) => {
        const b = el("button", "choix", texte);
        b.type = "button";
        b.dataset.reponse = valeur;
        b.setAttribute("aria-describedby", enonce.id);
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
    q.continuer = el("button", "continuer", M.continuer);
    q.continuer.type = "button";
    q.continuer.title = M.continuerTitre;
    q.continuer.hidden = true;
    // Space on it moves on, as its click does, rather than play or pause
    // (the player's key everywhere else): the click, Enter's among them,
    // is the panel's.
    q.continuer.addEventListener("keydown", (ev) => {
      if (ev.key !== " ") return;
      ev.preventDefault();
      ev.stopPropagation();
      if (!ev.repeat) continuer();
    });
    boite.append(q.verdict, q.continuer);
    (detail ? pan.action : pan.entete).after(boite);
    pan.section.classList.toggle("a-deviner", q.sorte === "arrivee");
    vues.questionner(i, etatDeQuestion(d, tris[i], q, M));
    posees[i] = q;
    return q;
  }

  // Takes panel i's question away; a waiting one's panel shows its step's
  // own state again.
  /** @param {number} i */
  function retirer(i) {
    const q = posees[i];
    if (q === null) return;
    if (q.boite.contains(document.activeElement)) refocaliser = true;
    q.boite.remove();
    q.pan.section.classList.remove("a-deviner");
    posees[i] = null;
    if (q.reponse === undefined) vues.questionner(i, null);
    dire("question", null);
  }
  const retirerVerdicts = () => posees.forEach((q, i) => {
    if (q !== null && q.reponse !== undefined) retirer(i);
  });

  // The questions the last move held panels for, asked; playing stopped
  // at them; the focus on the first that waits.
  function prevoir() {
    if (prevu) return;
    prevu = true;
    queueMicrotask(() => {
      prevu = false;
      demanderPrevues();
    });
  }
  function demanderPrevues() {
    const ks = lecteur.pasMontres();
    /** @type {string[]} */
    const nouvelles = [];
    for (const i of [...aPoser].sort((a, b) => a - b)) {
      if (regles !== null && posees[i] === null && prend(i, ks[i] + 1) !== null) {
        nouvelles.push(poser(regles, i, ks[i] + 1).texte);
      }
    }
    aPoser.clear();
    if (lecteur.joue() && posees.some(attend)) lecteur.arreter();
    const premiere = posees.find(attend);
    if (nouvelles.length > 0) {
      dire("question", null);
      dire("annonce", nouvelles.join(" "));
    }
    if (premiere && (nouvelles.length > 0 || ramener)) {
      premiere.champ.focus({ preventScroll: true });
    } else if (refocaliser && regles !== null &&
               (document.activeElement === null || document.activeElement === document.body)) {
      regles.repli.focus({ preventScroll: true });
    }
    ramener = false;
    refocaliser = false;
  }

  // Asks, in each panel without a question, its next step's where that
  // step takes one; with `plusLoin`, each such panel first plays on to the
  // step before its next question (to its end where none is left).
  /** @param {boolean} plusLoin */
  function demander(plusLoin) {
    const ks = lecteur.pasMontres();
    if (plusLoin) {
      const vers = ks.map((k, i) => {
        if (posees[i] !== null) return k;
        const s = prochaine(i, k);
        return s === null ? tris[i].fin : s - 1;
      });
      if (vers.some((k, i) => k !== ks[i])) lecteur.allerPas(vers);
    }
    posees.forEach((q, i) => { if (q === null) aPoser.add(i); });
    demanderPrevues();
  }

  // The mode's verdict on `reponse` (written `texte`) said, and its panel
  // shown the steps it decides (no further than its next question); the
  // focus on the next question that waits, else on Continuer. A refused
  // answer is said in the verdict's line, the question still waiting.
  /** @param {Posee} q @param {number | string} reponse @param {string} texte */
  function juger(q, reponse, texte) {
    if (q.reponse !== undefined || regles === null) return;
    const j = regles.juger(q, reponse, texte);
    if ("refus" in j) {
      q.verdict.textContent = j.refus;
      dire("annonce", j.refus);
      return;
    }
    q.reponse = reponse;
    q.boite.dataset.verdict = j.juste ? "juste" : "faux";
    q.verdict.textContent = j.juste ? M.juste(q.verite) : M.faux(texte, q.verite);
    if (q.champ instanceof HTMLInputElement) q.champ.disabled = true;
    for (const b of q.boutons) {
      b.disabled = true;
      if (b.dataset.reponse === reponse) b.classList.add("choisi");
    }
    if (j.suite !== null) q.verdict.after(el("p", "suite-verdict", j.suite));
    q.pan.section.classList.remove("a-deviner");
    q.continuer.hidden = false;
    dire("annonce", j.suite === null ? q.verdict.textContent : `${q.verdict.textContent} ${j.suite}`);
    const suite = prochaine(q.i, q.k);
    q.montre = suite !== null ? Math.min(q.fin, suite - 1) : q.fin;
    const ks = lecteur.pasMontres();
    ks[q.i] = q.montre;
    lecteur.allerPas(ks);
    dire("question", null);
    const suivante = posees.find(attend);
    (suivante ? suivante.champ : q.continuer).focus({ preventScroll: true });
  }

  // Moving on from the verdicts: each goes, and playing takes up again
  // where a question stopped it (or the mode plays on to its next one) and
  // none waits, else a step forward (→).
  function continuer() {
    const auBout = lecteur.pasMontres().every((k, i) => k >= tris[i].fin);
    const jouer = (reprendre || (regles !== null && regles.enchainer)) && !posees.some(attend);
    retirerVerdicts();
    if (jouer && auBout) {
      // Nothing left to play: playing would start again from the input.
      reprendre = false;
    } else if (jouer) {
      reprendre = false;
      lecteur.jouer();
    } else {
      lecteur.suivant();
    }
    prevoir();
  }

  // A click on the panel: while its question waits, a choice, a bar (a
  // landing question) or a head of the merge's scratch answers it; once
  // answered, moves on (Continuer's click, and Enter on it, among them).
  for (const pan of panneaux) {
    pan.section.addEventListener("click", (ev) => {
      const q = posees[panneaux.indexOf(pan)];
      if (regles === null || q === null || !(ev.target instanceof Element)) return;
      if (q.reponse !== undefined) {
        const boite = ev.target.closest(".question");
        if (boite === null || ev.target.closest(".continuer") !== null) continuer();
        return;
      }
      const b = ev.target.closest("button.choix");
      const c = ev.target.closest(".colonne");
      const t = ev.target.closest('.cellule[data-sujet="tete"]');
      if (b instanceof HTMLButtonElement && q.boite.contains(b) && q.choix !== null) {
        const choisi = q.choix.find(([v]) => v === b.dataset.reponse);
        if (choisi !== undefined) juger(q, choisi[0], choisi[1]);
      } else if (q.sorte === "arrivee" && c instanceof HTMLElement && pan.barres.element.contains(c)) {
        juger(q, Number(c.dataset.position), c.dataset.position || "");
      } else if (q.sorte === "sortie" && t instanceof HTMLElement && q.choix !== null) {
        const choisi = q.choix.find(([v]) => v === t.dataset.lieu);
        if (choisi !== undefined) juger(q, choisi[0], choisi[1]);
      }
    });
  }

  // While a mode is on, a move forward (→, the buttons, playing, an
  // address followed) holds each panel whose question waits, takes its
  // verdict away (not while playing, which a verdict holds), stops it
  // before a step that takes a question, asked once the move is shown;
  // playing holds every panel once one has a question or a verdict.
  lecteur.avant((i, depuis, vers) => {
    if (regles === null) return vers;
    const q = posees[i];
    if (q !== null && q.reponse === undefined) {
      ramener = true;
      if (lecteur.joue()) reprendre = true;
      prevoir();
      return depuis;
    }
    if (q !== null) {
      if (lecteur.joue()) return depuis;
      retirer(i);
    }
    for (let k = depuis + 1; k <= vers; ++k) {
      if (prend(i, k) === null) continue;
      aPoser.add(i);
      reprendre = lecteur.joue();
      prevoir();
      return k - 1;
    }
    if (lecteur.joue() && (aPoser.size > 0 || posees.some((x) => x !== null))) return depuis;
    return vers;
  });

  // A move of a panel other than its answer's (back, the slider, the end)
  // takes its question or verdict away; so does playing, pressed on a
  // verdict.
  ecouter("position", ({ pas }) => {
    posees.forEach((q, i) => { if (q !== null && pas[i] !== q.montre) retirer(i); });
  });
  ecouter("lecture", (oui) => { if (oui) retirerVerdicts(); });

  return {
    activer(r) {
      if (r === null) {
        posees.forEach((_, i) => retirer(i));
        reprendre = false;
      }
      regles = r;
      document.documentElement.dataset.mode = r !== null ? r.nom : "";
      lecteur.tenirHorloge(r !== null ? "etapes" : null);
      lecteur.separer(r !== null);
    },
    regles: () => regles,
    demander,
    changer() {
      if (regles === null) return;
      const ks = lecteur.pasMontres();
      const depuis = ks.slice();
      posees.forEach((q, i) => {
        if (q === null || !attend(q)) return;
        ks[i] = tris[i].finEtape[tris[i].etapeDuPas[q.k] - 1];
        retirer(i);
      });
      if (ks.some((k, i) => k !== depuis[i])) lecteur.allerPas(ks);
      demander(true);
    },
  };
}
