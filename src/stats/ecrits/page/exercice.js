// Exercice: a mode in which the page draws a table from a seed and asks,
// one after the other, every landing question of one sort's fine steps
// (where each insertion's key lands; which head each comparison of a
// merge sends out; on which side of the pivot each comparison of a
// partition sends its element, and where the pivot lands; never the
// count), then gives the score, the mistake the answers fit and a result
// code the teacher grades again with `tri-stats --verifier`.
//
// Everything it decides is the page's program's (programme.js: tri-stats'
// own C++, compiled to WebAssembly): the table the seed makes, the list of
// questions and the fine step each is asked before, the right answer's
// index, what the answers so far come to (the score, the named wrong
// version they fit, the code). The page grades nothing itself, so that
// its score and --verifier's are the same number; it asks the questions
// as the prediction mode asks them (interrogation.js, with the words and
// the state shown of questions.js), each answer the index of the one
// given among its question's answers.
//
// The address holds the exercise: #mode=exercice&tris=L&taille=N&graine=S
// (tris left out: i; taille: 6; graine left out: a new one, drawn here and
// written in). The page opens on it afresh: ouvrirExercice, which
// demarrer calls before it reads the data block, draws the attempt and
// traces its table into the data block, so that the panels, the player and
// every part play it as any table; the attempt starts at the input, its
// first question asked at once. "Nouvel essai" opens the page afresh on a
// new seed of the sort and size chosen, whose table is another one.

import { champs, ecrire, recharger } from "./adresse.js";
import { el } from "./dom.js";
import { dire, ecouter } from "./evenements.js";
import { copier } from "./lien.js";
import { MESSAGES as M } from "./messages.js";
import { exercer, leProgramme, poserParties, tracer } from "./programme.js";
import { question, sorte } from "./questions.js";
import { pagesDeSerie, SERIE_MAX, tirerSerie } from "./serie.js";

/**
 * @typedef {import("./donnees.js").Donnees} Donnees
 * @typedef {import("./donnees.js").SorteQuestion} SorteQuestion
 * @typedef {import("./interrogation.js").Interrogation} Interrogation
 * @typedef {import("./interrogation.js").Posee} Posee
 * @typedef {import("./interrogation.js").Regles} Regles
 * @typedef {import("./lecteur.js").Lecteur} Lecteur
 * @typedef {import("./programme.js").Programme} Programme
 * The attempt as the program writes it (essaiJson): each question's fine
 * step (asked before it), coarse step, kind, its answers' names in their
 * order (a position, "ag" or "ad", "gauche" or "droite": the controls'
 * data-reponse), the right one's index and each named version's (null
 * where its rule leads to none); each version's name, words and sentence.
 * @typedef {{ pas: number, etape: number, sorte: SorteQuestion, reponses: string[],
 *   juste: number, fautives: Array<number | null> }} QuestionEssai
 * @typedef {{ nom: string, titre: string, explication: string }} Version
 * @typedef {{ tri: string, taille: number, graine: number, table: string[],
 *   questions: QuestionEssai[], versions: Version[] }} Essai
 * What the answers so far come to (diagnosticJson): the answers given and
 * the right ones among them; which of the program and its versions they
 * fit (aucune: the program alone; nommee: the one version of fautes;
 * indecise: those of fautes, and the program where `programme`, not yet
 * told apart; inconnue: none); the code once every question is answered.
 * @typedef {{ repondues: number, justes: number,
 *   verdict: "aucune" | "nommee" | "indecise" | "inconnue", programme: boolean,
 *   fautes: string[], code: string | null }} Diagnostic
 * What the page opened on in this mode: the exercise as the address asks
 * it (its sort's letter, size and seed, as text), the attempt, or why
 * there is none (the program's refusal, or no program).
 * @typedef {{ tri: string, taille: string, graine: string, essai: Essai | null,
 *   erreur: string | null }} OuvertureExercice
 */

// The sizes the program draws exercises of (essai.hpp's
// TAILLE_EXERCICE_MIN and _MAX: it refuses any other), and the one offered
// first.
const TAILLE_MIN = 4, TAILLE_MAX = 12, TAILLE_DEFAUT = 6;
// The sort offered first, where the address names none.
const TRI_DEFAUT = "i";
// The address's keys of an exercise, which this mode writes.
const CLES = ["mode", "tris", "taille", "graine"];
// The draws of a new seed at most, until its table is not the attempt's
// own: two seeds make the same table about once in 10^5 draws.
const NOUVELLES_GRAINES = 8;
// The sheets a printed set offers first: a class's.
const SERIE_DEFAUT = 30;
// A code's symbols in groups of at most this many, as the page shows it
// for copying by hand (the hyphens between them, which --verifier leaves
// out, are not part of the code).
const GROUPE_CODE = 4;

