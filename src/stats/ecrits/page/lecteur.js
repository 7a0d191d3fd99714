// The player: the clocks and the position on them, the address that
// follows the page, playing, the buttons and the keys. It knows the sorts
// only by their fine and coarse steps' numbers and counts; the page says
// what a panel shows at a fine step (Lecteur.demarrer takes its `montrer`).
//
// Two clocks. On "par étape", the panels make each coarse step side by
// side, fine step by fine step, each waiting at the end of its step for
// the longest (with one panel, a position is its fine step); on "par
// comparaisons", position c shows each panel after its last fine step that
// has made no more than c comparisons. Coarse moves go to the next or the
// previous end of a coarse step of any panel.
//
// For a mode (such as one that asks before each step is shown), a hook:
// Lecteur.avant(fonction) adds a function called as fonction(depuis, vers)
// before a move forward from position `depuis` to `vers` (a key, a button,
// playing, a coarse step forward), which returns the furthest position
// the move may show: `vers` lets it be, `depuis` holds it, and the mode
// moves on later with Lecteur.aller. Lecteur.pas(tri, P) is the fine step
// a sort's panel shows at position P.
"use strict";
const Lecteur = (() => {
  const { tris, detail } = Donnees;

  // The first position of a sorted array `t` whose value is >= x.
  function auMoins(t, x) {
    let lo = 0, hi = t.length;
    while (lo < hi) {
      const mi = (lo + hi) >> 1;
      if (t[mi] < x) lo = mi + 1; else hi = mi;
    }
    return lo;
  }

  // The step clock: coarse step c of every panel takes the positions up
  // to fin[c], as many as its longest panel's fine steps.
  const C = Math.max(...tris.map((t) => t.C));
  const longueur = (t, c) => (c === 0 ? t.finEtape[0] : c <= t.C ? t.finEtape[c] - t.finEtape[c - 1] : 0);
  const finsEtapes = [];
  for (let c = 0, total = 0; c <= C; ++c) {
    total += Math.max(...tris.map((t) => longueur(t, c)));
    finsEtapes.push(total);
  }
  const unite = detail ? "pas" : "étape";
  const parEtape = {
    fin: finsEtapes[C],
    bornes: finsEtapes,
    pas(t, P) {
      if (P <= 0) return 0;
      const c = auMoins(finsEtapes, P);
      if (c > t.C) return t.fin;
      const debut = c === 0 ? 0 : t.finEtape[c - 1];
      return debut + Math.min(P - (c === 0 ? 0 : finsEtapes[c - 1]), longueur(t, c));
    },
    dire: (P) => `${unite} ${P} sur ${finsEtapes[C]}`,
  };

  // The comparison clock: with fine steps, a position is a count of
  // comparisons; without them, the k-th of the distinct running counts
  // the coarse steps end on. Either way, those counts are its coarse ends.
  const instants = Array.from(new Set(tris.flatMap((t) => t.comparaisons)))
    .sort((a, b) => a - b);
  const total = instants[instants.length - 1];
  const parComparaisons = {
    fin: detail ? total : instants.length - 1,
    bornes: detail ? instants : instants.map((_, k) => k),
    pas(t, P) {
      // The last fine step whose running count is at most c: the counts rise.
      const c = detail ? P : instants[P];
      return auMoins(t.compPas, c + 1) - 1;
    },
    dire: (P) => `${detail ? P : instants[P]} comparaisons sur ${total}`,
  };
  const horloges = { etapes: parEtape, comparaisons: parComparaisons };

  let horloge = "etapes";
  let position = 0;
  let minuterie = null;
  let montrer = null;  // the page's: montrer(k of each panel, anime)
  const avants = [];
  const curseur = document.getElementById("position");
  const etat = document.getElementById("etat");
  const lecture = document.getElementById("lecture");
  const choixVitesse = document.getElementById("vitesse");
  const choixHorloge = document.getElementById("horloge");
  const vitesse = () => Number(choixVitesse.value);
  const h = () => horloges[horloge];

  function afficher(anime) {
    montrer(tris.map((t) => h().pas(t, position)), anime);
    curseur.max = String(h().fin);
    curseur.value = String(position);
    curseur.setAttribute("aria-valuetext", h().dire(position));
    etat.textContent = h().dire(position);
    const conteneur = document.getElementById("panneaux");
    conteneur.dataset.horloge = horloge;
    conteneur.dataset.position = String(position);
    choixHorloge.value = horloge;
    ecrireFragment();
  }

  function aller(P, anime) {
    position = Math.max(0, Math.min(h().fin, P));
    afficher(anime);
  }

  // Forward to position P, or to the furthest position before it that
  // each mode lets the page show; whether it moved.
  function avancerJusqua(P, anime) {
    let Q = Math.min(h().fin, P);
    for (const f of avants) Q = Math.min(Q, f(position, Q));
    if (Q <= position) return false;
    aller(Q, anime);
    return true;
  }
  const avancer = (anime) => avancerJusqua(position + 1, anime);

  // The next or the previous end of a coarse step.
  const etapeSuivante = () => {
    const b = h().bornes;
    const k = auMoins(b, position + 1);
    return k < b.length ? b[k] : h().fin;
  };
  const etapePrecedente = () => {
    const b = h().bornes;
    const k = auMoins(b, position) - 1;
    return k >= 0 ? b[k] : 0;
  };

  // The address's fragment: #etape=K at the end of coarse step K (on the
  // comparison clock, the K-th count a coarse step ends on), #pas=K at
  // position K, &horloge=comparaisons for the second clock; any other
  // field is left as it is, for a mode's. Read when the page opens and
  // whenever it changes; written after each move, so that the address
  // links to what is shown.
  function fragment() {
    const champs = new URLSearchParams(location.hash.slice(1));
    const hh = champs.get("horloge") === "comparaisons" ? "comparaisons" : "etapes";
    const nombre = (nom) => {
      const v = champs.get(nom);
      return v !== null && /^[0-9]+$/.test(v) ? Number(v) : null;
    };
    const e = nombre("etape"), p = nombre("pas");
    const b = horloges[hh].bornes;
    const P = p !== null ? p : e !== null ? b[Math.min(e, b.length - 1)] : 0;
    return { h: hh, P };
  }
  // The browser ignores an address rewritten more than 200 times in 10
  // seconds (Chromium), which playing at 25 positions a second would pass:
  // the fragment is rewritten at most once every FRAGMENT_MS, the last
  // position shown always.
  const FRAGMENT_MS = 60;
  let fragmentEcrit = -Infinity, fragmentPrevu = null;
  // What the player owns of the address (the position's fields), as it
  // last wrote or followed them: another position there is one followed
  // since (a link, a typed address) whose hashchange is still to come, and
  // a write the timer delayed on a busy machine would put the old one back.
  const champsPosition = (texte) => {
    const c = new URLSearchParams(texte.slice(1));
    return ["etape", "pas", "horloge"].map((n) => c.get(n)).join(" ");
  };
  let positionVue = champsPosition(location.hash);
  function ecrireFragment() {
    if (champsPosition(location.hash) !== positionVue) return;
    const attente = fragmentEcrit + FRAGMENT_MS - performance.now();
    if (attente > 0) {
      if (fragmentPrevu === null) {
        fragmentPrevu = setTimeout(() => {
          fragmentPrevu = null;
          ecrireFragment();
        }, attente);
      }
      return;
    }
    fragmentEcrit = performance.now();
    const champs = new URLSearchParams(location.hash.slice(1));
    champs.delete("etape");
    champs.delete("pas");
    champs.delete("horloge");
    const b = h().bornes;
    const k = auMoins(b, position);
    const lien = k < b.length && b[k] === position ? `etape=${k}` : `pas=${position}`;
    const reste = champs.toString();
    const texte = `#${lien}` + (horloge === "comparaisons" ? "&horloge=comparaisons" : "") +
      (reste ? `&${reste}` : "");
    positionVue = champsPosition(texte);
    if (location.hash === texte) return;
    try {
      history.replaceState(null, "", texte);
    } catch (_) {
      location.replace(texte);
    }
  }
  function suivreFragment() {
    positionVue = champsPosition(location.hash);
    const { h: hh, P } = fragment();
    arreter();
    horloge = hh;
    aller(P, false);
  }

  function arreter() {
    if (minuterie !== null) clearTimeout(minuterie);
    minuterie = null;
    lecture.setAttribute("aria-pressed", "false");
    lecture.textContent = "▶ Lecture";
  }
  // Plays from here to the end, or from the first position when at the end.
  function jouer() {
    if (position >= h().fin) aller(0, false);
    lecture.setAttribute("aria-pressed", "true");
    lecture.textContent = "❚❚ Pause";
    const tic = () => {
      if (position >= h().fin || !avancer(true)) {
        arreter();
        return;
      }
      minuterie = setTimeout(tic, 1000 / vitesse());
    };
    minuterie = setTimeout(tic, 1000 / vitesse());
  }
  const basculer = () => (minuterie === null ? jouer() : arreter());
  const bouger = (P) => {
    arreter();
    aller(P, true);
  };
  const suivant = () => {
    arreter();
    avancer(true);
  };
  const suivantJusqua = (P) => {
    arreter();
    avancerJusqua(P, true);
  };

  // Changing clock keeps the first panel's fine step: its running count on
  // the comparison clock, the first position showing it on the step clock.
  function changerHorloge(hh) {
    if (hh === horloge) return;
    const t = tris[0];
    const k = h().pas(t, position);
    horloge = hh;
    if (hh === "comparaisons") {
      aller(detail ? t.compPas[k] : instants.indexOf(t.comparaisons[k]), false);
    } else {
      let P = 0;
      while (P < parEtape.fin && parEtape.pas(t, P) < k) ++P;
      aller(P, false);
    }
  }

  const vitesseDeDepart = 5;  // positions a second at first
  function demarrer(montrerPanneaux) {
    montrer = montrerPanneaux;
    for (const o of choixVitesse.options) {
      o.textContent = `${o.value} ${detail ? "pas" : Number(o.value) > 1 ? "étapes" : "étape"}/s`;
      o.selected = Number(o.value) === vitesseDeDepart;
    }
    if (tris.length < 2) document.getElementById("horloges").hidden = true;
    const clic = (id, f) => document.getElementById(id).addEventListener("click", f);
    clic("premiere", () => bouger(0));
    clic("etape-precedente", () => bouger(etapePrecedente()));
    clic("precedente", () => bouger(position - 1));
    clic("suivante", suivant);
    clic("etape-suivante", () => suivantJusqua(etapeSuivante()));
    clic("derniere", () => bouger(h().fin));
    lecture.addEventListener("click", basculer);
    curseur.addEventListener("input", () => {
      arreter();
      aller(Number(curseur.value), false);
    });
    choixHorloge.addEventListener("change", () => changerHorloge(choixHorloge.value));
    window.addEventListener("hashchange", suivreFragment);

    // The keys, wherever the focus is: space plays or pauses even on a
    // button (whose own space would click it); the arrows step except in
    // a list, whose arrows choose.
    const saisie = (c) => c && (c.tagName === "SELECT" || c.tagName === "TEXTAREA" ||
      (c.tagName === "INPUT" && !["range", "radio", "checkbox", "button"].includes(c.type)));
    document.addEventListener("keydown", (ev) => {
      if (ev.altKey || ev.ctrlKey || ev.metaKey) return;
      const cible = ev.target;
      const liste = cible && cible.tagName === "SELECT";
      if (ev.key === " ") {
        if (saisie(cible)) return;
        if (!ev.repeat) basculer();
      } else if (ev.key === "ArrowRight" || ev.key === "ArrowLeft") {
        if (liste || saisie(cible)) return;
        const droite = ev.key === "ArrowRight";
        if (ev.shiftKey && droite) suivantJusqua(etapeSuivante());
        else if (ev.shiftKey) bouger(etapePrecedente());
        else if (droite) suivant();
        else bouger(position - 1);
      } else if (ev.key === "PageDown" || ev.key === "PageUp") {
        if (saisie(cible)) return;
        if (ev.key === "PageDown") suivantJusqua(etapeSuivante());
        else bouger(etapePrecedente());
      } else if (ev.key === "Home" || ev.key === "End") {
        if (liste || saisie(cible)) return;
        bouger(ev.key === "Home" ? 0 : h().fin);
      } else {
        return;
      }
      ev.preventDefault();
    });
    // A button clicks on space's release: that click is the key's, taken
    // above.
    document.addEventListener("keyup", (ev) => {
      if (ev.key === " " && !saisie(ev.target)) ev.preventDefault();
    });

    const debut = fragment();
    horloge = debut.h;
    aller(debut.P, false);
  }

  return {
    demarrer, aller: (P) => aller(P, true), avant: (f) => avants.push(f),
    pas: (t, P) => h().pas(t, P),
    position: () => position, horloge: () => horloge, fin: () => h().fin,
    arreter, jouer,
  };
})();
