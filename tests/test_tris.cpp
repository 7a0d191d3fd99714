#include "tris.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// One property suite for every sort: each input, sorted in place, must equal
// a sorted copy of it.

struct Tri {
  const char* nom;
  void (*trier)(int64_t*, uint64_t);
};

const Tri TRIS[] = {
    {"triInsertion", triInsertion},
};

constexpr int64_t MIN64 = std::numeric_limits<int64_t>::min();
constexpr int64_t MAX64 = std::numeric_limits<int64_t>::max();

struct Entree {
  const char* nom;
  std::vector<int64_t> (*creer)();
};

std::vector<int64_t> aleatoires(std::size_t n, int64_t bas, int64_t haut,
                                uint64_t graine) {
  std::mt19937_64 aleas(graine);
  std::uniform_int_distribution<int64_t> loi(bas, haut);
  std::vector<int64_t> v(n);
  for (auto& x : v) x = loi(aleas);
  return v;
}

std::vector<int64_t> croissants(std::size_t n) {
  std::vector<int64_t> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<int64_t>(i) - 100;
  return v;
}

const Entree ENTREES[] = {
    {"vide", [] { return std::vector<int64_t>{}; }},
    {"un", [] { return std::vector<int64_t>{42}; }},
    {"deux_inverses",
     [] {
       return std::vector<int64_t>{2, 1};
     }},
    {"deux_ordonnes",
     [] {
       return std::vector<int64_t>{1, 2};
     }},
    {"deux_egaux",
     [] {
       return std::vector<int64_t>{5, 5};
     }},
    {"trois",
     [] {
       return std::vector<int64_t>{3, 1, 2};
     }},
    {"croissants", [] { return croissants(2000); }},
    {"decroissants",
     [] {
       auto v = croissants(2000);
       std::reverse(v.begin(), v.end());
       return v;
     }},
    {"egaux", [] { return std::vector<int64_t>(2000, 7); }},
    {"peu_distincts", [] { return aleatoires(3000, 0, 3, 1); }},
    {"comme_le_programme", [] { return aleatoires(5000, 0, 49, 2); }},
    {"aleatoires", [] { return aleatoires(4000, MIN64, MAX64, 3); }},
    {"negatifs", [] { return aleatoires(999, -1000, -1, 4); }},
    {"longueur_impaire", [] { return aleatoires(1023, -50, 50, 5); }},
    {"extremes",
     [] {
       return std::vector<int64_t>{MAX64, 0,     MIN64, -1,        MAX64,
                                   1,     MIN64, -1,    MAX64 - 1, MIN64 + 1};
     }},
    {"en_dents_de_scie",
     [] {
       std::vector<int64_t> v(3000);
       for (std::size_t i = 0; i < v.size(); ++i) {
         v[i] = static_cast<int64_t>(i % 37);
       }
       return v;
     }},
};

void PrintTo(const Tri& t, std::ostream* os) { *os << t.nom; }
void PrintTo(const Entree& e, std::ostream* os) { *os << e.nom; }

class ProprietesDesTris
    : public testing::TestWithParam<std::tuple<Tri, Entree>> {};

TEST_P(ProprietesDesTris, SortsLikeStdSort) {
  const auto& [tri, entree] = GetParam();
  std::vector<int64_t> v = entree.creer();
  std::vector<int64_t> attendu = v;
  std::sort(attendu.begin(), attendu.end());
  tri.trier(v.data(), v.size());
  EXPECT_EQ(v, attendu);
}

INSTANTIATE_TEST_SUITE_P(TousLesTris, ProprietesDesTris,
                         testing::Combine(testing::ValuesIn(TRIS),
                                          testing::ValuesIn(ENTREES)),
                         [](const auto& p) {
                           return std::string(std::get<0>(p.param).nom) + "_" +
                                  std::get<1>(p.param).nom;
                         });

TEST_P(ProprietesDesTris, LeavesWhatFollowsTheTableUntouched) {
  const auto& [tri, entree] = GetParam();
  std::vector<int64_t> v = entree.creer();
  const std::size_t n = v.size();
  v.push_back(MIN64);  // smaller than anything: must not be drawn in
  tri.trier(v.data(), n);
  EXPECT_EQ(v.back(), MIN64);
  EXPECT_TRUE(std::is_sorted(v.begin(), v.end() - 1));
}

}  // namespace
