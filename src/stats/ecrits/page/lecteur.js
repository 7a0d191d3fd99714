// The player: the position on one of the two clocks (horloges.js), playing,
// the buttons and the keys. It knows the sorts only by their fine and
// coarse steps' numbers and counts; the page says what a panel shows at a
// fine step (creerLecteur takes its `montrer`). Each move is told as the
// event "position", playing and its end as "lecture"; the address is
// written through adresse.js, and an address the reader follows is gone
// to (forwards, as far as the modes let the page go).
//
// For a mode (such as one that asks before each step is shown), two
// holds: avant(fonction) adds a function called as fonction(depuis, vers)
// before a move forward from position `depuis` to `vers` (a key, a button,
// playing, a coarse step forward, an address followed), which returns the
// furthest position the move may show: `vers` lets it be, `depuis` holds
// it, and the mode moves on later with aller; tenirHorloge(nom) keeps the
// page on one clock (null lets the reader choose again): a clock chosen
// meanwhile, or named by an address, is not taken.

import { champs, ecrire } from "./adresse.js";
import { dire, ecouter } from "./evenements.js";
import { auMoins, changerHorloge, lien, lireLien } from "./horloges.js";
import { MESSAGES as M } from "./messages.js";

/**
 * @typedef {import("./donnees.js").Donnees} Donnees
 * @typedef {import("./donnees.js").Tri} Tri
 * @typedef {import("./horloges.js").Horloges} Horloges
 * @typedef {import("./horloges.js").NomHorloge} NomHorloge
 * @typedef {(depuis: number, vers: number) => number} Avant
 * @typedef {{
 *   aller: (P: number) => void, avant: (f: Avant) => void,
 *   pas: (t: Tri, P: number) => number, position: () => number,
 *   horloge: () => NomHorloge, fin: () => number, arreter: () => void,
 *   jouer: () => void, joue: () => boolean,
 *   tenirHorloge: (nom: NomHorloge | null) => void
 * }} Lecteur
 */

const VITESSE_DE_DEPART = 5;  // positions a second at first
// A move glides for 0.8 of a position's time at the playing speed, and
// 400 ms at the most.
const GLISSE_MAX = 400;

/**
 * @template {HTMLElement} T
 * @param {string} id
 * @returns {T}
 */
const par = (id) => /** @type {T} */ (document.getElementById(id));

/**
 * The player of `d`'s panels on `horloges`, its controls the skeleton's;
 * `montrer(ks, duree)` shows fine step ks[i] on panel i, each move gliding
 * for `duree` ms (0: none). Opens at the position the address names.
 * @param {Donnees} d
 * @param {Horloges} horloges
 * @param {(ks: number[], duree: number) => void} montrer
 * @returns {Lecteur}
 */
