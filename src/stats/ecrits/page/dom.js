// What every module of the page builds its elements with.

/**
 * A new element `nom`, of class `classe` and holding the text `texte`, each
 * where given.
 * @template {keyof HTMLElementTagNameMap} K
 * @param {K} nom
 * @param {string} [classe]
 * @param {string} [texte]
 * @returns {HTMLElementTagNameMap[K]}
 */
export const el = (nom, classe, texte) => {
  const e = document.createElement(nom);
  if (classe) e.className = classe;
  if (texte !== undefined) e.textContent = texte;
  return e;
};
