// The page's data, as tri-stats wrote it: each sort's coarse steps (a
// whole insertion, merge or partition, with the input position of each
// element it moved) and, up to the fine limit, its fine steps (each
// comparison, write, exchange, call and return, with the line of the code
// it is on and the code's variables). Records are arrays whose fields the
// data block names in its schemas: every field is found here by its name,
// so that a field the program adds cannot be read in another's place.
// What is prepared here is read from the data alone: the tables after each
// coarse step, the running counts, the calls' spans. Nothing sorts.
"use strict";
const Donnees = (() => {
  const brut = JSON.parse(document.getElementById("donnees").textContent);

  // The position of each name of `requis` in the schema `noms`; a name the
  // program no longer writes stops the page, rather than read a wrong one.
  function champs(noms, requis) {
    const f = {};
    for (const nom of requis) {
      const k = noms.indexOf(nom);
      if (k < 0) throw new Error(`champ « ${nom} » absent des données`);
      f[nom] = k;
    }
    f.nombre = noms.length;  // the variables' values follow the fields
    return f;
  }
  const E = champs(brut.schemas.etape, ["first", "size", "coupure", "place",
    "cle", "comparaisons", "ecritures", "legende", "lo", "origines", "dernierPas"]);
  const P = {
    comparaison: champs(brut.schemas.pas.comparaison, ["genre", "a", "b", "reponse"]),
    ecriture: champs(brut.schemas.pas.ecriture, ["genre", "a", "b", "origine"]),
    echange: champs(brut.schemas.pas.echange, ["genre", "a", "b"]),
    appel: champs(brut.schemas.pas.appel, ["genre", "first", "size", "profondeur"]),
    retour: champs(brut.schemas.pas.retour, ["genre", "first", "size", "profondeur"]),
  };
  const genres = brut.genres;
  // Every record's kind is its first field, whatever it does.
  for (const g of Object.keys(P)) {
    if (P[g].genre !== 0) throw new Error(`le genre d'un pas « ${g} » n'est pas en tête`);
  }

  const n = brut.taille;
  const valeurs = brut.depart;  // the input's values, as written
  const nombres = valeurs.map(Number);
  const rangs = brut.rangs || null;
  const detail = brut.detail;

  // A sort's coarse steps and fine steps, and what follows from them:
  // fin, the last fine step (the coarse steps' number without the fine
  // ones); finEtape[c], the last fine step of coarse step c (0 for the
  // input but where a sort makes no step); etapeDuPas[k], the coarse step
  // fine step k is part of; the running comparisons and writes after each
  // fine step; the calls, each with the fine steps it is entered and left
  // at, and appelDuPas[k], the call fine step k is in or enters or leaves.
  function preparer(tri) {
    const etapes = tri.etapes;
    const pas = detail ? tri.pas : [];
    const C = etapes.length;
    const origines = [Int32Array.from({ length: n }, (_, p) => p)];
    const comparaisons = [0], ecritures = [0];
    for (const e of etapes) {
      const o = origines[origines.length - 1].slice();
      o.set(e[E.origines], e[E.lo]);
      origines.push(o);
      comparaisons.push(comparaisons[comparaisons.length - 1] + e[E.comparaisons]);
      ecritures.push(ecritures[ecritures.length - 1] + e[E.ecritures]);
    }
    const fin = detail ? pas.length : C;
    const finEtape = new Int32Array(C + 1);
    finEtape[0] = detail && C === 0 ? fin : 0;
    for (let c = 1; c <= C; ++c) finEtape[c] = detail ? etapes[c - 1][E.dernierPas] : c;
    const etapeDuPas = new Int32Array(fin + 1);
    for (let c = 1, k = 1; c <= C; ++c) {
      for (; k <= finEtape[c]; ++k) etapeDuPas[k] = c;
    }
    const compPas = new Int32Array(fin + 1), ecrPas = new Int32Array(fin + 1);
    const appels = [], appelDuPas = new Int32Array(fin + 1).fill(-1);
    if (detail) {
      const ouverts = [];
      for (let k = 1; k <= fin; ++k) {
        const r = pas[k - 1];
        const geste = genres[r[0]].geste;
        compPas[k] = compPas[k - 1] + (geste === "comparaison");
        ecrPas[k] = ecrPas[k - 1] + (geste === "ecriture");
        if (geste === "appel") {
          const A = P.appel;
          appels.push({ first: r[A.first], size: r[A.size], profondeur: r[A.profondeur],
            entree: k, sortie: fin + 1, parent: ouverts.length ? ouverts[ouverts.length - 1] : -1 });
          ouverts.push(appels.length - 1);
          appelDuPas[k] = appels.length - 1;
        } else if (geste === "retour") {
          const a = ouverts.pop();
          appels[a].sortie = k;
          appelDuPas[k] = a;
        } else {
          appelDuPas[k] = ouverts.length ? ouverts[ouverts.length - 1] : -1;
        }
      }
    } else {
      compPas.set(comparaisons);
      ecrPas.set(ecritures);
    }
    const profondeurMax = appels.reduce((m, a) => Math.max(m, a.profondeur), 0);
    return { lettre: tri.lettre, nom: tri.nom, code: tri.code, etapes, pas,
      origines, comparaisons, ecritures, C, fin, finEtape, etapeDuPas,
      compPas, ecrPas, appels, appelDuPas, profondeurMax };
  }

  return { brut, E, P, genres, n, valeurs, nombres, rangs, detail,
    detailMax: brut.detailMax, entree: brut.entree,
    tris: brut.tris.map(preparer) };
})();