/** A seed below 2^32, drawn by the browser's generator. */
const nouvelleGraine = () => String(crypto.getRandomValues(new Uint32Array(1))[0]);

/**
 * The attempt `p` gives for `d`, and what the answers come to; or the
 * program's refusal.
 * @param {Programme} p
 * @param {import("./programme.js").DemandeExercice} d
 * @returns {{ essai: Essai, diagnostic: Diagnostic } | { erreur: string }}
 */
function essaiDe(p, d) {
  const r = exercer(p, d);
  if ("erreur" in r) return r;
  return { essai: JSON.parse(r.essai), diagnostic: JSON.parse(r.diagnostic) };
}

/**
 * Where the address asks for an exercise (mode=exercice), draws its
 * attempt (a new seed where it names none) and puts its table's parts
 * where the page reads them, before anything reads them. Returns what it
 * opened on, or null where the address asks for none.
 * @returns {OuvertureExercice | null}
 */
export function ouvrirExercice() {
  const c = champs();
  if (c.get("mode") !== "exercice") return null;
  const demande = { tri: c.get("tris") ?? TRI_DEFAUT, taille: c.get("taille") ?? String(TAILLE_DEFAUT),
    graine: c.get("graine") ?? nouvelleGraine() };
  const ouverture = { ...demande, essai: null, erreur: null };
  const p = leProgramme();
  if (p === null) return { ...ouverture, erreur: M.exerciceSansProgramme };
  const r = essaiDe(p, demande);
  if ("erreur" in r) return { ...ouverture, erreur: r.erreur };
  const parties = tracer(p, { tris: demande.tri, table: r.essai.table.join(" ") });
  if ("erreur" in parties) return { ...ouverture, erreur: parties.erreur };
  poserParties(parties);
  return { ...ouverture, essai: r.essai };
}

/**
 * A code in as few groups of at most GROUPE_CODE symbols as it takes, as
 * even as they can be (13 symbols: 4, 3, 3, 3), as the page shows it.
 * @param {string} code
 */
function enGroupes(code) {
  const groupes = Math.ceil(code.length / GROUPE_CODE);
  const morceaux = [];
  for (let g = 0, debut = 0; g < groupes; ++g) {
    const fin = debut + Math.ceil((code.length - debut) / (groupes - g));
    morceaux.push(code.slice(debut, fin));
    debut = fin;
  }
  return morceaux.join("-");
}

/**
 * The mode's button beside the prediction mode's (in `groupe`), and where
 * the page opened on an exercise (`ouverture`), the exercise: its
 * controls and progress above the panels, its questions asked on the
 * panel of `d` by `interrogation` as `lecteur` plays it, the mistake
 * named after each wrong answer, and its end; and the printed set of
 * exercises, which `feuille` prints in the worksheet's place.
 * @param {Donnees} d
 * @param {OuvertureExercice | null} ouverture
 * @param {Interrogation} interrogation
 * @param {Lecteur} lecteur
 * @param {HTMLElement} groupe
 * @param {{ remplacer: (pages: HTMLElement[] | null) => void }} feuille
 */
