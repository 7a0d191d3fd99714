// --tables: a row's measure over many tables. On each model and sort with
// an expected value, the mean over 2000 tables of 64 and of 1000 elements
// lies within 4 standard errors of it (exactly on it where the count does
// not vary); insertion sort's identities (writes = inversions + n - 1,
// comparisons = writes - new minima) hold on every table; the series' sums
// are those of the same tables measured one by one. The tables are drawn
// through the library's own loop, and the claim is statistical, so that it
// holds for any C library's generator, not only for the one the test was
// written on.

#include "stats/mesure/series.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "algorithmes.hpp"
#include "stats/commande/formes.hpp"
#include "stats/mesure/attendu/attendu.hpp"

namespace {

constexpr uint64_t TABLES = 2000;
constexpr long double ERREURS_TYPES = 4;

// Positions k >= 1 whose value is smaller than every value before it.
uint64_t nouveauxMinimumsDe(const std::vector<int64_t>& t) {
  uint64_t m = 0;
  for (std::size_t k = 1, plusPetit = 0; k < t.size(); ++k) {
    if (t[k] < t[plusPetit]) {
      ++m;
      plusPetit = k;
    }
  }
  return m;
}

long double valeur(const Attendu& a) {
  return a.exacte.approche() + a.correction;
}

// One count's sum and sum of squares over the tables.
struct Cumul {
  Naturel128 somme = 0;
  long double carres = 0;
  void ajouter(uint64_t x) {
    somme += x;
    carres += static_cast<long double>(x) * static_cast<long double>(x);
  }
};

// Whether the mean of `c` over TABLES meets `attendu`: within 4 standard
// errors, or exactly where every table gave the same count.
void attendreProche(const Cumul& c, const Attendu& attendu, const char* quoi) {
  const long double n = TABLES;
  const long double m = static_cast<long double>(c.somme) / n;
  const long double variance = std::max(0.0L, (c.carres - n * m * m) / (n - 1));
  const long double erreur = std::sqrt(variance / n);
  if (variance < 1e-9L) {
    EXPECT_EQ(troisDecimales(moyenne(c.somme, TABLES)), troisDecimales(attendu))
        << quoi;
    return;
  }
  EXPECT_LE(std::fabs(m - valeur(attendu)), ERREURS_TYPES * erreur)
      << quoi << ": mean " << static_cast<double>(m) << ", expected "
      << troisDecimales(attendu) << ", standard error "
      << static_cast<double>(erreur);
}

struct CasSerie {
  const char* forme;
  const char* lettres;  // the sorts with an expected count on it
};

void PrintTo(const CasSerie& c, std::ostream* os) { *os << c.forme; }

class MeanOverTables : public testing::TestWithParam<CasSerie> {};

TEST_P(MeanOverTables, MeetsTheExpectedCounts) {
  const Forme forme =
      std::get<std::vector<Forme>>(lireFormes(GetParam().forme))[0];
  for (const int64_t n : {64, 1000}) {
    const auto taille = static_cast<uint64_t>(n);
    for (const char lettre : std::string(GetParam().lettres)) {
      SCOPED_TRACE(testing::Message() << lettre << " on " << n);
      const TriMesure tri = algorithme(lettre).mesure;
      std::vector<int64_t> table(taille), travail;
      // What the inputs hold is asked where it is checked: insertion's.
      const bool inversions = lettre == 'i';
      const Serie serie = mesurerSerie(
          forme, n, TABLES, {.theorie = inversions}, table.data(), travail,
          [&](const int64_t* t) { return mesurerAvec(tri, t, n, travail); },
          [](uint64_t) {});
      // The same tables, one by one.
      Cumul comparaisons, ecritures, echanges;
      Naturel128 sommeInversions = 0;
      for (uint64_t k = 1; k <= TABLES; ++k) {
        if (k == 1) {
          remplirEntree(forme, table.data(), n);
        } else {
          tirerEntree(forme, table.data(), n);
        }
        const uint64_t inv =
            inversions
                ? analyserEntree(table.data(), taille, travail).inversions
                : 0;
        const uint64_t minima = nouveauxMinimumsDe(table);
        const Comptes c = tri.compter(table.data(), taille);
        comparaisons.ajouter(c.comparaisons);
        ecritures.ajouter(c.ecritures);
        echanges.ajouter(c.echanges);
        sommeInversions += inv;
        if (inversions) {
          ASSERT_EQ(c.ecritures, inv + taille - 1) << "table " << k;
          ASSERT_EQ(c.comparaisons, c.ecritures - minima) << "table " << k;
        }
      }
      EXPECT_EQ(serie.tables, TABLES);
      EXPECT_TRUE(serie.inversions == sommeInversions);
      EXPECT_TRUE(serie.somme(&Comptes::comparaisons) == comparaisons.somme);
      EXPECT_TRUE(serie.somme(&Comptes::ecritures) == ecritures.somme);
      EXPECT_TRUE(serie.somme(&Comptes::echanges) == echanges.somme);
      const Attentes a = attentes(algorithme(lettre), modele(forme), taille);
      ASSERT_TRUE(a.comparaisons || a.ecritures);
      if (a.comparaisons) {
        attendreProche(comparaisons, *a.comparaisons, "comparisons");
      }
      if (a.ecritures) attendreProche(ecritures, *a.ecritures, "writes");
      if (a.echanges) attendreProche(echanges, *a.echanges, "exchanges");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Series, MeanOverTables,
    testing::Values(CasSerie{"permutation", "ifr"},
                    CasSerie{"aleatoire", "ifr"}, CasSerie{"valeurs:2", "ifr"},
                    CasSerie{"valeurs:1000", "ifr"},
                    CasSerie{"valeurs:100000", "fr"},
                    CasSerie{"valeurs:1", "ifr"}, CasSerie{"croissante", "ifr"},
                    CasSerie{"constante", "ifr"}, CasSerie{"decroissante", "f"},
                    CasSerie{"presque-triee", "f"}),
    [](const testing::TestParamInfo<CasSerie>& cas) {
      std::string nom = cas.param.forme;
      for (char& c : nom) {
        if (c == ':' || c == '-') c = '_';
      }
      return nom;
    });

TEST(Serie, GivesASpreadFromTwoTablesOn) {
  Serie s;
  s.ajouter({{.comparaisons = 10}, 0.5}, std::nullopt);
  EXPECT_FALSE(s.ecartTypeComparaisons());
  s.ajouter({{.comparaisons = 14}, 0.25}, std::nullopt);
  s.ajouter({{.comparaisons = 12}, 0.25}, std::nullopt);
  EXPECT_NEAR(static_cast<double>(*s.ecartTypeComparaisons()), 2.0, 1e-12);
  EXPECT_EQ(troisDecimales(moyenne(s.somme(&Comptes::comparaisons), s.tables)),
            "12.000");
  EXPECT_DOUBLE_EQ(s.secondes, 1.0);
}

// Each count of a sort's run is summed in its own row: counts all
// different, each table's twice the one before, give back each field's own
// sum, whatever order the rows are in.
TEST(Serie, SumsEachCountInItsOwnRow) {
  Comptes c;
  for (std::size_t k = 0; k < NOMBRE_DE_COMPTES; ++k) c.*COMPTES[k] = k + 1;
  Serie s;
  s.ajouter({c, 0}, std::nullopt);
  for (std::size_t k = 0; k < NOMBRE_DE_COMPTES; ++k) c.*COMPTES[k] *= 2;
  s.ajouter({c, 0}, std::nullopt);
  const std::pair<uint64_t Comptes::*, uint64_t> attendues[] = {
      {&Comptes::comparaisons, 3},  {&Comptes::ecritures, 6},
      {&Comptes::echanges, 9},      {&Comptes::allocations, 12},
      {&Comptes::brouillonMax, 15}, {&Comptes::profondeur, 18}};
  for (const auto& [champ, somme] : attendues) {
    EXPECT_TRUE(s.somme(champ) == somme) << somme;
  }
}

}  // namespace
