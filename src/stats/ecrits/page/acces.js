// Access for every reader: each step's caption told to screen readers in
// a polite live region (the last one once the page rests a moment, so
// that playing fast does not queue a caption a step), and any part of the
// page may have a sentence said there by sending the event "tri:annonce"
// with the sentence as its detail (a verdict, "lien copié"). It reads the
// player's state from the panels' data-etape and captions only.
"use strict";
(function () {
  const REPOS = 300;  // ms the steps stay still before their caption is told
  const annonce = document.createElement("div");
  annonce.id = "annonce";
  annonce.className = "hors-ecran";
  annonce.setAttribute("role", "status");
  annonce.setAttribute("aria-live", "polite");
  document.body.append(annonce);
  const dire = (texte) => {
    // Emptied first, so that a sentence said twice is told twice.
    annonce.textContent = "";
    requestAnimationFrame(() => { annonce.textContent = texte; });
  };
  // A sentence sent by another part of the page (a verdict) is said, and
  // the caption of the move that follows it is told after it, not in its
  // place. The two go together by when the move came, not by when its
  // caption is told: a busy machine may fire that timer late.
  let envoyee = "", quand = -Infinity, bouge = -Infinity;
  document.addEventListener("tri:annonce", (ev) => {
    envoyee = String(ev.detail);
    quand = performance.now();
    dire(envoyee);
  });
  const direLegende = (texte) =>
    dire(bouge - quand < REPOS ? `${envoyee} ${texte}` : texte);

  let attente = null;
  const legendes = () => Array.from(
    document.querySelectorAll("[data-algorithme]"),
    (p) => `${p.getAttribute("aria-label")}, étape ${p.dataset.etape} : ` +
      (p.querySelector(".legende") || { textContent: "" }).textContent).join(". ");
  new MutationObserver(() => {
    bouge = performance.now();
    if (attente !== null) clearTimeout(attente);
    attente = setTimeout(() => { attente = null; direLegende(legendes()); }, REPOS);
  }).observe(document.getElementById("panneaux"),
    { subtree: true, attributes: true, attributeFilter: ["data-etape"] });
})();