export function installerExercice(d, ouverture, interrogation, lecteur, groupe, feuille) {
  const p = leProgramme();
  const bascule = el("button", "", M.exercice);
  bascule.type = "button";
  bascule.id = "exercice";
  bascule.title = p !== null ? M.exerciceTitre : M.exerciceSansProgramme;
  bascule.setAttribute("aria-pressed", String(ouverture !== null));
  groupe.append(bascule);
  if (ouverture === null) {
    // Turned on, the page opens afresh on an exercise of its first sort.
    bascule.disabled = p === null;
    bascule.addEventListener("click", () => recharger({ mode: "exercice",
      tris: d.tris[0].lettre, taille: String(TAILLE_DEFAUT), graine: nouvelleGraine(),
      table: null, entree: null, etape: null, pas: null }));
    return;
  }
  const essai = ouverture.essai;
  // Turned off, the page opens afresh on the attempt's table, as any page.
  bascule.addEventListener("click", () => recharger({ mode: null, graine: null, taille: null,
    entree: null, etape: null, pas: null,
    table: essai !== null ? essai.table.join(",") : null,
    tris: essai !== null ? ouverture.tri : null }));
  // The address followed to another exercise opens it: its keys as this
  // attempt writes them (below), or as they were where there is none.
  /** @param {URLSearchParams} c */
  const cles = (c) => JSON.stringify(CLES.map((k) => c.get(k)));
  const vue = essai !== null
    ? JSON.stringify(["exercice", ouverture.tri, String(essai.taille), String(essai.graine)])
    : cles(champs());
  ecouter("fragment", (c) => {
    if (cles(c) !== vue) location.reload();
  });

  // Above the panels: the exercise, its choices and "Nouvel essai".
  const section = el("section", "exercice");
  section.id = "exercice-en-cours";
  section.setAttribute("aria-labelledby", "exercice-titre");
  const titre = el("h2", "", M.exercice);
  titre.id = "exercice-titre";
  const form = el("form", "exercice-choix");
  const choixTri = el("select");
  choixTri.id = "exercice-tri";
  for (const [lettre, nom] of Object.entries(M.autreNomsTris)) {
    const o = el("option", "", nom);
    o.value = lettre;
    choixTri.append(o);
  }
  const choixTaille = el("select");
  choixTaille.id = "exercice-taille";
  for (let n = TAILLE_MIN; n <= TAILLE_MAX; ++n) {
    const o = el("option", "", String(n));
    o.value = String(n);
    choixTaille.append(o);
  }
  choixTri.value = essai !== null ? ouverture.tri : TRI_DEFAUT;
  choixTaille.value = String(essai !== null ? essai.taille : TAILLE_DEFAUT);
  /** @param {string} texte @param {HTMLElement} champ */
  const etiquette = (texte, champ) => {
    const l = el("label", "", texte);
    l.append(champ);
    return l;
  };
  const nouvel = el("button", "", M.nouvelEssai);
  nouvel.type = "submit";
  nouvel.id = "nouvel-essai";
  nouvel.title = M.nouvelEssaiTitre;
  form.append(etiquette(M.exerciceTri, choixTri), etiquette(M.exerciceTaille, choixTaille), nouvel);
  section.append(titre);
  /** @type {HTMLElement} */ (document.getElementById("panneaux")).before(section);

  // A new attempt: a new seed of the sort and size chosen, whose table is
  // not this one's.
  form.addEventListener("submit", (ev) => {
    ev.preventDefault();
    const demande = { tri: choixTri.value, taille: choixTaille.value, graine: nouvelleGraine() };
    if (p !== null && essai !== null && demande.tri === ouverture.tri &&
        demande.taille === String(essai.taille)) {
      for (let fois = 1; fois < NOUVELLES_GRAINES; ++fois) {
        const r = essaiDe(p, demande);
        if ("erreur" in r || r.essai.table.join(" ") !== essai.table.join(" ")) break;
        demande.graine = nouvelleGraine();
      }
    }
    recharger({ mode: "exercice", tris: demande.tri, taille: demande.taille,
      graine: demande.graine, table: null, entree: null, etape: null, pas: null });
  });

  // The attempt, or why there is none; then the choices of the next one,
  // and the printed set.
  if (p === null || essai === null) {
    const refus = el("p", "exercice-refus", ouverture.erreur ?? "");
    refus.setAttribute("role", "alert");
    section.append(refus);
  } else {
    essayer(d, p, ouverture.tri, essai, interrogation, lecteur, titre, section, nouvel);
  }
  section.append(form);
  if (p !== null) installerSerie(p, section, choixTri, choixTaille, feuille);
}

/**
 * The attempt `essai` at the exercise of the sort of letter `lettre` on
 * the panel of `d` (its table's), its program `p`: in its heading `titre`,
 * what it is and its seed; in `section`, its progress and the mistake so
 * far, then its end; its questions asked by `interrogation` as `lecteur`
 * plays the panel, from the input, the first at once; `nouvel` the button
 * of a new attempt.
 * @param {Donnees} d
 * @param {Programme} p
 * @param {string} lettre
 * @param {Essai} essai
 * @param {Interrogation} interrogation
 * @param {Lecteur} lecteur
 * @param {HTMLElement} titre
 * @param {HTMLElement} section
 * @param {HTMLButtonElement} nouvel
 */
