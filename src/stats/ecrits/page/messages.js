// Every word the page shows, in French: the skeleton's labels, the
// player's status lines, the legend, the help, the prediction mode's
// questions and verdicts, the worksheet. Each is a named field, a function
// where the words take values. The captions of the steps are not here:
// tri-stats writes them beside the code and in each coarse step (the text
// trace's own words), and the page fills in their values.
//
// The skeleton's words are put in by the build (page.cmake): where
// trace.html names m:nom in double braces, the field `nom` of this table,
// which must then be a plain string on one line, at the table's first
// level, with no backslash. A second language is one more table of the type Messages,
// picked where the page starts (page.js).

/**
 * `k` and the word `mot`, plural where k is not 1: "1 comparaison", "3
 * comparaisons".
 * @param {number} k
 * @param {string} mot
 */
const pluriel = (k, mot) => `${k} ${mot}${k === 1 ? "" : "s"}`;

export const MESSAGES = {
  // The skeleton: the controls, the help and the legend.
  commandes: "Commandes de lecture",
  debut: "Début",
  debutTitre: "Début (Origine)",
  etapePrecedente: "Étape précédente",
  etapePrecedenteTitre: "Étape précédente (Maj+←, Page précédente)",
  pasPrecedent: "Pas précédent",
  pasPrecedentTitre: "Pas précédent (←)",
  lecture: "▶ Lecture",
  pause: "❚❚ Pause",
  lectureTitre: "Lecture ou pause (espace)",
  pasSuivant: "Pas suivant",
  pasSuivantTitre: "Pas suivant (→)",
  etapeSuivante: "Étape suivante",
  etapeSuivanteTitre: "Étape suivante (Maj+→, Page suivante)",
  fin: "Fin",
  finTitre: "Fin (Fin)",
  position: "Position",
  vitesse: "Vitesse",
  horloge: "Horloge",
  horlogeEtapes: "par étape",
  horlogeComparaisons: "par comparaisons",
  aideTouches: "Aide et touches",
  aideTouchesTitre: "Aide et touches (?)",
  aide: "Chaque panneau montre un tri de la table : la hauteur d'une barre est sa valeur. La plage de l'étape en cours (une insertion, une fusion, une partition) est encadrée, la coupure d'une fusion en pointillés, l'élément placé (inséré, ou le pivot) marqué en orange et hachuré. Chaque pas est une comparaison, une écriture, un échange, un appel ou un retour, avec sa ligne du code allumée et les variables du code.",
  toucheEspace: "espace",
  toucheEspaceEffet: "lecture ou pause, quel que soit le bouton choisi",
  touchesFleches: "→ ←",
  touchesFlechesEffet: "un pas en avant, en arrière",
  touchesEtapes: "Maj+→ Maj+←, Page suivante, Page précédente",
  touchesEtapesEffet: "une étape entière en avant, en arrière",
  touchesBouts: "Origine, Fin",
  touchesBoutsEffet: "l'entrée, la fin",
  toucheAide: "?",
  toucheAideEffet: "cette aide (Échap la ferme)",
  aideAdresse: "L'adresse suit la page : #etape=K ouvre à la fin de l'étape K, #pas=K au pas K ; #table=5,1,4&tris=fr trace cette table, #taille=24&entree=orgue&tris=ifr cette taille et cette forme.",
  legende: "Légende",
  legendeDedans: "dans la plage",
  legendeDehors: "hors plage",
  legendePlace: "placé",
  legendeCompares: "comparés",
  legendeEcrit: "écrit",
  legendeLu: "lu",
  legendePlage: "plage",
  legendeCoupure: "coupure",
  legendeAg: "ag",
  legendeAd: "ad",
  legendeAppelCourant: "appel en cours",
  legendeAppelFini: "appel fini",
  sansScript: "Cette page montre les étapes avec JavaScript : activez-le pour la lire.",

  // The legend and the notes the script adds.
  legendeRangs: "copies d'une valeur par rang dans l'entrée : la première dans la couleur " +
    "de sa barre, les suivantes fondues vers l'encre du texte",
  /** @param {number} max */
  sansDetail: (max) => `Au-delà de ${max} éléments, la page joue les étapes entières ` +
    "(insertions, fusions, partitions), sans leurs comparaisons, écritures et appels.",

  // The player's status line and speeds: a position on a clock, with
  // fine steps or coarse ones.
  /** @param {number} P @param {number} fin @param {boolean} detail */
  positionEtapes: (P, fin, detail) => `${detail ? "pas" : "étape"} ${P} sur ${fin}`,
  /** @param {number} c @param {number} total */
  positionComparaisons: (c, total) => `${c} comparaisons sur ${total}`,
  /** @param {number} v @param {boolean} detail */
  parSeconde: (v, detail) => `${v} ${detail ? "pas" : v > 1 ? "étapes" : "étape"}/s`,

  // A panel: its caption at the input, its totals, the end, the code's
  // and the table's names for screen readers, a comparison's answer.
  entree: "entrée",
  /**
   * @param {{ detail: boolean, k: number, fin: number, c: number, C: number,
   *   comparaisons: number, totalComparaisons: number, ecritures: number,
   *   totalEcritures: number }} t
   */
  totaux: (t) => `${t.detail ? `pas ${t.k}/${t.fin} · ` : ""}étape ${t.c}/${t.C} · ` +
    `${t.comparaisons}/${t.totalComparaisons} comparaisons · ` +
    `${t.ecritures}/${t.totalEcritures} écritures`,
  trie: "trié",
  /** @param {string} nom */
  codeDe: (nom) => `code de ${nom}`,
  /** @param {string[]} valeurs */
  table: (valeurs) => `table : ${valeurs.join(", ")}`,
  /** @param {boolean} reponse */
  reponse: (reponse) => (reponse ? "oui" : "non"),

  // What the live region tells after a move: each panel's coarse step.
  /** @param {string} nom @param {number} c @param {string} legende */
  annonceEtape: (nom, c, legende) => `${nom}, étape ${c} : ${legende}`,
  separateurAnnonces: ". ",

  // "Copier le lien".
  copierLien: "Copier le lien",
  copierLienTitre: "Copier l'adresse de l'étape montrée",
  lienCopie: "Lien copié",
  /** @param {string} adresse */
  copieRefusee: (adresse) => `Copie refusée : ${adresse}`,

  // The sound.
  son: "Son",
  sonTitre: "Un son par valeur comparée, plus aigu pour une plus grande",

  // The prediction mode: its controls, its keys, its questions and
  // verdicts.
  predire: "Prédire",
  predireTitre: "Deviner chaque pas avant de le voir",
  question: "Question ",
  questionArrivee: "où va chaque élément",
  questionComparaisons: "combien de comparaisons",
  /** @param {number} justes @param {number} repondues */
  score: (justes, repondues) => `score : ${pluriel(justes, "juste")} sur ${repondues}`,
  touchesPredire: "En mode prédiction et en exercice (boutons Prédire et Exercice) :",
  /** @type {Array<[string, string]>} */
  touchesDuMode: [
    ["→, Maj+→, Page suivante, espace",
     "s'arrêtent avant un pas qui pose une question et la posent, le focus sur " +
     "son champ ou son premier choix ; tant qu'elle attend sa réponse, y " +
     "ramènent le focus (hors du champ, dont ces touches sont les siennes) ; " +
     "chaque panneau avance seul, et attend à sa question ; → après un verdict " +
     "passe à la suite"],
    ["Tab, Maj+Tab", "d'un choix à l'autre, du champ au bouton Répondre, " +
     "puis par le code du panneau à la question du suivant"],
    ["Entrée", "répond : le choix qui a le focus, ou la position ou le nombre tapé ; " +
     "le verdict reste affiché, le focus sur la question suivante qui attend, sinon " +
     "sur Continuer, qui passe à la suite (Entrée ou espace, ou un clic sur le " +
     "panneau) et reprend la lecture qu'une question a arrêtée"],
    ["←, Maj+←, Origine, Fin", "retirent la question qui attend (hors du champ) ; " +
     "elle est reposée au prochain pas en avant vers son pas"],
  ],
  /** @param {string} nom */
  questionSur: (nom) => `Question sur ${nom}`,
  repondre: "Répondre",
  aideSortie: "Cliquez la tête qui sort, sous la table, ou son bouton.",
  aideArrivee: "Cliquez la barre où il arrivera, ou tapez sa position.",
  /** @param {number} first @param {number | null} coupure @param {number} size */
  plage: (first, coupure, size) =>
    (coupure === null ? `[${first}, ${size})` : `[${first}, ${coupure}, ${size})`),
  // A coarse step by its sort's method, in the count question.
  operation: { insertion: "l'insertion", fusion: "la fusion", rapide: "la partition" },
  /** @param {string} operation @param {string} plage */
  combien: (operation, plage) => `Combien de comparaisons fera ${operation} de ${plage} ?`,
  /** @param {number} c @param {string} pourquoi */
  combienVerite: (c, pourquoi) => `${pluriel(c, "comparaison")} (${pourquoi})`,
  // Why a step makes its count: an insertion's key compared with each
  // element it passes and the one it stops at; a partition's every
  // element with the pivot; a merge until one half is used up.
  /** @param {string} v @param {string[]} vus */
  compteInsertion: (v, vus) => `la clé ${v} est comparée à ${vus.join(" puis ")}`,
  /** @param {string} plage @param {string} pivot */
  comptePartition: (plage, pivot) => `chaque élément de ${plage} est comparé au pivot ${pivot}`,
  /** @param {number} n @param {number} reste */
  compteFusion: (n, reste) => `${n} éléments à placer, ` +
    `${reste === 1 ? "le dernier recopié" : `les ${reste} derniers recopiés`} sans comparaison ` +
    "une fois une moitié épuisée",
  /** @param {string} v @param {string} plage */
  ouInserer: (v, plage) => `Où ${v} va-t-il s'insérer dans ${plage} ?`,
  /** @param {string} v @param {string} plage */
  ouPivot: (v, plage) => `Où le pivot ${v} va-t-il se placer dans ${plage} ?`,
  /** @param {string} pourquoi @param {string} v @param {number} p */
  arriveeVerite: (pourquoi, v, p) => `${v} va en position ${p} (${pourquoi})`,
  // Why an element lands where it does: an insertion's key after its
  // neighbour no greater and before its greater one (either may be
  // missing, at an end of the range), a pivot after the elements no
  // greater than it.
  /** @param {string | null} g @param {string} v @param {string | null} d */
  entreVoisins: (g, v, d) => [g === null ? null : `${g} ≤`, v, d === null ? null : `< ${d}`]
    .filter((x) => x !== null).join(" "),
  /** @param {number} n @param {string} v */
  pivotApres: (n, v) => `${n === 0 ? "aucun élément" : pluriel(n, "élément")} de la plage ≤ ${v}`,
  // What a panel says while a question waits, none of it the answer: the
  // coarse step asked about, and the state before the step.
  /** @type {Record<import("./donnees.js").Methode, string>} */
  nomEtape: { insertion: "insertion", fusion: "fusion", rapide: "partition" },
  /** @param {string} nom @param {string} plage */
  etapeDemandee: (nom, plage) => `${nom} ${plage}`,
  /** @param {string} operation @param {string} plage */
  etapeCommence: (operation, plage) => `${operation} de ${plage} commence`,
  /** @param {string} v @param {number} p */
  cleDeCote: (v, p) => `cle ← A[${p}] : la clé ${v} est mise de côté`,
  /** @param {string} v @param {string} plage */
  pivotEnAttente: (v, plage) => `le pivot ${v} attend sa place dans ${plage}`,
  /** @param {string} ag @param {string} ad @param {number} p */
  tetesEnAttente: (ag, ad, p) => `${ag} et ${ad} en tête, pour la position ${p}`,
  /** @param {string} v @param {string} j @param {string} pivot */
  faceAuPivot: (v, j, pivot) => `${v} (position ${j}) face au pivot ${pivot}`,
  /** @param {string} v @param {string} cellule */
  tete: (v, cellule) => `${v} (${cellule})`,
  /** @param {number} p @param {string} ag @param {string} ad */
  quiSort: (p, ag, ad) => `Qui va en position ${p} : ${ag} ou ${ad} ?`,
  // Why a head comes out: less, equal (ad first at a tie), greater.
  /** @param {string} va @param {string} vb */
  sortieMoins: (va, vb) => `${va} < ${vb}`,
  /** @param {string} va @param {string} vb */
  sortieEgales: (va, vb) => `${va} = ${vb}, à égalité ad d'abord`,
  /** @param {string} va @param {string} vb */
  sortiePlus: (va, vb) => `${va} > ${vb}`,
  /** @param {string} pourquoi @param {string} tete @param {number} p */
  sortieVerite: (pourquoi, tete, p) => `${pourquoi} : ${tete} va en position ${p}`,
  /** @param {string} v @param {string} j @param {string} pivot */
  quelCote: (v, j, pivot) => `${v} (position ${j}) va-t-il à gauche ou à droite du pivot ${pivot} ?`,
  /** @param {string} pivot */
  aGauche: (pivot) => `à gauche (≤ ${pivot})`,
  /** @param {string} pivot */
  aDroite: (pivot) => `à droite (> ${pivot})`,
  /** @param {string} v @param {string} pivot */
  coteGauche: (v, pivot) => `${v} ≤ ${pivot} : à gauche`,
  /** @param {string} v @param {string} pivot */
  coteDroite: (v, pivot) => `${v} > ${pivot} : à droite`,
  /** @param {string} verite */
  juste: (verite) => `Juste : ${verite}.`,
  /** @param {string} reponse @param {string} verite */
  faux: (reponse, verite) => `Faux (${reponse}) : ${verite}.`,
  continuer: "Continuer",
  continuerTitre: "La suite (→, Entrée ou espace ; la lecture reprend si une question l'a arrêtée)",

  // The form "Autre table": its fields, its sorts, its status line, and
  // the sentence of a build without the page's program. Its refusals are
  // tri-stats' own, which the program gives. The sentences that name a
  // command line take `commande`, which writes one as the page shows it.
  autreTable: "Autre table",
  /**
   * @template T
   * @param {(texte: string) => T} commande
   */
  autreTableQuoi: (commande) => ["Tracer les tris sur une table tapée, ou sur une taille et une " +
    "forme d'entrée, comme ", commande("tri-stats --table"), " et ", commande("-e"), " :"],
  /**
   * @template T
   * @param {(texte: string) => T} commande
   */
  autreTableSansProgramme: (commande) => ["Ce tri-stats est construit sans le programme de la " +
    "page : elle ne peut pas tracer une autre table (",
    commande("tri-stats --trace lettres --html --table valeurs"), " l'écrit)."],
  autreParValeurs: "Valeurs",
  autreParForme: "Taille et forme",
  autreGenre: "Entrée",
  autreValeurs: "Valeurs (séparées par des blancs, des virgules ou des points-virgules)",
  autreTaille: "Taille",
  autreForme: "Forme",
  // Each shape of -e by its name there, as people write it; the shapes
  // that take a number, with its words.
  /** @type {Array<[string, string]>} */
  autreFormes: [
    ["aleatoire", "aléatoire (la table de tri)"], ["croissante", "croissante"],
    ["decroissante", "décroissante"], ["presque-triee", "presque triée"],
    ["permutation", "permutation"], ["constante", "constante"],
    ["valeurs", "valeurs:K"], ["orgue", "orgue"], ["dents", "dents:K"],
    ["queue", "queue:P"], ["decalee", "décalée"],
  ],
  /** @type {Record<string, string>} */
  autreParametres: { valeurs: "K, nombre de valeurs", dents: "K, nombre de dents", queue: "P, pourcentage" },
  autreTris: "Tris",
  /** @type {Record<string, string>} */
  autreNomsTris: { i: "insertion (i)", f: "fusion (f)", r: "rapide (r)" },
  tracer: "Tracer",
  traceEnCours: "Tracé en cours…",

  // The exercises: the mode's button and choices, the attempt's progress,
  // the mistake the answers fit (each version's own words and sentence
  // are the program's), the end and its code.
  exercice: "Exercice",
  exerciceTitre: "Un exercice qui se corrige seul : une table tirée d'une graine, chaque élément à placer l'un après l'autre, puis le score, l'erreur reconnue et un code à rendre",
  exerciceSansProgramme: "Ce tri-stats est construit sans le programme de la page : elle ne peut pas tirer d'exercice.",
  exerciceTri: "Tri ",
  exerciceTaille: "Taille ",
  nouvelEssai: "Nouvel essai",
  nouvelEssaiTitre: "Une autre table, tirée d'une nouvelle graine, pour le tri et la taille choisis",
  /** @param {string} nom @param {number} n @param {number} graine */
  exerciceQuoi: (nom, n, graine) => `Exercice : ${nom}, ${n} éléments, graine ${graine}`,
  /** @param {number} k @param {number} n @param {number} justes */
  avancement: (k, n, justes) => `question ${k} sur ${n} · ${pluriel(justes, "juste")}`,
  /** @param {number} n @param {number} justes */
  avancementFini: (n, justes) => `${pluriel(n, "question")} · ${pluriel(justes, "juste")}`,
  /** @param {string[]} reponses */
  horsDesReponses: (reponses) => `Répondez par une position de la plage, de ${reponses[0]} à ` +
    `${reponses[reponses.length - 1]}.`,
  /** @param {string} titre @param {string} explication */
  diagnosticNomme: (titre, explication) => `Erreur reconnue : ${titre}. ${explication}`,
  /** @param {string[]} titres */
  diagnosticIndecis: (titres) => `Vos réponses vont avec plus d'une erreur connue (${titres.join(" ou ")}) : ` +
    "les questions suivantes les départageront.",
  diagnosticInconnu: "Vos réponses ne vont avec aucune des erreurs connues de ce tri.",
  resultat: "Résultat",
  /** @param {number} justes @param {number} n */
  scoreExercice: (justes, n) => `Score : ${justes}/${n}`,
  codeARendre: "Code à rendre :",
  /** @param {string} code */
  codeEnToutes: (code) => `code ${code.split("").join(" ")}`,
  copierCode: "Copier le code",
  codeCopie: "Code copié",
  /** @param {string} code */
  copieCodeRefusee: (code) => `Copie refusée : ${code}`,
  finSansFaute: "Aucune erreur : chaque réponse est celle du tri.",
  questionsManquees: "Questions manquées :",
  /** @param {number} n @param {string} texte @param {string} donnee @param {string} attendue */
  questionManquee: (n, texte, donnee, attendue) =>
    `question ${n} : ${texte} Répondu ${donnee}, attendu ${attendue}.`,
  revoir: "Revoir le tri",
  revoirTitre: "Rejouer ce tri depuis l'entrée, chaque pas montré",
  /** @param {number} justes @param {number} n @param {string} code @param {string | null} erreur */
  exerciceFini: (justes, n, code, erreur) => `Exercice terminé : ${justes}/${n}, code ${code}.` +
    (erreur === null ? "" : ` ${erreur}`),
  /** @param {string} titre */
  erreurReconnue: (titre) => `Erreur reconnue : ${titre}.`,
  /** @param {string[]} titres */
  erreursIndecises: (titres) => `Vos réponses vont avec plus d'une erreur connue : ${titres.join(" ou ")}.`,
  erreurInconnue: "Aucune des erreurs connues ne va avec vos réponses.",
  // The printed set of exercises: its controls, each sheet and its key.
  serie: "Série à imprimer",
  serieNombre: "Nombre de feuilles : ",
  imprimerSerie: "Imprimer la série…",
  imprimerSerieTitre: "Une feuille par élève, chacune sa table tirée de sa graine et les questions à remplir, puis les corrigés",
  serieTropDeTables: "La série demande plus de tables différentes que le tri et la taille choisis n'en tirent : imprimez moins de feuilles.",
  /** @param {number} max */
  serieNombreInvalide: (max) => `Le nombre de feuilles va de 1 à ${max}.`,
  /** @param {number} k @param {number} n @param {string} nom @param {number} taille @param {string} graine */
  serieEnTete: (k, n, nom, taille, graine) => `Exercice ${k}/${n} : ${nom}, ${taille} éléments, graine ${graine}`,
  serieNomEleve: "Nom :",
  // What each sort's questions are answered with.
  /** @type {Record<import("./donnees.js").Methode, string>} */
  serieConsigne: {
    insertion: "Jouez le tri sur cette table et répondez à chaque question dans l'ordre : la position où la clé se pose. La page ouvre le même exercice à sa graine, et le corrige.",
    fusion: "Jouez le tri sur cette table et répondez à chaque question dans l'ordre : la tête qui sort, ag ou ad. La page ouvre le même exercice à sa graine, et le corrige.",
    rapide: "Jouez le tri sur cette table et répondez à chaque question dans l'ordre : à gauche ou à droite du pivot, puis la position où le pivot se place. La page ouvre le même exercice à sa graine, et le corrige.",
  },
  serieReponse: "réponse :",
  /** @param {number} k @param {number} n @param {string} graine */
  serieCorrige: (k, n, graine) => `Corrigé de l'exercice ${k}/${n}, graine ${graine}`,
  /** @param {string} juste @param {string} verite */
  serieReponseJuste: (juste, verite) => `${juste} : ${verite}`,

  // The printed worksheet and its key, and the form that chooses them.
  imprimer: "Imprimer…",
  imprimerTitre: "Choisir la feuille d'exercices et son corrigé, puis les imprimer",
  feuilleReglages: "Feuille à imprimer",
  feuilleTris: "Tris imprimés",
  feuilleComptes: "le nombre de comparaisons de chaque étape sur la feuille",
  feuilleQuestions: "Questions :",
  feuilleSansQuestions: "aucune",
  feuilleQuestionsAide: "Les questions du mode prédiction, sous l'étape qu'elles demandent, " +
    "une ligne pour la réponse ; leurs réponses au corrigé. Avec «\u00a0combien de comparaisons\u00a0», " +
    "la feuille ne donne pas les comptes : ce sont les réponses.",
  feuilleImprimer: "Imprimer",
  feuilleFermer: "Fermer",
  // The input named in words: "entrée presque triée, 6 éléments".
  /** @param {string} entree @param {number} n */
  feuilleQuoi: (entree, n) => `entrée ${entree}, ${n} ${n > 1 ? "éléments" : "élément"}`,
  /** @param {string} quoi @param {boolean} questions */
  consigne: (quoi, questions) => `${quoi}. Sous chaque étape, écrivez la table telle qu'elle la laisse` +
    (questions ? ", après avoir répondu à ses questions." : "."),
  // Beyond a page's width of cells: the captions and the questions alone.
  /** @param {string} quoi */
  consigneQuestions: (quoi) => `${quoi}. Sous chaque étape, répondez à ses questions.`,
  /** @param {number} k */
  numeroQuestion: (k) => `${k}.`,
  reponseVide: "Réponse :",
  /** @param {string} verite */
  reponseCorrigee: (verite) => `Réponse : ${verite}.`,
  /** @param {string} nom */
  corrige: (nom) => `Corrigé : ${nom}`,
  /** @param {number} max @param {string} lettre */
  corrigeTropLong: (max, lettre) => `Au-delà de ${max} éléments, le corrigé n'est pas ` +
    `imprimé : tri-stats --trace ${lettre} --csv donne la table après chaque étape.`,
};

/** @typedef {typeof MESSAGES} Messages */
