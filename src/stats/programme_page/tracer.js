// The page's face of its program, appended inside the module by the
// WebAssembly build (--post-js): ProgrammeTri(programme) makes the object
// `programme` the program, at once (its bytes are compiled from the script
// itself, synchronously: nothing is fetched), and then
//   programme.tracer({tris: "ifr", table: "5 1 4 2 3"})
//   programme.tracer({tris: "fr", taille: "24", entree: "orgue"})
// traces what `tri-stats --trace ifr --html --table "5 1 4 2 3"` and
// `tri-stats --trace fr --html -e orgue -- 24` trace (`entree` left out: no
// -e; `stabilite: true`: --stabilite), and returns the page's parts,
//   {titre, donnees, teintes}
// (the title as text, the data block #donnees and the colours #teintes as
// their JSON text), or {erreur} with the message tri-stats gives for the
// same request; and
//   programme.exercice({tri: "r", taille: "6", graine: "123", reponses: "0 1"})
// returns the exercise of that sort (its letter), size and seed, answered
// so far as `reponses` says (each answer its index among its question's,
// separated by blanks or commas; left out: none),
//   {essai, diagnostic}
// as their JSON text (the attempt: its table, its questions, each named
// wrong version's answers; what the answers come to: the score, the
// mistake they fit, the result code once every question is answered), or
// {erreur} with what was wrong. Each field is text, the form's or the
// address's as typed.

// Calls `appel` with each of `textes` as UTF-8 in the program's memory and
// its length in bytes (a NUL inside is kept), an absent one as a null
// pointer and 0; what it returns, or {erreur} where memory ran out first.
function avecTextes(textes, appel) {
  const pointeurs = [];
  const places = [];
  try {
    for (const texte of textes) {
      if (texte === undefined || texte === null) {
        pointeurs.push(0, 0);
        continue;
      }
      const chaine = String(texte);
      const octets = lengthBytesUTF8(chaine);
      const place = _malloc(octets + 1);
      if (!place) {
        // As tri-stats words an allocation that fails on its arguments.
        return { erreur: "mémoire insuffisante pour lire la ligne de commande" };
      }
      places.push(place);
      stringToUTF8(chaine, place, octets + 1);
      pointeurs.push(place, octets);
    }
    return appel(pointeurs);
  } finally {
    for (const place of places) _free(place);
  }
}

Module["tracer"] = function (demande) {
  return avecTextes([demande.tris, demande.table, demande.taille, demande.entree], (pointeurs) => {
    const trace = _tracerPage(...pointeurs, demande.stabilite ? 1 : 0);
    if (!trace) return { erreur: UTF8ToString(_partiePage(0)) };
    return {
      titre: UTF8ToString(_partiePage(0)),
      donnees: UTF8ToString(_partiePage(1)),
      teintes: UTF8ToString(_partiePage(2)),
    };
  });
};

Module["exercice"] = function (demande) {
  return avecTextes([demande.tri, demande.taille, demande.graine, demande.reponses], (pointeurs) => {
    if (!_exercicePage(...pointeurs)) return { erreur: UTF8ToString(_partiePage(0)) };
    return { essai: UTF8ToString(_partiePage(0)), diagnostic: UTF8ToString(_partiePage(1)) };
  });
};
