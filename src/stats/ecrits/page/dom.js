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

/**
 * A command line as a sentence shows it: each word a `code` that no line
 * breaks inside (a browser breaks "--table" after its hyphens), the spaces
 * between them where lines may break. Its text is the command's.
 * @param {string} texte
 * @returns {HTMLElement}
 */
export const commande = (texte) => {
  const e = el("span", "commande");
  texte.split(" ").forEach((mot, k) => {
    if (k > 0) e.append(" ");
    e.append(el("code", "", mot));
  });
  return e;
};
