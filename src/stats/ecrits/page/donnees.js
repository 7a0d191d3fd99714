// The page's data, as tri-stats wrote it: each sort's coarse steps (a
// whole insertion, merge or partition, with the input position of each
// element it moved) and, up to the fine limit, its fine steps (each
// comparison, write, exchange, call and return, with the line of the code
// it is on and the code's variables). Records are arrays whose fields the
// data block names in its schemas: every field is found here by its name,
// so that a field the program adds cannot be read in another's place, and
// each record becomes an object of named fields once, here. What is
// prepared here is read from the data alone: the tables after each coarse
// step, the running counts, the calls' spans. Nothing sorts, and nothing
// here touches the page: `lireDonnees` takes the data block's text.

// The data block as the C++ writes it (trace_html.cpp).
/**
 * @typedef {"comparaison" | "ecriture" | "echange" | "appel" | "retour"} Geste
 * @typedef {"" | "table" | "ag" | "ad" | "cle"} Lieu
 * @typedef {"insertion" | "fusion" | "rapide"} Methode
 * What a sort holds beside its table: insertion's key, merge sort's two
 * scratch halves, or nothing.
 * @typedef {"cle" | "moities" | "aucun"} SorteBrouillon
 * The kinds of question the prediction mode asks at a sort's fine steps:
 * where an element lands, which head of a merge comes out, which side of
 * the pivot an element goes.
 * @typedef {"arrivee" | "sortie" | "cote"} SorteQuestion
 * A record: the values of a schema's fields, in its order (a fine step's
 * variables after them).
 * @typedef {Array<number | string | null | number[]>} Enregistrement
 * @typedef {{
 *   geste: Geste, ligne: number, lieuA: Lieu, lieuB: Lieu, place: boolean,
 *   legende: string, legendeMemePlace: string, variables: string[]
 * }} Genre
 * @typedef {{
 *   lettre: string, nom: string, methode: Methode, brouillon: SorteBrouillon,
 *   questions: SorteQuestion[], code: Array<[number, string]>,
 *   etapes: Enregistrement[], pas: Enregistrement[]
 * }} TriBrut
 * @typedef {{
 *   schemas: { etape: string[], pas: Record<Geste, string[]> },
 *   entree: string, entreeEnMots: string, taille: number, depart: string[], rangs?: number[],
 *   detail: boolean, detailMax: number, genres: Genre[], tris: TriBrut[]
 * }} Brut
 */

