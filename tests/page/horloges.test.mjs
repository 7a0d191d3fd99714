// The page's clocks (horloges.js): a hand-made pair of sorts whose every
// position is worked out by hand, then the pages the browser tests open,
// each clock held against the program's CSV traces as the manual describes
// the clocks, and the address's links read back to their positions.

import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { changerHorloge, creerHorloges, deplacer, lien, lienDesPas, lireLien, lirePas,
  positionCouvrant, positionDuPas } from "../../src/stats/ecrits/page/horloges.js";
import { donneesDeLaPage, sansProgramme, traceCsv } from "./programme.mjs";

// Two sorts of two coarse steps: A's take 3 and 1 fine steps (a
// comparison, a write, two comparisons), B's 1 and 2 (three comparisons
// but its last step's second).
const A = { C: 2, fin: 4, finEtape: Int32Array.of(0, 3, 4), compPas: Int32Array.of(0, 1, 1, 2, 3),
  comparaisons: [0, 2, 3] };
const B = { C: 2, fin: 3, finEtape: Int32Array.of(0, 1, 3), compPas: Int32Array.of(0, 1, 2, 2),
  comparaisons: [0, 1, 2] };

describe("two sorts worked out by hand", () => {
  const h = creerHorloges({ tris: [A, B], detail: true });
  it("makes each coarse step side by side on the step clock, waiting for the longest", () => {
    assert.deepEqual(h.etapes.bornes, [0, 3, 5]);
    assert.equal(h.etapes.fin, 5);
    const P = [0, 1, 2, 3, 4, 5];
    assert.deepEqual(P.map((p) => h.etapes.pas(A, p)), [0, 1, 2, 3, 4, 4]);
    assert.deepEqual(P.map((p) => h.etapes.pas(B, p)), [0, 1, 1, 1, 2, 3]);
  });
  it("shows each sort after its last step of at most P comparisons on the other", () => {
    assert.deepEqual(h.comparaisons.bornes, [0, 1, 2, 3]);
    assert.equal(h.comparaisons.fin, 3);
    assert.deepEqual([0, 1, 2, 3].map((p) => h.comparaisons.pas(A, p)), [0, 2, 3, 4]);
    assert.deepEqual([0, 1, 2, 3].map((p) => h.comparaisons.pas(B, p)), [0, 1, 3, 3]);
  });
  it("without fine steps, counts the distinct totals the coarse steps end on", () => {
    const a = { C: 2, fin: 2, finEtape: Int32Array.of(0, 1, 2), compPas: Int32Array.of(0, 2, 3),
      comparaisons: [0, 2, 3] };
    const b = { C: 2, fin: 2, finEtape: Int32Array.of(0, 1, 2), compPas: Int32Array.of(0, 1, 2),
      comparaisons: [0, 1, 2] };
    const g = creerHorloges({ tris: [a, b], detail: false });
    assert.deepEqual(g.instants, [0, 1, 2, 3]);
    assert.deepEqual(g.comparaisons.bornes, [0, 1, 2, 3]);
    assert.deepEqual([0, 1, 2, 3].map((p) => g.comparaisons.pas(a, p)), [0, 0, 1, 2]);
    assert.deepEqual([0, 1, 2, 3].map((p) => g.comparaisons.compte(p)), [0, 1, 2, 3]);
  });
  it("links a coarse end by its step and any other position by itself", () => {
    const cas = [["etapes", 0, "etape=0"], ["etapes", 3, "etape=1"], ["etapes", 4, "pas=4"],
      ["etapes", 5, "etape=2"], ["comparaisons", 2, "etape=2"]];
    for (const [nom, P, voulu] of cas) {
      assert.equal(lien(h[/** @type {"etapes"} */ (nom)], P), voulu, `${nom} ${P}`);
    }
    // Each address's clock, position, and whether it names a step's end
    // by its number (or nothing) rather than a position.
    const lus = [["", "etapes", 0, true], ["etape=1", "etapes", 3, true],
      ["etape=9", "etapes", 5, true], ["pas=4", "etapes", 4, false],
      ["pas=4&etape=1", "etapes", 4, false], ["pas=x&etape=1", "etapes", 3, true],
      ["pas=-1", "etapes", 0, true], ["pas=3,1", "etapes", 0, false], ["pas=3", "etapes", 3, false],
      ["etape=2&horloge=comparaisons", "comparaisons", 2, true],
      ["horloge=autre&etape=2", "etapes", 5, true]];
    for (const [texte, horloge, P, etape] of lus) {
      assert.deepEqual(lireLien(h, new URLSearchParams(texte)), { horloge, P, etape }, texte);
    }
  });
  it("changes clock keeping the first panel's fine step", () => {
    assert.equal(changerHorloge(h, { tris: [A, B], detail: true }, "etapes", 4, "comparaisons"), 3);
    assert.equal(changerHorloge(h, { tris: [A, B], detail: true }, "comparaisons", 1, "etapes"), 2);
    assert.equal(positionDuPas(h.etapes, A, 4), 4);
    assert.equal(positionDuPas(h.etapes, B, 2, 1), 4);
  });
});

