// The "copier le lien" button: the page's address as it stands, the step
// shown (and the mode) in its fragment, put on the clipboard, so that a
// teacher can send a student to this very step; and the clipboard itself,
// for another part's text (an exercise's code). Nothing leaves the page
// but what the reader pastes.

import { el } from "./dom.js";
import { dire } from "./evenements.js";
import { MESSAGES as M } from "./messages.js";

/**
 * Where the clipboard's interface is refused (an older browser, a page
 * not held secure), a selected field and the copy command do it; whether
 * it copied.
 * @param {string} texte
 */
function copierAutrement(texte) {
  const champ = el("textarea", "hors-ecran");
  champ.value = texte;
  champ.setAttribute("readonly", "");
  document.body.append(champ);
  champ.select();
  const fait = document.execCommand("copy");
  champ.remove();
  return fait;
}

/**
 * Puts `texte` on the clipboard; whether it did.
 * @param {string} texte
 * @returns {Promise<boolean>}
 */
export function copier(texte) {
  if (navigator.clipboard && navigator.clipboard.writeText) {
    return navigator.clipboard.writeText(texte).then(() => true, () => copierAutrement(texte));
  }
  return Promise.resolve(copierAutrement(texte));
}

/** The button, in the commands' tools. */
export function installerLien() {
  const bouton = el("button", "", M.copierLien);
  bouton.type = "button";
  bouton.id = "copier-lien";
  bouton.title = M.copierLienTitre;
  /** @type {HTMLElement} */ (document.getElementById("outils")).append(bouton);
  bouton.addEventListener("click", () => {
    const adresse = location.href;
    copier(adresse).then((fait) => {
      bouton.dataset.copie = fait ? "oui" : "non";
      dire("annonce", fait ? M.lienCopie : M.copieRefusee(adresse));
    });
  });
}
