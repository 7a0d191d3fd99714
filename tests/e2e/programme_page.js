// The page's program (src/stats/programme_page/) in Node.js, against the
// native tri-stats: the same single-file script that tri-stats carries,
// made at once from its own bytes without fetching anything, traces tables
// drawn here and every shape, and its parts (title, data block, colours)
// are byte for byte those of the page that `tri-stats --trace L --html`
// writes for the same request; what the command line refuses, it refuses
// with the same message, tracing nothing; size n on aleatoire is tri's
// table (how long it takes is bench/programme_page.js's); an exercise's
// attempt, answered here, is graded by tri-stats --verifier as the program
// grades it. A part at a time, so that ctest runs them side by side:
//
//   node programme_page.js --parties
//   node programme_page.js TRI_STATS PROGRAMME DOSSIER PARTIE
//
// PROGRAMME is the built script, DOSSIER a scratch folder. A build without
// the program registers no part (tests/CMakeLists.txt says why instead).

"use strict";

const { spawnSync } = require("child_process");
const fs = require("fs");
const path = require("path");

const NOM = "programme_page";

// The tests' own draws: splitmix64, from a seed each part fixes, so that a
// failing table comes back on every run.
class Tirages {
  constructor(graine) {
    this.etat = BigInt.asUintN(64, BigInt(graine));
  }
  // 64 random bits.
  bits() {
    this.etat = BigInt.asUintN(64, this.etat + 0x9e3779b97f4a7c15n);
    let z = this.etat;
    z = BigInt.asUintN(64, (z ^ (z >> 30n)) * 0xbf58476d1ce4e5b9n);
    z = BigInt.asUintN(64, (z ^ (z >> 27n)) * 0x94d049bb133111ebn);
    return z ^ (z >> 31n);
  }
  // An integer from 0 to n - 1 (n small).
  entier(n) {
    return Number(this.bits() % BigInt(n));
  }
  choisir(liste) {
    return liste[this.entier(liste.length)];
  }
}

const INT64_MIN = -(2n ** 63n);
const INT64_MAX = 2n ** 63n - 1n;

// A table of n values: few and repeated, around 0, or anywhere in 64 bits,
// each end of the range put in some.
function valeursTirees(t, n) {
  const genre = t.entier(4);
  const valeurs = [];
  for (let k = 0; k < n; ++k) {
    if (genre === 0) valeurs.push(BigInt(t.entier(7) - 3));
    else if (genre === 1) valeurs.push(BigInt(t.entier(2000001) - 1000000));
    else valeurs.push(BigInt.asIntN(64, t.bits()));
  }
  if (genre >= 2) {
    valeurs[t.entier(n)] = INT64_MIN;
    valeurs[t.entier(n)] = INT64_MAX;
  }
  return valeurs;
}

// The values as a person or a spreadsheet writes them: blanks, commas,
// semicolons, a sign or leading zeros now and then, blanks around.
function texteDe(t, valeurs) {
  const separateurs = [" ", ",", ";", ", ", " ; ", "\n", "\t", ",\n", "  "];
  const separateur = t.choisir(separateurs);
  const ecrites = valeurs.map((v) => {
    const r = t.entier(20);
    if (r === 0 && v >= 0n) return "+" + v;
    if (r === 1 && v >= 0n) return "00" + v;
    return String(v);
  });
  const texte = ecrites
    .map((v, k) => (k > 0 && t.entier(10) === 0 ? t.choisir(separateurs) : k > 0 ? separateur : "") + v)
    .join("");
  return (t.entier(5) === 0 ? " \n" : "") + texte + (t.entier(5) === 0 ? "\n" : "");
}

// One to three of the sorts, each once, in any order.
function trisTires(t, combien) {
  const lettres = ["i", "f", "r"];
  for (let k = lettres.length - 1; k > 0; --k) {
    const j = t.entier(k + 1);
    [lettres[k], lettres[j]] = [lettres[j], lettres[k]];
  }
  return lettres.slice(0, combien).join("");
}

