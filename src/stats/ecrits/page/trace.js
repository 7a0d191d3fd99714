// The trace page: a panel a sort, each showing its sort at one fine step
// (or, above the fine limit, one coarse step): the table as bars, the
// step's caption in words, the calls, the scratch, the code with its line
// lit. Everything it shows comes from the data block tri-stats wrote (see
// donnees.js); the modules before this one draw a panel's parts and play
// the positions, and this one puts them together and lays them out.
//
// For programs reading the page, once data-pret="oui" is set on its root:
// each panel carries data-algorithme, data-etape (the coarse step its fine
// step is part of), data-pas (its fine step, 0 the input), data-ligne (the
// lit line, as the fine CSV's `line`) and data-variables (as its
// `variables`); each bar data-position, data-valeur and data-origine
// (data-rang with the ranks); the compared elements, a bar, a scratch cell
// or the key, data-compare.
"use strict";
(function () {
  const { tris, n, detail, rangs, E, detailMax } = Donnees;
  const mouvementReduit = window.matchMedia("(prefers-reduced-motion: reduce)");
  const HAUTEUR_MIN = 56;   // pixels of bars a panel keeps, however short the screen
  const HAUTEUR_MAX = 240;  // and takes at most
  // What the page says of itself beside the legend.
  const legende = document.querySelector(".legende-couleurs");
  const fusion = tris.some((t) => t.lettre === "f");
  for (const li of legende.querySelectorAll("[data-detail], [data-fusion]")) {
    li.hidden = ("detail" in li.dataset && !detail) || ("fusion" in li.dataset && !fusion);
  }
  for (const li of legende.querySelectorAll("[data-appels]")) {
    li.hidden = !detail || !tris.some((t) => t.appels.length > 0);
  }
  if (rangs !== null) {
    const li = el("li", "rangs");
    li.append(el("span", "pastille p-rang-1"), el("span", "pastille p-rang-2"),
      el("span", "pastille p-rang-3"),
      "copies d'une valeur par rang dans l'entrée : la première dans la couleur " +
      "de sa barre, les suivantes fondues vers l'encre du texte");
    legende.append(li);
  }
  if (!detail) {
    legende.after(el("p", "sans-detail", `Au-delà de ${detailMax} éléments, la page ` +
      "joue les étapes entières (insertions, fusions, partitions), sans leurs " +
      "comparaisons, écritures et appels."));
  }
  const touches = document.getElementById("touches");
  const boutonTouches = document.getElementById("aide-touches");
  const basculerTouches = (ouvert) => {
    touches.hidden = !ouvert;
    boutonTouches.setAttribute("aria-expanded", String(ouvert));
  };
  boutonTouches.addEventListener("click", () => basculerTouches(touches.hidden));
  document.addEventListener("keydown", (ev) => {
    if (ev.key === "?" && !(ev.target && ev.target.tagName === "SELECT")) {
      basculerTouches(touches.hidden);
      ev.preventDefault();
    } else if (ev.key === "Escape" && !touches.hidden) {
      basculerTouches(false);
    }
  });

  // A panel a sort: its heading, captions and totals, then its table (the
  // calls above it, the scratch under it) beside its code.
  const conteneur = document.getElementById("panneaux");
  const panneaux = tris.map((tri) => {
    const section = el("section", "panneau");
    section.dataset.algorithme = tri.lettre;
    section.setAttribute("aria-label", tri.nom);
    const entete = el("div", "entete");
    const legendeEtape = el("span", "legende");
    const totaux = el("span", "totaux");
    const fini = el("span", "fini");
    const action = el("p", "action");
    entete.append(el("h2", "", tri.nom), legendeEtape, totaux, fini);
    const corps = el("div", "corps");
    const vue = el("div", "vue");
    corps.append(vue);
    section.append(entete);
    if (detail) section.append(action);
    section.append(corps);
    const pan = { tri, section, legendeEtape, totaux, fini, action, vue, k: -1, etat: null };
    const haut = el("div", "haut");
    vue.append(haut);
    Barres.creer(pan, vue);
    if (detail) {
      Appels.creer(pan, haut);
      Brouillon.creer(pan, vue);
      Code.creer(pan, corps);
      corps.classList.add("avec-code");
    }
    conteneur.append(section);
    return pan;
  });

  const vitesse = () => Number(document.getElementById("vitesse").value);

  // Shows fine step k of a panel's sort; with `anime`, each element moved
  // glides from where it was: a write's value from its source, a longer
  // move's elements from where the table shown before had them.
  function montrerPanneau(pan, k, anime) {
    const tri = pan.tri;
    const avant = pan.etat;
    const etat = Etat.a(tri, k);
    Barres.montrer(pan, etat);
    if (detail) {
      Appels.montrer(pan, etat);
      Brouillon.montrer(pan, etat);
      Code.montrer(pan, etat);
      pan.action.textContent = Legendes.pas(tri, etat);
      pan.section.dataset.pas = String(k);
    }
    pan.legendeEtape.textContent = etat.e === null ? "entrée" : etat.e[E.legende];
    const unite = detail ? `pas ${k}/${tri.fin} · ` : "";
    pan.totaux.textContent = `${unite}étape ${etat.c}/${tri.C} · ` +
      `${tri.compPas[k]}/${tri.compPas[tri.fin]} comparaisons · ` +
      `${tri.ecrPas[k]}/${tri.ecrPas[tri.fin]} écritures`;
    pan.fini.textContent = k === tri.fin ? "trié" : "";
    pan.section.dataset.etape = String(etat.c);
    pan.etat = etat;
    pan.k = k;
    if (!anime || avant === null || mouvementReduit.matches || avant.k === k) return;
    const duree = Math.min(400, 800 / vitesse());
    const f = Etat.champs(etat);
    if (detail && k === avant.k + 1 && f !== null && f.geste === "ecriture" &&
        f.genre.lieuB === "table") {
      const depuis = f.genre.lieuA === "table" ?
        pan.colonnes[f.a].r.getBoundingClientRect() : Brouillon.boiteSource(pan, etat);
      if (depuis !== null && !(f.genre.lieuA === "table" && f.a === f.b)) {
        Barres.glisserDepuis(pan, f.b, depuis, duree);
      }
    } else if (k !== avant.k + 1 || f === null || f.geste !== "ecriture") {
      Barres.glisser(pan, avant.table, etat.table, duree);
    }
  }

  function montrer(ks, anime) {
    panneaux.forEach((pan, i) => {
      if (ks[i] !== pan.k) montrerPanneau(pan, ks[i], anime);
    });
  }

  // The bars' height: what the screen leaves each panel under the
  // commands, between HAUTEUR_MIN and HAUTEUR_MAX, so that three panels
  // fit a 1280x720 projector; then each panel's columns on its width.
  const racine = document.documentElement;
  function ajuster() {
    for (let fois = 0; fois < 2; ++fois) {
      const dessus = conteneur.getBoundingClientRect().top + window.scrollY;
      let autour = 0;
      for (const pan of panneaux) {
        autour += pan.section.getBoundingClientRect().height - pan.barres.clientHeight;
      }
      const espaces = 8 * panneaux.length + 8;
      const reste = (window.innerHeight - dessus - autour - espaces) / panneaux.length;
      const h = Math.max(HAUTEUR_MIN, Math.min(HAUTEUR_MAX, Math.floor(reste)));
      racine.style.setProperty("--hauteur-barres", `${h}px`);
    }
    for (const pan of panneaux) disposer(pan);
  }
  // A panel's columns on its width, and what is placed in pixels after
  // them.
  function disposer(pan) {
    Barres.disposer(pan);
    if (detail && pan.etat !== null) {
      Brouillon.montrer(pan, pan.etat);
      Code.recentrer(pan);
    }
  }
  window.addEventListener("resize", ajuster);

  ajuster();
  Lecteur.demarrer(montrer);
  // Laid out again once the page's other parts have added their controls,
  // and whenever the commands' height changes.
  document.addEventListener("DOMContentLoaded", () => {
    ajuster();
    const commandes = new ResizeObserver(() => ajuster());
    for (const e of document.querySelectorAll(".commandes, .legende-couleurs")) commandes.observe(e);
    const largeurs = new ResizeObserver((changes) => {
      for (const c of changes) disposer(panneaux.find((pan) => pan.barres === c.target));
    });
    for (const pan of panneaux) largeurs.observe(pan.barres);
    document.documentElement.dataset.pret = "oui";
  });
})();