export function creerLecteur(d, horloges, montrer) {
  const { tris, detail } = d;
  /** @type {NomHorloge} */
  let horloge = "etapes";
  /** @type {NomHorloge | null} */
  let tenue = null;
  let position = 0;
  /** @type {ReturnType<typeof setTimeout> | null} */
  let minuterie = null;
  /** @type {Avant[]} */
  const avants = [];
  /** @type {HTMLInputElement} */
  const curseur = par("position");
  const etat = par("etat");
  const lecture = par("lecture");
  /** @type {HTMLSelectElement} */
  const choixVitesse = par("vitesse");
  /** @type {HTMLSelectElement} */
  const choixHorloge = par("horloge");
  const conteneur = par("panneaux");
  const vitesse = () => Number(choixVitesse.value);
  const h = () => horloges[horloge];
  /** @param {number} P */
  const direPosition = (P) => (horloge === "etapes"
    ? M.positionEtapes(P, h().fin, detail)
    : M.positionComparaisons(h().compte(P), horloges.instants[horloges.instants.length - 1]));

  /** @param {boolean} anime */
  function afficher(anime) {
    const pas = tris.map((t) => h().pas(t, position));
    montrer(pas, anime ? Math.min(GLISSE_MAX, 800 / vitesse()) : 0);
    curseur.max = String(h().fin);
    curseur.value = String(position);
    curseur.setAttribute("aria-valuetext", direPosition(position));
    etat.textContent = direPosition(position);
    conteneur.dataset.horloge = horloge;
    conteneur.dataset.position = String(position);
    choixHorloge.value = horloge;
    const [champ, valeur] = lien(h(), position).split("=");  // "etape=K" or "pas=P"
    ecrire({ etape: null, pas: null, [champ]: valeur,
      horloge: horloge === "comparaisons" ? "comparaisons" : null });
    dire("position", { position, horloge, pas, vitesse: vitesse() });
  }

  /** @param {number} P @param {boolean} anime */
  function aller(P, anime) {
    position = Math.max(0, Math.min(h().fin, P));
    afficher(anime);
  }

  // The furthest position up to P (at most the end) that each mode lets a
  // move forward show.
  /** @param {number} P */
  function permise(P) {
    let Q = Math.min(h().fin, P);
    for (const f of avants) Q = Math.min(Q, f(position, Q));
    return Q;
  }
  // Forward to position P, or to the furthest position before it that
  // each mode lets the page show; whether it moved.
  /** @param {number} P @param {boolean} anime */
  function avancerJusqua(P, anime) {
    const Q = permise(P);
    if (Q <= position) return false;
    aller(Q, anime);
    return true;
  }
  /** @param {boolean} anime */
  const avancer = (anime) => avancerJusqua(position + 1, anime);

  // The next or the previous end of a coarse step.
  const etapeSuivante = () => {
    const b = h().bornes;
    const k = auMoins(b, position + 1);
    return k < b.length ? b[k] : h().fin;
  };
  const etapePrecedente = () => {
    const b = h().bornes;
    const k = auMoins(b, position) - 1;
    return k >= 0 ? b[k] : 0;
  };

  function arreter() {
    const jouait = minuterie !== null;
    if (minuterie !== null) clearTimeout(minuterie);
    minuterie = null;
    lecture.setAttribute("aria-pressed", "false");
    lecture.textContent = M.lecture;
    if (jouait) dire("lecture", false);
  }
  // Plays from here to the end, or from the first position when at the end.
  function jouer() {
    if (position >= h().fin) aller(0, false);
    lecture.setAttribute("aria-pressed", "true");
    lecture.textContent = M.pause;
    const tic = () => {
      if (position >= h().fin || !avancer(true)) {
        arreter();
        return;
      }
      minuterie = setTimeout(tic, 1000 / vitesse());
    };
    minuterie = setTimeout(tic, 1000 / vitesse());
    dire("lecture", true);
  }
  const basculer = () => (minuterie === null ? jouer() : arreter());
  /** @param {number} P */
  const bouger = (P) => {
    arreter();
    aller(P, true);
  };
  const suivant = () => {
    arreter();
    avancer(true);
  };
  /** @param {number} P */
  const suivantJusqua = (P) => {
    arreter();
    avancerJusqua(P, true);
  };

  // Changing clock keeps the first panel's fine step (horloges.js).
  /** @param {NomHorloge} hh */
  function choisirHorloge(hh) {
    if (tenue !== null) hh = tenue;
    if (hh === horloge) {
      choixHorloge.value = horloge;
      return;
    }
    const P = changerHorloge(horloges, d, horloge, position, hh);
    horloge = hh;
    aller(P, false);
  }

  // An address followed: its clock (the one held, where a mode holds one)
  // and its position, forwards no further than the modes let it.
  /** @param {URLSearchParams} quoi */
  function suivre(quoi) {
    const lu = lireLien(horloges, quoi);
    arreter();
    if (tenue === null) horloge = lu.horloge;
    aller(lu.P > position ? permise(lu.P) : lu.P, false);
  }

  for (const o of choixVitesse.options) {
    o.textContent = M.parSeconde(Number(o.value), detail);
    o.selected = Number(o.value) === VITESSE_DE_DEPART;
  }
  if (tris.length < 2) par("horloges").hidden = true;
  /** @param {string} id @param {() => void} f */
  const clic = (id, f) => par(id).addEventListener("click", f);
  clic("premiere", () => bouger(0));
  clic("etape-precedente", () => bouger(etapePrecedente()));
  clic("precedente", () => bouger(position - 1));
  clic("suivante", suivant);
  clic("etape-suivante", () => suivantJusqua(etapeSuivante()));
  clic("derniere", () => bouger(h().fin));
  lecture.addEventListener("click", basculer);
  curseur.addEventListener("input", () => {
    arreter();
    aller(Number(curseur.value), false);
  });
  choixHorloge.addEventListener("change", () =>
    choisirHorloge(choixHorloge.value === "comparaisons" ? "comparaisons" : "etapes"));
  ecouter("fragment", suivre);

  // The keys, wherever the focus is: space plays or pauses even on a
  // button (whose own space would click it); the arrows step except in
  // a list, whose arrows choose.
  /** @param {EventTarget | null} c */
  const saisie = (c) => c instanceof HTMLSelectElement || c instanceof HTMLTextAreaElement ||
    (c instanceof HTMLInputElement && !["range", "radio", "checkbox", "button"].includes(c.type));
  document.addEventListener("keydown", (ev) => {
    if (ev.altKey || ev.ctrlKey || ev.metaKey) return;
    const cible = ev.target;
    const liste = cible instanceof HTMLSelectElement;
    if (ev.key === " ") {
      if (saisie(cible)) return;
      if (!ev.repeat) basculer();
    } else if (ev.key === "ArrowRight" || ev.key === "ArrowLeft") {
      if (liste || saisie(cible)) return;
      const droite = ev.key === "ArrowRight";
      if (ev.shiftKey && droite) suivantJusqua(etapeSuivante());
      else if (ev.shiftKey) bouger(etapePrecedente());
      else if (droite) suivant();
      else bouger(position - 1);
    } else if (ev.key === "PageDown" || ev.key === "PageUp") {
      if (saisie(cible)) return;
      if (ev.key === "PageDown") suivantJusqua(etapeSuivante());
      else bouger(etapePrecedente());
    } else if (ev.key === "Home" || ev.key === "End") {
      if (liste || saisie(cible)) return;
      bouger(ev.key === "Home" ? 0 : h().fin);
    } else {
      return;
    }
    ev.preventDefault();
  });
  // A button clicks on space's release: that click is the key's, taken
  // above.
  document.addEventListener("keyup", (ev) => {
    if (ev.key === " " && !saisie(ev.target)) ev.preventDefault();
  });

  const debut = lireLien(horloges, champs());
  horloge = debut.horloge;
  aller(debut.P, false);

  return {
    aller: (P) => aller(P, true),
    avant: (f) => { avants.push(f); },
    pas: (t, P) => h().pas(t, P),
    position: () => position,
    horloge: () => horloge,
    fin: () => h().fin,
    arreter,
    jouer,
    joue: () => minuterie !== null,
    tenirHorloge(nom) {
      tenue = nom;
      if (nom !== null) choisirHorloge(nom);
    },
  };
}
