// The worksheet on paper, for printing (impression.css shows it, and only
// it, in print): for each sort of the page, up to FEUILLE_MAX elements,
// the input filled and a row of empty cells a step under its caption, for
// the student to write the table after it; then, each on pages of its
// own, the answer key: the input and every step's table filled, coloured
// and marked as the SVG strip shows them, each table written as its values
// separated by spaces, as the CSV trace's `table` column. Beyond
// CORRIGE_MAX elements the key would run to hundreds of pages: a line
// says so. Built from the page's data block alone (read by donnees.js),
// replaying each step's moves as the player does; nothing here sorts.
"use strict";
(function () {
  const FEUILLE_MAX = 24;   // a row of cells fits an A4 page's width...
  const CHIFFRES_MAX = 72;  // ...if its values take no more characters
  const CORRIGE_MAX = 200;  // the key's pages stay a few dozen
  const donnees = Donnees.brut;
  const n = donnees.taille;
  const valeurs = donnees.depart;
  // Each input element's colour and ink, as the SVG strip has them.
  const teintes = JSON.parse(document.getElementById("teintes").textContent);
  // A coarse step's fields, by the names the data block gives them.
  const { first: FIRST, size: SIZE, coupure: COUPURE, place: PLACE,
    legende: LEGENDE, lo: LO, origines: ORIGINES } = Donnees.E;

  // A row: its caption, then a cell a position, blank or holding the
  // value of the input element `o[p]`, marked by step `e` (null for the
  // input). Cells are separated by spaces, so that the printed text reads
  // as the CSV's table.
  function rang(legende, o, e, remplie) {
    const r = el("div", "rang");
    r.append(el("span", "etiquette", legende), " ");
    const cases = el("span", "cases");
    for (let p = 0; p < n; ++p) {
      const c = el("span", "case", remplie ? valeurs[o[p]] : "");
      if (remplie) {
        c.style.background = teintes[o[p]][0];
        c.style.color = teintes[o[p]][1];
      }
      if (e !== null && p >= e[FIRST] && p < e[SIZE]) {
        c.classList.add("plage");
        if (p === e[FIRST]) c.classList.add("premiere");
        if (p === e[SIZE] - 1) c.classList.add("derniere");
        // Where the element lands is the student's to find.
        if (p === e[PLACE] && remplie) c.classList.add("posee");
        if (p === e[COUPURE]) c.classList.add("coupe");
      }
      cases.append(c);
      if (p + 1 < n) cases.append(" ");
    }
    r.append(cases);
    return r;
  }

  // A sort's rows, blank (the worksheet) or filled (the key).
  function rangs(tri, remplies) {
    const o = Array.from({ length: n }, (_, p) => p);
    const liste = [rang("entrée", o, null, true)];
    for (const e of tri.etapes) {
      const moved = e[ORIGINES];
      for (let k = 0; k < moved.length; ++k) o[e[LO] + k] = moved[k];
      liste.push(rang(e[LEGENDE], o, e, remplies));
    }
    return liste;
  }

  const feuille = el("section", "feuille");
  feuille.setAttribute("aria-hidden", "true");
  const quoi = `entrée ${donnees.entree}, ${n} ${n > 1 ? "éléments" : "élément"}`;
  // Rows of cells a column a position where they fit the page's width;
  // else the values flow as text, each cell as wide as the widest value.
  const chiffres = Math.max(...valeurs.map((v) => v.length));
  const serree = n > FEUILLE_MAX || n * (chiffres + 1) > CHIFFRES_MAX ? " serree" : "";
  feuille.style.setProperty("--chiffres", String(chiffres));
  if (n <= FEUILLE_MAX) {
    for (const tri of donnees.tris) {
      const page = el("div", "fiche" + serree);
      page.append(el("h1", "", tri.nom), el("p", "consigne",
        `${quoi}. Sous chaque étape, écrivez la table telle qu'elle la laisse.`));
      page.append(...rangs(tri, false));
      feuille.append(page);
    }
  }
  for (const tri of donnees.tris) {
    const page = el("div", "fiche corrige" + serree);
    page.append(el("h1", "", `Corrigé : ${tri.nom}`), el("p", "consigne", quoi));
    if (n <= CORRIGE_MAX) {
      page.append(...rangs(tri, true));
    } else {
      page.append(el("p", "consigne", `Au-delà de ${CORRIGE_MAX} éléments, ` +
        "le corrigé n'est pas imprimé : tri-stats --trace " + tri.lettre +
        " --csv donne la table après chaque étape."));
    }
    feuille.append(page);
  }
  document.body.append(feuille);
})();
