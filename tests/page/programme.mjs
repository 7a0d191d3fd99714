// What the page's Node tests share: the program's page and traces, run
// from the build named by TRI_STATS (CMake sets it), and the page's data
// read as the page reads it. Each NAME.test.mjs here tests one of the
// page's pure modules by Node's own test runner (node --test), a ctest
// test page_node.NAME that tests/CMakeLists.txt registers by its name;
// without TRI_STATS, the tests that need the program skip, saying so.

import { execFileSync } from "node:child_process";
import { lireDonnees } from "../../src/stats/ecrits/page/donnees.js";

export const TRI_STATS = process.env.TRI_STATS;
// Why a test cannot run, or undefined (node:test's `skip`).
export const sansProgramme = TRI_STATS ? undefined : "TRI_STATS names no tri-stats";

/**
 * tri-stats' standard output for `args`.
 * @param {string[]} args
 */
export const lancer = (args) =>
  execFileSync(/** @type {string} */ (TRI_STATS), args, { encoding: "utf8", maxBuffer: 1 << 28 });

/**
 * The data of the page of --trace `lettres` --html `args`, as the page
 * reads its data block.
 * @param {string} lettres
 * @param {string[]} args
 */
export function donneesDeLaPage(lettres, args) {
  const page = lancer(["--trace", lettres, "--html", ...args]);
  const m = /<script type="application\/json" id="donnees">([^<]*)<\/script>/.exec(page);
  if (m === null) throw new Error(`--trace ${lettres} --html ${args.join(" ")}: no data block`);
  return lireDonnees(JSON.parse(m[1]));
}

/**
 * The rows of --trace `lettre` --csv (with `detail`, --detail) `args`,
 * each its columns by name.
 * @param {string} lettre
 * @param {string[]} args
 * @param {boolean} detail
 * @returns {Array<Record<string, string>>}
 */
export function lignesCsv(lettre, args, detail) {
  const [tete, ...lignes] = lancer(["--trace", lettre, "--csv", ...(detail ? ["--detail"] : []),
    ...args]).trimEnd().split("\n");
  const colonnes = tete.split(",");
  return lignes.map((l) => Object.fromEntries(l.split(",").map((v, k) => [colonnes[k], v])));
}

// The fine limit: up to it the page plays fine steps.
export const DETAIL_MAX = 200;

/**
 * What the program's CSV traces say of the sort of `lettre` on `args`,
 * as the clocks count it: the coarse steps' number, the last fine step
 * (C without fine steps), the last fine step of each coarse step, the
 * running comparisons after each fine step (each coarse step without),
 * and after each coarse step.
 * @param {string} lettre
 * @param {string[]} args
 */
export function traceCsv(lettre, args) {
  const grosses = lignesCsv(lettre, args, false);
  const C = grosses.length - 1;
  const parEtape = [];
  for (let c = 0, total = 0; c <= C; ++c) {
    total += Number(grosses[c].comparisons);
    parEtape.push(total);
  }
  const n = grosses[0].table.split(" ").length;
  if (n > DETAIL_MAX) {
    return { C, fin: C, finEtape: parEtape.map((_, c) => c), comparaisons: parEtape, parEtape,
      fines: null, grosses };
  }
  const fines = lignesCsv(lettre, args, true);
  const finEtape = new Array(C + 1).fill(0);
  fines.forEach((r, k) => { if (k > 0) finEtape[Number(r.coarse_step)] = k; });
  if (C > 0) finEtape[0] = 0;
  const comparaisons = [];
  for (let k = 0, c = 0; k < fines.length; ++k) {
    if (fines[k].operation === "comparison") c += 1;
    comparaisons.push(c);
  }
  return { C, fin: fines.length - 1, finEtape, comparaisons, parEtape, fines, grosses };
}
