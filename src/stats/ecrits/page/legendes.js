// The words of a fine step: its kind's caption (written by tri-stats
// beside the code, in French) with the step's positions and values put in,
// and a comparison's answer after its question.
"use strict";
const Legendes = (() => {
  const { E, valeurs } = Donnees;

  // A place's cell as the code names it: "A[3]", "ag[0]", "cle".
  const cellule = (lieu, p) => (lieu === "cle" ? "cle" : `${lieu === "table" ? "A" : lieu}[${p}]`);

  const valeurDe = (o) => (o >= 0 ? valeurs[o] : "?");

  // The caption of `etat`'s fine step in `tri`, or the coarse caption
  // where the page shows coarse steps; "entrée" for the input.
  function pas(tri, etat) {
    if (etat.k === 0) return "entrée";
    if (!Donnees.detail) return etat.e[E.legende];
    const f = Etat.champs(etat);
    const g = f.genre;
    const champs = {};
    if (f.geste === "appel" || f.geste === "retour") {
      champs.first = f.first;
      champs.size = f.size;
    } else {
      champs.a = f.a;
      champs.b = f.b;
      champs["b+1"] = f.b + 1;
      champs.ca = cellule(g.lieuA, f.a);
      champs.cb = cellule(g.lieuB, f.b);
      champs.va = valeurDe(f.geste === "ecriture" ? f.origine : Etat.element(etat, g.lieuA, f.a));
      champs.vb = valeurDe(Etat.element(etat, g.lieuB, f.b));
      champs.first = etat.e[E.first];
      champs.size = etat.e[E.size];
    }
    const modele = f.a !== undefined && f.a === f.b && g.legendeMemePlace !== "" ?
      g.legendeMemePlace : g.legende;
    const texte = modele.replace(/\{([a-z+1]+)\}/g, (tout, nom) =>
      (nom in champs ? String(champs[nom]) : tout));
    return f.geste === "comparaison" ? `${texte} ${f.reponse ? "oui" : "non"}` : texte;
  }

  return { pas, cellule };
})();