function essayer(d, p, lettre, essai, interrogation, lecteur, titre, section, nouvel) {
  // The attempt: what it is, the seed, the progress and the mistake so
  // far; its end once every question is answered.
  const tri = d.tris[0];
  titre.textContent = M.exerciceQuoi(tri.nom, essai.taille, essai.graine);
  titre.classList.add("exercice-quoi");
  titre.dataset.graine = String(essai.graine);
  const avancement = el("p", "exercice-avancement");
  const diagnostic = el("p", "exercice-diagnostic");
  diagnostic.hidden = true;
  const resultat = el("div", "resultat");
  resultat.id = "resultat";
  resultat.hidden = true;
  section.append(avancement, diagnostic, resultat);
  // The seed decides the table: a table or a shape the address named goes.
  ecrire({ mode: "exercice", tris: lettre, taille: String(essai.taille),
    graine: String(essai.graine), table: null, entree: null }, true);

  /** @type {number[]} each answer given, its index among its question's answers */
  const reponses = [];
  /** @type {Array<{ texte: string, donnee: string, attendue: string }>} each question's words */
  const faites = [];
  const N = essai.questions.length;
  /** @param {number} justes */
  const montrerAvancement = (justes) => {
    const k = Math.min(reponses.length + 1, N);
    avancement.dataset.repondues = String(reponses.length);
    avancement.dataset.justes = String(justes);
    avancement.textContent = reponses.length < N ? M.avancement(k, N, justes)
      : M.avancementFini(N, justes);
  };
  montrerAvancement(0);

  /** @param {string} nom */
  const version = (nom) => essai.versions.find((v) => v.nom === nom);
  /** @param {string[]} noms */
  const titres = (noms) => noms.map((n) => version(n)?.titre ?? n);
  // The mistake the answers so far fit, in words; null while every answer
  // is right.
  /** @param {Diagnostic} g */
  function motsDuDiagnostic(g) {
    if (g.programme) return null;
    if (g.verdict === "nommee") {
      const v = version(g.fautes[0]);
      return v !== undefined ? M.diagnosticNomme(v.titre, v.explication) : null;
    }
    if (g.verdict === "indecise") return M.diagnosticIndecis(titres(g.fautes));
    return M.diagnosticInconnu;
  }

  // The end: the score, the code, the mistake, the questions missed, and
  // the model answer played again, or a new attempt.
  /** @param {Diagnostic} g */
  function finir(g) {
    const code = g.code ?? "";
    resultat.dataset.score = `${g.justes}/${N}`;
    resultat.dataset.code = code;
    resultat.dataset.verdict = g.verdict;
    if (g.verdict === "nommee") resultat.dataset.faute = g.fautes[0];
    const score = el("p", "resultat-score", M.scoreExercice(g.justes, N));
    const ligneCode = el("p", "resultat-code");
    const texteCode = el("output", "code", enGroupes(code));
    texteCode.setAttribute("aria-label", M.codeEnToutes(code));
    const copie = el("button", "", M.copierCode);
    copie.type = "button";
    copie.id = "copier-code";
    copie.addEventListener("click", () => copier(code).then((fait) => {
      copie.dataset.copie = fait ? "oui" : "non";
      dire("annonce", fait ? M.codeCopie : M.copieCodeRefusee(code));
    }));
    ligneCode.append(el("span", "", M.codeARendre), " ", texteCode, " ", copie);
    const faute = el("p", "resultat-faute",
      g.verdict === "aucune" ? M.finSansFaute : motsDuDiagnostic(g) ?? M.diagnosticInconnu);
    resultat.append(el("h3", "", M.resultat), score, ligneCode, faute);
    const manquees = faites.map((f, n) => ({ ...f, n })).filter((_, n) =>
      reponses[n] !== essai.questions[n].juste);
    if (manquees.length > 0) {
      const liste = el("ul", "manquees");
      for (const m of manquees) {
        const li = el("li", "", M.questionManquee(m.n + 1, m.texte, m.donnee, m.attendue));
        li.dataset.manquee = String(m.n + 1);
        liste.append(li);
      }
      resultat.append(el("p", "", M.questionsManquees), liste);
    }
    const revoir = el("button", "", M.revoir);
    revoir.type = "button";
    revoir.id = "revoir";
    revoir.title = M.revoirTitre;
    revoir.addEventListener("click", () => {
      lecteur.allerPas(d.tris.map(() => 0));
      lecteur.jouer();
    });
    const boutons = el("div", "boutons");
    boutons.append(revoir);
    resultat.append(boutons);
    // The mistake is the end's to say now.
    diagnostic.hidden = true;
    resultat.hidden = false;
    // In view from the attempt's heading down, wherever the page stood.
    titre.scrollIntoView({ block: "nearest" });
    regles.repli = copie;
    dire("question", null);
  }

  /** @type {Regles} */
  const regles = {
    nom: "exercice",
    repli: nouvel,
    // One question after the other: Continuer plays the steps between them.
    enchainer: true,
    // Only the next question's step takes one: an answered question is
    // not asked again, and no step after it is shown before it.
    sorte(i, k) {
      const q = essai.questions[reponses.length];
      return i === 0 && q !== undefined && q.pas === k ? q.sorte : null;
    },
    question(_, k) {
      const q = question(d, tri, k, "arrivee", M);
      const attendue = essai.questions[reponses.length];
      // The page's own question logic and the program's list are one
      // (tests/page/questions_programme.test.mjs): a kind that differs is
      // a page built from other sources, which must not be graded.
      if (sorte(d, tri, k, "arrivee") !== attendue.sorte) {
        throw new Error(`pas ${k} : la question ${attendue.sorte} du programme n'est pas celle de la page`);
      }
      return q;
    },
    juger(q, reponse, texte) {
      const attendue = essai.questions[reponses.length];
      const k = attendue.reponses.indexOf(String(reponse));
      if (k < 0) return { refus: M.horsDesReponses(attendue.reponses) };
      const r = essaiDe(p, { tri: lettre, taille: String(essai.taille),
        graine: String(essai.graine), reponses: [...reponses, k].join(" ") });
      if ("erreur" in r) return { refus: r.erreur };
      reponses.push(k);
      /** @param {number} j */
      const mots = (j) => {
        const nom = attendue.reponses[j];
        return q.choix?.find(([v]) => v === nom)?.[1] ?? nom;
      };
      faites.push({ texte: q.texte, donnee: texte, attendue: mots(attendue.juste) });
      const g = r.diagnostic;
      montrerAvancement(g.justes);
      const dit = motsDuDiagnostic(g);
      diagnostic.hidden = dit === null;
      diagnostic.textContent = dit ?? "";
      diagnostic.dataset.verdict = g.verdict;
      if (g.verdict === "nommee") diagnostic.dataset.faute = g.fautes[0];
      else delete diagnostic.dataset.faute;
      let suite = dit;
      if (reponses.length === N) {
        // The end says the mistake at length; the verdict, in a few words.
        finir(g);
        const v = g.verdict === "nommee" ? version(g.fautes[0]) : undefined;
        suite = M.exerciceFini(g.justes, N, g.code ?? "", g.verdict === "aucune" ? M.finSansFaute
          : v !== undefined ? M.erreurReconnue(v.titre) : g.programme ? null
            : g.verdict === "indecise" ? M.erreursIndecises(titres(g.fautes)) : M.erreurInconnue);
      }
      dire("question", null);
      return { juste: k === attendue.juste, suite };
    },
  };
  // Started at the input, the first question asked at once.
  interrogation.activer(regles);
  lecteur.allerPas(d.tris.map(() => 0));
  interrogation.demander(true);
}

