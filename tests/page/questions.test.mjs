// The prediction mode's questions (questions.js), read from the page's
// data, against what the program's fine CSV decides: which fine steps take
// one, its right answer, the last step its answer shows; a merge's tie
// told by the values' text, exact beyond a double's 53 bits.

import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { MESSAGES as M } from "../../src/stats/ecrits/page/messages.js";
import { etatDeQuestion, finDe, pasQuestionnes, question, sorte } from
  "../../src/stats/ecrits/page/questions.js";
import { donneesDeLaPage, sansProgramme, traceCsv } from "./programme.mjs";

/**
 * The question the fine CSV's row k of `t` takes on the reader's choice,
 * as the manual states them: [kind, right answer, last step shown], or
 * null.
 * @param {ReturnType<typeof traceCsv>} t
 * @param {string} lettre
 * @param {number} k
 * @param {"arrivee" | "comparaisons"} choix
 */
function selonLeCsv(t, lettre, k, choix) {
  const fines = /** @type {Array<Record<string, string>>} */ (t.fines);
  const r = fines[k];
  const c = Number(r.coarse_step);
  const g = t.grosses[c];
  const premier = k === t.finEtape[c - 1] + 1;
  if (choix === "comparaisons") return premier ? ["comparaisons", Number(g.comparisons), t.finEtape[c]] : null;
  if (lettre === "i") return premier ? ["arrivee", Number(g.position), t.finEtape[c]] : null;
  if (lettre === "f") {
    return r.operation === "comparison" ? ["sortie", fines[k + 1].a_where, k + 1] : null;
  }
  const pivot = (/** @type {Record<string, string>} */ x) =>
    x.operation === "exchange" && Number(x.b) === Number(x.size) - 1;
  if (r.operation === "comparison") {
    let fin = k;
    while (fin + 1 <= t.fin && Number(fines[fin + 1].coarse_step) === c &&
      ["exchange", "write"].includes(fines[fin + 1].operation) && !pivot(fines[fin + 1])) ++fin;
    return ["cote", r.answer === "true" ? "gauche" : "droite", fin];
  }
  return pivot(r) ? ["arrivee", Number(g.position), k + 2] : null;
}

/**
 * What the question on the fine CSV's row k of `t` is about, as the
 * manual states it: [place, position, subject] in order (the key held
 * aside and the range it enters; a merge's two heads and the position
 * they are compared for; a partition's element and pivot; the pivot and
 * the range it lands in; a count's range).
 * @param {ReturnType<typeof traceCsv>} t
 * @param {string} lettre
 * @param {number} k
 * @param {string} sorteQ
 */
function sujetsSelonLeCsv(t, lettre, k, sorteQ) {
  const fines = /** @type {Array<Record<string, string>>} */ (t.fines);
  const r = fines[k];
  const g = t.grosses[Number(r.coarse_step)];
  /** @param {number} debut @param {number} fin */
  const plage = (debut, fin) => Array.from({ length: fin - debut },
    (_, j) => ["table", debut + j, "plage"]);
  if (sorteQ === "comparaisons") return plage(Number(g.first), Number(g.size));
  if (sorteQ === "sortie") {
    return [["ag", Number(r.a), "tete"], ["ad", Number(r.b), "tete"],
      ["table", Number(fines[k + 1].b), "destination"]];
  }
  if (sorteQ === "cote") return [["table", Number(r.a), "element"], ["table", Number(r.b), "pivot"]];
  if (lettre === "i") return [["cle", 0, "cle"], ...plage(Number(r.first), Number(r.size))];
  return [...plage(Number(r.first), Number(r.size) - 1), ["table", Number(r.b), "pivot"]];
}

const TABLES = [["--table", "5 2 4 6 1 3"], ["-e", "valeurs:3", "9"], ["-e", "valeurs:4", "10"],
  ["--table", "3 3 1 1 2 2"], ["--table", "9007199254740993 9007199254740992 -5 -5"]];

