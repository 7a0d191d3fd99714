// The panels: one a sort, each showing its sort at one fine step (or,
// above the fine limit, one coarse step): the table as bars, the step's
// caption in words, the calls, the scratch, the code with its line lit;
// laid out so that every panel fits the screen under the commands.
//
// For programs reading the page, once data-pret="oui" is set on its root:
// each panel carries data-algorithme, data-etape (the coarse step its fine
// step is part of), data-pas (its fine step, 0 the input), data-ligne (the
// lit line, as the fine CSV's `line`) and data-variables (as its
// `variables`); each bar data-position, data-valeur and data-origine
// (data-rang with the ranks); the compared elements, a bar, a scratch cell
// or the key, data-compare; at a question, the elements it is about (a
// bar, a scratch cell, the key) data-sujet.

import * as Appels from "./appels.js";
import * as Barres from "./barres.js";
import * as Brouillon from "./brouillon.js";
import * as Code from "./code.js";
import { el } from "./dom.js";
import { etatA } from "./etat.js";
import { legendePas } from "./legendes.js";
import { MESSAGES as M } from "./messages.js";

/**
 * @typedef {import("./donnees.js").Donnees} Donnees
 * @typedef {import("./donnees.js").Tri} Tri
 * @typedef {import("./etat.js").EtatPas} EtatPas
 * A sort's panel: its sort, its section, its heading and the texts in it (the
 * coarse step's caption, the totals, "trié"), the fine step's caption, the
 * box of the table and its parts (the bars, the calls, the scratch, the
 * code: those but the bars where the page shows fine steps and the sort
 * has them), the fine step shown (-1 before the first) and its state.
 * @typedef {{
 *   tri: Tri, section: HTMLElement, entete: HTMLDivElement, legendeEtape: HTMLSpanElement,
 *   totaux: HTMLSpanElement, fini: HTMLSpanElement, action: HTMLParagraphElement,
 *   vue: HTMLDivElement, barres: import("./barres.js").VueBarres,
 *   appels: import("./appels.js").VueAppels | null,
 *   brouillon: import("./brouillon.js").VueBrouillon | null,
 *   code: import("./code.js").VueCode | null, k: number, etat: EtatPas | null
 * }} Panneau
 * The panels of a page: each, the fine steps shown (ks[i] on panel i,
 * each move gliding for `duree` ms, 0 for none), a state shown on panel
 * i at its fine step instead of that step's own (a question's, from
 * questions.js; null: the step's own again), and the layout on the
 * screen again.
 * @typedef {{ panneaux: Panneau[], montrer: (ks: number[], duree: number) => void,
 *   questionner: (i: number, etat: EtatPas | null) => void, ajuster: () => void }} Panneaux
 */

const HAUTEUR_MIN = 56;  // pixels of bars a panel keeps, however short the screen

/**
 * A panel a sort of `d`, in `conteneur`: its heading, captions and totals,
 * then its table (the calls above it, the scratch under it) beside its
 * code.
 * @param {Donnees} d
 * @param {HTMLElement} conteneur
 * @returns {Panneaux}
 */
