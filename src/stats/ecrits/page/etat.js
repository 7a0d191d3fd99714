// What a sort's panel shows at one fine step: the table (the input
// position of the element at each position), the merge's scratch tables
// and insertion's key, the step's record and kind, and the marks. Replayed
// from the table after the coarse step before, write by write, as the data
// block wrote them: a write says which element it puts where, so nothing
// is compared or decided here.
"use strict";
const Etat = (() => {
  const { E, P, genres, n } = Donnees;

  // The state of `tri` after its fine step k (0: the input).
  function a(tri, k) {
    const c = tri.etapeDuPas[k];
    const e = c > 0 ? tri.etapes[c - 1] : null;
    const debut = c > 0 ? tri.finEtape[c - 1] : 0;
    const table = tri.origines[c > 0 ? c - 1 : 0].slice();
    const etat = { k, c, e, table, ag: null, ad: null, cle: -1, pas: null,
      genre: null, place: -1, fini: k === tri.finEtape[c] };
    if (!Donnees.detail) {
      // Coarse steps only: the table after step k, its element placed.
      etat.table = tri.origines[k].slice();
      if (e !== null && e[E.place] !== null) etat.place = e[E.place];
      return etat;
    }
    // An insertion takes its element aside at its start.
    if (e !== null && e[E.cle] !== null && k > debut) etat.cle = table[e[E.cle]];
    for (let j = debut + 1; j <= k; ++j) {
      const r = tri.pas[j - 1];
      const g = genres[r[0]];
      if (g.geste !== "ecriture") continue;
      const W = P.ecriture;
      const o = r[W.origine], b = r[W.b];
      if (g.lieuB === "table") {
        table[b] = o;
      } else {
        // A merge's scratch tables, as long as its two runs.
        if (etat.ag === null) {
          etat.ag = new Int32Array(e[E.coupure] - e[E.first]).fill(-1);
          etat.ad = new Int32Array(e[E.size] - e[E.coupure]).fill(-1);
        }
        etat[g.lieuB][b] = o;
      }
      if (g.place) etat.place = b;
    }
    if (k > 0) {
      etat.pas = tri.pas[k - 1];
      etat.genre = genres[etat.pas[0]];
    }
    return etat;
  }

  // The element at `position` of `lieu` in `etat`: its input position, or
  // -1 where the place holds none.
  function element(etat, lieu, position) {
    if (lieu === "table") return etat.table[position];
    if (lieu === "cle") return etat.cle;
    const t = etat[lieu];
    return t === null || position >= t.length ? -1 : t[position];
  }

  // The step's record as named fields: what it does and its two places'
  // positions (a comparison's two elements, a write's source and
  // destination, an exchange's two positions), the answer or the element
  // written, and the variables' values.
  function champs(etat) {
    const r = etat.pas, g = etat.genre;
    if (r === null) return null;
    const F = P[g.geste];
    const f = { geste: g.geste, genre: g, variables: r.slice(F.nombre).map(String) };
    if (g.geste === "appel" || g.geste === "retour") {
      f.first = r[F.first];
      f.size = r[F.size];
      f.profondeur = r[F.profondeur];
    } else {
      f.a = r[F.a];
      f.b = r[F.b];
      if (g.geste === "comparaison") f.reponse = r[F.reponse] === 1;
      if (g.geste === "ecriture") f.origine = r[F.origine];
    }
    return f;
  }

  // "i=3 j=2 cle=27", as the fine CSV writes the variables.
  function variables(etat) {
    const f = champs(etat);
    if (f === null) return "";
    return f.genre.variables.map((nom, k) => `${nom}=${f.variables[k]}`).join(" ");
  }

  return { a, element, champs, variables, n };
})();
