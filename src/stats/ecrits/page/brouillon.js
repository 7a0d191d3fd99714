// What a sort holds beside its table: during a merge, its two scratch
// tables ag and ad, drawn under the range they were copied from (ag under
// [first, middle), ad under [middle, size), each in its colour), a cell an
// element (a small bar, its height the value's) with the positions indg
// and indd marked under them and the destination i above; during an
// insertion, the key held aside, under the position it would take if the
// loop stopped there (j + 1).
"use strict";
const Brouillon = (() => {
  const { n, valeurs, nombres, E } = Donnees;
  const bas = Math.min(0, ...nombres);
  const haut = Math.max(0, ...nombres) > bas ? Math.max(0, ...nombres) : bas + 1;

  const pourcent = (x) => `${(100 * x) / n}%`;

  // The scratch of `pan`'s sort, appended to `parent`: for merge sort a
  // cell a position (each cell belongs to ag or ad by where it stands in
  // the merge shown) and the three markers, for insertion the key.
  function creer(pan, parent) {
    pan.brouillon = null;
    const lettre = pan.tri.lettre;
    if (!Donnees.detail || (lettre !== "f" && lettre !== "i")) return;
    const boite = el("div", `brouillon brouillon-${lettre}`);
    const rangee = el("div", "rangee");
    rangee.style.maxWidth = pan.barres.style.maxWidth;
    boite.append(rangee);
    const cellules = [];
    const marqueurs = {};
    if (lettre === "f") {
      for (let p = 0; p < n; ++p) {
        const c = el("div", "cellule");
        c.style.left = pourcent(p);
        c.style.width = pourcent(1);
        c.append(el("div", "mini"));
        c.hidden = true;
        rangee.append(c);
        cellules.push(c);
      }
      for (const nom of ["indg", "indd", "i"]) {
        const m = el("div", `marqueur marqueur-${nom}`);
        m.setAttribute("aria-hidden", "true");
        m.hidden = true;
        (nom === "i" ? pan.barres : rangee).append(m);
        marqueurs[nom] = m;
      }
    } else {
      const c = el("div", "cellule cle");
      c.dataset.lieu = "cle";
      c.dataset.position = "0";
      c.append(el("div", "mini"), el("span", "etiquette-cle"));
      c.hidden = true;
      rangee.append(c);
      cellules.push(c);
    }
    parent.append(boite);
    pan.brouillon = { boite, rangee, cellules, marqueurs };
  }

  function remplir(c, o) {
    const mini = c.firstChild;
    if (o < 0) {
      delete c.dataset.valeur;
      c.removeAttribute("title");
      c.classList.add("libre");
      mini.removeAttribute("style");
      return;
    }
    c.classList.remove("libre");
    c.dataset.valeur = valeurs[o];
    c.title = valeurs[o];
    const x = nombres[o];
    mini.style.setProperty("--part", String(Math.abs(x) / (haut - bas)));
    mini.style.setProperty("--base", String((Math.min(x, 0) - bas) / (haut - bas)));
  }

  // A compared cell says which of the comparison's two it is ("a", "b").
  const marquer = (c, cote) => {
    if (cote !== null) c.dataset.compare = cote; else delete c.dataset.compare;
  };

  function placer(m, p) {
    m.hidden = p < 0;
    if (p >= 0) m.style.left = pourcent(p + 0.5); else m.removeAttribute("style");
  }

  // The scratch at `etat`'s fine step.
  function montrer(pan, etat) {
    const b = pan.brouillon;
    if (b === null) return;
    const f = Etat.champs(etat);
    const compare = (lieu, p) => f === null || f.geste !== "comparaison" ? null
      : f.genre.lieuA === lieu && f.a === p ? "a"
      : f.genre.lieuB === lieu && f.b === p ? "b" : null;
    const source = (lieu, p) => f !== null && f.geste === "ecriture" &&
      f.genre.lieuA === lieu && f.a === p;
    if (pan.tri.lettre === "i") {
      const c = b.cellules[0];
      c.hidden = etat.cle < 0;
      if (etat.cle < 0) {
        // Empty, as it was made, however it was reached.
        for (const a of ["data-valeur", "data-compare", "title", "style"]) c.removeAttribute(a);
        c.classList.remove("source", "libre");
        c.firstChild.removeAttribute("style");
        c.lastChild.textContent = "";
      } else {
        remplir(c, etat.cle);
        c.lastChild.textContent = `cle = ${valeurs[etat.cle]}`;
        // Under the position the key would take now: j + 1, or j once
        // A[j] has moved up.
        const j = f !== null && f.genre.variables[1] === "j" ? Number(f.variables[1]) : etat.e[E.cle] - 1;
        const decale = f !== null && f.geste === "ecriture" && f.genre.lieuA === "table";
        // Centred under that column, kept within the table's width.
        const W = b.rangee.clientWidth;
        const w = c.offsetWidth;
        const centre = ((decale ? j : j + 1) + 0.5) * (W / n);
        c.style.left = `${Math.max(0, Math.min(W - w, centre - w / 2))}px`;
        marquer(c, compare("cle", 0));
        c.classList.toggle("source", source("cle", 0));
      }
      return;
    }
    const e = etat.e;
    const ouvert = etat.ag !== null;
    for (let p = 0; p < n; ++p) {
      const c = b.cellules[p];
      const dans = ouvert && p >= e[E.first] && p < e[E.size];
      c.hidden = !dans;
      if (!dans) {
        // Empty, as it was made, however it was reached.
        if ("lieu" in c.dataset) {
          for (const a of ["data-lieu", "data-position", "data-compare", "data-valeur", "title"]) {
            c.removeAttribute(a);
          }
          c.className = "cellule";
          c.firstChild.removeAttribute("style");
        }
        continue;
      }
      const lieu = p < e[E.coupure] ? "ag" : "ad";
      const k = p - (lieu === "ag" ? e[E.first] : e[E.coupure]);
      c.dataset.lieu = lieu;
      c.dataset.position = String(k);
      c.classList.toggle("ag", lieu === "ag");
      c.classList.toggle("ad", lieu === "ad");
      remplir(c, etat[lieu][k]);
      marquer(c, compare(lieu, k));
      c.classList.toggle("source", source(lieu, k));
    }
    // indg, indd and i, from the step's variables where it names them.
    const v = f === null ? {} : Object.fromEntries(f.genre.variables.map((nom, k) => [nom, Number(f.variables[k])]));
    const boucle = ouvert && "indg" in v;
    placer(b.marqueurs.indg, boucle && v.indg < etat.ag.length ? e[E.first] + v.indg : -1);
    placer(b.marqueurs.indd, boucle && v.indd < etat.ad.length ? e[E.coupure] + v.indd : -1);
    placer(b.marqueurs.i, boucle ? v.i : -1);
  }

  // The box of the cell a write of `etat` reads from, outside the table:
  // a scratch cell or the key; null where there is none.
  function boiteSource(pan, etat) {
    const b = pan.brouillon;
    const f = Etat.champs(etat);
    if (b === null || f === null || f.geste !== "ecriture") return null;
    const lieu = f.genre.lieuA;
    if (lieu === "table") return null;
    const c = lieu === "cle" ? b.cellules[0] :
      b.cellules[(lieu === "ag" ? etat.e[E.first] : etat.e[E.coupure]) + f.a];
    return c && !c.hidden ? c.getBoundingClientRect() : null;
  }

  return { creer, montrer, boiteSource };
})();