/**
 * The printed set's controls in `section`: how many sheets, and "Imprimer
 * la série…", which draws them for the sort and size `choixTri` and
 * `choixTaille` name, has `feuille` print them in the worksheet's place
 * (the browser's print), and puts the worksheet back once printed.
 * @param {Programme} p
 * @param {HTMLElement} section
 * @param {HTMLSelectElement} choixTri
 * @param {HTMLSelectElement} choixTaille
 * @param {{ remplacer: (pages: HTMLElement[] | null) => void }} feuille
 */
function installerSerie(p, section, choixTri, choixTaille, feuille) {
  // Folded: a teacher's, which a student need not see.
  const boite = el("details", "serie");
  boite.append(el("summary", "", M.serie));
  const form = el("form", "serie-form");
  const nombre = el("input");
  nombre.type = "number";
  nombre.id = "serie-nombre";
  nombre.min = "1";
  nombre.max = String(SERIE_MAX);
  nombre.value = String(SERIE_DEFAUT);
  const etiquette = el("label", "", M.serieNombre);
  etiquette.append(nombre);
  const bouton = el("button", "", M.imprimerSerie);
  bouton.type = "submit";
  bouton.id = "imprimer-serie";
  bouton.title = M.imprimerSerieTitre;
  const refus = el("p", "serie-refus");
  refus.id = "serie-refus";
  refus.setAttribute("role", "status");
  nombre.setAttribute("aria-describedby", refus.id);
  form.append(etiquette, bouton, refus);
  boite.append(form);
  section.append(boite);
  window.addEventListener("afterprint", () => feuille.remplacer(null));
  form.addEventListener("submit", (ev) => {
    ev.preventDefault();
    const n = Number(nombre.value);
    if (!Number.isInteger(n) || n < 1 || n > SERIE_MAX) {
      refus.textContent = M.serieNombreInvalide(SERIE_MAX);
      return;
    }
    const fiches = tirerSerie(p, choixTri.value, choixTaille.value, n, nouvelleGraine);
    if ("erreur" in fiches) {
      refus.textContent = fiches.erreur;
      return;
    }
    refus.textContent = "";
    feuille.remplacer(pagesDeSerie(fiches));
    window.print();
  });
}
