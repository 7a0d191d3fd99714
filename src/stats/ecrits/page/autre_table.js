// Another table, traced in the page: the form "Autre table" and the
// address's keys that name a table. The tracing is the page's program's
// (tri-stats' own reader, shapes, traces and writer of the page's parts,
// compiled to WebAssembly and carried by the page in a script of its own,
// which defines ProgrammeTri): it reads what is typed as tri-stats reads
// --table, or a size and -e's shape, refuses with tri-stats' own message,
// and gives the page's parts byte for byte as `tri-stats --trace LETTRES
// --html` writes them.
//
// The address keeps the table as it keeps the step: #table=V,V,...&tris=L
// or #taille=N&entree=FORME&tris=L (tris left out: i, f and r). A page
// opened at such an address traces it before the page starts
// (ouvrirAdresse, which demarrer calls before it reads the data block), so
// that a copied link opens the same table in any browser with the page;
// "Tracer" writes that address, the step left out (a new table starts at
// its input), and opens the page there afresh, through adresse.js. Values
// are 64-bit: they stay text from the field to the program and back.

import { champs, recharger } from "./adresse.js";
import { commande, el } from "./dom.js";
import { ecouter } from "./evenements.js";
import { MESSAGES as M } from "./messages.js";
import { leProgramme, poserParties, tracer } from "./programme.js";

/**
 * @typedef {import("./donnees.js").Donnees} Donnees
 * @typedef {import("./programme.js").Demande} Demande
 * What the page opened on: the request its address made (null: none) and
 * the program's refusal of it (null: traced, or nothing asked).
 * @typedef {{ demande: Demande | null, erreur: string | null }} Ouverture
 */

// The address's keys that name the table, which the form writes.
const CLES = ["table", "taille", "entree", "tris"];
// The sorts a request names where the address names none: every one.
const TOUS_LES_TRIS = "ifr";
// What --table reads between two values: blanks, commas, semicolons.
const SEPARATEURS = /[ \t\n\r\v\f,;]+/;

/**
 * The request the address's fields name (a table before a size, where
 * both are), or null where they name none.
 * @param {URLSearchParams} c
 * @returns {Demande | null}
 */
export function demandeDe(c) {
  const tris = c.get("tris") ?? TOUS_LES_TRIS;
  const table = c.get("table"), taille = c.get("taille"), entree = c.get("entree");
  if (table !== null) return { tris, table };
  if (taille === null) return null;
  return entree === null ? { tris, taille } : { tris, taille, entree };
}

/**
 * The address's fields of request `d`, the others' removal among them: a
 * table as its values separated by commas (the program has read it: what
 * lies between two values is a run of separators).
 * @param {Demande} d
 * @returns {Record<string, string | null>}
 */
export function champsDe(d) {
  const table = d.table === undefined ? null
    : d.table.split(SEPARATEURS).filter((v) => v !== "").join(",");
  return { table, taille: table === null ? d.taille ?? null : null,
    entree: table === null ? d.entree ?? null : null, tris: d.tris };
}

/**
 * The address's keys of the table as they stand, as one text.
 * @param {URLSearchParams} c
 */
const cleDeTable = (c) => JSON.stringify(CLES.map((k) => c.get(k)));

/**
 * Where the address names a table, traces it and puts its parts where the
 * page reads them (the data block, the colours, the title and heading),
 * before anything reads them. Returns what it was asked and the refusal;
 * a refused request, or one made to a page without the program, leaves
 * the page's own table.
 * @returns {Ouverture}
 */
export function ouvrirAdresse() {
  const demande = demandeDe(champs());
  const p = demande === null ? null : leProgramme();
  if (demande === null || p === null) return { demande, erreur: null };
  const r = tracer(p, demande);
  if ("erreur" in r) return { demande, erreur: r.erreur };
  poserParties(r);
  return { demande, erreur: null };
}

/**
 * A labelled field: its label's text, then the field.
 * @param {string} texte
 * @param {HTMLElement} champ
 */
function etiquette(texte, champ) {
  const l = el("label", "champ", texte);
  l.append(champ);
  return l;
}

/**
 * The form in #autre-table, filled with what the page opened on (the
 * address's request, else `d`'s table and sorts); with the address's
 * refusal shown, open. An address followed to another table opens the
 * page there afresh.
 * @param {Donnees} d
 * @param {Ouverture} ouverture
 */
