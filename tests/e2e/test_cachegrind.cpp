// The cache model against cachegrind, where valgrind is installed: the
// first-level data misses cachegrind counts while the program's own sort
// (the tuned one tri runs, on a table on a 64-byte boundary, its scratch
// from the C library's allocator) sorts the table tri-stats measures,
// against the model's count for the same sort, table and cache: within 5%
// with 64-byte lines, 8% with 32-byte lines (where the plain scans run).
// Cachegrind's count of the sort is that of a run of the probe
// (tests/e2e/sonde_cache.cpp) less that of the same run without the sort.
// Skipped, saying why, without valgrind, in the sanitizer build, and in
// unoptimised builds such as the dev preset's, whose sorts' own stack
// traffic evicts the table's lines and is no part of the model.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "algorithmes.hpp"
#include "processus.hpp"
#include "stats/mesure/cache.hpp"
#include "stats/mesure/entrees/entrees.hpp"

namespace {

// The model leaves out what the tuned code does besides the algorithm as
// taught: the allocator's own reads and writes of its blocks' headers and
// its placing of small blocks, merge sort's reads one element ahead and
// the right run's rest it leaves in place, the scans' reads of a block
// past where they stop. Measured, the model's count over cachegrind's:
// 0.975 to 0.999 with 64-byte lines in 8 and 16 ways (merge sort the
// furthest), 0.941 to 0.997 with 32-byte lines in 4 ways, where the
// scratch's placing weighs more. (Direct-mapped caches are left out: their
// conflicts follow the addresses, and the allocator's are not the model's.)
constexpr double TOLERANCE = 0.05;
constexpr double TOLERANCE_LIGNES_DE_32 = 0.08;

struct Cas {
  const char* nom;
  char lettre;
  uint64_t taille;
  Forme::Genre forme;
  NiveauCache niveau;
  bool simples = false;  // the plain scans, one element a read
  double tolerance = TOLERANCE;
};

void PrintTo(const Cas& c, std::ostream* os) { *os << c.nom; }

// The first-level data misses of a whole run of the probe, from
// cachegrind's summary on standard error ("D1  misses:  1,234 ...").
uint64_t defautsDuSondage(const Cas& c, const std::string& lettre) {
  const NiveauCache& n = c.niveau;
  std::vector<std::string> argv = {
      TRI_VALGRIND,
      "--tool=cachegrind",
      "--cache-sim=yes",
      "--D1=" + std::to_string(n.taille) + "," +
          std::to_string(n.voies == 0 ? n.taille / n.ligne : n.voies) + "," +
          std::to_string(n.ligne),
      "--LL=16777216,16,64",
      "--cachegrind-out-file=/dev/null",
      TRI_SONDE_CACHE,
      lettre,
      std::to_string(c.taille),
      c.forme == Forme::Genre::permutation ? "permutation" : "aleatoire"};
  if (c.simples) argv.emplace_back("simples");
  const processus::Resultat r =
      processus::lancer(TRI_VALGRIND, argv, processus::Sortie::Tube, {});
  EXPECT_EQ(r.statut, 0) << r.erreurs;
  const std::string marque = "D1  misses:";
  const std::size_t ici = r.erreurs.find(marque);
  if (ici == std::string::npos) {
    ADD_FAILURE() << "no D1 misses in cachegrind's summary:\n" << r.erreurs;
    return 0;
  }
  std::string chiffres;
  for (std::size_t k = ici + marque.size(); k < r.erreurs.size(); ++k) {
    const char x = r.erreurs[k];
    if (x >= '0' && x <= '9') {
      chiffres += x;
    } else if (x != ',' && !(x == ' ' && chiffres.empty())) {
      break;
    }
  }
  return std::stoull(chiffres);
}

class CacheModel : public testing::TestWithParam<Cas> {};

TEST_P(CacheModel, CountsWhatCachegrindCountsForTheSortsData) {
#ifdef TRI_SANITIZED
  GTEST_SKIP() << "valgrind does not run a sanitized build";
#endif
#ifndef __OPTIMIZE__
  // The probe is built with this file's flags: unoptimised, each sort's
  // locals live on the stack, whose reads and writes evict the table's
  // lines (0.916 of cachegrind's misses for f on 200000 values in 32 KiB).
  GTEST_SKIP() << "an unoptimised build's sorts touch their stack as much as "
                  "their data: the model counts the data alone";
#endif
  if (std::string(TRI_VALGRIND).empty()) {
    GTEST_SKIP() << "valgrind was not found when the build was configured "
                    "(Debian's valgrind)";
  }
  const Cas& c = GetParam();
  std::vector<int64_t> table(c.taille), travail;
  remplirEntree({.genre = c.forme}, table.data(),
                static_cast<int64_t>(c.taille));
  Cache cache({c.niveau});
  const uint64_t modele =
      defautsDeCache(algorithme(c.lettre).mesure.observer, table.data(),
                     c.taille, cache, travail)[0];
  const uint64_t avec = defautsDuSondage(c, std::string(1, c.lettre));
  const uint64_t sans = defautsDuSondage(c, "-");
  ASSERT_GT(avec, sans);
  const auto cachegrind = static_cast<double>(avec - sans);
  EXPECT_NEAR(static_cast<double>(modele) / cachegrind, 1.0, c.tolerance)
      << "model " << modele << ", cachegrind " << avec - sans;
}

constexpr NiveauCache L1{32768, 64, 8};
constexpr NiveauCache L2{1 << 20, 64, 16};
constexpr NiveauCache LIGNES_DE_32{16384, 32, 4};
constexpr auto PERMUTATION = Forme::Genre::permutation;
constexpr auto ALEATOIRE = Forme::Genre::aleatoire;

INSTANTIATE_TEST_SUITE_P(
    Cachegrind, CacheModel,
    testing::Values(Cas{"i_permutation_32K", 'i', 20000, PERMUTATION, L1},
                    Cas{"f_permutation_32K", 'f', 200000, PERMUTATION, L1},
                    Cas{"r_permutation_32K", 'r', 200000, PERMUTATION, L1},
                    Cas{"i_aleatoire_32K", 'i', 20000, ALEATOIRE, L1},
                    Cas{"f_aleatoire_32K", 'f', 200000, ALEATOIRE, L1},
                    Cas{"r_aleatoire_32K", 'r', 100000, ALEATOIRE, L1},
                    Cas{"f_permutation_1M", 'f', 200000, PERMUTATION, L2},
                    Cas{"r_permutation_1M", 'r', 200000, PERMUTATION, L2},
                    // The widest scans read 32 bytes at once, which cachegrind
                    // counts as one miss where such a read spans two lines and
                    // both miss: with 32-byte lines, the plain scans.
                    Cas{"i_plain_32_byte_lines", 'i', 20000, PERMUTATION,
                        LIGNES_DE_32, true, TOLERANCE_LIGNES_DE_32},
                    Cas{"f_plain_32_byte_lines", 'f', 200000, PERMUTATION,
                        LIGNES_DE_32, true, TOLERANCE_LIGNES_DE_32},
                    Cas{"r_plain_32_byte_lines", 'r', 200000, PERMUTATION,
                        LIGNES_DE_32, true, TOLERANCE_LIGNES_DE_32}),
    [](const auto& p) { return std::string(p.param.nom); });

}  // namespace
