// The landing questions as the program's C++ lists them (the exercises and
// tri-stats --verifier grade with that list), against the page's own
// question logic (questions.js) on the page's data block of the same
// table: the same fine steps, kinds, answers in the same order and the
// same right one; on every permutation up to 5 and every word of three
// letters up to 5, each sort. The program's list is printed by a probe
// (tests/page/sonde_questions.cpp, named by TRI_SONDE_QUESTIONS), the
// page's data block by tri-stats (TRI_STATS); skipped, saying which, where
// either is not named. A sort a test (page_node.questions_programme.i, .f,
// .r, by --test-name-pattern), so that ctest runs them side by side.

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { describe, it } from "node:test";
import { MESSAGES as M } from "../../src/stats/ecrits/page/messages.js";
import { pasQuestionnes, question } from "../../src/stats/ecrits/page/questions.js";
import { donneesDeLaPage, sansProgramme } from "./programme.mjs";

const SONDE = process.env.TRI_SONDE_QUESTIONS;
const sauf = sansProgramme ?? (SONDE ? undefined : "TRI_SONDE_QUESTIONS names no probe");

/**
 * Every table the tests hold: each permutation of 0 to n - 1 and each word
 * over 0, 1 and 2, for n from 1 to 5.
 * @returns {number[][]}
 */
function tables() {
  /** @type {number[][]} */
  const t = [];
  /** @param {number[]} p @param {number} n */
  const permutations = (p, n) => {
    if (p.length === n) {
      t.push(p);
      return;
    }
    for (let v = 0; v < n; ++v) if (!p.includes(v)) permutations([...p, v], n);
  };
  /** @param {number[]} w @param {number} n */
  const mots = (w, n) => {
    if (w.length === n) {
      t.push(w);
      return;
    }
    for (let v = 0; v < 3; ++v) mots([...w, v], n);
  };
  for (let n = 1; n <= 5; ++n) {
    permutations([], n);
    mots([], n);
  }
  return t;
}

/**
 * The C++ questions of each of `tables` by the sort of `lettre`.
 * @param {string} lettre
 * @param {number[][]} tables
 * @returns {Array<Array<{pas: number, sorte: string, reponses: string[], juste: number}>>}
 */
function duProgramme(lettre, tables) {
  const entree = tables.map((t) => `${lettre} ${t.join(" ")}\n`).join("");
  const sortie = execFileSync(/** @type {string} */ (SONDE), { input: entree, encoding: "utf8" });
  return sortie.trimEnd().split("\n").map((l) => JSON.parse(l));
}

describe("the C++ landing questions, against the page's", { skip: sauf }, () => {
  for (const lettre of ["i", "f", "r"]) {
    it(`--trace ${lettre} on every permutation and word up to 5`, () => {
      const t = tables();
      const programme = duProgramme(lettre, t);
      t.forEach((table, n) => {
        const d = donneesDeLaPage(lettre, ["--table", table.join(" ")]);
        const tri = d.tris[0];
        const page = pasQuestionnes(d, tri, "arrivee").map((k) => {
          const q = question(d, tri, k, "arrivee", M);
          const e = tri.etapes[tri.etapeDuPas[k] - 1];
          // A landing's answers: the positions of its step's range.
          const reponses = q.choix !== null ? q.choix.map(([r]) => r)
            : Array.from({ length: e.size - e.first }, (_, p) => String(e.first + p));
          return { pas: k, sorte: q.sorte, reponses, juste: reponses.indexOf(String(q.attendu)) };
        });
        assert.deepEqual(programme[n], page, `${lettre} on ${table.join(" ")}`);
      });
    });
  }
});
