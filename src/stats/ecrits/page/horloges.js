// The page's two clocks: which fine step each panel shows at a position,
// where the coarse steps end, and the address's link to a position. Pure
// arithmetic over the sorts' step counts: the player plays it, Node's
// tests check it, and the browser tests hold the page against it.
//
// On "par étape" (etapes), the panels make each coarse step side by side,
// fine step by fine step, each waiting at the end of its step for the
// longest (with one panel, a position is its fine step). On "par
// comparaisons", position c shows each panel after its last fine step that
// has made no more than c comparisons (without fine steps, position k is
// the k-th of the distinct running counts the coarse steps end on). Each
// clock's coarse ends (bornes) are where a coarse move goes and where
// #etape=K leads.
//
// A mode may set the panels apart on the step clock, each on its own
// fine step (the prediction mode, where each panel waits at its own
// question): their moves (deplacer), where they stand on the shared clock
// (positionCouvrant) and their link, #pas=K,L,M (lienDesPas, lirePas).

/**
 * @typedef {import("./donnees.js").Tri} Tri
 * @typedef {"etapes" | "comparaisons"} NomHorloge
 * A clock: its last position (the first is 0), its coarse ends in rising
 * order (the first 0 or more, the last fin), the fine step a sort's panel
 * shows at each position, and the count its status line says there (the
 * position itself on the step clock).
 * @typedef {{
 *   fin: number, bornes: number[], pas: (tri: Tri, P: number) => number,
 *   compte: (P: number) => number
 * }} Horloge
 * The panels' sorts and whether they have fine steps: what the clocks are
 * made of.
 * @typedef {{ tris: Tri[], detail: boolean }} Sortes
 * Both clocks, and the distinct running counts the coarse steps end on,
 * in rising order (the last is the most comparisons a panel makes).
 * @typedef {Record<NomHorloge, Horloge> & { instants: number[] }} Horloges
 */

/**
 * The first position of a sorted array `t` whose value is >= x (t.length
 * where none is).
 * @param {ArrayLike<number>} t
 * @param {number} x
 */
export function auMoins(t, x) {
  let lo = 0, hi = t.length;
  while (lo < hi) {
    const mi = (lo + hi) >> 1;
    if (t[mi] < x) lo = mi + 1; else hi = mi;
  }
  return lo;
}

/**
 * The two clocks of the panels of `tris` (one sort at least).
 * @param {Sortes} d
 * @returns {Horloges}
 */
export function creerHorloges({ tris, detail }) {
  // The step clock: coarse step c of every panel takes the positions up
  // to finsEtapes[c], as many as its longest panel's fine steps.
  const C = Math.max(...tris.map((t) => t.C));
  /** @param {Tri} t @param {number} c */
  const longueur = (t, c) =>
    (c === 0 ? t.finEtape[0] : c <= t.C ? t.finEtape[c] - t.finEtape[c - 1] : 0);
  /** @type {number[]} */
  const finsEtapes = [];
  for (let c = 0, total = 0; c <= C; ++c) {
    total += Math.max(...tris.map((t) => longueur(t, c)));
    finsEtapes.push(total);
  }
  /** @type {Horloge} */
  const etapes = {
    fin: finsEtapes[C],
    bornes: finsEtapes,
    pas(t, P) {
      if (P <= 0) return 0;
      const c = auMoins(finsEtapes, P);
      if (c > t.C) return t.fin;
      const debut = c === 0 ? 0 : t.finEtape[c - 1];
      return debut + Math.min(P - (c === 0 ? 0 : finsEtapes[c - 1]), longueur(t, c));
    },
    compte: (P) => P,
  };

  // The comparison clock: with fine steps, a position is a count of
  // comparisons; without them, the k-th of the distinct running counts
  // the coarse steps end on. Either way, those counts are its coarse ends.
  const instants = Array.from(new Set(tris.flatMap((t) => t.comparaisons)))
    .sort((a, b) => a - b);
  const total = instants[instants.length - 1];
  /** @type {Horloge} */
  const comparaisons = {
    fin: detail ? total : instants.length - 1,
    bornes: detail ? instants : instants.map((_, k) => k),
    pas(t, P) {
      // The last fine step whose running count is at most c: the counts rise.
      const c = detail ? P : instants[P];
      return auMoins(t.compPas, c + 1) - 1;
    },
    compte: (P) => (detail ? P : instants[P]),
  };
  return { etapes, comparaisons, instants };
}

/**
 * The first position from `depuis` on at which `h` shows the fine step k
 * of `t`, or a later one (h.fin where none does).
 * @param {Horloge} h
 * @param {Tri} t
 * @param {number} k
 * @param {number} depuis
 */
export function positionDuPas(h, t, k, depuis = 0) {
  let P = depuis;
  while (P < h.fin && h.pas(t, P) < k) ++P;
  return P;
}

/**
 * The first position of `h` at which each panel of `tris` shows at least
 * its fine step ks[i] (h.fin where none does): where the panels, each on
 * its own fine step, stand on the shared clock.
 * @param {Horloge} h
 * @param {Tri[]} tris
 * @param {ArrayLike<number>} ks
 */