// The records as this module gives them.
/**
 * A coarse step: its range [first, size), a merge's split (coupure), where
 * the inserted element or the pivot landed (place), the position of the
 * element an insertion takes aside (cle), its counts, its caption with
 * them and without (intitule, "insertion [0, 3)"), the part
 * of its range it changed ([lo, lo + origines.length), their input
 * positions after it), and its last fine step (0 without them).
 * @typedef {{
 *   first: number, size: number, coupure: number | null, place: number | null,
 *   cle: number | null, comparaisons: number, ecritures: number,
 *   legende: string, intitule: string, lo: number, origines: number[], dernierPas: number
 * }} Etape
 * A fine step: its kind and what its kind does, its two places' positions
 * (a comparison's two elements, a write's source and destination, an
 * exchange's two positions), a comparison's answer, the element a write
 * puts (its input position), a call's range and depth, and the variables'
 * values as text (exact beyond a double's 53 bits).
 * @typedef {{ geste: "comparaison", genre: Genre, a: number, b: number,
 *   reponse: boolean, variables: string[] }} PasComparaison
 * @typedef {{ geste: "ecriture", genre: Genre, a: number, b: number,
 *   origine: number, variables: string[] }} PasEcriture
 * @typedef {{ geste: "echange", genre: Genre, a: number, b: number,
 *   variables: string[] }} PasEchange
 * @typedef {{ geste: "appel", genre: Genre, first: number,
 *   size: number, profondeur: number, variables: string[] }} PasAppel
 * @typedef {{ geste: "retour", genre: Genre, first: number,
 *   size: number, profondeur: number, variables: string[] }} PasRetour
 * @typedef {PasComparaison | PasEcriture | PasEchange | PasAppel | PasRetour} Pas
 * A call of a recursive sort: its range and depth, the fine steps it is
 * entered and left at (left after the end where it never returns), and
 * the call it was made from (-1 for the top call).
 * @typedef {{ first: number, size: number, profondeur: number, entree: number,
 *   sortie: number, parent: number }} Appel
 * A sort as the page plays it: its own (letter, name, method, scratch,
 * question kinds, code) and its steps; origines[c], the input position of
 * the element at each position after coarse step c; comparaisons[c] and
 * ecritures[c], the running counts after it; C, the coarse steps; fin, the
 * last fine step (C without fine steps); finEtape[c], the last fine step
 * of coarse step c (0 for the input but where a sort makes no step);
 * etapeDuPas[k], the coarse step fine step k is part of; compPas[k] and
 * ecrPas[k], the running counts after fine step k; the calls, and
 * appelDuPas[k], the call fine step k is in or enters or leaves.
 * @typedef {{
 *   lettre: string, nom: string, methode: Methode, brouillon: SorteBrouillon,
 *   questions: SorteQuestion[], code: Array<[number, string]>,
 *   etapes: Etape[], pas: Pas[], origines: Int32Array[], comparaisons: number[],
 *   ecritures: number[], C: number, fin: number, finEtape: Int32Array,
 *   etapeDuPas: Int32Array, compPas: Int32Array, ecrPas: Int32Array,
 *   appels: Appel[], appelDuPas: Int32Array, profondeurMax: number
 * }} Tri
 * The page's data: the input (its values as written, as numbers, their
 * ranks among equal values where asked), whether the fine steps are there
 * and up to which size they are, the input's name as -e takes it and in
 * words ("presque triée", "table donnée"), the kinds of fine step and each
 * sort.
 * @typedef {{
 *   n: number, valeurs: string[], nombres: number[], rangs: number[] | null,
 *   detail: boolean, detailMax: number, entree: string, entreeEnMots: string,
 *   genres: Genre[], tris: Tri[]
 * }} Donnees
 */

/**
 * The position of each name of `requis` in the schema `noms`; a name the
 * program no longer writes stops the page, rather than read a wrong one.
 * @template {string} N
 * @param {string[]} noms
 * @param {readonly N[]} requis
 * @returns {Record<N, number>}
 */
function champs(noms, requis) {
  const f = /** @type {Record<N, number>} */ ({});
  for (const nom of requis) {
    const k = noms.indexOf(nom);
    if (k < 0) throw new Error(`champ « ${nom} » absent des données`);
    f[nom] = k;
  }
  return f;
}

/**
 * The data of the page whose data block is `brut` (its JSON read), each
 * sort prepared.
 * @param {Brut} brut
 * @returns {Donnees}
 */
