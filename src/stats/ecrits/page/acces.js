// Access for every reader: each move's captions told to screen readers in
// a polite live region (the last one once the page rests a moment, so
// that playing fast does not queue a caption a step), and any part of the
// page may have a sentence said there by telling the event "annonce" (a
// verdict, "Lien copié"). It hears the player's moves from the event
// "position" and reads the captions from the data.

import { el } from "./dom.js";
import { ecouter } from "./evenements.js";
import { MESSAGES as M } from "./messages.js";

/**
 * @typedef {import("./donnees.js").Donnees} Donnees
 * @typedef {import("./lecteur.js").Lecteur} Lecteur
 */

const REPOS = 300;  // ms the steps stay still before their caption is told

/**
 * The live region of `d`'s page, at the end of the body, for the moves of
 * `lecteur` from where it stands.
 * @param {Donnees} d
 * @param {Lecteur} lecteur
 */
export function installerAcces(d, lecteur) {
  const annonce = el("div", "hors-ecran");
  annonce.id = "annonce";
  annonce.setAttribute("role", "status");
  annonce.setAttribute("aria-live", "polite");
  document.body.append(annonce);
  /** @param {string} texte */
  const dire = (texte) => {
    // Emptied first, so that a sentence said twice is told twice.
    annonce.textContent = "";
    requestAnimationFrame(() => { annonce.textContent = texte; });
  };
  // A sentence sent by another part of the page (a verdict) is said, and
  // the caption of the move that follows it is told after it, not in its
  // place. The two go together by when the move came, not by when its
  // caption is told: a busy machine may fire that timer late.
  let envoyee = "", quand = -Infinity, bouge = -Infinity;
  ecouter("annonce", (texte) => {
    envoyee = texte;
    quand = performance.now();
    dire(envoyee);
  });
  /** @param {string} texte */
  const direLegende = (texte) =>
    dire(bouge - quand < REPOS ? `${envoyee} ${texte}` : texte);

  // Each panel's coarse step at the fine steps `pas`, and its caption.
  /** @param {number[]} pas */
  const legendes = (pas) => d.tris.map((t, i) => {
    const c = t.etapeDuPas[pas[i]];
    return M.annonceEtape(t.nom, c, c === 0 ? M.entree : t.etapes[c - 1].legende);
  }).join(M.separateurAnnonces);
  /** @type {ReturnType<typeof setTimeout> | null} */
  let attente = null;
  // The moves that change what a panel shows: the position told again at
  // the end, or on a clock where no panel moves, is no move.
  let montres = lecteur.pasMontres();
  ecouter("position", ({ pas }) => {
    const avant = montres;
    montres = pas;
    if (pas.every((k, i) => k === avant[i])) return;
    bouge = performance.now();
    if (attente !== null) clearTimeout(attente);
    attente = setTimeout(() => { attente = null; direLegende(legendes(pas)); }, REPOS);
  });
}