export function positionCouvrant(h, tris, ks) {
  // h.pas rises with the position: the first position that shows a panel
  // at ks[i] or further, by halves.
  let P = 0;
  tris.forEach((t, i) => {
    let lo = P, hi = h.fin;
    while (lo < hi) {
      const mi = (lo + hi) >> 1;
      if (h.pas(t, mi) < ks[i]) lo = mi + 1; else hi = mi;
    }
    P = lo;
  });
  return P;
}

/**
 * A move of panels that each stand on their own fine step: a fine step
 * forward or back, to the next or the previous end of a coarse step, to
 * the input, to the end.
 * @typedef {"suivant" | "precedent" | "etapeSuivante" | "etapePrecedente" | "debut" | "fin"} Mouvement
 */

/**
 * The fine step each panel of `tris` goes to from ks[i] on the move `m`,
 * within [0, tris[i].fin]; a coarse move goes to the panel's own coarse
 * ends (tri.finEtape).
 * @param {Tri[]} tris
 * @param {ArrayLike<number>} ks
 * @param {Mouvement} m
 * @returns {number[]}
 */
export function deplacer(tris, ks, m) {
  return tris.map((t, i) => {
    const k = ks[i];
    if (m === "suivant") return Math.min(t.fin, k + 1);
    if (m === "precedent") return Math.max(0, k - 1);
    if (m === "debut") return 0;
    if (m === "fin") return t.fin;
    if (m === "etapeSuivante") {
      const c = auMoins(t.finEtape, k + 1);
      return c < t.finEtape.length ? t.finEtape[c] : t.fin;
    }
    const c = auMoins(t.finEtape, k) - 1;
    return c >= 0 ? t.finEtape[c] : 0;
  });
}

/**
 * Where a change of clock from `depuis` at position P goes on `vers`: the
 * position showing the first panel's fine step, its running count on the
 * comparison clock, the first position showing it on the step clock.
 * @param {Horloges} horloges
 * @param {Sortes} d
 * @param {NomHorloge} depuis
 * @param {number} P
 * @param {NomHorloge} vers
 */
export function changerHorloge(horloges, { tris, detail }, depuis, P, vers) {
  if (vers === depuis) return P;
  const t = tris[0];
  const k = horloges[depuis].pas(t, P);
  if (vers === "comparaisons") {
    return detail ? t.compPas[k] : auMoins(horloges.instants, t.comparaisons[k]);
  }
  return positionDuPas(horloges.etapes, t, k);
}

/**
 * The address's link to position P of `h`: "etape=K" at the end of coarse
 * step K (on the comparison clock, the K-th count a coarse step ends on),
 * else "pas=P".
 * @param {Horloge} h
 * @param {number} P
 */
export function lien(h, P) {
  const k = auMoins(h.bornes, P);
  return k < h.bornes.length && h.bornes[k] === P ? `etape=${k}` : `pas=${P}`;
}

/**
 * The address's link to panels that each stand on their own fine step:
 * "pas=K,L,M", one a panel in the panels' order ("pas=K" for one panel,
 * where a position is its fine step).
 * @param {ArrayLike<number>} ks
 */
export const lienDesPas = (ks) => `pas=${Array.from(ks).join(",")}`;

/**
 * The clock and position an address's fields name: horloge=comparaisons
 * for the second clock, the step clock otherwise; pas=P, or else etape=K
 * (past the last coarse end, the last), else the first position; and
 * whether that is the end of a coarse step the address names by its
 * number (etape=K, or no position: the input), not a position (pas=P,
 * or each panel's, pas=K,L,M). Numbers are whole decimals; another text
 * (a list of them among others: lirePas reads it) is as if absent.
 * @param {Record<NomHorloge, Horloge>} horloges
 * @param {URLSearchParams} champs
 * @returns {{ horloge: NomHorloge, P: number, etape: boolean }}
 */
export function lireLien(horloges, champs) {
  const horloge = champs.get("horloge") === "comparaisons" ? "comparaisons" : "etapes";
  /** @param {string} nom */
  const nombre = (nom) => {
    const v = champs.get(nom);
    return v !== null && /^[0-9]+$/.test(v) ? Number(v) : null;
  };
  const e = nombre("etape"), p = nombre("pas");
  const b = horloges[horloge].bornes;
  const P = p !== null ? p : e !== null ? b[Math.min(e, b.length - 1)] : 0;
  const liste = /^[0-9]+(,[0-9]+)+$/.test(champs.get("pas") || "");
  return { horloge, P, etape: p === null && !liste };
}

/**
 * The fine step of each panel of `tris` an address's "pas=K,L,M" names
 * (each past its panel's end, the end), where the list has one whole
 * decimal a panel and more than one panel; else null (a single pas=P is
 * a position: lireLien).
 * @param {Tri[]} tris
 * @param {URLSearchParams} champs
 * @returns {number[] | null}
 */
export function lirePas(tris, champs) {
  const v = champs.get("pas");
  if (v === null || tris.length < 2 || !/^[0-9]+(,[0-9]+)*$/.test(v)) return null;
  const ks = v.split(",").map(Number);
  return ks.length === tris.length ? ks.map((k, i) => Math.min(k, tris[i].fin)) : null;
}