// The arguments of the command line that asks for what `demande` asks.
function ligneDeCommande(demande) {
  const a = ["--trace", demande.tris, "--html"];
  if (demande.stabilite) a.push("--stabilite");
  if (demande.table !== undefined) return a.concat(["--table", demande.table]);
  if (demande.entree !== undefined) a.push("-e", demande.entree);
  return a.concat(["--", demande.taille]);
}

function partieDeLaPage(page, id) {
  const debut = `<script type="application/json" id="${id}">`;
  const d = page.indexOf(debut);
  if (d < 0) return null;
  const f = page.indexOf("</script>", d);
  return page.slice(d + debut.length, f);
}

function titreDeLaPage(page) {
  const m = /<title>([^<]*)<\/title>/.exec(page);
  if (!m) return null;
  return m[1]
    .replace(/&lt;/g, "<")
    .replace(/&gt;/g, ">")
    .replace(/&quot;/g, '"')
    .replace(/&amp;/g, "&");
}

class Verification {
  constructor() {
    this.echecs = [];
    this.reussis = 0;
  }
  verifier(condition, quoi) {
    if (condition) {
      ++this.reussis;
    } else {
      this.echecs.push(typeof quoi === "function" ? quoi() : quoi);
    }
  }
}

// Where two texts first differ, for a message.
function difference(a, b) {
  if (a === null || b === null) return `${JSON.stringify(a)} against ${JSON.stringify(b)}`;
  let k = 0;
  while (k < a.length && k < b.length && a[k] === b[k]) ++k;
  return `at byte ${k} of ${a.length} and ${b.length}: ` +
    `${JSON.stringify(a.slice(k, k + 60))} against ${JSON.stringify(b.slice(k, k + 60))}`;
}

function tracerNatif(contexte, args) {
  const r = spawnSync(contexte.triStats, args, { maxBuffer: 1 << 28, encoding: "utf8" });
  return { statut: r.status, sortie: r.stdout, erreurs: r.stderr };
}

// The program traces `demande` as the native page does: the same parts,
// byte for byte, and nothing on standard error.
function comparerTrace(contexte, v, demande, quoi) {
  const natif = tracerNatif(contexte, ligneDeCommande(demande));
  const r = contexte.programme.tracer(demande);
  v.verifier(natif.statut === 0 && natif.erreurs === "",
    () => `${quoi}: tri-stats ${ligneDeCommande(demande).join(" ")}: status ${natif.statut}: ${natif.erreurs}`);
  if (natif.statut !== 0) return;
  v.verifier(r.erreur === undefined, () => `${quoi}: refused: ${r.erreur}`);
  if (r.erreur !== undefined) return;
  for (const [nom, attendu, obtenu] of [
    ["donnees", partieDeLaPage(natif.sortie, "donnees"), r.donnees],
    ["teintes", partieDeLaPage(natif.sortie, "teintes"), r.teintes],
    ["titre", titreDeLaPage(natif.sortie), r.titre],
  ]) {
    v.verifier(obtenu === attendu, () => `${quoi}: #${nom} ${difference(obtenu, attendu)}`);
  }
}

// The tables drawn here, 25 a part, 1 to 200 values (the first part's
// first of 1 value, its second of 200), one request in five with the
// ranks.
const TABLES_PAR_PARTIE = 25;
function partieTables(numero) {
  return (contexte, v) => {
    const t = new Tirages(20260105 + numero);
    for (let k = 0; k < TABLES_PAR_PARTIE; ++k) {
      const n = numero === 1 && k < 2 ? [1, 200][k] : 1 + t.entier(200);
      const valeurs = valeursTirees(t, n);
      const demande = { tris: trisTires(t, 1 + (k % 3)), table: texteDe(t, valeurs) };
      if (k % 5 === 4) demande.stabilite = true;
      comparerTrace(contexte, v, demande, `table ${k} of part ${numero} (${n} values)`);
    }
  };
}

