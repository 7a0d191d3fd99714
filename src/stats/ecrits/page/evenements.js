// What the page's parts tell each other, by name: the player's moves and
// playing, the prediction mode's questions, sentences for the live region
// and the address followed. A part that needs to know listens here; none
// watches another's elements or attributes. Listeners are called in the
// order they were added, at once, by the part that tells.

/**
 * @typedef {import("./horloges.js").NomHorloge} NomHorloge
 * A move of the player: the position on the clock, the fine step each
 * panel shows there (in the panels' order), the playing speed (positions
 * a second).
 * @typedef {{ position: number, horloge: NomHorloge, pas: number[], vitesse: number }} Position
 * Each event's name and what it carries:
 * - position: the player has shown a position;
 * - lecture: playing started (true) or stopped (false);
 * - question: a question was asked, answered or taken away (the panels
 *   are laid out again around it);
 * - annonce: a sentence for the live region (a verdict, "Lien copié");
 * - fragment: the reader followed an address (a link, a typed address, the
 *   history): its fields.
 * @typedef {{
 *   position: Position, lecture: boolean, question: null, annonce: string,
 *   fragment: URLSearchParams
 * }} Evenements
 */

/** @type {{ [N in keyof Evenements]: Array<(detail: Evenements[N]) => void> }} */
const ecoutes = { position: [], lecture: [], question: [], annonce: [], fragment: [] };

/**
 * Calls `f` with what each event `nom` carries, from now on.
 * @template {keyof Evenements} N
 * @param {N} nom
 * @param {(detail: Evenements[N]) => void} f
 */
export function ecouter(nom, f) {
  ecoutes[nom].push(f);
}

/**
 * Tells every listener of `nom`.
 * @template {keyof Evenements} N
 * @param {N} nom
 * @param {Evenements[N]} detail
 */
export function dire(nom, detail) {
  for (const f of ecoutes[nom]) f(detail);
}
