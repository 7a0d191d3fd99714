// The worksheet's settings in the address (reglages.js): every sheet a
// teacher can choose, written and read back to itself, the default sheet
// written as no field at all, fields that name nothing of the page
// leaving their default, and a sheet asking for each step's count never
// giving it; and the printed fills (papier.js): each 4.5:1
// on white paper, its hue kept, a fill that already keeps it kept.

import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { contraste, fondImprime } from "../../src/stats/ecrits/page/papier.js";
import { CLES, champsDeReglages, lireReglages, parDefaut } from "../../src/stats/ecrits/page/reglages.js";

/** A page's data as reglages.js reads it: its sorts' letters. */
const page = (/** @type {string} */ lettres) =>
  /** @type {import("../../src/stats/ecrits/page/donnees.js").Donnees} */ (
    /** @type {unknown} */ ({ tris: [...lettres].map((lettre) => ({ lettre })) }));

/** The fields `champs` as the address holds them, the removed ones left out. */
const adresse = (/** @type {Record<string, string | null>} */ champs) => new URLSearchParams(
  Object.entries(champs).filter(([, v]) => v !== null).map(([k, v]) => [k, String(v)]));

describe("the settings in the address", () => {
  for (const lettres of ["i", "fr", "ifr"]) {
    const d = page(lettres);
    // Every non-empty subset of the sorts, in the page's order.
    const sousEnsembles = [];
    for (let m = 1; m < 1 << lettres.length; ++m) {
      sousEnsembles.push([...lettres].filter((_, k) => m & (1 << k)));
    }
    it(`reads back every sheet of a page of ${lettres}`, () => {
      for (const tris of sousEnsembles) {
        for (const comptes of [true, false]) {
          for (const questions of /** @type {const} */ ([null, "arrivee", "comparaisons"])) {
            const r = { tris, comptes, questions };
            // The counts are the count questions' answers: such a sheet
            // reads back without them, whatever was asked.
            const lue = { ...r, comptes: comptes && questions !== "comparaisons" };
            assert.deepEqual(lireReglages(d, adresse(champsDeReglages(d, r))), lue);
          }
        }
      }
    });
    it(`writes the default sheet of ${lettres} as no field`, () => {
      assert.deepEqual(champsDeReglages(d, parDefaut(d)),
        { [CLES.tris]: null, [CLES.comptes]: null, [CLES.questions]: null });
      assert.deepEqual(lireReglages(d, new URLSearchParams()), parDefaut(d));
    });
  }
  it("leaves its default to a field that names nothing of the page", () => {
    const d = page("fr");
    for (const champs of ["feuilleTris=", "feuilleTris=is", "feuilleComptes=non",
      "feuilleQuestions=sortie", "feuilleQuestions=", "feuilleComptes=1"]) {
      assert.deepEqual(lireReglages(d, new URLSearchParams(champs)), parDefaut(d), champs);
    }
    // The count questions, whatever the counts' field says: no count.
    for (const champs of ["feuilleQuestions=comparaisons", "feuilleQuestions=comparaisons&feuilleComptes=1"]) {
      assert.equal(lireReglages(d, new URLSearchParams(champs)).comptes, false, champs);
    }
    // A sort the page lacks beside one it has: that one alone.
    assert.deepEqual(lireReglages(d, new URLSearchParams("feuilleTris=ir")).tris, ["r"]);
    // The page's order, whatever the address's.
    assert.deepEqual(lireReglages(page("ifr"), new URLSearchParams("feuilleTris=ri")).tris, ["i", "r"]);
  });
});

describe("the printed fills", () => {
  // The test's own draws: a linear congruential generator, seeded.
  let graine = 12345;
  const tirage = () => {
    graine = (graine * 1103515245 + 12345) % 2147483648;
    return graine % 256;
  };
  const hex = (/** @type {number[]} */ v) => "#" + v.map((c) => c.toString(16).padStart(2, "0")).join("");
  const canaux = (/** @type {string} */ h) => [1, 3, 5].map((k) => parseInt(h.slice(k, k + 2), 16));
  const couleurs = ["#fde725", "#ffffff", "#000000", "#440154", "#21918c", "#5ec962", "#9aa0a6"];
  for (let k = 0; k < 500; ++k) couleurs.push(hex([tirage(), tirage(), tirage()]));
  it("keeps 4.5:1 on white, white ink as much on it", () => {
    for (const c of couleurs) {
      const f = fondImprime(c);
      assert.ok(contraste(f, "#ffffff") >= 4.5, `${c} printed ${f}: ${contraste(f, "#ffffff")}`);
    }
  });
  it("keeps a fill that already keeps it", () => {
    for (const c of couleurs) {
      if (contraste(c, "#ffffff") >= 4.5) assert.equal(fondImprime(c), c);
    }
  });
  it("keeps the hue: each channel darkened by one factor, within rounding", () => {
    for (const c of couleurs) {
      const avant = canaux(c), apres = canaux(fondImprime(c));
      const haut = avant.indexOf(Math.max(...avant));
      if (avant[haut] === 0) continue;
      const f = apres[haut] / avant[haut];
      for (let k = 0; k < 3; ++k) assert.ok(Math.abs(apres[k] - f * avant[k]) <= 1, `${c} ${fondImprime(c)}`);
    }
  });
  it("holds WCAG's published ratios", () => {
    assert.equal(contraste("#000000", "#ffffff").toFixed(2), "21.00");
    assert.equal(contraste("#777777", "#ffffff").toFixed(2), "4.48");
    assert.equal(contraste("#767676", "#ffffff").toFixed(2), "4.54");
  });
});