// Every shape as -e names it, at each size, with one, two and three sorts
// (the one and two turning with the size), and with the ranks at 24.
const FORMES = ["aleatoire", "croissante", "decroissante", "presque-triee", "permutation",
  "constante", "valeurs:3", "orgue", "dents:4", "queue:25", "decalee"];
const TAILLES = [1, 2, 7, 24, 200];
function partieForme(forme) {
  return (contexte, v) => {
    TAILLES.forEach((n, k) => {
      for (const tris of ["ifr"[k % 3], ["if", "fr", "ri", "rf", "fi"][k], "ifr"]) {
        const demande = { tris, taille: String(n), entree: forme };
        if (n === 24 && tris.length === 3) demande.stabilite = true;
        comparerTrace(contexte, v, demande, `${forme} at ${n} by ${tris}`);
      }
    });
  };
}

// The largest page, on the inputs whose traces go deepest, and the shapes
// as people type them: accents, no -e at all.
function partieLimites(contexte, v) {
  for (const entree of ["croissante", "decroissante", "constante"]) {
    comparerTrace(contexte, v, { tris: "rfi", taille: "1000", entree }, `${entree} at 1000`);
  }
  comparerTrace(contexte, v, { tris: "fr", taille: "30", entree: "presque-triée" }, "presque-triée");
  comparerTrace(contexte, v, { tris: "i", taille: "12", entree: "aléatoire" }, "aléatoire");
  comparerTrace(contexte, v, { tris: "ri", taille: "12" }, "no shape");
  comparerTrace(contexte, v, { tris: "rapide", taille: "9" }, "a sort's name");
  comparerTrace(contexte, v, { tris: "f", taille: "200", entree: "valeurs:1000" }, "valeurs:1000");
  const mille = Array.from({ length: 1000 }, (_, k) => String((k * 7919) % 1009 - 500)).join(" ");
  comparerTrace(contexte, v, { tris: "ifr", table: mille }, "a table of 1000 values");
}

// What the command line refuses, refused with its message (its first line
// after "tri-stats: ", before the usage line), and nothing traced.
function partieMessages(contexte, v) {
  const longue = "1".repeat(40) + "x" + "2".repeat(40);
  const trop = Array.from({ length: 1001 }, (_, k) => String(k)).join(",");
  const cas = [
    { tris: "ifr", table: "5 x 3" },
    { tris: "ifr", table: "" },
    { tris: "ifr", table: " \n\t" },
    { tris: "i", table: "5,,3" },
    { tris: "i", table: "5 3;" },
    { tris: "f", table: "9223372036854775808" },
    { tris: "f", table: "-9223372036854775809" },
    { tris: "r", table: "1 2\n3 ١٢ 4" },
    { tris: "r", table: "1 - 2" },
    { tris: "r", table: longue },
    { tris: "if", table: trop },
    { tris: "x", table: "1 2" },
    { tris: "ii", table: "1 2" },
    { tris: "", table: "1 2" },
    { tris: "IF", table: "1 2" },
    { tris: "s", table: "1 2" },
    { tris: "ifrf", table: "1 2" },
    { tris: "rapid", table: "1 2" },
    { tris: "i", taille: "0" },
    { tris: "i", taille: "1001" },
    { tris: "i", taille: "abc" },
    { tris: "i", taille: "-5" },
    { tris: "i", taille: "" },
    { tris: "i", taille: "2147483648" },
    { tris: "i", taille: " 5" },
    { tris: "i", taille: "5", entree: "orgu" },
    { tris: "i", taille: "5", entree: "valeurs:0" },
    { tris: "i", taille: "5", entree: "dents:" },
    { tris: "i", taille: "5", entree: "queue:101" },
    { tris: "i", taille: "5", entree: "" },
    { tris: "i", taille: "5", entree: "aleatoire,croissante" },
    { tris: "r", taille: "1001", entree: "croissante", stabilite: true },
  ];
  for (const demande of cas) {
    const quoi = JSON.stringify(demande).slice(0, 120);
    const natif = tracerNatif(contexte, ligneDeCommande(demande));
    const premiere = natif.erreurs.split("\n")[0];
    v.verifier(natif.statut === 1 && premiere.startsWith("tri-stats: "),
      () => `${quoi}: tri-stats gave status ${natif.statut}: ${natif.erreurs}`);
    const r = contexte.programme.tracer(demande);
    v.verifier(r.erreur === premiere.slice("tri-stats: ".length),
      () => `${quoi}: ${JSON.stringify(r.erreur)} where tri-stats says ${JSON.stringify(premiere)}`);
    v.verifier(r.donnees === undefined && r.teintes === undefined && r.titre === undefined,
      () => `${quoi}: traced what it refused`);
  }
  // A NUL byte, which no command line can carry, is refused as the reader
  // refuses it in a file.
  const fichier = path.join(contexte.dossier, "nul.txt");
  fs.writeFileSync(fichier, "5 1\u00004 2");
  const natif = tracerNatif(contexte, ["--trace", "i", "--html", "--fichier", fichier]);
  // The file's name as the message quotes it, a long path by its start and
  // its end.
  const attendu = natif.erreurs.split("\n")[0].replace(/^tri-stats: dans '[^']*' : /, "");
  const r = contexte.programme.tracer({ tris: "i", table: "5 1\u00004 2" });
  v.verifier(natif.statut === 1 && r.erreur === attendu && r.donnees === undefined,
    () => `a NUL byte: ${JSON.stringify(r.erreur)} where tri-stats says ${JSON.stringify(natif.erreurs)}`);
}

