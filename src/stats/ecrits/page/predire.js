// Prédire: a mode the reader turns on, in which the page asks what a step
// will do before showing it, checks the answer against the program's own
// trace, says right or wrong, then shows what the answer was about, and
// keeps a score (answered, right). Everything by keyboard as by pointer;
// nothing sent or stored.
//
// The questions, on the landing question (the default):
// - insertion, before each insertion: where the element lands (a click on
//   the bar at that position, or the position typed);
// - merge, before each comparison: which value comes out next, ag's head
//   or ad's (a click on that head under the table, or its button);
// - partition, before each comparison: whether the compared element goes
//   left or right of the pivot (a button), and before the pivot's
//   exchange, where the pivot lands (a click on the bar, or typed).
// On the count question, before each coarse step: how many comparisons it
// will make (a number). Above the fine limit, where the page plays coarse
// steps, the landing of the inserted element or of the pivot, or the count
// (always for a merge, whose landing is many elements').
// An answer shows the steps it decides: the whole insertion, the
// comparison and the value it sends out, the comparison and the exchange
// it leads to, the pivot's exchange, the whole coarse step; in a page of
// several sorts, never past another panel's next question.
//
// It reads the fine and coarse steps as donnees.js has them, holds the
// player's steps forward through Lecteur.avant, and reads each panel's
// bars (data-position) and scratch cells (data-lieu, data-position). The
// fragment's mode=predire (kept by the player) turns it on:
// #mode=predire&etape=K or &pas=K opens the page at that position, with the
// question on the step after it where that step has one.
"use strict";
(function () {
  const { E, genres, detail, valeurs, tris } = Donnees;
  const pluriel = (k, mot) => `${k} ${mot}${k === 1 ? "" : "s"}`;
  const panneaux = Array.from(document.querySelectorAll("[data-algorithme]"));

  const dire = (texte) =>
    document.dispatchEvent(new CustomEvent("tri:annonce", { detail: texte }));

  // The mode's controls: on or off, which question, the score.
  const groupe = el("div", "boutons predire-commandes");
  const bascule = el("button", "", "Prédire");
  bascule.type = "button";
  bascule.id = "predire";
  bascule.title = "Deviner chaque pas avant de le voir";
  bascule.setAttribute("aria-pressed", "false");
  const choix = el("select");
  choix.id = "question";
  for (const [valeur, texte] of [["arrivee", "où va chaque élément"],
                                 ["comparaisons", "combien de comparaisons"]]) {
    const o = el("option", "", texte);
    o.value = valeur;
    choix.append(o);
  }
  const etiquette = el("label", "predire-choix", "Question ");
  etiquette.append(choix);
  const score = el("output", "score");
  score.id = "score";
  score.setAttribute("aria-live", "off");
  groupe.append(bascule, etiquette, score);
  document.querySelector("nav").append(groupe);
  // The mode's keys, in the keys' list after the player's: what the keys
  // do while the mode is on, as the player's hook and the questions' forms
  // below make them (the page_predire test holds each row to it).
  const TOUCHES = [
    ["→, Maj+→, Page suivante, espace",
     "s'arrêtent avant un pas qui pose une question et la posent, le focus sur " +
     "son champ ou son premier choix ; tant qu'elle attend sa réponse, y " +
     "ramènent le focus (hors du champ, dont ces touches sont les siennes) ; " +
     "la lecture qu'une question arrête reprend après sa réponse"],
    ["Tab, Maj+Tab", "d'un choix à l'autre, du champ au bouton Répondre, " +
     "puis par le code du panneau à la question du suivant"],
    ["Entrée", "répond : le choix qui a le focus, ou la position ou le nombre tapé ; " +
     "chaque question répondue, le focus passe au bouton Prédire"],
    ["←, Maj+←, Origine, Fin", "retirent la question qui attend (hors du champ) ; " +
     "elle est reposée au prochain pas en avant vers son pas"],
  ];
  const touches = document.getElementById("touches");
  const listeTouches = el("dl");
  listeTouches.dataset.mode = "predire";
  for (const [t, effet] of TOUCHES) listeTouches.append(el("dt", "", t), el("dd", "", effet));
  touches.append(el("p", "aide", "En mode prédiction (bouton Prédire) :"), listeTouches);

  let repondues = 0, justes = 0;
  function montrerScore() {
    score.dataset.repondues = String(repondues);
    score.dataset.justes = String(justes);
    score.textContent = actif || repondues > 0
      ? `score : ${pluriel(justes, "juste")} sur ${repondues}` : "";
  }

  let actif = false;
  let questions = [];  // the questions on the next position, one a panel
  let posee = -1;      // the position they were asked at
  let reprendre = false;  // playing was held by them: play on after

  // A fine step's record and kind (k from 1), null past the end.
  const record = (tri, k) => (k >= 1 && k <= tri.pas.length ? tri.pas[k - 1] : null);
  const genre = (r) => (r === null ? null : genres[r[0]]);
  const premierDeSonEtape = (tri, k) => {
    const c = tri.etapeDuPas[k];
    return c > 0 && k === tri.finEtape[c - 1] + 1;
  };
  // The pivot's exchange: the exchange whose first write places the pivot.
  const echangePivot = (tri, k) => {
    const g = genre(record(tri, k)), suite = genre(record(tri, k + 1));
    return g !== null && g.geste === "echange" && suite !== null && suite.place;
  };

  // What question fine step k of `tri` (the coarse step k without fine
  // steps) takes, by the reader's choice: null where it takes none.
  function sorte(tri, k) {
    if (k < 1 || k > tri.fin) return null;
    if (!detail) {
      const e = tri.etapes[k - 1];
      return choix.value === "comparaisons" || e[E.coupure] !== null
        ? "comparaisons" : "arrivee";
    }
    if (choix.value === "comparaisons") {
      return premierDeSonEtape(tri, k) ? "comparaisons" : null;
    }
    const g = genre(record(tri, k));
    if (tri.lettre === "i") return premierDeSonEtape(tri, k) ? "arrivee" : null;
    if (tri.lettre === "f") return g.geste === "comparaison" ? "sortie" : null;
    if (g.geste === "comparaison") return "cote";
    return echangePivot(tri, k) ? "arrivee" : null;
  }

  // The last fine step the answer to the question on fine step k shows.
  function finDe(tri, k, q) {
    if (!detail) return k;
    const c = tri.etapeDuPas[k];
    if (q === "comparaisons" || tri.lettre === "i") return tri.finEtape[c];
    if (q === "sortie") return k + 1;  // the comparison, then its write
    // The comparison, then the exchange it leads to and its writes; the
    // pivot's exchange and its writes.
    let fin = k;
    for (;;) {
      const g = genre(record(tri, fin + 1));
      if (g === null || tri.etapeDuPas[fin + 1] !== c) break;
      if (g.geste !== "ecriture" && !(g.geste === "echange" && !echangePivot(tri, fin + 1))) break;
      if (g.geste === "echange" && q === "arrivee") break;
      fin += 1;
    }
    return fin;
  }

  // The fine step each panel shows at position P, and the panels whose
  // next step from P - 1 to P takes a question.
  const pasA = (P) => tris.map((t) => Lecteur.pas(t, P));
  function demandesA(P) {
    if (P < 1 || P > Lecteur.fin()) return [];
    const avant = pasA(P - 1), apres = pasA(P);
    const d = [];
    tris.forEach((t, i) => {
      const k = apres[i];
      if (k === avant[i] + 1 && sorte(t, k) !== null) d.push({ i, k });
    });
    return d;
  }

  // The question on fine step k of panel i's sort.
  function question(i, k) {
    const tri = tris[i];
    const genreQ = sorte(tri, k);
    const c = detail ? tri.etapeDuPas[k] : k;
    const e = tri.etapes[c - 1];
    const avant = Etat.a(tri, detail ? k - 1 : tri.finEtape[c - 1]);
    const valeur = (lieu, p) => valeurs[Etat.element(avant, lieu, p)];
    const fusion = e[E.coupure] !== null;
    const plage = fusion ? `[${e[E.first]}, ${e[E.coupure]}, ${e[E.size]})`
      : `[${e[E.first]}, ${e[E.size]})`;
    const q = { i, k, genre: genreQ, fin: finDe(tri, k, genreQ) };
    if (genreQ === "comparaisons") {
      const quoi = fusion ? "la fusion" : tri.lettre === "i" ? "l'insertion"
        : "la partition";
      return Object.assign(q, { attendu: e[E.comparaisons],
        texte: `Combien de comparaisons fera ${quoi} de ${plage} ?`,
        verite: pluriel(e[E.comparaisons], "comparaison") });
    }
    if (genreQ === "arrivee") {
      // The inserted element and the pivot both stand last in the range.
      const v = valeur("table", e[E.size] - 1);
      const texte = tri.lettre === "i"
        ? `Où ${v} va-t-il s'insérer dans ${plage} ?`
        : `Où le pivot ${v} va-t-il se placer dans ${plage} ?`;
      return Object.assign(q, { attendu: e[E.place], texte,
        verite: `${v} va en position ${e[E.place]}` });
    }
    const f = Etat.champs(Etat.a(tri, k));
    const variable = (nom) => f.variables[f.genre.variables.indexOf(nom)];
    if (genreQ === "sortie") {
      // Which head the write after the comparison takes, and where to.
      const ecrite = Etat.champs(Etat.a(tri, k + 1));
      const va = valeur("ag", f.a), vb = valeur("ad", f.b);
      const vient = ecrite.genre.lieuA;
      const egales = Number(va) === Number(vb);
      const pourquoi = f.reponse ? `${va} < ${vb}`
        : egales ? `${va} = ${vb}, à égalité ad d'abord` : `${va} > ${vb}`;
      const sort = vient === "ag" ? `${va} (ag[${f.a}])` : `${vb} (ad[${f.b}])`;
      return Object.assign(q, { attendu: vient,
        texte: `Qui va en position ${ecrite.b} : ${va} (ag[${f.a}]) ou ${vb} (ad[${f.b}]) ?`,
        choix: [["ag", `${va} (ag[${f.a}])`], ["ad", `${vb} (ad[${f.b}])`]],
        tetes: { ag: f.a, ad: f.b },
        verite: `${pourquoi} : ${sort} va en position ${ecrite.b}` });
    }
    // A partition's comparison: A[j] <= pivot sends A[j] to the left.
    const vj = valeur("table", f.a), vp = valeur("table", f.b);
    return Object.assign(q, { attendu: f.reponse ? "gauche" : "droite",
      texte: `${vj} (position ${variable("j")}) va-t-il à gauche ou à droite du pivot ${vp} ?`,
      choix: [["gauche", `à gauche (≤ ${vp})`], ["droite", `à droite (> ${vp})`]],
      verite: f.reponse ? `${vj} ≤ ${vp} : à gauche` : `${vj} > ${vp} : à droite` });
  }

  // Asks, in each panel whose next step takes one, its question.
  function demander() {
    effacer();
    const P = Lecteur.position();
    for (const { i, k } of demandesA(P + 1)) {
      const q = question(i, k);
      const pan = panneaux[i];
      q.pan = pan;
      q.boite = el("form", "question");
      q.boite.dataset.question = q.genre;
      q.boite.setAttribute("aria-label", `Question sur ${pan.getAttribute("aria-label")}`);
      const enonce = el("p", "enonce", q.texte);
      enonce.id = `enonce-${pan.dataset.algorithme}`;
      q.boite.append(enonce);
      let aide = null;
      if (q.choix) {
        q.boutons = q.choix.map(([valeur, texte]) => {
          const b = el("button", "choix", texte);
          b.type = "button";
          b.dataset.reponse = valeur;
          b.setAttribute("aria-describedby", enonce.id);
          b.addEventListener("click", () => juger(q, valeur, texte));
          return b;
        });
        q.boite.append(...q.boutons);
        q.champ = q.boutons[0];
        if (q.tetes) aide = "Cliquez la tête qui sort, sous la table, ou son bouton.";
      } else {
        q.champ = el("input");
        q.champ.type = "number";
        q.champ.min = "0";
        q.champ.required = true;
        q.champ.setAttribute("aria-labelledby", enonce.id);
        const repondre = el("button", "", "Répondre");
        repondre.type = "submit";
        q.boutons = [repondre];
        q.boite.append(q.champ, repondre);
        q.boite.addEventListener("submit", (ev) => {
          ev.preventDefault();
          if (q.champ.value !== "") juger(q, Number(q.champ.value), q.champ.value);
        });
        if (q.genre === "arrivee") aide = "Cliquez la barre où il arrivera, ou tapez sa position.";
      }
      if (aide) q.boite.append(el("p", "aide-question", aide));
      q.verdict = el("p", "verdict");
      q.boite.append(q.verdict);
      (pan.querySelector(".action") || pan.querySelector(".entete")).after(q.boite);
      pan.classList.toggle("a-deviner", q.genre === "arrivee");
      if (q.tetes) {
        for (const [lieu, p] of Object.entries(q.tetes)) {
          const c = pan.querySelector(`.brouillon .cellule[data-lieu="${lieu}"][data-position="${p}"]`);
          if (c) c.classList.add("tete");
        }
      }
      questions.push(q);
    }
    posee = P;
    relayer();
    if (questions.length > 0) {
      questions[0].champ.focus({ preventScroll: true });
      dire(questions.map((q) => q.texte).join(" "));
    }
  }

  function effacer() {
    for (const q of questions) {
      q.boite.remove();
      q.pan.classList.remove("a-deviner");
      for (const c of q.pan.querySelectorAll(".cellule.tete")) c.classList.remove("tete");
    }
    if (questions.length > 0) {
      questions = [];
      relayer();
    }
  }
  // The panels laid out again around the questions, so that all of them
  // stay on the screen as the page fits them to it.
  const relayer = () => window.dispatchEvent(new Event("resize"));
  const enAttente = () => questions.find((q) => q.reponse === undefined);

  // Says whether `reponse` (written `texte`) is right, and once every
  // panel's question has its answer, shows the steps they decide.
  function juger(q, reponse, texte) {
    if (q.reponse !== undefined) return;
    q.reponse = reponse;
    const juste = reponse === q.attendu;
    repondues += 1;
    if (juste) justes += 1;
    q.boite.dataset.verdict = juste ? "juste" : "faux";
    q.verdict.textContent = juste ? `Juste : ${q.verite}.`
      : `Faux (${texte}) : ${q.verite}.`;
    if (q.champ.tagName === "INPUT") q.champ.disabled = true;
    for (const b of q.boutons) {
      b.disabled = true;
      if (b.dataset.reponse === reponse) b.classList.add("choisi");
    }
    q.pan.classList.remove("a-deviner");
    for (const c of q.pan.querySelectorAll(".cellule.tete")) c.classList.remove("tete");
    montrerScore();
    dire(q.verdict.textContent);
    if (enAttente() === undefined) montrerReponses();
  }

  // The position at which panel i shows fine step k, from position P on.
  function positionDe(i, k, P) {
    const fin = Lecteur.fin();
    while (P < fin && Lecteur.pas(tris[i], P) < k) ++P;
    return P;
  }

  // Shows the steps the answers decide: up to the furthest of their last
  // steps, stopped before a step that takes a question of its own.
  function montrerReponses() {
    const P = posee + 1;
    let R = P;
    for (const q of questions) R = Math.max(R, positionDe(q.i, q.fin, P));
    let Q = P;
    while (Q < R && demandesA(Q + 1).length === 0) ++Q;
    Lecteur.aller(Q);
    bascule.focus({ preventScroll: true });
    if (reprendre) {
      reprendre = false;
      Lecteur.jouer();
    }
  }

  // A click on a bar answers a landing question of its panel; a click on a
  // head of the merge's scratch, which value comes out.
  panneaux.forEach((pan) => {
    pan.addEventListener("click", (ev) => {
      const q = questions.find((x) => x.pan === pan && x.reponse === undefined);
      if (!actif || !q || !ev.target.closest) return;
      const c = ev.target.closest(".colonne");
      const t = ev.target.closest(".cellule.tete");
      if (q.genre === "arrivee" && c && pan.querySelector(".barres").contains(c)) {
        juger(q, Number(c.dataset.position), c.dataset.position);
      } else if (q.genre === "sortie" && t) {
        const [, texte] = q.choix.find(([v]) => v === t.dataset.lieu);
        juger(q, t.dataset.lieu, texte);
      }
    });
  });

  // While the mode is on, a step forward (→, the buttons, playing) stops
  // before a step that takes a question, and asks it.
  Lecteur.avant((depuis, vers) => {
    if (!actif) return vers;
    const attente = enAttente();
    if (attente !== undefined) {
      attente.champ.focus({ preventScroll: true });
      return depuis;
    }
    for (let Q = depuis + 1; Q <= vers; ++Q) {
      if (demandesA(Q).length === 0) continue;
      reprendre = document.getElementById("lecture").getAttribute("aria-pressed") === "true";
      // Asked once the page shows the position before it.
      if (Q - 1 === depuis) demander(); else queueMicrotask(demander);
      return Q - 1;
    }
    return vers;
  });

  // The fragment: mode=predire beside the player's own parameters.
  function ecrireMode() {
    const champs = new URLSearchParams(location.hash.slice(1));
    if (actif) champs.set("mode", "predire"); else champs.delete("mode");
    const texte = "#" + champs.toString();
    if (location.hash !== texte) history.replaceState(null, "", texte);
  }
  function activer(oui) {
    actif = oui;
    bascule.setAttribute("aria-pressed", String(oui));
    document.documentElement.dataset.mode = oui ? "predire" : "";
    if (oui) {
      const h = document.getElementById("horloge");  // one step at a time
      if (h && h.value !== "etapes") {
        h.value = "etapes";
        h.dispatchEvent(new Event("change"));
      }
    } else {
      effacer();
    }
    ecrireMode();
    montrerScore();
  }
  bascule.addEventListener("click", () => {
    activer(!actif);
    if (actif) demander();
  });
  choix.addEventListener("change", () => {
    if (actif && (questions.length === 0 || enAttente() !== undefined)) demander();
  });
  // A move the reader makes otherwise (back, the slider, the end) drops the
  // question asked on a step no longer next.
  new MutationObserver(() => {
    if (enAttente() !== undefined && Lecteur.position() !== posee) effacer();
  }).observe(document.getElementById("panneaux"),
    { subtree: true, attributes: true, attributeFilter: ["data-etape", "data-pas"] });
  const lireMode = () => {
    const oui = new URLSearchParams(location.hash.slice(1)).get("mode") === "predire";
    if (oui !== actif) activer(oui);
    if (oui && (questions.length === 0 || Lecteur.position() !== posee)) demander();
  };
  window.addEventListener("hashchange", lireMode);
  lireMode();
})();