export function creerPanneaux(d, conteneur) {
  const { detail } = d;
  const mouvementReduit = window.matchMedia("(prefers-reduced-motion: reduce)");
  const echelle = Barres.echelle(d);
  const panneaux = d.tris.map((tri) => {
    const section = el("section", "panneau");
    section.dataset.algorithme = tri.lettre;
    section.setAttribute("aria-label", tri.nom);
    const entete = el("div", "entete");
    const legendeEtape = el("span", "legende");
    const totaux = el("span", "totaux");
    const fini = el("span", "fini");
    const action = el("p", "action");
    entete.append(el("h2", "", tri.nom), legendeEtape, totaux, fini);
    const corps = el("div", "corps");
    const vue = el("div", "vue");
    corps.append(vue);
    section.append(entete);
    if (detail) section.append(action);
    section.append(corps);
    const haut = el("div", "haut");
    vue.append(haut);
    const barres = Barres.creer(echelle, vue);
    /** @type {Panneau} */
    const pan = { tri, section, entete, legendeEtape, totaux, fini, action, vue, barres,
      appels: null, brouillon: null, code: null, k: -1, etat: null };
    if (detail) {
      pan.appels = Appels.creer(tri, d.n, haut, barres.element.style.maxWidth);
      pan.brouillon = Brouillon.creer(tri.brouillon, echelle, vue, barres);
      pan.code = Code.creer(tri, corps, section);
      corps.classList.add("avec-code");
    }
    conteneur.append(section);
    return pan;
  });

  // Shows `etat`, a state at fine step etat.k of a panel's sort; for
  // `duree` ms, each element moved glides from where it was: a write's
  // value from its source, a longer move's elements from where the table
  // shown before had them.
  /** @param {Panneau} pan @param {EtatPas} etat @param {number} duree */
  function montrerPanneau(pan, etat, duree) {
    const tri = pan.tri;
    const avant = pan.etat;
    const k = etat.k;
    Barres.montrer(pan.barres, etat);
    if (detail) {
      if (pan.appels !== null) Appels.montrer(pan.appels, etat);
      if (pan.brouillon !== null) Brouillon.montrer(pan.brouillon, etat);
      if (pan.code !== null) Code.montrer(pan.code, etat);
      pan.action.textContent = legendePas(d, etat);
      pan.section.dataset.pas = String(k);
    }
    pan.legendeEtape.textContent = etat.question !== null ? etat.question.titre
      : etat.e === null ? M.entree : etat.e.legende;
    pan.totaux.textContent = M.totaux({ detail, k, fin: tri.fin, c: etat.c, C: tri.C,
      comparaisons: tri.compPas[k], totalComparaisons: tri.compPas[tri.fin],
      ecritures: tri.ecrPas[k], totalEcritures: tri.ecrPas[tri.fin] });
    pan.fini.textContent = k === tri.fin ? M.trie : "";
    pan.section.dataset.etape = String(etat.c);
    pan.etat = etat;
    pan.k = k;
    if (duree === 0 || avant === null || mouvementReduit.matches || avant.k === k ||
        etat.question !== null) return;
    const f = etat.pas;
    if (detail && k === avant.k + 1 && f !== null && f.geste === "ecriture" &&
        f.genre.lieuB === "table") {
      const depuis = f.genre.lieuA === "table" ?
        pan.barres.colonnes[f.a].r.getBoundingClientRect() : Brouillon.boiteSource(pan.brouillon, etat);
      if (depuis !== null && !(f.genre.lieuA === "table" && f.a === f.b)) {
        Barres.glisserDepuis(pan.barres, f.b, depuis, duree);
      }
    } else if (k !== avant.k + 1 || f === null || f.geste !== "ecriture") {
      Barres.glisser(pan.barres, avant.table, etat.table, duree);
    }
  }

  /** @param {number[]} ks @param {number} duree */
  function montrer(ks, duree) {
    panneaux.forEach((pan, i) => {
      if (ks[i] !== pan.k) montrerPanneau(pan, etatA(d, pan.tri, ks[i]), duree);
    });
  }
  /** @param {number} i @param {EtatPas | null} etat */
  function questionner(i, etat) {
    const pan = panneaux[i];
    montrerPanneau(pan, etat !== null ? etat : etatA(d, pan.tri, pan.k), 0);
  }

  // The bars' height: what the screen leaves each panel under the
  // commands, HAUTEUR_MIN at the least, so that three panels fit a
  // 1280x720 projector and a lone one fills it; then each panel's columns
  // on its width. Where the commands scroll away with the page (a phone's
  // screen: they take its third), the panels are sized for the whole
  // screen, the page scrolled to them.
  const racine = document.documentElement;
  const commandes = /** @type {HTMLElement} */ (document.querySelector(".commandes"));
  function ajuster() {
    const fixes = getComputedStyle(commandes).position === "sticky";
    for (let fois = 0; fois < 2; ++fois) {
      const dessus = fixes ? conteneur.getBoundingClientRect().top + window.scrollY : 0;
      let autour = 0;
      for (const pan of panneaux) {
        autour += pan.section.getBoundingClientRect().height - pan.barres.element.clientHeight;
      }
      const espaces = 8 * panneaux.length + 8;
      const reste = (window.innerHeight - dessus - autour - espaces) / panneaux.length;
      const h = Math.max(HAUTEUR_MIN, Math.floor(reste));
      racine.style.setProperty("--hauteur-barres", `${h}px`);
    }
    for (const pan of panneaux) disposer(pan);
  }
  // A panel's columns on its width, and what is placed in pixels after
  // them.
  /** @param {Panneau} pan */
  function disposer(pan) {
    Barres.disposer(pan.barres);
    if (pan.etat !== null && pan.brouillon !== null) Brouillon.montrer(pan.brouillon, pan.etat);
    if (pan.code !== null) Code.recentrer(pan.code);
  }
  window.addEventListener("resize", ajuster);

  // Laid out again once the page's other parts have added their controls,
  // and whenever the commands' height or a panel's width changes.
  document.addEventListener("DOMContentLoaded", () => {
    ajuster();
    const hauteurs = new ResizeObserver(() => ajuster());
    for (const e of document.querySelectorAll(".commandes, .legende-couleurs")) hauteurs.observe(e);
    const largeurs = new ResizeObserver((changes) => {
      for (const c of changes) {
        const pan = panneaux.find((p) => p.barres.element === c.target);
        if (pan !== undefined) disposer(pan);
      }
    });
    for (const pan of panneaux) largeurs.observe(pan.barres.element);
  });

  return { panneaux, montrer, questionner, ajuster };
}