// Size n on aleatoire, with or without -e, is the table tri sorts at n:
// the first row of `tri-stats --trace i --csv n`.
function partieAleatoire(contexte, v) {
  for (const n of [1, 20, 1000]) {
    const csv = tracerNatif(contexte, ["--trace", "i", "--csv", String(n)]);
    const lignes = csv.sortie.split("\n");
    const colonnes = lignes[0].split(",");
    const premiere = lignes[1].split(",");
    const attendue = premiere[colonnes.indexOf("table")].split(" ");
    for (const demande of [{ tris: "i", taille: String(n) }, { tris: "f", taille: String(n), entree: "aleatoire" }]) {
      const r = contexte.programme.tracer(demande);
      const depart = r.donnees === undefined ? null : JSON.parse(r.donnees).depart;
      v.verifier(depart !== null && depart.length === n && depart.every((x, k) => String(x) === attendue[k]),
        () => `aleatoire at ${n}: ${JSON.stringify(depart && depart.slice(0, 10))} where tri's table ` +
          `begins ${JSON.stringify(attendue.slice(0, 10))}`);
    }
  }
}

// The script makes the program at once, from its own bytes: the factory
// returns it ready, having compiled the WebAssembly synchronously, and
// neither fetched, requested, read a file nor compiled asynchronously.
function partieInstanciation(contexte, v) {
  const demandes = [];
  const noter = (quoi) => () => {
    demandes.push(quoi);
    throw new Error(`${quoi} called`);
  };
  const texte = fs.readFileSync(contexte.cheminProgramme, "utf8");
  const sauves = {
    fetch: globalThis.fetch,
    XMLHttpRequest: globalThis.XMLHttpRequest,
    WebAssembly: globalThis.WebAssembly,
    readFileSync: fs.readFileSync,
    readFile: fs.readFile,
  };
  let synchrones = 0;
  const Module = WebAssembly.Module;
  globalThis.fetch = noter("fetch");
  globalThis.XMLHttpRequest = noter("XMLHttpRequest");
  fs.readFileSync = noter("fs.readFileSync");
  fs.readFile = noter("fs.readFile");
  globalThis.WebAssembly = Object.assign(Object.create(WebAssembly), {
    Module: new Proxy(Module, {
      construct(cible, args) {
        ++synchrones;
        return Reflect.construct(cible, args);
      },
    }),
    compile: noter("WebAssembly.compile"),
    instantiate: noter("WebAssembly.instantiate"),
    compileStreaming: noter("WebAssembly.compileStreaming"),
    instantiateStreaming: noter("WebAssembly.instantiateStreaming"),
  });
  let programme = null;
  let trace = null;
  try {
    // The script as the page's script element runs it: its text alone.
    const fabrique = new Function(`${texte}\nreturn ProgrammeTri;`)();
    programme = {};
    fabrique(programme);
    trace = typeof programme.tracer === "function" ? programme.tracer({ tris: "fr", table: "5 1 4 2 3" }) : null;
  } catch (e) {
    demandes.push(`an exception: ${e.message}`);
  } finally {
    Object.assign(globalThis, { fetch: sauves.fetch, XMLHttpRequest: sauves.XMLHttpRequest, WebAssembly: sauves.WebAssembly });
    fs.readFileSync = sauves.readFileSync;
    fs.readFile = sauves.readFile;
  }
  v.verifier(demandes.length === 0, () => `while it was made and traced: ${demandes.join(", ")}`);
  v.verifier(synchrones === 1, () => `${synchrones} synchronous compilations, not 1`);
  v.verifier(trace !== null && typeof trace.donnees === "string",
    () => `the program was not ready on return: ${JSON.stringify(trace)}`);
  if (trace !== null) {
    comparerTrace({ ...contexte, programme }, v, { tris: "fr", table: "5 1 4 2 3" }, "the first trace");
  }
}

