// Sound, off until the reader turns it on ("Son"): each comparison shown
// plays two short tones, one after the other, for its two values (the
// elements that carry data-compare, "a" then "b": the key or ag's head
// first, as the code writes the comparison), the first panel's; where the
// page plays coarse steps (above the fine limit), each step shown plays
// one for the element it placed (the inserted one, or the pivot). The
// pitch rises with the value: the input's smallest value is C3 (130.81
// Hz), its largest C6 (1046.50 Hz), the others between them in equal steps
// of pitch (frequency 130.81 x 8^t, t the value's share of the range; the
// middle, 369.99 Hz, where every value is the same). A step's tones share
// 0.8 of the step's time at the playing speed (0.12 s each at the most),
// and are quieter at high speeds (the volume over the square root of the
// speed's half, from 2 steps a second).
// The Web Audio API only: sine oscillators, nothing loaded.
"use strict";
(function () {
  const Contexte = window.AudioContext || window.webkitAudioContext;
  if (!Contexte) return;  // no sound to offer
  const { nombres } = Donnees;
  const petit = Math.min(...nombres), grand = Math.max(...nombres);
  const GRAVE = 130.81;    // C3, the smallest value's tone
  const OCTAVES = 3;       // up to C6, the largest's
  const TON_MAX = 0.12;    // seconds a tone lasts at the most
  const VOLUME = 0.25;     // at 2 steps a second and slower
  // Seconds each tone fades in and out, so as not to click at either end
  // (a quarter of a tone at the most, for the short ones of fast speeds).
  const ATTAQUE = 0.005, CHUTE = 0.02;

  const frequence = (v) =>
    GRAVE * 2 ** (OCTAVES * (grand > petit ? (v - petit) / (grand - petit) : 0.5));
  const vitesse = () => Number((document.getElementById("vitesse") || { value: 2 }).value);

  // The tones of values `valeurs`, one after another from time `debut` of
  // `contexte` (an AudioContext, or an OfflineAudioContext to render
  // them), at `pas` steps a second; returns when the last one ends.
  function jouer(valeurs, contexte, debut, pas) {
    const duree = Math.min(TON_MAX, 0.8 / pas / Math.max(1, valeurs.length));
    const volume = VOLUME / Math.sqrt(Math.max(1, pas / 2));
    const attaque = Math.min(ATTAQUE, duree / 4), chute = Math.min(CHUTE, duree / 4);
    let t = debut;
    for (const v of valeurs) {
      const o = contexte.createOscillator();
      const g = contexte.createGain();
      o.type = "sine";
      o.frequency.value = frequence(Number(v));
      g.gain.setValueAtTime(0, t);
      g.gain.linearRampToValueAtTime(volume, t + attaque);
      g.gain.setValueAtTime(volume, t + duree - chute);
      g.gain.linearRampToValueAtTime(0, t + duree);
      o.connect(g).connect(contexte.destination);
      o.start(t);
      o.stop(t + duree);
      t += duree;
    }
    return t;
  }

  // What the first panel's step shown sounds: a comparison's two values,
  // or, where the page plays coarse steps, the element the step placed;
  // nothing for the input or any other step.
  function sons() {
    const pan = document.querySelector("[data-algorithme]");
    if (!pan || pan.dataset.etape === "0") return [];
    if (Donnees.detail) {
      return ["a", "b"].map((c) => pan.querySelector(`[data-compare="${c}"]`))
        .filter((e) => e !== null && e.dataset.valeur !== undefined)
        .map((e) => e.dataset.valeur);
    }
    const place = pan.querySelector(".colonne.place");
    return place ? [place.dataset.valeur] : [];
  }

  const bouton = document.createElement("button");
  bouton.type = "button";
  bouton.id = "son";
  bouton.textContent = "Son";
  bouton.title = "Un son par valeur comparée, plus aigu pour une plus grande";
  bouton.setAttribute("aria-pressed", "false");
  const outils = document.getElementById("outils");
  (outils || document.querySelector("nav")).append(bouton);
  let contexte = null;
  bouton.addEventListener("click", () => {
    const oui = bouton.getAttribute("aria-pressed") !== "true";
    bouton.setAttribute("aria-pressed", String(oui));
    if (oui && contexte === null) contexte = new Contexte();
    if (contexte) (oui ? contexte.resume() : contexte.suspend()).catch(() => {});
  });
  let derniere = null;
  new MutationObserver(() => {
    const pan = document.querySelector("[data-algorithme]");
    const cle = pan && `${pan.dataset.etape}/${pan.dataset.pas || ""}`;
    if (bouton.getAttribute("aria-pressed") !== "true" || cle === derniere) return;
    derniere = cle;
    const v = sons();
    if (v.length > 0) jouer(v, contexte, contexte.currentTime, vitesse());
  }).observe(document.getElementById("panneaux"), { subtree: true,
    attributes: true, attributeFilter: ["data-etape", "data-pas", "data-compare"] });

  // For programs (the page_son test): the mapping, what a step sounds and
  // the synthesis, to render offline.
  window.triSon = { frequence, sons, jouer };
})();
