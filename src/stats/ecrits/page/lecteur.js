// The player: the position on one of the two clocks (horloges.js), playing,
// the buttons and the keys. It knows the sorts only by their fine and
// coarse steps' numbers and counts; the page says what a panel shows at a
// fine step (creerLecteur takes its `montrer`). Each move is told as the
// event "position", playing and its end as "lecture"; the address is
// written through adresse.js, and an address the reader follows is gone
// to (forwards, as far as the modes let the page go).
//
// For a mode (such as one that asks before each step is shown), three
// holds: avant(fonction) adds a function called as fonction(i, depuis,
// vers) before a move forward that would take panel i from its fine step
// `depuis` to `vers` (a key, a button, playing, a coarse step forward, an
// address followed), which returns the furthest fine step the move may
// show it: `vers` lets it be, `depuis` holds it, and the mode moves on
// later; tenirHorloge(nom) keeps the page on one clock (null lets the
// reader choose again): a clock chosen meanwhile, or named by an address,
// is not taken; separer(true) sets the panels apart on the step clock,
// each on its own fine step (horloges.js: each move takes each panel its
// own way, the address says #pas=K,L,M), which allerPas sets.

import { champs, ecrire } from "./adresse.js";
import { dire, ecouter } from "./evenements.js";
import { auMoins, changerHorloge, deplacer, lien, lienDesPas, lireLien, lirePas, positionCouvrant,
  positionDuPas } from "./horloges.js";
import { MESSAGES as M } from "./messages.js";

