// Prédire: a mode the reader turns on, in which the page asks what the
// next step will do before showing it, checks the answer against the
// program's own trace, says right or wrong, then shows the step, and keeps
// a score (answered, right). The questions, for each panel the step moves:
// where the inserted element, or the pivot, lands (a click on the bar at
// that position, or the position typed), or how many comparisons the step
// makes (a number): the landing question by default, the count where the
// reader chooses it and for a merge, whose landing is many elements'.
// Everything by keyboard as by pointer; nothing sent or stored.
//
// It hooks into the player through the page's own elements and data: the
// "Suivante" and "Lecture" buttons and the → and space keys, caught before
// the player's own handlers while a question stands, and an answer shows
// the whole step ("Étape suivante"); the coarse steps as donnees.js reads
// them; the panels' data-algorithme and data-etape; the bars'
// data-position; the fragment's mode=predire, which the player keeps. #mode=predire&etape=K opens the
// page at step K with the question on step K+1.
"use strict";
(function () {
  const { valeurs, E } = Donnees;
  const pluriel = (k, mot) => `${k} ${mot}${k === 1 ? "" : "s"}`;

  // Each sort's coarse steps and the table before each (input positions),
  // as the player has them.
  const tris = Donnees.tris.map((t) => ({ lettre: t.lettre, etapes: t.etapes,
    origines: t.origines }));
  const panneaux = Array.from(document.querySelectorAll("[data-algorithme]"));
  for (const p of panneaux) {
    p.querySelectorAll(".colonne").forEach((c, k) => {
      if (!c.dataset.position) c.dataset.position = String(k);
    });
  }

  const el = (nom, classe, texte) => {
    const e = document.createElement(nom);
    if (classe) e.className = classe;
    if (texte !== undefined) e.textContent = texte;
    return e;
  };
  const dire = (texte) =>
    document.dispatchEvent(new CustomEvent("tri:annonce", { detail: texte }));

  // The mode's controls: on or off, which question, the score.
  const groupe = el("div", "boutons predire-commandes");
  const bascule = el("button", "", "Prédire");
  bascule.type = "button";
  bascule.id = "predire";
  bascule.title = "Deviner chaque étape avant de la voir";
  bascule.setAttribute("aria-pressed", "false");
  const choix = el("select");
  choix.id = "question";
  for (const [valeur, texte] of [["arrivee", "où l'élément arrive"],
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
  let repondues = 0, justes = 0;
  function montrerScore() {
    score.dataset.repondues = String(repondues);
    score.dataset.justes = String(justes);
    score.textContent = actif || repondues > 0
      ? `score : ${pluriel(justes, "juste")} sur ${repondues}` : "";
  }

  let actif = false;
  let questions = [];  // the questions of the step to come, one a panel
  let passer = false;  // the step is being shown: let the player move

  // The question on the step after panel `pan`'s, or null at its end.
  function question(pan, tri) {
    const j = Number(pan.dataset.etape);
    if (j >= tri.etapes.length) return null;
    const e = tri.etapes[j];
    const avant = tri.origines[j];
    const fusion = e[E.coupure] !== null;
    const plage = fusion ? `[${e[E.first]}, ${e[E.coupure]}, ${e[E.size]})`
      : `[${e[E.first]}, ${e[E.size]})`;
    if (choix.value === "comparaisons" || fusion) {
      const quoi = fusion ? "la fusion" : tri.lettre === "i" ? "l'insertion"
        : "la partition";
      return { genre: "comparaisons", attendu: e[E.comparaisons],
        texte: `Combien de comparaisons fera ${quoi} de ${plage} ?`,
        verite: pluriel(e[E.comparaisons], "comparaison") };
    }
    // The inserted element and the pivot both stand last in the range.
    const v = valeurs[avant[e[E.size] - 1]];
    const texte = tri.lettre === "i"
      ? `Où ${v} va-t-il s'insérer dans ${plage} ?`
      : `Où le pivot ${v} va-t-il se placer dans ${plage} ?`;
    return { genre: "arrivee", attendu: e[E.place], texte,
      verite: `${v} va en position ${e[E.place]}`, plage: [e[E.first], e[E.size]] };
  }

  // Asks, in each panel that will move, its question on the next step.
  function demander() {
    if (questions.some((q) => q.reponse === undefined)) {
      questions.find((q) => q.reponse === undefined).champ.focus();
      return;
    }
    effacer();
    panneaux.forEach((pan, k) => {
      const q = question(pan, tris[k]);
      if (q === null) return;
      q.pan = pan;
      q.boite = el("form", "question");
      q.boite.dataset.question = q.genre;
      q.boite.setAttribute("aria-label", `Question sur ${pan.getAttribute("aria-label")}`);
      const enonce = el("p", "enonce", q.texte);
      enonce.id = `enonce-${pan.dataset.algorithme}`;
      q.champ = el("input");
      q.champ.type = "number";
      q.champ.min = "0";
      q.champ.required = true;
      q.champ.setAttribute("aria-labelledby", enonce.id);
      const repondre = el("button", "", "Répondre");
      repondre.type = "submit";
      const aide = q.genre === "arrivee"
        ? el("p", "aide-question", "Cliquez la barre où il arrivera, ou tapez sa position.")
        : null;
      q.verdict = el("p", "verdict");
      q.boite.append(enonce, q.champ, repondre);
      if (aide) q.boite.append(aide);
      q.boite.append(q.verdict);
      q.boite.addEventListener("submit", (ev) => {
        ev.preventDefault();
        if (q.champ.value !== "") juger(q, Number(q.champ.value));
      });
      pan.querySelector(".entete").after(q.boite);
      pan.classList.toggle("a-deviner", q.genre === "arrivee");
      questions.push(q);
    });
    if (questions.length > 0) {
      questions[0].champ.focus({ preventScroll: true });
      dire(questions.map((q) => q.texte).join(" "));
    }
  }

  function effacer() {
    for (const q of questions) {
      q.boite.remove();
      q.pan.classList.remove("a-deviner");
    }
    questions = [];
  }

  // Says whether `reponse` is right, and once every panel's question has
  // its answer, shows the step.
  function juger(q, reponse) {
    if (q.reponse !== undefined) return;
    q.reponse = reponse;
    const juste = reponse === q.attendu;
    repondues += 1;
    if (juste) justes += 1;
    q.boite.dataset.verdict = juste ? "juste" : "faux";
    q.verdict.textContent = juste ? `Juste : ${q.verite}.`
      : `Faux (${reponse}) : ${q.verite}.`;
    q.champ.disabled = true;
    q.boite.querySelector("button").disabled = true;
    q.pan.classList.remove("a-deviner");
    montrerScore();
    dire(q.verdict.textContent);
    if (questions.every((x) => x.reponse !== undefined)) {
      // The whole step the question was on, however many fine steps.
      passer = true;
      (document.getElementById("etape-suivante") || document.getElementById("suivante")).click();
      passer = false;
      bascule.focus({ preventScroll: true });
    }
  }

  // A click on a bar answers the landing question of its panel.
  for (const pan of panneaux) {
    pan.querySelector(".barres").addEventListener("click", (ev) => {
      const c = ev.target.closest(".colonne");
      const q = questions.find((x) => x.pan === pan && x.reponse === undefined);
      if (!actif || !c || !q || q.genre !== "arrivee") return;
      juger(q, Number(c.dataset.position));
    });
  }

  // While the mode is on, stepping forward asks first.
  const avancer = (ev) => {
    if (!actif || passer) return false;
    ev.preventDefault();
    ev.stopImmediatePropagation();
    demander();
    return true;
  };
  document.addEventListener("click", (ev) => {
    if (ev.target.closest && ev.target.closest("#suivante, #lecture")) avancer(ev);
  }, true);
  document.addEventListener("keydown", (ev) => {
    if (ev.altKey || ev.ctrlKey || ev.metaKey || ev.shiftKey) return;
    const nom = ev.target && ev.target.tagName;
    if (nom === "INPUT" || nom === "SELECT" || nom === "TEXTAREA") return;
    if (ev.key === "ArrowRight" || (ev.key === " " && nom !== "BUTTON")) avancer(ev);
  }, true);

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
    if (actif && questions.every((q) => q.reponse === undefined)) {
      effacer();
      demander();
    }
  });
  // A move the reader makes otherwise (back, the slider, the end) drops the
  // question asked on a step no longer next.
  new MutationObserver(() => {
    if (!passer && questions.some((q) => q.reponse === undefined)) effacer();
  }).observe(document.getElementById("panneaux"),
    { subtree: true, attributes: true, attributeFilter: ["data-etape"] });
  const lireMode = () => {
    const oui = new URLSearchParams(location.hash.slice(1)).get("mode") === "predire";
    if (oui !== actif) activer(oui);
    if (oui && questions.length === 0) demander();
  };
  window.addEventListener("hashchange", lireMode);
  lireMode();
})();