/**
 * Every fine-step vector of `tris`, each panel from 0 to its end.
 * @param {Array<{ fin: number }>} tris
 * @returns {number[][]}
 */
const grille = (tris) => tris.reduce((vus, t) =>
  vus.flatMap((ks) => Array.from({ length: t.fin + 1 }, (_, k) => [...ks, k])), [[]]);

/**
 * The first position of `h` showing every panel at or past ks[i], as the
 * definition says it: the positions tried one by one.
 * @param {import("../../src/stats/ecrits/page/horloges.js").Horloge} h
 * @param {Array<any>} tris
 * @param {number[]} ks
 */
function couvrantUnParUn(h, tris, ks) {
  let P = 0;
  while (P < h.fin && tris.some((t, i) => h.pas(t, P) < ks[i])) ++P;
  return P;
}

describe("panels each on their own fine step, worked out by hand", () => {
  const h = creerHorloges({ tris: [A, B], detail: true });
  it("moves each panel its own way", () => {
    const cas = [[[2, 1], "suivant", [3, 2]], [[4, 3], "suivant", [4, 3]],
      [[0, 2], "precedent", [0, 1]], [[0, 0], "etapeSuivante", [3, 1]],
      [[3, 1], "etapeSuivante", [4, 3]], [[1, 2], "etapeSuivante", [3, 3]],
      [[4, 2], "etapePrecedente", [3, 1]], [[3, 1], "etapePrecedente", [0, 0]],
      [[2, 2], "debut", [0, 0]], [[0, 1], "fin", [4, 3]]];
    for (const [ks, m, voulu] of cas) {
      assert.deepEqual(deplacer([A, B], ks, /** @type {any} */ (m)), voulu, `${ks} ${m}`);
    }
  });
  it("stands on the shared clock at the first position that shows each panel that far", () => {
    const cas = [[[0, 0], 0], [[2, 1], 2], [[3, 2], 4], [[4, 3], 5], [[0, 3], 5], [[4, 0], 4]];
    for (const [ks, P] of cas) assert.equal(positionCouvrant(h.etapes, [A, B], ks), P, `${ks}`);
    for (const ks of grille([A, B])) {
      assert.equal(positionCouvrant(h.etapes, [A, B], ks), couvrantUnParUn(h.etapes, [A, B], ks),
        `${ks}`);
    }
  });
  it("links each panel's step, read back; a single step is a position", () => {
    for (const ks of grille([A, B])) {
      assert.equal(lienDesPas(ks), `pas=${ks[0]},${ks[1]}`);
      assert.deepEqual(lirePas([A, B], new URLSearchParams(lienDesPas(ks))), ks);
    }
    const lus = [["pas=9,9", [4, 3]], ["pas=2", null], ["pas=1,2,3", null], ["pas=a,1", null],
      ["pas=1,,2", null], ["pas=-1,2", null], ["etape=1", null], ["pas=1,2&etape=3", [1, 2]]];
    for (const [texte, voulu] of lus) {
      assert.deepEqual(lirePas([A, B], new URLSearchParams(/** @type {string} */ (texte))), voulu,
        /** @type {string} */ (texte));
    }
    assert.equal(lirePas([A], new URLSearchParams("pas=2")), null);
  });
});

// The pages of the browser tests (tests/e2e/trace_html.py).
const PAGES = [["i", ["24"]], ["f", ["24"]], ["r", ["-e", "valeurs:5", "17"]], ["ifr", ["24"]],
  ["rf", ["-e", "decroissante", "9"]], ["fi", ["1"]], ["ifr", ["201"]], ["ifr", ["1000"]],
  ["fr", ["--table", "5 -3 9007199254740993 5 -3 0"]]];

