// End-to-end tests of --verifier: result codes given as arguments and as
// lines of standard input, graded as text and as CSV (the rows assembled
// here from each attempt's questions), each named version's answers named,
// 30 codes with one bad line, and each refusal: its message, the other
// codes still graded, the status; -o's file written only where every code
// is graded; the command line's faults; and a line of 16 MiB read under an
// 8 MiB data limit (the line alone under the sanitizers, whose shadow
// memory cannot live under such a limit).

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "essais.hpp"
#include "stats/execution/verifier.hpp"
#include "stats/mesure/exercice/code.hpp"
#include "stats/mesure/exercice/tirage.hpp"

#include "tri_stats_e2e.hpp"

namespace {

using namespace tri_stats_e2e;

using essais::justes;
using essais::METHODES;

// Version v's answers, the right one where its rule leads to none.
std::vector<uint32_t> deLaVersion(const Essai& e, std::size_t v) {
  std::vector<uint32_t> r = justes(e);
  for (std::size_t q = 0; q < r.size(); ++q) {
    if (e.fautives[v][q]) r[q] = *e.fautives[v][q];
  }
  return r;
}

// A code, what it is answered, and the mistake those answers make.
struct Copie {
  Essai essai;
  std::vector<uint32_t> reponses;
  std::string erreur;
  std::string code() const { return coderEssai(essai, reponses); }
};

// The CSV rows of `c` as the `rang`-th code: a row a question, each with
// the code's fields, its step, kind, the answer given and the right one by
// their names, the mistake and the score.
std::string lignesCsv(std::size_t rang, const Copie& c) {
  const Essai& e = c.essai;
  std::string table;
  for (const int64_t v : e.table) {
    if (!table.empty()) table += ' ';
    table += std::to_string(v);
  }
  std::size_t k = 0;
  for (std::size_t q = 0; q < e.questions.size(); ++q) {
    k += c.reponses[q] == e.questions[q].juste;
  }
  const std::string score =
      std::to_string(k) + "/" + std::to_string(e.questions.size());
  std::string lignes;
  for (std::size_t q = 0; q < e.questions.size(); ++q) {
    const QuestionPosee& x = e.questions[q];
    lignes += std::to_string(rang) + "," + c.code() + "," +
              triDe(e.exercice.methode).lettre + "," +
              std::to_string(e.exercice.taille) + "," +
              std::to_string(e.exercice.graine) + "," + table + "," +
              std::to_string(q + 1) + "," + std::to_string(x.pas) + "," +
              std::string(nomQuestion(x.sorte)) + "," +
              nomReponse(x, c.reponses[q]) + "," + nomReponse(x, x.juste) +
              "," + (c.reponses[q] == x.juste ? "true" : "false") + "," +
              c.erreur + "," + score + "\n";
  }
  return lignes;
}

const std::string ENTETE =
    "rank,code,algorithm,size,seed,table,question,step,kind,answer,expected,"
    "right,mistake,score\n";

// Insertion of 6 values, seed 123456789 (6 5 2 3 3 7): the second 3 put
// before the first.
Copie insertionEgales() {
  Essai e = preparerEssai({Methode::insertion, 6, 123456789});
  auto r = deLaVersion(e, 0);
  return {std::move(e), std::move(r), "insertion-egales"};
}

TEST(Verifier, GradesACodeAsText) {
  const Copie c = insertionEgales();
  ASSERT_EQ(c.code(), "083NQK8NKP5");
  const Resultat r = lancer({"tri-stats", "--verifier", "083NQK8NKP5"});
  EXPECT_EQ(r.statut, 0) << r.erreurs;
  EXPECT_EQ(r.erreurs, "");
  EXPECT_EQ(
      r.sortie,
      "code 1 : 083NQK8NKP5\n"
      "Tri par insertion (i), 6 éléments, graine 123456789\n"
      "table : 6 5 2 3 3 7\n"
      "question  pas  genre    sur                réponse  attendue  juste\n"
      "       1    1  arrivee  clé 5 dans [0, 2)        0         0  oui\n"
      "       2    4  arrivee  clé 2 dans [0, 3)        0         0  oui\n"
      "       3    9  arrivee  clé 3 dans [0, 4)        1         1  oui\n"
      "       4   15  arrivee  clé 3 dans [0, 5)        1         2  non\n"
      "       5   21  arrivee  clé 7 dans [0, 6)        5         5  oui\n"
      "erreur : la clé passe devant ses égales (insertion-egales)\n"
      "  Vos réponses font passer la clé devant les valeurs égales à elle, "
      "comme si\n"
      "  elle reculait tant que cle ≤ A[j] : elle ne recule que tant que "
      "cle < A[j], et\n"
      "  se pose donc juste après les valeurs égales à elle, qui restent "
      "devant.\n"
      "score : 4/5\n\n");
}

TEST(Verifier, GradesTheRightAnswersAndEachVersionsAsCsv) {
  std::vector<Copie> copies;
  std::mt19937 aleas(4);
  for (const Methode m : METHODES) {
    for (const uint32_t n : {4u, 7u, 12u}) {
      Essai e = preparerEssai({m, n, static_cast<uint32_t>(aleas())});
      copies.push_back({e, justes(e), "aucune"});
      for (std::size_t v = 0; v < e.versions.size(); ++v) {
        copies.push_back(
            {e, deLaVersion(e, v), std::string(e.versions[v].nom)});
      }
    }
  }
  std::vector<std::string> argv = {"tri-stats", "--csv", "--verifier"};
  std::string attendue = ENTETE;
  for (std::size_t k = 0; k < copies.size(); ++k) {
    argv.push_back(copies[k].code());
    attendue += lignesCsv(k + 1, copies[k]);
  }
  const Resultat r = lancer(argv);
  EXPECT_EQ(r.statut, 0) << r.erreurs;
  EXPECT_EQ(r.erreurs, "");
  EXPECT_EQ(r.sortie, attendue);
}

// 30 codes a line on standard input, the 17th with a character changed:
// the 29 others graded in order, the one refused, status 1.
TEST(Verifier, GradesTheLinesOfStandardInputAndRefusesTheBadOne) {
  Fichiers f;
  std::mt19937 aleas(30);
  std::string lignes, attendue = ENTETE, mauvais;
  for (std::size_t k = 1; k <= 30; ++k) {
    const Methode m = METHODES[k % 3];
    Essai e = preparerEssai(
        {m, static_cast<uint32_t>(4 + k % 9), static_cast<uint32_t>(aleas())});
    const bool juste = k % 2 == 0;
    Copie c{e, juste ? justes(e) : deLaVersion(e, 0),
            juste ? "aucune" : std::string(e.versions[0].nom)};
    std::string code = c.code();
    if (k == 17) {
      code[SYMBOLES_ENTETE] = code[SYMBOLES_ENTETE] == 'Z' ? 'Y' : 'Z';
      mauvais = code;
    } else {
      attendue += lignesCsv(k, c);
    }
    // Blanks and a carriage return around some, as a file pasted keeps.
    lignes += (k % 5 == 0 ? "  " : "") + code + (k % 7 == 0 ? "\r\n" : "\n");
  }
  const Resultat r =
      lancer({"tri-stats", "--verifier", "--csv", "-"}, Sortie::Tube,
             {.entree = f.ecrire("codes.txt", lignes)});
  EXPECT_EQ(r.statut, 1);
  EXPECT_EQ(r.sortie, attendue);
  EXPECT_EQ(r.erreurs, "tri-stats: code 17 refusé : '" + mauvais +
                           "' ne se vérifie pas : un caractère a changé, ou "
                           "deux voisins sont échangés ; recopiez-le\n");
}

// Each refusal of a code, alone and among good ones: its message, the
// others graded, status 1.
TEST(Verifier, RefusesABadCodeAndGradesTheOthers) {
  Fichiers f;
  const Copie bonne = insertionEgales();
  const std::string code = bonne.code();
  const Essai rapide = preparerEssai({Methode::rapide, 9, 2026});
  const std::string long_ = coderEssai(rapide, justes(rapide));
  std::string change = code;
  change[9] = change[9] == '0' ? '1' : '0';
  const std::string coupe = long_.substr(0, long_.size() - 3);
  const std::string refus = "tri-stats: code 2 refusé : ";
  struct Cas {
    std::string quoi;  // the second code's line
    std::string erreur;
  };
  const Cas cas[] = {
      {change, refus + "'" + change +
                   "' ne se vérifie pas : un caractère a changé, ou deux "
                   "voisins sont échangés ; recopiez-le"},
      {coupe, refus + "'" + coupe + "' est coupé : il lui manque 3 caractères"},
      {"", refus + "ligne vide"},
      {" \t", refus + "ligne vide"},
      {std::string(100, '0'),
       refus + "ligne trop longue pour un code (plus de 64 octets) : '" +
           std::string(32, '0') + "…'"},
      {"0A3U", refus + "'0A3U' a un caractère invalide, 'U' (le 4e) : un code "
                       "ne s'écrit qu'en chiffres et en lettres, sans U"},
  };
  const std::string blocs = lignesCsv(1, bonne) + lignesCsv(3, bonne);
  for (const Cas& c : cas) {
    const Resultat r =
        lancer({"tri-stats", "--csv", "--verifier", "-"}, Sortie::Tube,
               {.entree = f.ecrire("codes.txt",
                                   code + "\n" + c.quoi + "\n" + code + "\n")});
    EXPECT_EQ(r.statut, 1) << c.quoi;
    EXPECT_EQ(r.erreurs, c.erreur + "\n");
    EXPECT_EQ(r.sortie, ENTETE + blocs) << c.quoi;
    // The same code as an argument, but for a line's own refusals.
    if (c.quoi.empty() || c.quoi.size() > LIGNE_CODE_MAX) continue;
    if (c.quoi.find('\t') != std::string::npos) continue;
    const Resultat a =
        lancer({"tri-stats", "--verifier", "--csv", code, c.quoi, "-"},
               Sortie::Tube, {.entree = f.ecrire("une.txt", code)});
    EXPECT_EQ(a.statut, 1) << c.quoi;
    EXPECT_EQ(a.erreurs, c.erreur + "\n");
    EXPECT_EQ(a.sortie, ENTETE + blocs);
  }
}

// -o's file holds the grades where every code was graded, and is left as
// it was where one was refused.
TEST(Verifier, WritesOsFileOnlyWhereEveryCodeIsGraded) {
  Fichiers f;
  const std::string code = insertionEgales().code();
  const std::string notes = f.dossier() + "/notes.csv";
  const Resultat bon =
      lancer({"tri-stats", "--verifier", "--csv", "-o", notes, code});
  EXPECT_EQ(bon.statut, 0) << bon.erreurs;
  EXPECT_EQ(bon.sortie, "");
  std::FILE* fichier = std::fopen(notes.c_str(), "r");
  ASSERT_NE(fichier, nullptr);
  std::string lu(1 << 12, '\0');
  lu.resize(std::fread(lu.data(), 1, lu.size(), fichier));
  std::fclose(fichier);
  EXPECT_EQ(lu, ENTETE + lignesCsv(1, insertionEgales()));
  std::remove(notes.c_str());
  const Resultat refuse =
      lancer({"tri-stats", "--verifier", "-o", notes, code, "0000"});
  EXPECT_EQ(refuse.statut, 1);
  EXPECT_EQ(refuse.erreurs,
            "tri-stats: code 2 refusé : '0000' est trop court : un code a au "
            "moins 10 caractères\n");
  EXPECT_EQ(std::fopen(notes.c_str(), "r"), nullptr);
}

TEST(Verifier, RefusesItsCommandLinesFaults) {
  std::string usage = std::string("\n") + USAGE;
  const std::pair<std::vector<std::string>, std::string> cas[] = {
      {{"--verifier", "-", "-"},
       "--verifier lit l'entrée standard une seule fois : donnez - une fois"},
      {{"--verifier"},
       "--verifier attend des codes, ou - pour les lire sur l'entrée "
       "standard"},
      {{"--verifier", "--theorie", "083NQK8NKP5"},
       "--verifier note des codes, sans --theorie : avec --csv ou -o "
       "seulement"},
  };
  for (const auto& [args, message] : cas) {
    std::vector<std::string> argv = {"tri-stats"};
    argv.insert(argv.end(), args.begin(), args.end());
    const Resultat r = lancer(argv);
    EXPECT_EQ(r.statut, 1) << message;
    EXPECT_EQ(r.sortie, "");
    EXPECT_EQ(r.erreurs, "tri-stats: " + message + usage);
  }
}

// Standard input read within a few kilobytes, whatever its size: a line of
// 16 MiB in a process limited to 8 MiB of data (the sanitizers' shadow
// memory cannot live under such a limit: there, the line alone).
TEST(Verifier, ReadsAHugeLineWithinItsRoom) {
  Fichiers f;
  const std::string chemin = f.ecrire("enorme.txt", "");
  {
    std::FILE* fichier = std::fopen(chemin.c_str(), "w");
    ASSERT_NE(fichier, nullptr);
    const std::string mega(1 << 20, '7');
    for (int k = 0; k < 16; ++k) {
      std::fwrite(mega.data(), 1, mega.size(), fichier);
    }
    std::fclose(fichier);
  }
#ifdef TRI_SANITIZED
  const processus::Limites limites = {.entree = chemin};
#else
  const processus::Limites limites = {.donnees = rlim_t{8} << 20,
                                      .entree = chemin};
#endif
  const Resultat r =
      lancer({"tri-stats", "--verifier", "-"}, Sortie::Tube, limites);
  EXPECT_EQ(r.statut, 1);
  EXPECT_EQ(r.sortie, "");
  EXPECT_EQ(r.erreurs,
            "tri-stats: code 1 refusé : ligne trop longue pour un code (plus "
            "de 64 octets) : '" +
                std::string(32, '7') + "…'\n");
}

}  // namespace
