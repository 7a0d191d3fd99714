// A panel's table as bars: a column a position, its fill's height the
// value's, its value written under it where it fits and the positions
// under the values at a stride where they fit, both measured in the font
// the page draws them with. Every column is at least one pixel wide: where
// the table has more elements than the panel has pixels, neighbouring
// columns share one pixel column, the tallest showing. Marks: the coarse
// step's range (outlined, its split dashed), the placed element, the
// compared or exchanged pair, a write's destination and source.
"use strict";
const Barres = (() => {
  const { n, valeurs, nombres, rangs } = Donnees;
  // The bars stand on the zero line, at the bottom unless values are
  // negative: those hang below it.
  const bas = Math.min(0, ...nombres);
  const haut = Math.max(0, ...nombres) > bas ? Math.max(0, ...nombres) : bas + 1;
  const LARGEUR_MAX = 64;  // pixels a column is wide at most, for short tables
  const ESPACE_MIN = 5;    // pixels a column needs to keep a gap beside its bar
  const MARGE = 3;         // pixels a label keeps free within its column
  const FOULES = [1, 2, 5, 10, 20, 50, 100, 200, 500];  // strides of the positions
  // With the ranks among equal values, each copy of a value is mixed by
  // its rank towards the page's ink, the last ENCRE_MAX percent of the way.
  // Towards the ink and not the panel: the ink stands further from the
  // panel than any bar's colour, so every copy keeps at least its colour's
  // 3:1 against the panel (faded towards the panel, the last copies of a
  // bar out of the range were at 1.5:1 in the light scheme).
  const ENCRE_MAX = 60;
  const copies = new Map();
  if (rangs !== null) {
    valeurs.forEach((v, k) => copies.set(v, Math.max(copies.get(v) || 0, rangs[k])));
  }
  const versEncre = (o) => {
    const c = copies.get(valeurs[o]);
    return c > 1 ? (ENCRE_MAX * (rangs[o] - 1)) / (c - 1) : 0;
  };

  // The bars of a panel, appended to `parent`.
  function creer(pan, parent) {
    const barres = el("div", "barres");
    barres.setAttribute("role", "img");
    if (rangs !== null) barres.classList.add("rangs");
    barres.style.maxWidth = `${n * LARGEUR_MAX}px`;
    const colonnes = [];
    for (let p = 0; p < n; ++p) {
      const c = el("div", "colonne");
      c.dataset.position = String(p);
      const r = el("div", "remplissage");
      const v = el("div", "nombre");
      c.append(r, v);
      colonnes.push({ c, r, v, o: -1, marques: "" });
      barres.append(c);
    }
    const cadre = el("div", "cadre");
    const coupure = el("div", "coupure");
    barres.append(cadre, coupure);
    const positions = el("div", "positions");
    positions.setAttribute("aria-hidden", "true");
    positions.style.maxWidth = barres.style.maxWidth;
    parent.append(barres, positions);
    Object.assign(pan, { barres, colonnes, cadre, coupure, positions,
      largeur: 0, groupe: 1, marquees: [], plage: null });
  }

  // The font the page draws `e` with, bold as the placed element's value
  // is, and a text's width in it.
  const police = (e) => {
    const s = getComputedStyle(e);
    return `bold ${s.fontSize} ${s.fontFamily}`;
  };
  const mesure = document.createElement("canvas").getContext("2d");
  const largeurs = new Map();
  function largeurTexte(texte, font) {
    const cle = `${font}|${texte}`;
    if (!largeurs.has(cle)) {
      mesure.font = font;
      largeurs.set(cle, mesure.measureText(texte).width);
    }
    return largeurs.get(cle);
  }

  // Lays the columns out on the panel's width in pixels: each column its
  // share, or, under one pixel, a group of neighbours a pixel column; the
  // values where each fits its column, the positions at the smallest
  // stride whose labels stand apart.
  function disposer(pan) {
    const W = pan.barres.clientWidth;
    if (W === 0) return;
    const groupe = W / n >= 1 ? 1 : Math.ceil(n / Math.floor(W));
    const groupes = Math.ceil(n / groupe);
    const w = W / groupes;  // pixels a drawn column is wide
    pan.largeur = w;
    pan.groupe = groupe;
    pan.policeNombres = police(pan.colonnes[0].v);
    const policePositions = police(pan.positions);
    pan.barres.classList.toggle("serrees", w < ESPACE_MIN);
    pan.barres.classList.toggle("groupees", groupe > 1);
    for (let p = 0; p < n; ++p) {
      const col = pan.colonnes[p];
      const g = Math.floor(p / groupe);
      col.c.style.left = `${(100 * g) / groupes}%`;
      // Touching columns overlap by half a pixel, so that no column of
      // pixels between two is left unpainted when their edges round apart.
      col.c.style.width = w < ESPACE_MIN ? `calc(${100 / groupes}% + 0.5px)` : `${100 / groupes}%`;
      etiqueter(pan, col);
    }
    // The values' row is kept where one value at least fits.
    pan.barres.classList.toggle("sans-nombres", !valeurs.some((v) => tient(pan, v)));
    // The positions: a label every `foule` columns, centred on its column
    // and kept inside the panel's width, each twice as wide apart as the
    // widest label.
    pan.positions.textContent = "";
    const plusLarge = largeurTexte(String(n - 1), policePositions);
    const foule = FOULES.find((f) => (f * w) / groupe >= 2 * plusLarge + 2 * MARGE);
    if (foule === undefined) return;
    for (let p = 0; p < n; p += foule) {
      const texte = String(p);
      const l = largeurTexte(texte, policePositions);
      const x = Math.max(0, Math.min(W - l, (Math.floor(p / groupe) + 0.5) * w - l / 2));
      const e = el("span", "", texte);
      e.style.left = `${x}px`;
      pan.positions.append(e);
    }
  }

  // Whether the value `texte` fits a column of the panel, its margins kept.
  const tient = (pan, texte) => pan.groupe === 1 && pan.largeur > 0 &&
    largeurTexte(texte, pan.policeNombres) + 2 * MARGE <= pan.largeur;

  // A column's value shown where it fits.
  function etiqueter(pan, col) {
    col.v.hidden = col.o < 0 || !tient(pan, col.v.textContent);
  }

  const pourcent = (x) => `${(100 * x) / n}%`;

  // Shows `etat` (Etat.a) on the panel's columns: only the columns whose
  // element or marks change are written (the 50 first steps of `--trace
  // ifr --html 1000` take 2.5 ms each in headless Chromium, 24 ms with
  // every column written).
  function montrer(pan, etat) {
    const { table, e } = etat;
    const f = Etat.champs(etat);
    // The marks of the fine step: its pair, a write's two ends.
    const marques = new Map();
    const marquer = (p, m) => marques.set(p, (marques.get(p) || "") + " " + m);
    if (f !== null && f.a !== undefined) {
      const g = f.genre;
      if (f.geste === "comparaison" || f.geste === "echange") {
        if (g.lieuA === "table") marquer(f.a, f.geste === "comparaison" ? "compare" : "echange");
        if (g.lieuB === "table") marquer(f.b, f.geste === "comparaison" ? "compare" : "echange");
      } else if (f.geste === "ecriture") {
        if (g.lieuA === "table" && !(g.lieuB === "table" && f.a === f.b)) marquer(f.a, "source");
        if (g.lieuB === "table") marquer(f.b, "destination");
      }
    }
    const premier = e === null ? 0 : e[Donnees.E.first];
    const dernier = e === null ? n : e[Donnees.E.size];
    const plage = `${premier},${dernier}`;
    const plageChange = plage !== pan.plage;
    for (let p = 0; p < n; ++p) {
      const col = pan.colonnes[p];
      const { c, r, v } = col;
      const o = table[p];
      if (col.o !== o) {
        col.o = o;
        c.dataset.valeur = valeurs[o];
        c.dataset.origine = String(o);
        if (rangs !== null) {
          c.dataset.rang = String(rangs[o]);
          r.style.setProperty("--encre", `${versEncre(o)}%`);
        }
        const x = nombres[o];
        r.style.setProperty("--part", String(Math.abs(x) / (haut - bas)));
        r.style.setProperty("--base", String((Math.min(x, 0) - bas) / (haut - bas)));
        v.textContent = valeurs[o];
        etiqueter(pan, col);
      }
      const m = (p === etat.place ? " place" : "") + (marques.get(p) || "");
      if (m !== col.marques) {
        for (const ancienne of col.marques.split(" ")) if (ancienne) c.classList.remove(ancienne);
        for (const nouvelle of m.split(" ")) if (nouvelle) c.classList.add(nouvelle);
        col.marques = m;
      }
      if (plageChange) c.classList.toggle("dedans", p >= premier && p < dernier);
      // A compared bar says which of the comparison's two it is.
      const compare = f === null || f.geste !== "comparaison" ? null
        : f.genre.lieuA === "table" && f.a === p ? "a"
        : f.genre.lieuB === "table" && f.b === p ? "b" : null;
      if (compare !== (c.dataset.compare === undefined ? null : c.dataset.compare)) {
        if (compare !== null) c.dataset.compare = compare; else delete c.dataset.compare;
      }
    }
    pan.plage = plage;
    pan.cadre.hidden = e === null;
    pan.coupure.hidden = e === null || e[Donnees.E.coupure] === null;
    // A hidden mark keeps no place, so that a state is drawn the same
    // however it was reached.
    if (e === null) {
      pan.cadre.removeAttribute("style");
    } else {
      pan.cadre.style.left = pourcent(premier);
      pan.cadre.style.width = pourcent(dernier - premier);
    }
    if (pan.coupure.hidden) {
      pan.coupure.removeAttribute("style");
    } else {
      pan.coupure.style.left = pourcent(e[Donnees.E.coupure]);
    }
    pan.barres.setAttribute("aria-label", `table : ${Array.from(table, (o) =>
      (rangs === null ? valeurs[o] : `${valeurs[o]} (${rangs[o]})`)).join(", ")}`);
  }

  // Slides each column from where its element stood in `avant` (the input
  // positions of the table shown before) to its place now.
  function glisser(pan, avant, apres, duree) {
    const ou = new Int32Array(n).fill(-1);
    for (let p = n - 1; p >= 0; --p) ou[avant[p]] = p;
    const bougees = [];
    for (let p = 0; p < n; ++p) {
      const depuis = ou[apres[p]];
      if (depuis < 0 || depuis === p || avant[p] === apres[p]) continue;
      bougees.push([pan.colonnes[p].c, (Math.floor(depuis / pan.groupe) -
        Math.floor(p / pan.groupe)) * pan.largeur, 0]);
    }
    animer(pan, bougees, duree);
  }

  // Slides the fill of column p from the box `depuis` (a source cell's).
  function glisserDepuis(pan, p, depuis, duree) {
    const r = pan.colonnes[p].r.getBoundingClientRect();
    animer(pan, [[pan.colonnes[p].c, depuis.left - r.left, depuis.top - r.top]], duree);
  }

  // Each [element, dx, dy] starts moved by (dx, dy) and goes to its place;
  // moving columns pass over the still ones, the placed element over them
  // all, under the range's outline.
  function animer(pan, bougees, duree) {
    if (bougees.length === 0) return;
    for (const [c, dx, dy] of bougees) {
      c.style.transition = "none";
      c.style.transform = `translate(${dx}px, ${dy}px)`;
    }
    void pan.barres.offsetWidth;  // the start positions are laid out first
    for (const [c] of bougees) {
      c.style.zIndex = c.classList.contains("place") ? "2" : "1";
      c.style.transition = `transform ${duree}ms ease-in-out`;
      c.style.transform = "";
      c.addEventListener("transitionend", () => {
        c.style.zIndex = "";
        c.style.transition = "";
      }, { once: true });
    }
  }

  return { creer, disposer, montrer, glisser, glisserDepuis, largeurTexte };
})();
