// The "copier le lien" button: the page's address as it stands, the step
// shown (and the mode) in its fragment, put on the clipboard, so that a
// teacher can send a student to this very step. Nothing leaves the page
// but what the reader pastes.
"use strict";
(function () {
  const bouton = document.createElement("button");
  bouton.type = "button";
  bouton.id = "copier-lien";
  bouton.textContent = "Copier le lien";
  bouton.title = "Copier l'adresse de l'étape montrée";
  const outils = document.getElementById("outils") || (() => {
    const d = document.createElement("div");
    d.id = "outils";
    d.className = "boutons";
    document.querySelector("nav").append(d);
    return d;
  })();
  outils.append(bouton);
  const dire = (texte) =>
    document.dispatchEvent(new CustomEvent("tri:annonce", { detail: texte }));
  // Where the clipboard's interface is refused (an older browser, a page
  // not held secure), a selected field and the copy command do it.
  function copierAutrement(texte) {
    const champ = document.createElement("textarea");
    champ.value = texte;
    champ.setAttribute("readonly", "");
    champ.className = "hors-ecran";
    document.body.append(champ);
    champ.select();
    const fait = document.execCommand("copy");
    champ.remove();
    return fait;
  }
  bouton.addEventListener("click", () => {
    const adresse = location.href;
    const fin = (fait) => {
      bouton.dataset.copie = fait ? "oui" : "non";
      dire(fait ? "Lien copié" : `Copie refusée : ${adresse}`);
    };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(adresse).then(() => fin(true),
        () => fin(copierAutrement(adresse)));
    } else {
      fin(copierAutrement(adresse));
    }
  });
})();