describe("the program's pages, against its CSV traces", { skip: sansProgramme }, () => {
  for (const [lettres, args] of PAGES) {
    it(`--trace ${lettres} --html ${args.join(" ")}`, () => {
      const d = donneesDeLaPage(lettres, args);
      const csv = [...lettres].map((l) => traceCsv(l, args));
      const h = creerHorloges(d);
      // What each sort's panel counts is what its trace says.
      d.tris.forEach((t, i) => {
        assert.deepEqual(Array.from(t.finEtape), csv[i].finEtape, `${t.lettre}'s step ends`);
        assert.deepEqual(Array.from(t.compPas), csv[i].comparaisons, `${t.lettre}'s counts`);
        assert.deepEqual(t.comparaisons, csv[i].parEtape);
      });
      const E = h.etapes;
      const P = Array.from({ length: E.fin + 1 }, (_, p) => p);
      const pas = d.tris.map((t) => P.map((p) => E.pas(t, p)));
      // The step clock: every panel from its input to its end, a fine step
      // a position at most; at the end of coarse step c, every panel at the
      // end of its step c (its end, past its last); a panel still only at
      // the end of the step the position is in; no position where none
      // moves; with one panel, a position is its fine step.
      d.tris.forEach((t, i) => {
        assert.equal(pas[i][0], 0);
        assert.equal(pas[i][E.fin], t.fin);
        E.bornes.forEach((b, c) => {
          assert.equal(pas[i][b], c <= t.C ? csv[i].finEtape[c] : t.fin, `${t.lettre} at end ${c}`);
        });
      });
      for (let p = 1; p <= E.fin; ++p) {
        const c = E.bornes.findIndex((b) => b >= p);
        let bouge = false;
        d.tris.forEach((t, i) => {
          const pas1 = pas[i][p] - pas[i][p - 1];
          assert.ok(pas1 === 0 || pas1 === 1, `${t.lettre} from ${p - 1} to ${p}`);
          if (pas1 === 1) bouge = true;
          else assert.equal(pas[i][p], c <= t.C ? csv[i].finEtape[c] : t.fin, `${t.lettre} waits at ${p}`);
        });
        assert.ok(bouge, `no panel moves at ${p}`);
      }
      if (d.tris.length === 1) assert.deepEqual(pas[0], P);
      // The comparison clock: a count of comparisons with fine steps (the
      // k-th of the distinct counts the coarse steps end on without), each
      // panel after its last step of no more; its ends those counts.
      const fins = Array.from(new Set(csv.flatMap((t) => t.parEtape))).sort((a, b) => a - b);
      const K = h.comparaisons;
      assert.deepEqual(K.bornes, d.detail ? fins : fins.map((_, k) => k));
      for (let p = 0; p <= K.fin; ++p) {
        const compte = d.detail ? p : fins[p];
        d.tris.forEach((t, i) => {
          const k = K.pas(t, p);
          assert.ok(csv[i].comparaisons[k] <= compte &&
            (k === t.fin || csv[i].comparaisons[k + 1] > compte), `${t.lettre} at ${compte}`);
        });
      }
      // Where panels set apart stand: at the steps a position shows, that
      // position (some panel moves at each); one step past them, the
      // first position that shows each that far.
      for (let p = 0; p <= E.fin; p += Math.max(1, Math.floor(E.fin / 40))) {
        const ks = pas.map((l) => l[p]);
        assert.equal(positionCouvrant(E, d.tris, ks), p, `at ${p}`);
        const plus = ks.map((k, i) => Math.min(d.tris[i].fin, k + 1));
        assert.equal(positionCouvrant(E, d.tris, plus), couvrantUnParUn(E, d.tris, plus));
      }
      // Each link leads back to its position.
      for (const nom of /** @type {const} */ (["etapes", "comparaisons"])) {
        for (let p = 0; p <= h[nom].fin; ++p) {
          const l = lien(h[nom], p);
          assert.equal(l.startsWith("etape="), h[nom].bornes.includes(p));
          const champs = new URLSearchParams(nom === "comparaisons" ? `${l}&horloge=comparaisons` : l);
          assert.deepEqual(lireLien(h, champs), { horloge: nom, P: p, etape: l.startsWith("etape=") });
        }
      }
    });
  }
});