describe("the questions on fine steps, against the fine CSV", { skip: sansProgramme }, () => {
  for (const lettre of ["i", "f", "r"]) {
    for (const args of TABLES) {
      for (const choix of /** @type {const} */ (["arrivee", "comparaisons"])) {
        it(`--trace ${lettre} ${args.join(" ")}, ${choix}`, () => {
          const d = donneesDeLaPage(lettre, args);
          const t = traceCsv(lettre, args);
          const tri = d.tris[0];
          const voulus = [];
          for (let k = 1; k <= t.fin; ++k) {
            const csv = selonLeCsv(t, lettre, k, choix);
            const s = sorte(d, tri, k, choix);
            if (csv === null) {
              assert.equal(s, null, `step ${k}`);
              continue;
            }
            voulus.push(k);
            const q = question(d, tri, k, choix, M);
            assert.deepEqual([q.sorte, q.attendu, q.fin], csv, `step ${k}`);
            assert.equal(finDe(d, tri, k, q.sorte), q.fin);
            // While it waits: the table before its step, the step's coarse
            // range framed and its line, the key held aside, its subjects.
            const fines = /** @type {Array<Record<string, string>>} */ (t.fines);
            const r = fines[k];
            const etat = etatDeQuestion(d, tri, q, M);
            const vue = /** @type {import("../../src/stats/ecrits/page/etat.js").EtatQuestion} */ (
              etat.question);
            assert.equal(etat.k, k - 1);
            assert.deepEqual(Array.from(etat.table, (o) => d.valeurs[o]).join(" "), fines[k - 1].table);
            const g = t.grosses[Number(r.coarse_step)];
            assert.deepEqual([vue.etape.first, vue.etape.size], [Number(g.first), Number(g.size)]);
            assert.equal(vue.ligne, Number(r.line), `step ${k}'s line`);
            assert.ok(vue.jusqua >= vue.ligne);
            assert.equal(vue.cle >= 0 ? d.valeurs[vue.cle] : null,
              lettre === "i" ? r.a_value : null, `step ${k}'s key`);
            assert.deepEqual(vue.sujets.map((x) => [x.lieu, x.position, x.sujet]),
              sujetsSelonLeCsv(t, lettre, k, q.sorte), `step ${k}'s subjects`);
            if (q.sorte === "sortie") {
              // Why the head comes out, by the values as the program wrote them.
              const fines = /** @type {Array<Record<string, string>>} */ (t.fines);
              const { a_value: va, b_value: vb, answer } = fines[k];
              const pourquoi = answer === "true" ? M.sortieMoins(va, vb)
                : va === vb ? M.sortieEgales(va, vb) : M.sortiePlus(va, vb);
              assert.ok(q.verite.startsWith(`${pourquoi} : `), `step ${k}: ${q.verite}`);
            }
          }
          assert.deepEqual(pasQuestionnes(d, tri, choix), voulus);
        });
      }
    }
  }
});

describe("the questions on coarse steps, above the fine limit", { skip: sansProgramme }, () => {
  it("asks where the inserted element and the pivot land, a merge's count", () => {
    const args = ["-e", "valeurs:50", "201"];
    const d = donneesDeLaPage("ifr", args);
    d.tris.forEach((tri, i) => {
      const t = traceCsv("ifr"[i], args);
      for (let c = 1; c <= tri.C; ++c) {
        const g = t.grosses[c];
        const q = question(d, tri, c, "arrivee", M);
        const voulu = "ifr"[i] === "f" ? ["comparaisons", Number(g.comparisons)]
          : ["arrivee", Number(g.position)];
        assert.deepEqual([q.sorte, q.attendu, q.fin], [...voulu, c], `${tri.lettre} step ${c}`);
        const compte = question(d, tri, c, "comparaisons", M);
        assert.deepEqual([compte.sorte, compte.attendu], ["comparaisons", Number(g.comparisons)]);
      }
    });
  });
});
