// What the page says of itself around the panels: the legend's entries
// that the page shows (the fine steps' marks where it has them, a merge's
// where it shows one, the calls' where a sort makes them, the ranks'
// shades with --stabilite), the note above the fine limit, and the keys'
// list that "?" opens and Escape closes.

import { el } from "./dom.js";
import { MESSAGES as M } from "./messages.js";

/**
 * @typedef {import("./donnees.js").Donnees} Donnees
 */

/**
 * The legend and the help of `d`'s page.
 * @param {Donnees} d
 */
export function installerAide(d) {
  const { tris, detail, rangs } = d;
  const legende = /** @type {HTMLElement} */ (document.querySelector(".legende-couleurs"));
  const fusion = tris.some((t) => t.methode === "fusion");
  for (const li of legende.querySelectorAll("li")) {
    if ("detail" in li.dataset || "fusion" in li.dataset) {
      li.hidden = ("detail" in li.dataset && !detail) || ("fusion" in li.dataset && !fusion);
    }
  }
  for (const li of legende.querySelectorAll("li")) {
    if ("appels" in li.dataset) li.hidden = !detail || !tris.some((t) => t.appels.length > 0);
  }
  if (rangs !== null) {
    const li = el("li", "rangs");
    li.append(el("span", "pastille p-rang-1"), el("span", "pastille p-rang-2"),
      el("span", "pastille p-rang-3"), M.legendeRangs);
    legende.append(li);
  }
  if (!detail) legende.after(el("p", "sans-detail", M.sansDetail(d.detailMax)));

  const touches = /** @type {HTMLElement} */ (document.getElementById("touches"));
  const bouton = /** @type {HTMLElement} */ (document.getElementById("aide-touches"));
  /** @param {boolean} ouvert */
  const basculer = (ouvert) => {
    touches.hidden = !ouvert;
    bouton.setAttribute("aria-expanded", String(ouvert));
  };
  bouton.addEventListener("click", () => basculer(touches.hidden));
  document.addEventListener("keydown", (ev) => {
    if (ev.key === "?" && !(ev.target instanceof HTMLSelectElement)) {
      basculer(touches.hidden);
      ev.preventDefault();
    } else if (ev.key === "Escape" && !touches.hidden) {
      basculer(false);
    }
  });
}
