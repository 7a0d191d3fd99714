// --verifier's report of a graded code, as text and as CSV.

#include "verification.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "commun/arguments.hpp"
#include "stats/ecrits/colonnes/alignement.hpp"

namespace {

// The lines of a mistake's explanation are cut within this many columns,
// after the indent that sets them under the mistake's name.
constexpr std::size_t COLONNES = 80;
constexpr std::string_view RETRAIT = "  ";

std::string tableEnTexte(const std::vector<int64_t>& table) {
  std::string texte;
  for (const int64_t v : table) {
    if (!texte.empty()) texte += ' ';
    texte += std::to_string(v);
  }
  return texte;
}

// The verdict as the CSV names it: a mistake by its version's name.
std::string nomDuDiagnostic(const Diagnostic& d) {
  if (d.verdict == Verdict::nommee) {
    return std::string(versionFautive(d.fautes.front()).nom);
  }
  return std::string(nomVerdict(d.verdict));
}

std::string score(const CodeLu& lu) {
  return std::to_string(justes(lu.essai, lu.reponses)) + "/" +
         std::to_string(lu.essai.questions.size());
}

// What a question is about, as the page asks it: the key or the pivot and
// the range it lands in, the two heads, the compared value and the pivot.
std::string sujet(const QuestionPosee& q, Methode m) {
  std::string plage = "[";
  plage += std::to_string(q.first) + ", " + std::to_string(q.size) + ")";
  switch (q.sorte) {
    case Question::arrivee:
      return (triMontre(m).brouillon == Brouillon::cle ? "clé " : "pivot ") +
             std::to_string(q.plage.back()) + " dans " + plage;
    case Question::sortie:
      return "ag " + std::to_string(q.va) + ", ad " + std::to_string(q.vb);
    case Question::cote:
      return std::to_string(q.va) + ", pivot " + std::to_string(q.vb);
  }
  return "";
}

// `texte` in lines of at most COLONNES columns after RETRAIT, cut between
// words, each line ended.
std::string enLignes(std::string_view texte) {
  std::string lignes, ligne;
  for (std::size_t debut = 0; debut < texte.size();) {
    std::size_t fin = texte.find(' ', debut);
    if (fin == std::string_view::npos) fin = texte.size();
    const std::string_view mot = texte.substr(debut, fin - debut);
    if (!ligne.empty() &&
        RETRAIT.size() + largeur(ligne) + 1 + largeur(mot) > COLONNES) {
      lignes += std::string(RETRAIT) + ligne + "\n";
      ligne.clear();
    }
    if (!ligne.empty()) ligne += ' ';
    ligne += mot;
    debut = fin + 1;
  }
  if (!ligne.empty()) lignes += std::string(RETRAIT) + ligne + "\n";
  return lignes;
}

// The mistake's lines: none, the one named and why, the candidates not
// yet told apart, or none of those known.
std::string erreurEnTexte(const Diagnostic& d) {
  switch (d.verdict) {
    case Verdict::aucune:
      return "erreur : aucune\n";
    case Verdict::nommee: {
      const VersionFautive& v = versionFautive(d.fautes.front());
      return "erreur : " + std::string(v.titre) + " (" + std::string(v.nom) +
             ")\n" + enLignes(v.explication);
    }
    case Verdict::indecise: {
      std::string candidats = d.programme ? "aucune" : "";
      for (const Faute f : d.fautes) {
        if (!candidats.empty()) candidats += " ou ";
        candidats += versionFautive(f).titre;
      }
      return "erreur : pas encore départagée : " + candidats + "\n";
    }
    case Verdict::inconnue:
      return "erreur : aucune des erreurs connues\n";
  }
  return "";
}

// The columns of a question's line, the numbers aligned right.
constexpr std::array<std::string_view, 7> COLONNES_QUESTION = {
    "question", "pas", "genre", "sur", "réponse", "attendue", "juste"};
constexpr std::array<bool, 7> A_DROITE = {true, true, false, false,
                                          true, true, false};

}  // namespace

std::string enteteVerificationCsv() {
  return "rank,code,algorithm,size,seed,table,question,step,kind,answer,"
         "expected,right,mistake,score\n";
}

std::string verificationCsv(std::size_t rang, const CodeLu& lu) {
  const Essai& e = lu.essai;
  const std::string debut =
      std::to_string(rang) + "," + coderEssai(e, lu.reponses) + "," +
      std::string(1, triDe(e.exercice.methode).lettre) + "," +
      std::to_string(e.exercice.taille) + "," +
      std::to_string(e.exercice.graine) + "," + tableEnTexte(e.table) + ",";
  const std::string fin = "," + nomDuDiagnostic(diagnostiquer(e, lu.reponses)) +
                          "," + score(lu) + "\n";
  std::string lignes;
  for (std::size_t k = 0; k < e.questions.size(); ++k) {
    const QuestionPosee& q = e.questions[k];
    lignes += debut + std::to_string(k + 1) + "," + std::to_string(q.pas) +
              "," + std::string(nomQuestion(q.sorte)) + "," +
              nomReponse(q, lu.reponses[k]) + "," + nomReponse(q, q.juste) +
              "," + (lu.reponses[k] == q.juste ? "true" : "false") + fin;
  }
  return lignes;
}

std::string verificationTexte(std::size_t rang, const CodeLu& lu) {
  const Essai& e = lu.essai;
  const Algorithme& tri = triDe(e.exercice.methode);
  std::vector<std::array<std::string, COLONNES_QUESTION.size()>> lignes;
  lignes.push_back({});
  for (std::size_t c = 0; c < COLONNES_QUESTION.size(); ++c) {
    lignes.back()[c] = COLONNES_QUESTION[c];
  }
  for (std::size_t k = 0; k < e.questions.size(); ++k) {
    const QuestionPosee& q = e.questions[k];
    const bool juste = lu.reponses[k] == q.juste;
    lignes.push_back({std::to_string(k + 1), std::to_string(q.pas),
                      std::string(nomQuestion(q.sorte)),
                      sujet(q, e.exercice.methode),
                      nomReponse(q, lu.reponses[k]), nomReponse(q, q.juste),
                      juste ? "oui" : "non"});
  }
  std::array<std::size_t, COLONNES_QUESTION.size()> largeurs{};
  for (const auto& l : lignes) {
    for (std::size_t c = 0; c < l.size(); ++c) {
      largeurs[c] = std::max(largeurs[c], largeur(l[c]));
    }
  }
  std::string texte = "code " + std::to_string(rang) + " : " +
                      coderEssai(e, lu.reponses) + "\n" + tri.titre + ", " +
                      nombreElements(e.exercice.taille) + ", graine " +
                      std::to_string(e.exercice.graine) +
                      "\ntable : " + tableEnTexte(e.table) + "\n";
  for (const auto& l : lignes) {
    std::string ligne;
    for (std::size_t c = 0; c < l.size(); ++c) {
      if (c > 0) ligne += "  ";
      ligne += A_DROITE[c]        ? aDroite(l[c], largeurs[c])
               : c + 1 < l.size() ? aGauche(l[c], largeurs[c])
                                  : l[c];
    }
    texte += ligne + "\n";
  }
  return texte + erreurEnTexte(diagnostiquer(e, lu.reponses)) +
         "score : " + score(lu) + "\n\n";
}
