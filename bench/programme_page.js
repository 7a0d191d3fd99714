// The page's program's time a trace, in Node.js: the script that tri-stats
// carries (build/programme_page/programme_page.js), made once, then each
// request traced 9 times, the median kept; over ROUNDS rounds, the
// medians' median. The requests: 24 and 200 values by the three sorts,
// random (the table tri makes) and equal (the most fine steps: quick sort
// of 200 equal values makes 79 800). With two scripts or more, each round
// times them in turn, A then B, so that all see the same machine.
//
//   node bench/programme_page.js [--rounds 5] PROGRAMME [PROGRAMME_B ...]

"use strict";

const fs = require("fs");
const path = require("path");

const TRACES = 9;
const DEMANDES = [
  { tris: "ifr", taille: "24", entree: "aleatoire" },
  { tris: "ifr", taille: "24", entree: "constante" },
  { tris: "ifr", taille: "200", entree: "aleatoire" },
  { tris: "ifr", taille: "200", entree: "constante" },
];

const mediane = (valeurs) => [...valeurs].sort((a, b) => a - b)[Math.floor(valeurs.length / 2)];

// The median time of TRACES traces of `demande` by `programme`, in ms.
function chronometrer(programme, demande) {
  const temps = [];
  for (let k = 0; k < TRACES; ++k) {
    const debut = process.hrtime.bigint();
    const r = programme.tracer(demande);
    temps.push(Number(process.hrtime.bigint() - debut) / 1e6);
    if (r.erreur !== undefined) throw new Error(`${JSON.stringify(demande)}: ${r.erreur}`);
  }
  return mediane(temps);
}

function main() {
  const args = process.argv.slice(2);
  let tours = 5;
  if (args[0] === "--rounds") {
    tours = Number(args[1]);
    args.splice(0, 2);
  }
  if (args.length === 0 || !(tours >= 1)) {
    console.error("usage: node bench/programme_page.js [--rounds 5] PROGRAMME [PROGRAMME_B ...]");
    return 2;
  }
  const programmes = args.map((chemin) => {
    const programme = {};
    require(path.resolve(chemin))(programme);
    return { chemin, taille: fs.statSync(chemin).size, programme };
  });
  const temps = programmes.map(() => DEMANDES.map(() => []));
  for (let tour = 0; tour < tours; ++tour) {
    programmes.forEach((p, k) => {
      DEMANDES.forEach((d, j) => temps[k][j].push(chronometrer(p.programme, d)));
    });
  }
  console.log(`median of ${tours} rounds of the median of ${TRACES} traces, in ms`);
  console.log(["script", "bytes", ...DEMANDES.map((d) => `${d.tris} ${d.taille} ${d.entree}`)].join("\t"));
  programmes.forEach((p, k) => {
    console.log([p.chemin, p.taille, ...temps[k].map((t) => mediane(t).toFixed(1))].join("\t"));
  });
  return 0;
}

process.exitCode = main();
