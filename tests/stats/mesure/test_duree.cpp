// How long a quadratic measure will take, before it starts: the estimate of
// its comparisons against counts and closed forms, the duration's words,
// when a run is announced as long, and the remark a memory refusal adds of
// the time its advised size would take. The announce and the remark are
// worked out on fixed inputs, whose counts do not depend on the draws, so
// that their words can be written out.

#include "stats/mesure/duree.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "stats/commande/formes.hpp"
#include "stats/execution/besoin.hpp"
#include "stats/mesure/attendu/attendu.hpp"

namespace {

OptionsStats options(const std::vector<const char*>& args) {
  std::vector<const char*> argv{"tri-stats"};
  argv.insert(argv.end(), args.begin(), args.end());
  return std::get<OptionsStats>(
      lireOptionsStats(static_cast<int>(argv.size()), argv.data()));
}

// The announce, and the refusal's remark at `taille`, of the measures a
// command line asks for.
std::optional<std::string> annonce(const std::vector<const char*>& args) {
  const OptionsStats o = options(args);
  return annonceMesureLongue(planDeMesure(o));
}

std::optional<std::string> auConseil(const std::vector<const char*>& args,
                                     int64_t taille) {
  const OptionsStats o = options(args);
  return dureeAuConseil(planDeMesure(o), taille);
}

Forme forme(const char* nom) {
  return std::get<std::vector<Forme>>(lireFormes(nom)).front();
}

TEST(ComparaisonsEstimees, AreCountedUpToTheTrialSize) {
  for (const char lettre : {'i', 'r'}) {
    EXPECT_EQ(comparaisonsEstimees(lettre, forme("constante"), 1000),
              lettre == 'i' ? 999.0 : 1000.0 * 999 / 2);
  }
}

// Beyond it, near what the inputs' counts are known to be: n(n - 1)/2 for
// quick sort on a fixed input, n - 1 for insertion sort on sorted input,
// the closed forms' means on drawn and random inputs.
TEST(ComparaisonsEstimees, FollowTheCountsBeyondIt) {
  const double n = 1e6;
  const auto proche = [](double estimee, double attendue, double ecart) {
    return std::abs(estimee / attendue - 1) <= ecart;
  };
  EXPECT_TRUE(proche(comparaisonsEstimees('r', forme("croissante"), 1000000),
                     n * (n - 1) / 2, 1e-4));
  EXPECT_TRUE(proche(comparaisonsEstimees('r', forme("constante"), 1000000),
                     n * (n - 1) / 2, 1e-4));
  // Linear: the exponent held at 1, from the count at the trial size.
  EXPECT_TRUE(proche(comparaisonsEstimees('i', forme("croissante"), 1000000),
                     n - 1, 1e-3));
  // A given table's, from its first values: insertion sort on a decreasing
  // table makes n(n - 1)/2.
  Forme donnee{.genre = Forme::Genre::donnee, .nom = "table"};
  std::vector<int64_t> decroissante(1000000);
  for (std::size_t k = 0; k < decroissante.size(); ++k) {
    decroissante[k] = -static_cast<int64_t>(k);
  }
  donnee.donnees = std::make_shared<const std::vector<int64_t>>(decroissante);
  EXPECT_TRUE(proche(comparaisonsEstimees('i', donnee, 1000000),
                     n * (n - 1) / 2, 1e-4));
  for (const char* nom : {"aleatoire", "permutation"}) {
    const auto e =
        attentes(algorithme('i'), modele(forme(nom)), 1000000).comparaisons;
    ASSERT_TRUE(e.has_value());
    const double attendue = static_cast<double>(e->exacte.approche()) +
                            static_cast<double>(e->correction);
    EXPECT_TRUE(
        proche(comparaisonsEstimees('i', forme(nom), 1000000), attendue, 0.05))
        << nom;
  }
}

TEST(DureeLisible, RoundsToTheLargestUnitThatReads) {
  const struct {
    double secondes;
    const char* texte;
  } tous[] = {{0.4, "0 s"},
              {45, "45 s"},
              {89, "89 s"},
              {90, "2 min"},
              {3600, "60 min"},
              {5 * 3600, "5 h"},
              {12 * 86400, "12 jours"},
              {3 * 365.25 * 86400, "3 ans"}};
  for (const auto& c : tous) {
    EXPECT_EQ(dureeLisible(c.secondes), c.texte) << c.secondes;
  }
}

// The fixed inputs' counts do not depend on the draws: their words can be
// written out.
TEST(AnnonceMesureLongue, TellsTheTimeAndTheLongestMeasure) {
  EXPECT_EQ(annonce({"-a", "r", "-e", "constante", "3000000"}),
            "mesure longue, environ 15 min : r sur 3000000 éléments "
            "(constante) fait environ 4,5·10^12 comparaisons ; la mesure "
            "continue");
  EXPECT_EQ(
      annonce({"--tables", "3", "-a", "ir", "-e", "croissante", "1000000"}),
      "mesure longue, environ 5 min : r sur 1000000 éléments "
      "(croissante) fait environ 5,0·10^11 comparaisons par table ; la "
      "mesure continue");
  // Through the cache model, at its own rate: 1,2·10^11 / 4·10^8 a second.
  EXPECT_EQ(
      annonce({"--cache", "32K,64,8", "-a", "r", "-e", "constante", "500000"}),
      "mesure longue, environ 5 min : r sur 500000 éléments "
      "(constante) fait environ 1,2·10^11 comparaisons ; la mesure "
      "continue");
  EXPECT_EQ(annonce({"-a", "r", "-e", "constante", "500000"}), std::nullopt);
}

TEST(AnnonceMesureLongue, IsNothingForShortOrLinearithmicMeasures) {
  for (const std::vector<const char*>& argv :
       {std::vector<const char*>{"100000"},
        {"-a", "i", "-e", "croissante", "100000000"},
        {"-a", "fst", "-e", "constante", "100000000"},
        {"-a", "r", "-e", "croissante", "500000"}}) {
    EXPECT_EQ(annonce(argv), std::nullopt) << argv[0];
  }
}

TEST(DureeAuConseil, SaysHowLongTheAdvisedSizeWouldTake) {
  EXPECT_EQ(auConseil({"-a", "fr", "-e", "constante", "1"}, 900000000),
            "r y prendrait environ 3 ans");
  EXPECT_EQ(auConseil({"-a", "f", "1"}, 900000000), std::nullopt);
}

}  // namespace
