// What the test files share: the program's own table from the test's draws,
// tri-stats' input shapes built draw by draw, its table line, the 64-bit
// extremes, random inputs, the matcher of messages whose figures depend on
// the machine, the library's comparisons, the exact lower bound, and the
// scan versions.
//
// Tests never depend on one C library's rand() sequence: they draw the
// program's table themselves after srand(1), the state the C standard gives
// an unseeded generator, and compare with those draws.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tris/detail/balayages.hpp"

namespace commun {

constexpr int64_t MIN64 = std::numeric_limits<int64_t>::min();
constexpr int64_t MAX64 = std::numeric_limits<int64_t>::max();

// The first `n` draws of rand() from its default state, each reduced modulo
// MAX: the C standard defines that state as the one srand(1) sets, so this
// holds for any C library.
inline std::vector<int64_t> tableDuProgramme(std::size_t n, int64_t MAX = 50) {
  std::srand(1);
  std::vector<int64_t> t(n);
  for (auto& v : t) v = static_cast<int64_t>(std::rand()) % MAX;
  return t;
}

// The first n draws after srand(1), modulo k.
inline std::vector<int64_t> tirages(std::size_t n, int64_t k) {
  return tableDuProgramme(n, k);
}

// Each input shape of tri-stats as its definition says, built here, draw
// by draw: "aleatoire", "croissante", "decroissante", "presque-triee",
// "permutation", "constante", "valeurs:K", "orgue", "dents:K", "queue:P" or
// "decalee".
inline std::vector<int64_t> entreeAttendue(const std::string& forme,
                                           std::size_t n) {
  if (forme == "aleatoire") return tirages(n, 50);
  if (forme == "croissante" || forme == "presque-triee") {
    auto t = tirages(n, 50);
    std::sort(t.begin(), t.end());
    if (forme == "presque-triee") {
      // The draws go on after the table's: tirages() left the generator
      // there. ceil(n / 100) exchanges, p drawn before q.
      for (std::size_t k = 0; 100 * k < n; ++k) {
        const auto p = static_cast<std::size_t>(std::rand()) % n;
        const auto q = static_cast<std::size_t>(std::rand()) % n;
        std::swap(t[p], t[q]);
      }
    }
    return t;
  }
  if (forme == "permutation") {
    std::srand(1);
    std::vector<int64_t> t(n);
    for (std::size_t k = 0; k < n; ++k) t[k] = static_cast<int64_t>(k);
    for (std::size_t k = n; k-- > 1;) {
      const auto j = static_cast<std::size_t>(std::rand()) % (k + 1);
      std::swap(t[k], t[j]);
    }
    return t;
  }
  if (forme == "decroissante") {
    auto t = tirages(n, 50);
    std::sort(t.rbegin(), t.rend());
    return t;
  }
  if (forme == "constante") {
    return std::vector<int64_t>(n, tirages(1, 50)[0]);
  }
  if (forme == "orgue") {
    // The first ceil(n / 2) draws rising, the rest falling.
    auto t = tirages(n, 50);
    const std::size_t sommet = n - n / 2;
    std::sort(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(sommet));
    std::sort(t.begin() + static_cast<std::ptrdiff_t>(sommet), t.end(),
              std::greater<>());
    return t;
  }
  if (forme.rfind("dents:", 0) == 0) {
    // Tooth d holds [floor(d n / K), floor((d + 1) n / K)): element k is in
    // tooth ceil((k + 1) K / n) - 1. Each tooth sorted.
    const uint64_t dents = std::stoull(forme.substr(6));
    auto t = tirages(n, 50);
    const auto dent = [&](std::size_t k) {
      return ((k + 1) * dents + n - 1) / n - 1;
    };
    for (std::size_t debut = 0, fin = 0; debut < n; debut = fin) {
      while (fin < n && dent(fin) == dent(debut)) ++fin;
      std::sort(t.begin() + static_cast<std::ptrdiff_t>(debut),
                t.begin() + static_cast<std::ptrdiff_t>(fin));
    }
    return t;
  }
  if (forme.rfind("queue:", 0) == 0) {
    // ceil(P n / 100) draws at the end as drawn, the others sorted.
    const auto p = std::stoull(forme.substr(6));
    const std::size_t m = static_cast<std::size_t>((p * n + 99) / 100);
    auto t = tirages(n, 50);
    std::sort(t.begin(), t.end() - static_cast<std::ptrdiff_t>(m));
    return t;
  }
  if (forme == "decalee") {
    auto t = tirages(n, 50);
    std::sort(t.begin(), t.end());
    const int64_t plusPetit = t.front();
    t.erase(t.begin());
    t.push_back(plusPetit);
    return t;
  }
  return tirages(n, std::stoll(forme.substr(8)));  // valeurs:K
}

// The table line the program writes for `t`, from std::to_string.
inline std::string ligneTable(const std::vector<int64_t>& t) {
  std::string ligne = "[ ";
  for (std::size_t i = 0; i < t.size(); ++i) {
    ligne += std::to_string(t[i]);
    ligne += i + 1 < t.size() ? " , " : " ]\n";
  }
  return ligne;
}

// `n` values drawn uniformly from [bas, haut], the same for the same graine.
inline std::vector<int64_t> aleatoires(std::size_t n, int64_t bas, int64_t haut,
                                       uint64_t graine) {
  std::mt19937_64 aleas(graine);
  std::uniform_int_distribution<int64_t> loi(bas, haut);
  std::vector<int64_t> v(n);
  for (auto& x : v) x = loi(aleas);
  return v;
}

// first, first + 1, ..., in increasing order.
inline std::vector<int64_t> croissants(std::size_t n, int64_t first = 0) {
  std::vector<int64_t> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = first + static_cast<int64_t>(i);
  return v;
}

inline std::vector<int64_t> decroissants(std::size_t n) {
  auto v = croissants(n);
  std::reverse(v.begin(), v.end());
  return v;
}

// Every permutation of 0, ..., n - 1, in lexicographic order (n! tables:
// for small n).
inline std::vector<std::vector<int64_t>> permutations(std::size_t n) {
  std::vector<std::vector<int64_t>> toutes;
  auto p = croissants(n);
  do toutes.push_back(p);
  while (std::next_permutation(p.begin(), p.end()));
  return toutes;
}

// Every word of n letters over 0, ..., lettres - 1, counted in base
// `lettres` from the first letter up (lettres^n tables: for small n). Over
// three letters they hold every pattern of ties among n values.
inline std::vector<std::vector<int64_t>> mots(std::size_t n,
                                              int64_t lettres = 3) {
  std::vector<std::vector<int64_t>> tous;
  std::vector<int64_t> mot(n, 0);
  for (;;) {
    tous.push_back(mot);
    std::size_t k = 0;
    while (k < n && mot[k] == lettres - 1) mot[k++] = 0;
    if (k == n) return tous;
    ++mot[k];
  }
}

// Whether `texte` reads as `motif`, where '#' stands for a figure (digits,
// then at most a comma or a point and more digits), '?' for any one
// character, and every other character for itself. For the messages whose
// figures depend on the machine.
inline bool correspond(std::string_view texte, std::string_view motif) {
  auto chiffre = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t t = 0;
  for (const char m : motif) {
    if (m == '#') {
      if (t == texte.size() || !chiffre(texte[t])) return false;
      while (t < texte.size() && chiffre(texte[t])) ++t;
      if (t + 1 < texte.size() && (texte[t] == ',' || texte[t] == '.') &&
          chiffre(texte[t + 1])) {
        for (++t; t < texte.size() && chiffre(texte[t]);) ++t;
      }
    } else if (t == texte.size() || (m != '?' && texte[t] != m)) {
      return false;
    } else {
      ++t;
    }
  }
  return t == texte.size();
}

// The comparisons std::sort ('s') or std::stable_sort ('t') makes on
// `table`, as a counting comparator sees them.
inline uint64_t comparaisonsDeLaBibliotheque(char lettre,
                                             std::vector<int64_t> table) {
  uint64_t vues = 0;
  const auto moins = [&vues](int64_t a, int64_t b) {
    ++vues;
    return a < b;
  };
  if (lettre == 's') {
    std::sort(table.begin(), table.end(), moins);
  } else {
    std::stable_sort(table.begin(), table.end(), moins);
  }
  return vues;
}

// ceil(log2(n! / prod c!)) for the multiplicities c of n values: the
// number of orders worked out exactly in whole numbers of any length
// (32-bit limbs, least significant first), then its bit length. Dividing
// n! by the factors of each c! in turn leaves a whole number at each step.
inline uint64_t borneExacte(const std::vector<uint64_t>& multiplicites) {
  std::vector<uint32_t> nombre{1};
  const auto multiplier = [&nombre](uint64_t f) {
    uint64_t retenue = 0;
    for (uint32_t& limbe : nombre) {
      retenue += limbe * f;
      limbe = static_cast<uint32_t>(retenue);
      retenue >>= 32;
    }
    if (retenue != 0) nombre.push_back(static_cast<uint32_t>(retenue));
  };
  const auto diviser = [&nombre](uint64_t d) {
    uint64_t reste = 0;
    for (auto k = nombre.size(); k-- > 0;) {
      const uint64_t courant = (reste << 32) | nombre[k];
      nombre[k] = static_cast<uint32_t>(courant / d);
      reste = courant % d;
    }
    while (nombre.size() > 1 && nombre.back() == 0) nombre.pop_back();
  };
  uint64_t n = 0;
  for (const uint64_t c : multiplicites) n += c;
  for (uint64_t f = 2; f <= n; ++f) multiplier(f);
  for (const uint64_t c : multiplicites) {
    for (uint64_t f = 2; f <= c; ++f) diviser(f);
  }
  // ceil(log2 N) is the bit length of N - 1, for N >= 1.
  for (uint32_t& limbe : nombre) {
    if (limbe-- != 0) break;  // borrow through the zero limbs
  }
  while (nombre.size() > 1 && nombre.back() == 0) nombre.pop_back();
  return 32 * (nombre.size() - 1) +
         static_cast<uint64_t>(32 - std::countl_zero(nombre.back()));
}

// The multiplicities of t's values, in increasing order of the values.
inline std::vector<uint64_t> multiplicites(std::vector<int64_t> t) {
  std::sort(t.begin(), t.end());
  std::vector<uint64_t> m;
  for (std::size_t k = 0; k < t.size();) {
    std::size_t fin = k;
    while (fin < t.size() && t[fin] == t[k]) ++fin;
    m.push_back(fin - k);
    k = fin;
  }
  return m;
}

// Characters of a UTF-8 text, for alignment.
inline std::size_t largeur(std::string_view texte) {
  std::size_t n = 0;
  for (const char c : texte) n += (c & 0xC0) != 0x80;
  return n;
}

// The scan versions this build and this processor can run.
inline std::vector<detail::Balayages> versionsDisponibles() {
  std::vector<detail::Balayages> v;
  for (const auto b : detail::TOUS_BALAYAGES) {
    if (detail::disponibles(b)) v.push_back(b);
  }
  return v;
}

// The scan versions this build holds, whether or not this processor runs
// them: the parameterised tests' list, each test of a version the processor
// lacks skipped with the reason. A build without a version (the portable
// one) has no test of it, which nothing could ever run.
inline std::vector<detail::Balayages> versionsConstruites() {
  std::vector<detail::Balayages> v;
  for (const auto b : detail::TOUS_BALAYAGES) {
    if (detail::construites(b)) v.push_back(b);
  }
  return v;
}

inline const char* nom(detail::Balayages b) { return detail::nomBalayages(b); }

// Why a test of `version` is skipped.
inline std::string absente(detail::Balayages version) {
  return std::string("this build or this processor cannot run the ") +
         nom(version) + " scans";
}

// Says once, before the tests, which scan versions they run with and which
// they skip; in a build that forces a version this processor cannot run
// (CMake's TRI_FORCE_SCANS), every sort would run it, so every test is
// skipped, with the reason.
class AnnonceDesBalayages : public testing::Environment {
 public:
  void SetUp() override {
    std::string avec, sans;
    for (const auto b : detail::TOUS_BALAYAGES) {
      (detail::disponibles(b) ? avec : sans) += std::string(" ") + nom(b);
    }
    std::printf(
        "scan versions tested:%s%s%s\n", avec.c_str(),
        sans.empty() ? "" : "; skipped, not in this build or processor:",
        sans.c_str());
    const auto forces = detail::balayagesForces();
    if (forces && !detail::disponibles(*forces)) {
      GTEST_SKIP() << "this build forces the " << nom(*forces)
                   << " scans (TRI_FORCE_SCANS), which this processor "
                      "cannot run: every test skipped";
    }
  }
};

inline testing::Environment* const ANNONCE_DES_BALAYAGES =
    testing::AddGlobalTestEnvironment(new AnnonceDesBalayages);

// Runs the scans in `version` while alive, then the version in use before.
class AvecBalayages {
 public:
  explicit AvecBalayages(detail::Balayages version)
      : avant_(detail::balayagesUtilises()) {
    detail::utiliserBalayages(version);
  }
  ~AvecBalayages() { detail::utiliserBalayages(avant_); }
  AvecBalayages(const AvecBalayages&) = delete;
  AvecBalayages& operator=(const AvecBalayages&) = delete;

 private:
  detail::Balayages avant_;
};

// One of the tests' own paths (plain ASCII) as a message quotes it: between
// single quotes, whole up to 32 characters, else its first 16 and its last
// 16 with "…" between.
inline std::string cheminCite(const std::string& chemin) {
  if (chemin.size() <= 32) return "'" + chemin + "'";
  return "'" + chemin.substr(0, 16) + "…" + chemin.substr(chemin.size() - 16) +
         "'";
}

}  // namespace commun

namespace detail {
// Names the version in test reports.
inline void PrintTo(Balayages b, std::ostream* os) { *os << commun::nom(b); }
}  // namespace detail