// The CSV rows of `tri-stats --verifier --csv` for `codes`, each its
// columns by name.
function notesNatives(contexte, codes) {
  const natif = tracerNatif(contexte, ["--verifier", "--csv", ...codes]);
  const [tete, ...lignes] = natif.sortie.trimEnd().split("\n");
  const colonnes = tete.split(",");
  return {
    statut: natif.statut,
    erreurs: natif.erreurs,
    lignes: lignes.map((l) => Object.fromEntries(l.split(",").map((x, k) => [colonnes[k], x]))),
  };
}

// The exercises as the program gives them (a sort, a size and a seed
// drawn here, answered right, as each named version answers, each then
// named, and at random), graded again by the native tri-stats --verifier
// from the code the program wrote: the same table, questions, answers,
// mistake and score; the program's trace of the exercise's table is the native page's
// of it; the answers so far graded without a code; what is refused, said.
function partieExercices(contexte, v) {
  const t = new Tirages(20260203);
  for (const tri of ["i", "f", "r"]) {
    for (let k = 0; k < 6; ++k) {
      const demande = { tri, taille: String(4 + t.entier(9)), graine: String(t.bits() % 4294967296n) };
      const quoi = `exercise ${tri} ${demande.taille} ${demande.graine}`;
      const r = contexte.programme.exercice(demande);
      v.verifier(r.erreur === undefined, () => `${quoi}: refused: ${r.erreur}`);
      if (r.erreur !== undefined) continue;
      const essai = JSON.parse(r.essai);
      v.verifier(JSON.parse(r.diagnostic).code === null, () => `${quoi}: a code without answers`);
      if (k === 0) comparerTrace(contexte, v, { tris: tri, table: essai.table.join(" ") }, quoi);
      const justes = essai.questions.map((q) => q.juste);
      // Each list with the mistake it makes: none, any, the version's own.
      const listes = [[justes, "aucune"], [essai.questions.map((q) => t.entier(q.reponses.length)), null]];
      essai.versions.forEach((x, n) => listes.push([essai.questions.map((q) => q.fautives[n] ?? q.juste), x.nom]));
      for (const [reponses, faite] of listes) {
        const d = JSON.parse(contexte.programme.exercice({ ...demande, reponses: reponses.join(",") }).diagnostic);
        v.verifier(faite === null || (d.verdict === "nommee" ? d.fautes[0] : d.verdict) === faite,
          () => `${quoi}: answered as ${faite}: ${JSON.stringify(d)}`);
        const natif = notesNatives(contexte, [d.code]);
        v.verifier(natif.statut === 0 && natif.lignes.length === essai.questions.length,
          () => `${quoi}: --verifier ${d.code}: status ${natif.statut}: ${natif.erreurs}`);
        const erreur = d.verdict === "nommee" ? d.fautes[0] : d.verdict;
        natif.lignes.forEach((l, n) => {
          const q = essai.questions[n];
          const attendue = {
            code: d.code, algorithm: tri, size: demande.taille, seed: demande.graine,
            table: essai.table.join(" "), question: String(n + 1), step: String(q.pas), kind: q.sorte,
            answer: q.reponses[reponses[n]], expected: q.reponses[q.juste],
            right: String(reponses[n] === q.juste), mistake: erreur,
            score: `${d.justes}/${essai.questions.length}`,
          };
          for (const [colonne, valeur] of Object.entries(attendue)) {
            v.verifier(l[colonne] === valeur,
              () => `${quoi}, question ${n + 1}: ${colonne} ${l[colonne]} where the program gives ${valeur}`);
          }
        });
      }
      // Part of the answers: graded, no code yet.
      const moitie = justes.slice(0, justes.length >> 1);
      const d = JSON.parse(contexte.programme.exercice({ ...demande, reponses: moitie.join(" ") }).diagnostic);
      v.verifier(d.repondues === moitie.length && d.justes === moitie.length && d.programme && d.code === null,
        () => `${quoi}: ${moitie.length} right answers give ${JSON.stringify(d)}`);
    }
  }
  const cas = [
    [{ tri: "s", taille: "6", graine: "1" }, "tri d'exercice invalide 's' : un exercice se fait sur i, f ou r"],
    [{ taille: "6", graine: "1" }, "tri d'exercice invalide '' : un exercice se fait sur i, f ou r"],
    [{ tri: "i", taille: "13", graine: "1" },
      "taille d'exercice invalide '13' : de 4 à 12 éléments, en chiffres décimaux"],
    [{ tri: "f", taille: "6", graine: "4294967296" },
      "graine invalide '4294967296' : un nombre de 0 à 4294967295, en chiffres décimaux"],
    [{ tri: "r", taille: "6", graine: "1", reponses: "0 2" },
      "réponse invalide '2' (la 2e) : le rang d'une réponse de sa question, de 0 à 1"],
  ];
  for (const [demande, message] of cas) {
    const r = contexte.programme.exercice(demande);
    v.verifier(r.erreur === message && r.essai === undefined,
      () => `${JSON.stringify(demande)}: ${JSON.stringify(r)} where ${JSON.stringify(message)}`);
  }
}