export function lireDonnees(brut) {
  const E = champs(brut.schemas.etape, /** @type {const} */ (["first", "size", "coupure",
    "place", "cle", "comparaisons", "ecritures", "legende", "intitule", "lo", "origines",
    "dernierPas"]));
  const S = brut.schemas.pas;
  const P = {
    comparaison: champs(S.comparaison, /** @type {const} */ (["genre", "a", "b", "reponse"])),
    ecriture: champs(S.ecriture, /** @type {const} */ (["genre", "a", "b", "origine"])),
    echange: champs(S.echange, /** @type {const} */ (["genre", "a", "b"])),
    appel: champs(S.appel, /** @type {const} */ (["genre", "first", "size", "profondeur"])),
    retour: champs(S.retour, /** @type {const} */ (["genre", "first", "size", "profondeur"])),
  };
  // Every record's kind is its first field, whatever it does; its
  // variables' values follow its fields.
  for (const g of /** @type {Geste[]} */ (Object.keys(P))) {
    if (P[g].genre !== 0) throw new Error(`le genre d'un pas « ${g} » n'est pas en tête`);
  }
  const genres = brut.genres;
  const n = brut.taille;
  const detail = brut.detail;

  const nombre = (/** @type {unknown} */ x) => /** @type {number} */ (x);
  /** @param {Enregistrement} r @returns {Etape} */
  const etape = (r) => ({
    first: nombre(r[E.first]), size: nombre(r[E.size]),
    coupure: /** @type {number | null} */ (r[E.coupure]),
    place: /** @type {number | null} */ (r[E.place]),
    cle: /** @type {number | null} */ (r[E.cle]),
    comparaisons: nombre(r[E.comparaisons]), ecritures: nombre(r[E.ecritures]),
    legende: String(r[E.legende]), intitule: String(r[E.intitule]), lo: nombre(r[E.lo]),
    origines: /** @type {number[]} */ (r[E.origines]), dernierPas: nombre(r[E.dernierPas]),
  });
  /** @param {Enregistrement} r @returns {Pas} */
  const pas = (r) => {
    const genre = genres[nombre(r[0])];
    const geste = genre.geste;
    const variables = r.slice(S[geste].length).map(String);
    if (geste === "comparaison") {
      const F = P.comparaison;
      return { geste, genre, a: nombre(r[F.a]), b: nombre(r[F.b]), reponse: r[F.reponse] === 1,
        variables };
    }
    if (geste === "ecriture") {
      const F = P.ecriture;
      return { geste, genre, a: nombre(r[F.a]), b: nombre(r[F.b]),
        origine: nombre(r[F.origine]), variables };
    }
    if (geste === "echange") {
      return { geste, genre, a: nombre(r[P.echange.a]), b: nombre(r[P.echange.b]), variables };
    }
    const F = P[geste];
    const appel = { genre, first: nombre(r[F.first]), size: nombre(r[F.size]),
      profondeur: nombre(r[F.profondeur]), variables };
    return geste === "appel" ? { geste, ...appel } : { geste, ...appel };
  };

  /** @param {TriBrut} tri @returns {Tri} */
  function preparer(tri) {
    const etapes = tri.etapes.map(etape);
    const fines = detail ? tri.pas.map(pas) : [];
    const C = etapes.length;
    const origines = [Int32Array.from({ length: n }, (_, p) => p)];
    const comparaisons = [0], ecritures = [0];
    for (const e of etapes) {
      const o = origines[origines.length - 1].slice();
      o.set(e.origines, e.lo);
      origines.push(o);
      comparaisons.push(comparaisons[comparaisons.length - 1] + e.comparaisons);
      ecritures.push(ecritures[ecritures.length - 1] + e.ecritures);
    }
    const fin = detail ? fines.length : C;
    const finEtape = new Int32Array(C + 1);
    finEtape[0] = detail && C === 0 ? fin : 0;
    for (let c = 1; c <= C; ++c) finEtape[c] = detail ? etapes[c - 1].dernierPas : c;
    const etapeDuPas = new Int32Array(fin + 1);
    for (let c = 1, k = 1; c <= C; ++c) {
      for (; k <= finEtape[c]; ++k) etapeDuPas[k] = c;
    }
    const compPas = new Int32Array(fin + 1), ecrPas = new Int32Array(fin + 1);
    /** @type {Appel[]} */
    const appels = [];
    const appelDuPas = new Int32Array(fin + 1).fill(-1);
    if (detail) {
      /** @type {number[]} */
      const ouverts = [];
      for (let k = 1; k <= fin; ++k) {
        const r = fines[k - 1];
        compPas[k] = compPas[k - 1] + (r.geste === "comparaison" ? 1 : 0);
        ecrPas[k] = ecrPas[k - 1] + (r.geste === "ecriture" ? 1 : 0);
        if (r.geste === "appel") {
          appels.push({ first: r.first, size: r.size, profondeur: r.profondeur,
            entree: k, sortie: fin + 1, parent: ouverts.length ? ouverts[ouverts.length - 1] : -1 });
          ouverts.push(appels.length - 1);
          appelDuPas[k] = appels.length - 1;
        } else if (r.geste === "retour") {
          const a = /** @type {number} */ (ouverts.pop());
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
    return { lettre: tri.lettre, nom: tri.nom, methode: tri.methode, brouillon: tri.brouillon,
      questions: tri.questions, code: tri.code, etapes, pas: fines,
      origines, comparaisons, ecritures, C, fin, finEtape, etapeDuPas,
      compPas, ecrPas, appels, appelDuPas, profondeurMax };
  }

  return { n, valeurs: brut.depart, nombres: brut.depart.map(Number), rangs: brut.rangs || null,
    detail, detailMax: brut.detailMax, entree: brut.entree, entreeEnMots: brut.entreeEnMots, genres,
    tris: brut.tris.map(preparer) };
}