/**
 * @typedef {import("./donnees.js").Donnees} Donnees
 * @typedef {import("./donnees.js").Tri} Tri
 * @typedef {import("./horloges.js").Horloges} Horloges
 * @typedef {import("./horloges.js").Mouvement} Mouvement
 * @typedef {import("./horloges.js").NomHorloge} NomHorloge
 * @typedef {(i: number, depuis: number, vers: number) => number} Avant
 * The player, for the modes: their holds, the fine steps shown, a move
 * of the panels set apart, a fine step forward (as →), playing.
 * @typedef {{
 *   avant: (f: Avant) => void, tenirHorloge: (nom: NomHorloge | null) => void,
 *   separer: (oui: boolean) => void, pasMontres: () => number[],
 *   allerPas: (ks: number[]) => void, suivant: () => void,
 *   arreter: () => void, jouer: () => void, joue: () => boolean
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
  // The panels' own fine steps while a mode sets them apart, else null
  // (each shows what the shared position shows).
  /** @type {number[] | null} */
  let separes = null;
  // The fine steps an address's #pas=K,L,M named, until the next move:
  // where the panels stand once a mode sets them apart.
  /** @type {number[] | null} */
  let pasLus = null;
  let lecture = false;
  /** @type {ReturnType<typeof setTimeout> | null} */
  let minuterie = null;
  /** @type {Avant[]} */
  const avants = [];
  /** @type {HTMLInputElement} */
  const curseur = par("position");
  const etat = par("etat");
  const bouton = par("lecture");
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
  /** @returns {number[]} */
  const pasMontres = () => (separes !== null ? separes.slice()
    : tris.map((t) => h().pas(t, position)));
  // The shared position, or where the panels set apart stand on the clock.
  const ici = () => (separes !== null ? positionCouvrant(h(), tris, separes) : position);

  /** @param {boolean} anime */
  function afficher(anime) {
    pasLus = null;
    const pas = pasMontres();
    montrer(pas, anime ? Math.min(GLISSE_MAX, 800 / vitesse()) : 0);
    const P = ici();
    curseur.max = String(h().fin);
    curseur.value = String(P);
    curseur.setAttribute("aria-valuetext", direPosition(P));
    etat.textContent = direPosition(P);
    conteneur.dataset.horloge = horloge;
    conteneur.dataset.position = String(P);
    choixHorloge.value = horloge;
    // "etape=K" or "pas=P"; each panel's own fine step where they are apart.
    const [champ, valeur] = (separes !== null ? lienDesPas(separes) : lien(h(), P)).split("=");
    ecrire({ etape: null, pas: null, [champ]: valeur,
      horloge: horloge === "comparaisons" ? "comparaisons" : null });
    dire("position", { position: P, horloge, pas, vitesse: vitesse() });
  }

  /** @param {number} P @param {boolean} anime */
  function aller(P, anime) {
    if (separes !== null) {
      allerPas(tris.map((t) => h().pas(t, Math.max(0, Math.min(h().fin, P)))), anime);
      return;
    }
    position = Math.max(0, Math.min(h().fin, P));
    afficher(anime);
  }
  /** @param {number[]} ks @param {boolean} anime */
  function allerPas(ks, anime) {
    separes = ks.map((k, i) => Math.max(0, Math.min(tris[i].fin, k)));
    afficher(anime);
  }

  // The furthest fine step up to `vers` that each mode lets a move
  // forward show panel i, from `depuis`.
  /** @param {number} i @param {number} depuis @param {number} vers */
  const permisPas = (i, depuis, vers) => {
    let k = vers;
    for (const f of avants) k = Math.min(k, f(i, depuis, k));
    return Math.max(depuis, k);
  };
  // The furthest position up to P (at most the end) that each mode lets a
  // move forward show: within every panel's furthest fine step.
  /** @param {number} P */
  function permise(P) {
    let Q = Math.min(h().fin, P);
    if (avants.length === 0 || Q <= position) return Q;
    tris.forEach((t, i) => {
      const vers = h().pas(t, Q);
      const k = permisPas(i, h().pas(t, position), vers);
      if (k < vers) Q = Math.min(Q, positionDuPas(h(), t, k + 1, position) - 1);
    });
    return Math.max(position, Q);
  }
  // Panels set apart, forward to ks (each its own), or as far towards it
  // as each mode lets it; whether any moved. Each mode hears of every
  // panel, those at their end too.
  /** @param {number[]} ks @param {boolean} anime */
  function avancerPas(ks, anime) {
    const depuis = /** @type {number[]} */ (separes);
    const vers = ks.map((k, i) => permisPas(i, depuis[i], Math.max(k, depuis[i])));
    if (vers.every((k, i) => k === depuis[i])) return false;
    allerPas(vers, anime);
    return true;
  }
  // Forward by the move `m` (a fine step, or to the next end of a coarse
  // step), as far as each mode lets it; whether it moved.
  /** @param {"suivant" | "etapeSuivante"} m @param {boolean} anime */
  function avancer(m, anime) {
    if (separes !== null) return avancerPas(deplacer(tris, separes, m), anime);
    const Q = permise(m === "suivant" ? position + 1 : etapeSuivante());
    if (Q <= position) return false;
    aller(Q, anime);
    return true;
  }
  // Back (or to the end) by the move `m`, which no mode holds.
  /** @param {Mouvement} m */
  function reculer(m) {
    arreter();
    if (separes !== null) {
      allerPas(deplacer(tris, separes, m), true);
      return;
    }
    aller(m === "precedent" ? position - 1 : m === "etapePrecedente" ? etapePrecedente()
      : m === "debut" ? 0 : h().fin, true);
  }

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
  const auBout = () => (separes !== null ? separes.every((k, i) => k >= tris[i].fin)
    : position >= h().fin);

  function arreter() {
    const jouait = lecture;
    lecture = false;
    if (minuterie !== null) clearTimeout(minuterie);
    minuterie = null;
    bouton.setAttribute("aria-pressed", "false");
    bouton.textContent = M.lecture;
    if (jouait) dire("lecture", false);
  }
  // Plays from here to the end, or from the first position when at the
  // end; a tick that shows nothing new (the end, or a mode's hold) stops
  // it, and so does arreter() meanwhile, a mode's among them.
  function jouer() {
    if (lecture) return;
    if (auBout()) aller(0, false);
    lecture = true;
    bouton.setAttribute("aria-pressed", "true");
    bouton.textContent = M.pause;
    const tic = () => {
      minuterie = null;
      if (!avancer("suivant", true)) {
        arreter();
        return;
      }
      if (lecture) minuterie = setTimeout(tic, 1000 / vitesse());
    };
    minuterie = setTimeout(tic, 1000 / vitesse());
    dire("lecture", true);
  }
  const basculer = () => (lecture ? arreter() : jouer());
  const suivant = () => {
    arreter();
    avancer("suivant", true);
  };
  const suivanteEtape = () => {
    arreter();
    avancer("etapeSuivante", true);
  };

  // Changing clock keeps the first panel's fine step (horloges.js).
  /** @param {NomHorloge} hh */
  function choisirHorloge(hh) {
    if (tenue !== null) hh = tenue;
    if (hh === horloge) {
      choixHorloge.value = horloge;
      return;
    }
    const P = changerHorloge(horloges, d, horloge, ici(), hh);
    horloge = hh;
    aller(P, false);
  }

  // An address followed: its clock (the one held, where a mode holds one)
  // and its position, or each panel's fine step (#pas=K,L,M); forwards no
  // further than the modes let it.
  /** @param {URLSearchParams} quoi */
  function suivre(quoi) {
    const lu = lireLien(horloges, quoi);
    const liste = lirePas(tris, quoi);
    arreter();
    if (tenue === null) horloge = liste !== null ? "etapes" : lu.horloge;
    if (separes !== null) {
      const ks = liste !== null ? liste : tris.map((t) => h().pas(t, Math.min(h().fin, lu.P)));
      const depuis = separes;
      allerPas(ks.map((k, i) => (k > depuis[i] ? permisPas(i, depuis[i], k) : k)), false);
      return;
    }
    const P = liste !== null ? positionCouvrant(h(), tris, liste) : lu.P;
    aller(P > position ? permise(P) : P, false);
    pasLus = liste;
  }

  for (const o of choixVitesse.options) {
    o.textContent = M.parSeconde(Number(o.value), detail);
    o.selected = Number(o.value) === VITESSE_DE_DEPART;
  }
  if (tris.length < 2) par("horloges").hidden = true;
  /** @param {string} id @param {() => void} f */
  const clic = (id, f) => par(id).addEventListener("click", f);
  clic("premiere", () => reculer("debut"));
  clic("etape-precedente", () => reculer("etapePrecedente"));
  clic("precedente", () => reculer("precedent"));
  clic("suivante", suivant);
  clic("etape-suivante", suivanteEtape);
  clic("derniere", () => reculer("fin"));
  bouton.addEventListener("click", basculer);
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
      if (ev.shiftKey && droite) suivanteEtape();
      else if (ev.shiftKey) reculer("etapePrecedente");
      else if (droite) suivant();
      else reculer("precedent");
    } else if (ev.key === "PageDown" || ev.key === "PageUp") {
      if (saisie(cible)) return;
      if (ev.key === "PageDown") suivanteEtape();
      else reculer("etapePrecedente");
    } else if (ev.key === "Home" || ev.key === "End") {
      if (liste || saisie(cible)) return;
      reculer(ev.key === "Home" ? "debut" : "fin");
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

  const debut = champs();
  const lu = lireLien(horloges, debut);
  const liste = lirePas(tris, debut);
  horloge = liste !== null ? "etapes" : lu.horloge;
  aller(liste !== null ? positionCouvrant(h(), tris, liste) : lu.P, false);
  pasLus = liste;

  return {
    avant: (f) => { avants.push(f); },
    tenirHorloge(nom) {
      tenue = nom;
      if (nom !== null) choisirHorloge(nom);
    },
    separer(oui) {
      if (oui === (separes !== null)) return;
      if (oui) {
        const ks = pasLus !== null ? pasLus : pasMontres();
        separes = ks;
        afficher(false);
      } else {
        position = ici();
        separes = null;
        afficher(false);
      }
    },
    pasMontres,
    allerPas: (ks) => allerPas(ks, true),
    suivant,
    arreter,
    jouer,
    joue: () => lecture,
  };
}