export function installerAutreTable(d, ouverture) {
  const boite = /** @type {HTMLDetailsElement} */ (document.getElementById("autre-table"));
  const vue = cleDeTable(champs());
  ecouter("fragment", (c) => {
    if (cleDeTable(c) !== vue) location.reload();
  });
  const p = leProgramme();
  if (p === null) {
    const sans = el("p", "aide");
    sans.append(...M.autreTableSansProgramme(commande));
    boite.append(sans);
    if (ouverture.demande !== null) boite.open = true;
    return;
  }

  const form = el("form", "autre-form");
  form.noValidate = true;
  const quoi = el("p", "aide");
  quoi.append(...M.autreTableQuoi(commande));
  form.append(quoi);

  // Values, or a size and a shape.
  const genre = el("fieldset", "genre");
  genre.append(el("legend", "", M.autreGenre));
  /** @param {string} valeur @param {string} texte */
  const radio = (valeur, texte) => {
    const r = el("input");
    r.type = "radio";
    r.name = "autre-genre";
    r.value = valeur;
    r.id = `autre-par-${valeur}`;
    const l = el("label", "choix", "");
    l.append(r, ` ${texte}`);
    genre.append(l);
    return r;
  };
  const parValeurs = radio("valeurs", M.autreParValeurs);
  const parForme = radio("forme", M.autreParForme);

  const valeurs = el("textarea");
  valeurs.id = "autre-valeurs";
  valeurs.rows = 2;
  valeurs.spellcheck = false;
  valeurs.setAttribute("autocomplete", "off");
  const champValeurs = etiquette(M.autreValeurs, valeurs);

  const taille = el("input");
  taille.id = "autre-taille";
  taille.inputMode = "numeric";
  taille.setAttribute("autocomplete", "off");
  taille.size = 5;
  const forme = el("select");
  forme.id = "autre-entree";
  for (const [nom, texte] of M.autreFormes) {
    const o = el("option", "", texte);
    o.value = nom;
    forme.append(o);
  }
  const parametre = el("input");
  parametre.id = "autre-parametre";
  parametre.inputMode = "numeric";
  parametre.setAttribute("autocomplete", "off");
  parametre.size = 5;
  const champParametre = etiquette("", parametre);
  const texteParametre = document.createTextNode("");
  champParametre.prepend(texteParametre);
  const champsForme = el("div", "ligne");
  champsForme.append(etiquette(M.autreTaille, taille), etiquette(M.autreForme, forme),
    champParametre);

  const tris = el("fieldset", "tris");
  tris.append(el("legend", "", M.autreTris));
  /** @type {Array<[string, HTMLInputElement]>} */
  const cases = Object.entries(M.autreNomsTris).map(([lettre, nom]) => {
    const c = el("input");
    c.type = "checkbox";
    c.id = `autre-tri-${lettre}`;
    c.value = lettre;
    const l = el("label", "choix");
    l.append(c, ` ${nom}`);
    tris.append(l);
    return [lettre, c];
  });

  const bouton = el("button", "", M.tracer);
  bouton.type = "submit";
  bouton.id = "tracer";
  const erreur = el("p", "autre-erreur");
  erreur.id = "autre-erreur";
  erreur.hidden = true;
  const etat = el("p", "autre-etat");
  etat.id = "autre-etat";
  etat.setAttribute("role", "status");
  etat.setAttribute("aria-live", "polite");
  const pied = el("div", "ligne");
  pied.append(tris, bouton, etat);
  form.append(genre, champValeurs, champsForme, pied, erreur);
  boite.append(form);
  // "?" typed in a field is the field's, not the keys' list's.
  for (const c of [valeurs, taille, parametre]) {
    c.addEventListener("keydown", (ev) => {
      if (ev instanceof KeyboardEvent && ev.key === "?") ev.stopPropagation();
    });
  }

  // The fields of the kind chosen shown, the shape's number where it
  // takes one, named for it.
  const montrer = () => {
    champValeurs.hidden = !parValeurs.checked;
    champsForme.hidden = parValeurs.checked;
    const mot = M.autreParametres[forme.value];
    champParametre.hidden = mot === undefined;
    texteParametre.textContent = mot ?? "";
  };
  for (const e of [parValeurs, parForme, forme]) e.addEventListener("change", montrer);

  // Filled with what the page opened on.
  const ouverte = ouverture.demande;
  const lettres = ouverte !== null ? ouverte.tris : d.tris.map((t) => t.lettre).join("");
  for (const [lettre, c] of cases) c.checked = lettres.includes(lettre);
  const table = ouverte !== null ? ouverte.table : d.entree === "table" ? d.valeurs.join(" ") : undefined;
  if (table !== undefined) {
    parValeurs.checked = true;
    valeurs.value = table;
    taille.value = String(d.n);
  } else {
    parForme.checked = true;
    taille.value = ouverte !== null ? ouverte.taille ?? "" : String(d.n);
    const nom = ouverte !== null ? ouverte.entree ?? "aleatoire" : d.entree;
    // "valeurs:3": the shape, then its number; accents as typed.
    const [tete, ...reste] = nom.normalize("NFD").replace(/[\u0300-\u036f]/g, "").split(":");
    forme.value = M.autreFormes.some(([n]) => n === tete) ? tete : "aleatoire";
    parametre.value = reste.join(":");
  }
  montrer();

  /** @param {string | null} message */
  const refus = (message) => {
    erreur.hidden = message === null;
    erreur.textContent = message ?? "";
    for (const c of [valeurs, taille, parametre]) {
      if (message === null) c.removeAttribute("aria-invalid");
      else c.setAttribute("aria-invalid", "true");
    }
  };
  for (const c of [valeurs, taille, forme, parametre, bouton]) {
    c.setAttribute("aria-describedby", "autre-erreur");
  }
  if (ouverture.erreur !== null) {
    refus(ouverture.erreur);
    boite.open = true;
  }

  /** @returns {Demande} */
  const demande = () => {
    const t = cases.filter(([, c]) => c.checked).map(([l]) => l).join("");
    if (parValeurs.checked) return { tris: t, table: valeurs.value };
    const nom = M.autreParametres[forme.value] === undefined ? forme.value
      : `${forme.value}:${parametre.value}`;
    return { tris: t, taille: taille.value, entree: nom };
  };
  let enCours = false;
  form.addEventListener("submit", (ev) => {
    ev.preventDefault();
    if (enCours) return;
    enCours = true;
    refus(null);
    etat.textContent = M.traceEnCours;
    form.setAttribute("aria-busy", "true");
    const q = demande();
    // The status line drawn before the program runs.
    requestAnimationFrame(() => setTimeout(() => {
      const r = tracer(p, q);
      if ("erreur" in r) {
        enCours = false;
        form.removeAttribute("aria-busy");
        etat.textContent = "";
        refus(r.erreur);
        return;
      }
      // A new table starts at its input: the step goes.
      recharger({ ...champsDe(q), etape: null, pas: null });
    }, 0));
  });
}