const PARTIES = {
  instanciation: partieInstanciation,
  messages: partieMessages,
  aleatoire: partieAleatoire,
  limites: partieLimites,
  exercices: partieExercices,
};
for (let k = 1; k <= 4; ++k) PARTIES[`tables.${k}`] = partieTables(k);
for (const forme of FORMES) PARTIES[`formes.${forme.replace(/:.*/, "")}`] = partieForme(forme);

function main() {
  const args = process.argv.slice(2);
  if (args.length === 1 && args[0] === "--parties") {
    console.log(Object.keys(PARTIES).join("\n"));
    return 0;
  }
  if (args.length !== 4 || !(args[3] in PARTIES)) {
    console.error(`usage: ${NOM}.js --parties | TRI_STATS PROGRAMME DOSSIER PARTIE`);
    return 2;
  }
  const [triStats, cheminProgramme, dossier, partie] = args;
  fs.mkdirSync(dossier, { recursive: true });
  const programme = {};
  require(cheminProgramme)(programme);
  const v = new Verification();
  PARTIES[partie]({ triStats, cheminProgramme, dossier, programme }, v);
  for (const echec of v.echecs) console.error(`${NOM}: ${partie}: ${echec}`);
  console.log(`${v.reussis} passed, ${v.echecs.length} failed`);
  return v.echecs.length === 0 ? 0 : 1;
}

process.exitCode = main();
