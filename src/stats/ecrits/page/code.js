// The code beside each panel: the sort as this program runs it, in short
// French pseudo-code (tri-stats writes its lines, from the same table that
// numbers the lines its fine trace names), the current fine step's line
// lit and the code's variables at that step.
"use strict";
const Code = (() => {
  // The code box of `pan`'s sort, appended to `parent`: a line an item,
  // numbered from 1 as the fine CSV's `line` column numbers them.
  function creer(pan, parent) {
    const boite = el("div", "code");
    const defile = el("div", "defile");
    // Scrolled by keyboard too.
    defile.tabIndex = 0;
    defile.setAttribute("role", "region");
    defile.setAttribute("aria-label", `code de ${pan.tri.nom}`);
    const liste = el("ol", "lignes");
    const lignes = pan.tri.code.map(([retrait, texte], k) => {
      const li = el("li");
      li.dataset.ligne = String(k + 1);
      li.style.setProperty("--retrait", String(retrait));
      if (retrait === 0 && k > 0) li.classList.add("fonction");
      li.append(el("span", "texte", texte));
      liste.append(li);
      return li;
    });
    defile.append(liste);
    const variables = el("p", "variables");
    boite.append(defile, variables);
    parent.append(boite);
    Object.assign(pan, { code: boite, defile, lignes, variables, ligne: 0 });
  }

  // The lit line scrolled into its box where it is not all in it.
  function recentrer(pan) {
    if (pan.ligne === 0) return;
    const li = pan.lignes[pan.ligne - 1];
    const d = pan.defile;
    if (li.offsetTop < d.scrollTop || li.offsetTop + li.offsetHeight > d.scrollTop + d.clientHeight) {
      d.scrollTop = Math.max(0, li.offsetTop - (d.clientHeight - li.offsetHeight) / 2);
    }
  }

  // The line and variables of `etat`'s fine step; the lit line scrolled
  // into the box (never the page).
  function montrer(pan, etat) {
    const ligne = etat.genre === null ? 0 : etat.genre.ligne;
    if (ligne !== pan.ligne) {
      if (pan.ligne > 0) {
        const avant = pan.lignes[pan.ligne - 1];
        avant.classList.remove("allumee");
        if (avant.classList.length === 0) avant.removeAttribute("class");
        avant.removeAttribute("aria-current");
      }
      if (ligne > 0) {
        const li = pan.lignes[ligne - 1];
        li.classList.add("allumee");
        li.setAttribute("aria-current", "step");
      }
      pan.ligne = ligne;
      recentrer(pan);
    }
    const f = Etat.champs(etat);
    pan.variables.textContent = f === null ? "" :
      f.genre.variables.map((nom, k) => `${nom} = ${f.variables[k]}`).join("   ");
    pan.section.dataset.ligne = ligne > 0 ? String(ligne) : "";
    pan.section.dataset.variables = Etat.variables(etat);
  }

  return { creer, montrer, recentrer };
})();
