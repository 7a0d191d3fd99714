// The trace page's player. Everything it shows comes from the data block
// tri-stats wrote: each step's range, marks, counts and caption, and the
// input position of each element the step moved. The script only replays
// those moves into whole tables (an element's value is the input's at its
// origin); it sorts nothing itself. The origins before and after a step
// also say where each element was, so that it can be seen moving.
"use strict";
(function () {
  const donnees = JSON.parse(document.getElementById("donnees").textContent);
  const n = donnees.taille;
  const valeurs = donnees.depart;  // the input's values, as written
  const nombres = valeurs.map(Number);
  // The bars stand on the zero line, at the bottom unless values are
  // negative: those hang below it.
  const bas = Math.min(0, ...nombres);
  const haut = Math.max(0, ...nombres) > bas ? Math.max(0, ...nombres) : bas + 1;
  const NOMBRES_MAX = 64;  // values are written in their bars up to this size
  const LARGEUR_MAX = 64;  // pixels a bar is wide at most, for short tables
  const mouvementReduit = window.matchMedia("(prefers-reduced-motion: reduce)");
  // With the ranks among equal values, each copy of a value is paler than
  // the one before it in the input, the last PALE_MAX percent paler than
  // the first.
  const rangs = donnees.rangs || null;
  const PALE_MAX = 60;
  const copies = new Map();
  if (rangs !== null) {
    valeurs.forEach((v, k) => copies.set(v, Math.max(copies.get(v) || 0, rangs[k])));
  }
  const pale = (k) => {
    const c = copies.get(valeurs[k]);
    return c > 1 ? (PALE_MAX * (rangs[k] - 1)) / (c - 1) : 0;
  };

  // A step as written: [first, size, split or null, placed position or
  // null, comparisons, writes, caption, lo, the input positions of the
  // elements from lo on that the step moved].
  const FIRST = 0, SIZE = 1, COUPURE = 2, PLACE = 3, COMPARAISONS = 4,
    ECRITURES = 5, LEGENDE = 6, LO = 7, ORIGINES = 8;

  // Each sort's tables after each step, as the input position of the
  // element at each position (its value is the input's there), and its
  // running totals: step j's table is the previous one with what step j
  // moved written in, as the trace's own tables are made.
  function preparer(tri) {
    const etapes = tri.etapes;
    const origines = [Int32Array.from({ length: n }, (_, p) => p)];
    const comparaisons = [0], ecritures = [0];
    for (const e of etapes) {
      const o = origines[origines.length - 1].slice();
      o.set(e[ORIGINES], e[LO]);
      origines.push(o);
      comparaisons.push(comparaisons[comparaisons.length - 1] + e[COMPARAISONS]);
      ecritures.push(ecritures[ecritures.length - 1] + e[ECRITURES]);
    }
    return { lettre: tri.lettre, nom: tri.nom, etapes, origines,
      comparaisons, ecritures, dernier: etapes.length };
  }
  const tris = donnees.tris.map(preparer);

  // The clocks: a position K is a step number (each panel at its own K-th
  // step, or its last), or the K-th of the distinct running comparison
  // counts of all the sorts (each panel after its last step that has made
  // no more comparisons than that).
  const instants = Array.from(new Set(tris.flatMap((t) => t.comparaisons)))
    .sort((a, b) => a - b);
  const horloges = {
    etapes: {
      fin: Math.max(...tris.map((t) => t.dernier)),
      etape: (tri, k) => Math.min(k, tri.dernier),
      dire: (k, fin) => `étape ${k} sur ${fin}`,
    },
    comparaisons: {
      fin: instants.length - 1,
      etape: (tri, k) => {
        // The last j with comparisons[j] <= instants[k]: the counts rise.
        const c = instants[k];
        let lo = 0, hi = tri.dernier;
        while (lo < hi) {
          const mi = (lo + hi + 1) >> 1;
          if (tri.comparaisons[mi] <= c) lo = mi; else hi = mi - 1;
        }
        return lo;
      },
      dire: (k) => `${instants[k]} comparaisons sur ${instants[instants.length - 1]}`,
    },
  };

  const el = (nom, classe, texte) => {
    const e = document.createElement(nom);
    if (classe) e.className = classe;
    if (texte !== undefined) e.textContent = texte;
    return e;
  };

  if (rangs !== null) {
    document.querySelector(".aide").append(" Les valeurs égales sont " +
      "nuancées par leur rang dans l'entrée : la plus foncée est la première.");
  }

  // A panel a sort: its heading, caption, totals and a column a position.
  const conteneur = document.getElementById("panneaux");
  const panneaux = tris.map((tri) => {
    const section = el("section", "panneau");
    section.dataset.algorithme = tri.lettre;
    section.setAttribute("aria-label", tri.nom);
    const entete = el("div", "entete");
    entete.append(el("h2", "", tri.nom));
    const legende = el("span", "legende");
    const totaux = el("span", "totaux");
    const fini = el("span", "fini");
    entete.append(legende, totaux, fini);
    const barres = el("div", "barres");
    barres.setAttribute("role", "img");
    if (n > 200) barres.classList.add("serrees");
    if (rangs !== null) barres.classList.add("rangs");
    barres.style.maxWidth = `${n * LARGEUR_MAX}px`;
    const cadre = el("div", "cadre");
    const coupure = el("div", "coupure");
    const colonnes = [];
    for (let p = 0; p < n; ++p) {
      const c = el("div", "colonne");
      c.style.left = `${(100 * p) / n}%`;
      c.style.width = `${100 / n}%`;
      const r = el("div", "remplissage");
      const v = el("div", "nombre");
      c.append(r, v);
      colonnes.push({ c, r, v, dedans: false, place: false });
      barres.append(c);
    }
    barres.append(cadre, coupure);
    section.append(entete, barres);
    conteneur.append(section);
    return { tri, section, legende, totaux, fini, barres, cadre, coupure,
      colonnes, etape: -1 };
  });

  // Values are written where a column is wide enough for the widest, as
  // the page's font draws it.
  const plusLong = valeurs.reduce((a, v) => (v.length > a.length ? v : a), "");
  const mesure = document.createElement("canvas").getContext("2d");
  function ajusterNombres() {
    for (const pan of panneaux) {
      mesure.font = getComputedStyle(pan.colonnes[0].v).font;
      const largeur = pan.barres.clientWidth / n;
      const visibles = n <= NOMBRES_MAX && largeur >= mesure.measureText(plusLong).width + 4;
      pan.barres.classList.toggle("sans-nombres", !visibles);
      for (const { v } of pan.colonnes) v.hidden = !visibles;
    }
  }

  const pourcent = (x) => `${(100 * x) / n}%`;

  // Shows step j of a panel's sort; with `anime`, each element glides from
  // the position it held in the step shown before.
  function montrer(pan, j, anime) {
    const tri = pan.tri;
    const avant = pan.etape;
    const table = tri.origines[j];
    const ancienne = avant >= 0 ? tri.origines[avant] : null;
    const e = j > 0 ? tri.etapes[j - 1] : null;
    // Only the columns whose element or marks change are written: the 50
    // first steps of `--trace ifr --html 1000` take 2.5 ms each in headless
    // Chromium, 24 ms with every column written.
    for (let p = 0; p < n; ++p) {
      const col = pan.colonnes[p];
      const { c, r, v } = col;
      if (ancienne === null || ancienne[p] !== table[p]) {
        const valeur = valeurs[table[p]];
        c.dataset.valeur = valeur;
        c.dataset.origine = String(table[p]);
        if (rangs !== null) {
          c.dataset.rang = String(rangs[table[p]]);
          r.style.setProperty("--pale", `${pale(table[p])}%`);
        }
        const x = nombres[table[p]];
        r.style.setProperty("--part", String(Math.abs(x) / (haut - bas)));
        r.style.setProperty("--base", String((Math.min(x, 0) - bas) / (haut - bas)));
        v.textContent = valeur;
      }
      const dedans = e === null || (p >= e[FIRST] && p < e[SIZE]);
      const place = e !== null && e[PLACE] === p;
      if (col.dedans !== dedans) c.classList.toggle("dedans", (col.dedans = dedans));
      if (col.place !== place) c.classList.toggle("place", (col.place = place));
    }
    pan.cadre.hidden = e === null;
    pan.coupure.hidden = e === null || e[COUPURE] === null;
    if (e !== null) {
      pan.cadre.style.left = pourcent(e[FIRST]);
      pan.cadre.style.width = pourcent(e[SIZE] - e[FIRST]);
      if (e[COUPURE] !== null) pan.coupure.style.left = pourcent(e[COUPURE]);
    }
    pan.legende.textContent = e === null ? "entrée" : e[LEGENDE];
    pan.totaux.textContent =
      `étape ${j} sur ${tri.dernier} · comparaisons : ${tri.comparaisons[j]} sur ` +
      `${tri.comparaisons[tri.dernier]} · écritures : ${tri.ecritures[j]} sur ` +
      `${tri.ecritures[tri.dernier]}`;
    pan.fini.textContent = j === tri.dernier ? "trié" : "";
    pan.barres.setAttribute("aria-label", `table : ${Array.from(table, (k) =>
      (rangs === null ? valeurs[k] : `${valeurs[k]} (${rangs[k]})`)).join(", ")}`);
    pan.section.dataset.etape = String(j);
    pan.etape = j;
    if (anime && avant >= 0 && avant !== j && !mouvementReduit.matches) {
      glisser(pan, tri.origines[avant], tri.origines[j]);
    }
  }

  // Each column starts where its element stood (from the elements' input
  // positions before and after) and slides to its own place.
  function glisser(pan, avant, apres) {
    const ou = new Int32Array(n);
    for (let p = 0; p < n; ++p) ou[avant[p]] = p;
    const largeur = pan.barres.clientWidth / n;
    const bougees = [];
    for (let p = 0; p < n; ++p) {
      const dx = (ou[apres[p]] - p) * largeur;
      const c = pan.colonnes[p].c;
      c.style.transition = "none";
      c.style.transform = dx === 0 ? "" : `translateX(${dx}px)`;
      if (dx !== 0) bougees.push(c);
    }
    if (bougees.length === 0) return;
    void pan.barres.offsetWidth;  // the start positions are laid out first
    const duree = Math.min(400, 800 / vitesse());
    // Moving bars pass over the still ones, the placed element over them
    // all, under the range's outline.
    for (const c of bougees) {
      c.style.zIndex = c.classList.contains("place") ? "2" : "1";
      c.style.transition = `transform ${duree}ms ease-in-out`;
      c.style.transform = "";
      c.addEventListener("transitionend", () => { c.style.zIndex = ""; },
        { once: true });
    }
  }

  // The player's state: the clock and the position on it.
  let horloge = "etapes";
  let position = 0;
  let minuterie = null;
  const curseur = document.getElementById("position");
  const etat = document.getElementById("etat");
  const lecture = document.getElementById("lecture");
  const choixVitesse = document.getElementById("vitesse");
  const vitesse = () => Number(choixVitesse.value);
  if (tris.length < 2) document.getElementById("horloges").hidden = true;

  function afficher(anime) {
    const h = horloges[horloge];
    for (const pan of panneaux) {
      const j = h.etape(pan.tri, position);
      if (j !== pan.etape) montrer(pan, j, anime);
    }
    curseur.max = String(h.fin);
    curseur.value = String(position);
    curseur.setAttribute("aria-valuetext", h.dire(position, h.fin));
    etat.textContent = h.dire(position, h.fin);
    conteneur.dataset.horloge = horloge;
    conteneur.dataset.position = String(position);
    for (const r of document.querySelectorAll('input[name="horloge"]')) {
      r.checked = r.value === horloge;
    }
    ecrireFragment();
  }

  function aller(k, anime) {
    const fin = horloges[horloge].fin;
    position = Math.max(0, Math.min(fin, k));
    afficher(anime);
  }

  // The address's fragment: #etape=K, and &horloge=comparaisons for the
  // second clock. Read when the page opens and whenever it changes; written
  // after each move, so that the address links to what is shown.
  function fragment() {
    const champs = new URLSearchParams(location.hash.slice(1));
    const h = champs.get("horloge") === "comparaisons" ? "comparaisons" : "etapes";
    const e = champs.get("etape");
    return { h, k: e !== null && /^[0-9]+$/.test(e) ? Number(e) : 0 };
  }
  function ecrireFragment() {
    // The parameters other parts of the page own (mode=predire) are kept.
    const autres = new URLSearchParams(location.hash.slice(1));
    autres.delete("etape");
    autres.delete("horloge");
    const texte = `#etape=${position}` +
      (horloge === "comparaisons" ? "&horloge=comparaisons" : "") +
      (autres.toString() ? `&${autres}` : "");
    if (location.hash === texte) return;
    try {
      history.replaceState(null, "", texte);
    } catch (_) {
      location.replace(texte);
    }
  }
  function suivreFragment() {
    const { h, k } = fragment();
    arreter();
    horloge = h;
    aller(k, false);
  }

  function arreter() {
    if (minuterie !== null) clearTimeout(minuterie);
    minuterie = null;
    lecture.setAttribute("aria-pressed", "false");
    lecture.textContent = "▶ Lecture";
  }
  function jouer() {
    if (position >= horloges[horloge].fin) aller(0, false);
    lecture.setAttribute("aria-pressed", "true");
    lecture.textContent = "❚❚ Pause";
    const pas = () => {
      if (position >= horloges[horloge].fin) {
        arreter();
        return;
      }
      aller(position + 1, true);
      minuterie = setTimeout(pas, 1000 / vitesse());
    };
    minuterie = setTimeout(pas, 1000 / vitesse());
  }
  const basculer = () => (minuterie === null ? jouer() : arreter());
  const bouger = (k) => {
    arreter();
    aller(k, true);
  };

  // Changing clock keeps the first panel's step: its running count on the
  // comparison clock, its step number on the step clock.
  function changerHorloge(h) {
    if (h === horloge) return;
    const j = panneaux[0].etape;
    const c = tris[0].comparaisons[j];
    horloge = h;
    aller(h === "comparaisons" ? instants.indexOf(c) : j, false);
  }

  document.getElementById("premiere").addEventListener("click", () => bouger(0));
  document.getElementById("precedente").addEventListener("click", () => bouger(position - 1));
  document.getElementById("suivante").addEventListener("click", () => bouger(position + 1));
  document.getElementById("derniere").addEventListener("click",
    () => bouger(horloges[horloge].fin));
  lecture.addEventListener("click", basculer);
  curseur.addEventListener("input", () => {
    arreter();
    aller(Number(curseur.value), false);
  });
  for (const r of document.querySelectorAll('input[name="horloge"]')) {
    r.addEventListener("change", () => changerHorloge(r.value));
  }
  window.addEventListener("hashchange", suivreFragment);
  window.addEventListener("resize", ajusterNombres);

  // The keys, wherever the focus is, except where a control already gives
  // the key its own meaning (a button's space, the slider's and the radio
  // buttons' arrows, the list's keys).
  document.addEventListener("keydown", (ev) => {
    if (ev.altKey || ev.ctrlKey || ev.metaKey) return;
    const cible = ev.target;
    const nom = cible && cible.tagName;
    const controle = nom === "INPUT" || nom === "SELECT" || nom === "TEXTAREA";
    if (ev.key === " ") {
      if (controle || nom === "BUTTON") return;
      basculer();
    } else if (["ArrowRight", "ArrowLeft", "Home", "End"].includes(ev.key)) {
      if (controle) return;
      if (ev.key === "ArrowRight") bouger(position + 1);
      else if (ev.key === "ArrowLeft") bouger(position - 1);
      else if (ev.key === "Home") bouger(0);
      else bouger(horloges[horloge].fin);
    } else {
      return;
    }
    ev.preventDefault();
  });

  ajusterNombres();
  const debut = fragment();
  horloge = debut.h;
  aller(debut.k, false);
  document.documentElement.dataset.pret = "oui";
})();
