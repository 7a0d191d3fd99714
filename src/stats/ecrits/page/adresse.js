// The address's fragment, which follows the page so that it links to what
// is shown: the one part of the page that writes it. Each part asks here
// for the fields it owns (the player: etape or pas, and horloge; the
// prediction mode: mode; the form "Autre table": table, taille, entree
// and tris) and leaves the others as they are; the position's fields lead
// ("#etape=3&mode=predire"), and commas and colons are written as they
// are ("#table=5,1,4&tris=fr", "#entree=valeurs:3"). An address the reader
// follows (a link, a typed address, the history) is told as the event
// "fragment", with its fields.

import { dire } from "./evenements.js";

// The browser ignores an address rewritten more than 200 times in 10
// seconds (Chromium), which playing at 25 positions a second would pass:
// the fragment is rewritten at most once every FRAGMENT_MS, the last
// fields asked for always.
const FRAGMENT_MS = 60;
// The position's fields, first in the fragment.
const TETE = ["etape", "pas", "horloge"];

/** @type {Map<string, string | null>} the fields asked for, not yet written (null: removed) */
const voulus = new Map();
let ecrit = -Infinity;
/** @type {ReturnType<typeof setTimeout> | null} */
let prevu = null;
// The fragment as this module last wrote or followed it: another one
// there is one the reader followed since, whose hashchange is still to
// come, and a write the timer delayed on a busy machine would undo it.
let vu = "";

/** The fragment's fields as they stand. */
export const champs = () => new URLSearchParams(location.hash.slice(1));

// The fragment the page opened at, before any part wrote it.
let ouvert = "";
/** The fragment's fields as the page opened at (read once suivre is called). */
export const champsOuverts = () => new URLSearchParams(ouvert.slice(1));

// The fragment with the fields asked for (voulus, then emptied) written
// in: the position's first; "" where none is left.
function fragmentVoulu() {
  const reste = champs();
  for (const [nom, v] of voulus) {
    if (v === null) reste.delete(nom); else reste.set(nom, v);
  }
  voulus.clear();
  const tete = new URLSearchParams();
  for (const nom of TETE) {
    const v = reste.get(nom);
    if (v !== null) tete.set(nom, v);
    reste.delete(nom);
  }
  // A list's commas (#pas=3,1) and a table's (#table=5,1,4) stay as
  // written, and a shape's colon (#entree=valeurs:3): URLSearchParams
  // reads them either way.
  const liste = [tete.toString(), reste.toString()].filter((t) => t !== "").join("&")
    .replace(/%2C/g, ",").replace(/%3A/g, ":");
  // location.hash reads "" for an empty fragment.
  return liste === "" ? "" : `#${liste}`;
}

function ecrireMaintenant() {
  if (prevu !== null) clearTimeout(prevu);
  prevu = null;
  if (location.hash !== vu) return;
  ecrit = performance.now();
  const texte = fragmentVoulu();
  vu = texte;
  if (location.hash === texte) return;
  try {
    history.replaceState(null, "", texte || "#");
  } catch (_) {
    location.replace(texte || "#");
  }
}

/**
 * Sets each field of `quoi` in the fragment (null removes it): now with
 * `maintenant`, else within FRAGMENT_MS of the last write.
 * @param {Record<string, string | null>} quoi
 * @param {boolean} [maintenant]
 */
export function ecrire(quoi, maintenant = false) {
  for (const [nom, v] of Object.entries(quoi)) voulus.set(nom, v);
  const attente = ecrit + FRAGMENT_MS - performance.now();
  if (maintenant || attente <= 0) {
    ecrireMaintenant();
  } else if (prevu === null) {
    prevu = setTimeout(ecrireMaintenant, attente);
  }
}

/**
 * Goes to the address with each field of `quoi` set (null removes it), as
 * a new entry of the history, and opens the page there afresh: every part
 * starts again from the address (a page traces the table it names before
 * it starts).
 * @param {Record<string, string | null>} quoi
 */
export function recharger(quoi) {
  if (prevu !== null) clearTimeout(prevu);
  prevu = null;
  for (const [nom, v] of Object.entries(quoi)) voulus.set(nom, v);
  const texte = fragmentVoulu();
  vu = texte;
  try {
    history.pushState(null, "", texte || "#");
  } catch (_) {
    location.hash = texte;
  }
  location.reload();
}

/** Follows the addresses the reader goes to, from the one the page opened at. */
export function suivre() {
  vu = location.hash;
  ouvert = vu;
  window.addEventListener("hashchange", () => {
    if (location.hash === vu) return;  // this module's own, where replaceState failed
    if (prevu !== null) clearTimeout(prevu);
    prevu = null;
    voulus.clear();
    vu = location.hash;
    dire("fragment", champs());
  });
}
