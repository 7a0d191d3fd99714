// Sound, off until the reader turns it on ("Son"): each comparison shown
// plays two short tones, one after the other, for its two values (the
// comparison's a then b: the key or ag's head first, as the code writes
// the comparison), the first panel's; where the page plays coarse steps
// (above the fine limit), each step shown plays one for the element it
// placed (the inserted one, or the pivot). The pitch rises with the value:
// the input's smallest value is C3 (130.81 Hz), its largest C6 (1046.50
// Hz), the others between them in equal steps of pitch (frequency 130.81 x
// 8^t, t the value's share of the range; the middle, 369.99 Hz, where
// every value is the same). A step's tones share 0.8 of the step's time
// at the playing speed (0.12 s each at the most), and are quieter at high
// speeds (the volume over the square root of the speed's half, from 2
// steps a second). The Web Audio API only: sine oscillators, nothing
// loaded.

import { el } from "./dom.js";
import { element, etatA } from "./etat.js";
import { ecouter } from "./evenements.js";
import { MESSAGES as M } from "./messages.js";

/**
 * @typedef {import("./donnees.js").Donnees} Donnees
 * @typedef {import("./lecteur.js").Lecteur} Lecteur
 * For programs (the page_son test): the mapping from a value to its tone,
 * what the step shown sounds, and the synthesis, to render offline.
 * @typedef {{ frequence: (v: number) => number, sons: () => string[],
 *   jouer: (valeurs: string[] | number[], contexte: BaseAudioContext, debut: number,
 *     pas: number) => number }} Son
 */

const GRAVE = 130.81;    // C3, the smallest value's tone
const OCTAVES = 3;       // up to C6, the largest's
const TON_MAX = 0.12;    // seconds a tone lasts at the most
const VOLUME = 0.25;     // at 2 steps a second and slower
// Seconds each tone fades in and out, so as not to click at either end
// (a quarter of a tone at the most, for the short ones of fast speeds).
const ATTAQUE = 0.005, CHUTE = 0.02;

/**
 * The sound of `d`'s page as `lecteur` plays it, its button in the
 * commands' tools; null where the browser has no sound to offer.
 * @param {Donnees} d
 * @param {Lecteur} lecteur
 * @returns {Son | null}
 */
export function installerSon(d, lecteur) {
  const w = /** @type {{ webkitAudioContext?: typeof AudioContext }} */ (
    /** @type {unknown} */ (window));
  const Contexte = window.AudioContext || w.webkitAudioContext;
  if (!Contexte) return null;
  const { nombres } = d;
  const petit = Math.min(...nombres), grand = Math.max(...nombres);
  /** @param {number} v */
  const frequence = (v) =>
    GRAVE * 2 ** (OCTAVES * (grand > petit ? (v - petit) / (grand - petit) : 0.5));

  /**
   * The tones of values `valeurs`, one after another from time `debut` of
   * `contexte` (an AudioContext, or an OfflineAudioContext to render
   * them), at `pas` steps a second; returns when the last one ends.
   * @param {string[] | number[]} valeurs
   * @param {BaseAudioContext} contexte
   * @param {number} debut
   * @param {number} pas
   */
  function jouer(valeurs, contexte, debut, pas) {
    const duree = Math.min(TON_MAX, 0.8 / pas / Math.max(1, valeurs.length));
    const volume = VOLUME / Math.sqrt(Math.max(1, pas / 2));
    const attaque = Math.min(ATTAQUE, duree / 4), chute = Math.min(CHUTE, duree / 4);
    let t = debut;
    for (const v of valeurs) {
      const o = contexte.createOscillator();
      const g = contexte.createGain();
      o.type = "sine";
      o.frequency.value = frequence(Number(v));
      g.gain.setValueAtTime(0, t);
      g.gain.linearRampToValueAtTime(volume, t + attaque);
      g.gain.setValueAtTime(volume, t + duree - chute);
      g.gain.linearRampToValueAtTime(0, t + duree);
      o.connect(g).connect(contexte.destination);
      o.start(t);
      o.stop(t + duree);
      t += duree;
    }
    return t;
  }

  /**
   * What the first panel's fine step k sounds: a comparison's two values,
   * or, where the page plays coarse steps, the element the step placed;
   * nothing for the input or any other step.
   * @param {number} k
   * @returns {string[]}
   */
  function sonsDu(k) {
    const etat = etatA(d, d.tris[0], k);
    if (etat.c === 0) return [];
    if (d.detail) {
      const f = etat.pas;
      if (f === null || f.geste !== "comparaison") return [];
      return [element(etat, f.genre.lieuA, f.a), element(etat, f.genre.lieuB, f.b)]
        .filter((o) => o >= 0).map((o) => d.valeurs[o]);
    }
    return etat.place >= 0 ? [d.valeurs[etat.table[etat.place]]] : [];
  }
  const sons = () => sonsDu(lecteur.pasMontres()[0]);

  const bouton = el("button", "", M.son);
  bouton.type = "button";
  bouton.id = "son";
  bouton.title = M.sonTitre;
  bouton.setAttribute("aria-pressed", "false");
  /** @type {HTMLElement} */ (document.getElementById("outils")).append(bouton);
  let allume = false;
  /** @type {AudioContext | null} */
  let contexte = null;
  bouton.addEventListener("click", () => {
    allume = !allume;
    bouton.setAttribute("aria-pressed", String(allume));
    if (allume && contexte === null) contexte = new Contexte();
    if (contexte) (allume ? contexte.resume() : contexte.suspend()).catch(() => {});
  });
  /** @type {number | null} */
  let dernier = null;
  ecouter("position", ({ pas, vitesse }) => {
    if (!allume || contexte === null || pas[0] === dernier) return;
    dernier = pas[0];
    const v = sonsDu(pas[0]);
    if (v.length > 0) jouer(v, contexte, contexte.currentTime, vitesse);
  });
  return { frequence, sons, jouer };
}
