// What every module of the page builds its elements with.
"use strict";

// A new element `nom`, of class `classe` and holding the text `texte`, each
// where given.
const el = (nom, classe, texte) => {
  const e = document.createElement(nom);
  if (classe) e.className = classe;
  if (texte !== undefined) e.textContent = texte;
  return e;
};
