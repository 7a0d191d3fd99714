// Each sort against its floor: the data movement its algorithm cannot avoid,
// replayed on the same table at the same sizes, with nothing else.
//
//   insertion   the same shifts, each made by one memmove, and each key stored
//   quick sort  a vector read of every range its partitions scan, with the
//               widest loads the processor has
//   merge sort  its allocations and frees, in the same order and sizes, and
//               its copies into scratch and back, with no comparison: two
//               floors, the first copying every run by memcpy (`floor`,
//               `ratio`), the second making each copy as the sort does or
//               more cheaply (`fair_floor`, `fair_ratio`)
//
// The second merge floor is a lower bound of the sort part by part: each
// merge takes the same scratch from malloc and gives it back, and makes each
// copy in and back as the sort makes it or more cheaply (recopier says
// how), with no comparison and no choice: it is so for each merge as the
// sort is compiled, not only as it is written (a leaf's scratch, which the
// sort never reads back, holds nothing in the compiled sort, and nothing in
// this floor). The first charges the leaves and the branch-free merges
// memcpy calls that the sort does not make: its leaves come out cheaper than
// that floor's, so it is kept as the measure long quoted, not as a bound.
//
// The replays come from the sort itself, at set-up: insertion sort's and
// quick sort's recorded steps (releverInsertion, releverRapide); merge
// sort's steps depend on n alone, so its floors walk the same splits and
// are checked against the sort's own counts before they are timed.
//
// The floors' functions start on 64-byte boundaries as the sorts' do
// (TRI_ALIGNE), so that neither side's loops move with the link.
//
// BM_plancher<Sort>/N runs the sort and its floors in turn, each on a fresh
// copy of the table, whichever goes first moving on each round, and reports
// the medians of its rounds: `ratio` (the sort's time over its floor's,
// round by round), `sort` and `floor` in seconds, and for merge sort
// `fair_ratio` and `fair_floor`. Its time column is the first floor's
// median. A run that lost its core to another program midway is run again.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "suite.hpp"
#include "tris.hpp"
#include "tris/comptes.hpp"
#include "tris/detail/balayages.hpp"
#include "tris/detail/pas_fusion.hpp"
#include "tris/detail/plateforme.hpp"

#if TRI_X86_64
#include <immintrin.h>
#endif
#if __has_include(<sys/platform/x86.h>)
#include <sys/platform/x86.h>  // glibc's view of the processor's features
#endif

namespace {

// ---------------------------------------------------------------------------
// Insertion sort: for each k from 1, where A[k] landed.

std::vector<uint64_t> arriveesInsertion(const std::vector<int64_t>& source) {
  auto t = source;
  std::vector<uint64_t> arrivees;
  for (const EtapeRelevee& e : releverInsertion(t.data(), t.size())) {
    arrivees.push_back(e.position);
  }
  return arrivees;
}

// Requires arrivees[k - 1] <= k for each k in [1, n). Moves each element
// where the sort moved it: A ends as the sort leaves it.
TRI_ALIGNE void plancherInsertion(int64_t* A,
                                  const std::vector<uint64_t>& arrivees) {
  for (uint64_t k = 1; k <= arrivees.size(); ++k) {
    const uint64_t j = arrivees[k - 1];
    const int64_t cle = A[k];
    std::memmove(A + j + 1, A + j, (k - j) * sizeof(int64_t));
    A[j] = cle;
  }
}

// ---------------------------------------------------------------------------
// Quick sort: the range [first, size - 1) of each partition, in its order.

struct Lue {
  uint64_t debut, fin;
};

std::vector<Lue> plagesRapide(const std::vector<int64_t>& source) {
  auto t = source;
  std::vector<Lue> plages;
  for (const EtapeRelevee& e : releverRapide(t.data(), t.size())) {
    plages.push_back({e.first, e.size - 1});
  }
  return plages;
}

// Every element of A[debut, fin) read once, into four independent
// accumulators, so that no read waits on the one before. The four are
// named, not an array walked by a loop, so that every optimisation level
// keeps them in registers (GCC's -O2 leaves such a loop on the stack, and
// the floor three times as slow).
TRI_ALIGNE int64_t lireSimple(const int64_t* A, uint64_t debut, uint64_t fin) {
  int64_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  uint64_t j = debut;
  for (; j + 4 <= fin; j += 4) {
    s0 |= A[j];
    s1 |= A[j + 1];
    s2 |= A[j + 2];
    s3 |= A[j + 3];
  }
  for (; j < fin; ++j) s0 |= A[j];
  return s0 | s1 | s2 | s3;
}

#if TRI_X86_64
// The same read with AVX2 loads, sixteen elements a step, as the sort's
// AVX2 scans read (the floor of a scan is its loads).
TRI_ALIGNE __attribute__((target("avx2"))) int64_t lireAvx2(const int64_t* A,
                                                            uint64_t debut,
                                                            uint64_t fin) {
  __m256i s0 = _mm256_setzero_si256(), s1 = s0, s2 = s0, s3 = s0;
  uint64_t j = debut;
  for (; j + 16 <= fin; j += 16) {
    const auto* v = reinterpret_cast<const __m256i*>(A + j);
    s0 = _mm256_or_si256(s0, _mm256_loadu_si256(v));
    s1 = _mm256_or_si256(s1, _mm256_loadu_si256(v + 1));
    s2 = _mm256_or_si256(s2, _mm256_loadu_si256(v + 2));
    s3 = _mm256_or_si256(s3, _mm256_loadu_si256(v + 3));
  }
  alignas(32) int64_t l[4];
  _mm256_store_si256(
      reinterpret_cast<__m256i*>(l),
      _mm256_or_si256(_mm256_or_si256(s0, s1), _mm256_or_si256(s2, s3)));
  return l[0] | l[1] | l[2] | l[3] | lireSimple(A, j, fin);
}

// The same read with AVX-512 loads, 32 elements a step, as the sort's
// AVX-512 scans read; the elements short of a step under a lane mask.
TRI_ALIGNE __attribute__((target("avx512f"))) int64_t lireAvx512(
    const int64_t* A, uint64_t debut, uint64_t fin) {
  __m512i s0 = _mm512_setzero_si512(), s1 = s0, s2 = s0, s3 = s0;
  uint64_t j = debut;
  for (; j + 32 <= fin; j += 32) {
    s0 = _mm512_or_si512(s0, _mm512_loadu_si512(A + j));
    s1 = _mm512_or_si512(s1, _mm512_loadu_si512(A + j + 8));
    s2 = _mm512_or_si512(s2, _mm512_loadu_si512(A + j + 16));
    s3 = _mm512_or_si512(s3, _mm512_loadu_si512(A + j + 24));
  }
  for (; j < fin; j += 8) {
    const auto voies = static_cast<__mmask8>(
        fin - j >= 8 ? 0xFF : (1u << static_cast<unsigned>(fin - j)) - 1);
    s0 = _mm512_or_si512(s0, _mm512_maskz_loadu_epi64(voies, A + j));
  }
  alignas(64) int64_t l[8];
  _mm512_store_si512(
      l, _mm512_or_si512(_mm512_or_si512(s0, s1), _mm512_or_si512(s2, s3)));
  int64_t tout = 0;
  for (const int64_t x : l) tout |= x;
  return tout;
}
#endif

using Lire = int64_t (*)(const int64_t*, uint64_t, uint64_t);

// A read of quick sort's ranges, and the bytes each of its loads reads.
struct Lecture {
  Lire lire;
  unsigned octets;
};

// The widest read this processor runs: as wide as the widest scans, so that
// no scan version can come out faster than its floor.
Lecture lecture() {
#if TRI_X86_64
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512f")) return {lireAvx512, 64};
  if (__builtin_cpu_supports("avx2")) return {lireAvx2, 32};
#endif
  return {lireSimple, sizeof(int64_t)};
}

// Reads the ranges quick sort's partitions scan, in their order.
TRI_ALIGNE void plancherRapide(const int64_t* A, const std::vector<Lue>& plages,
                               Lire lire) {
  int64_t tout = 0;
  for (const Lue& p : plages) tout |= lire(A, p.debut, p.fin);
  benchmark::DoNotOptimize(tout);
}

// ---------------------------------------------------------------------------
// Merge sort: the merges of the sort's recursion, each its two scratch
// tables and its copies out and back.

// What the floor did, to check it against the sort's counts: each figure
// is taken from the very sizes handed to malloc and memcpy.
struct Totaux {
  uint64_t allocations = 0;
  uint64_t ecritures = 0;  // elements copied, into scratch and back
  uint64_t enUsage = 0;    // scratch elements held now
  uint64_t brouillonMax = 0;
};

// `Compte` false is the timed floor, which counts nothing.
template <bool Compte>
int64_t* prendre(uint64_t n, Totaux& totaux) {
  if constexpr (Compte) {
    ++totaux.allocations;
    totaux.enUsage += n;
    totaux.brouillonMax = std::max(totaux.brouillonMax, totaux.enUsage);
  }
  return static_cast<int64_t*>(std::malloc(n * sizeof(int64_t)));
}

template <bool Compte>
void rendre(int64_t* p, uint64_t n, Totaux& totaux) {
  if constexpr (Compte) totaux.enUsage -= n;
  std::free(p);
}

// How a merge floor copies: every run by memcpy (the floor as long
// defined), or as the sort copies, part by part (the fair floor): the
// leaves' elements each loaded and stored back in place, the branch-free
// merges' right runs back one element at a time, every other copy by
// memcpy.
enum class Copies { memcpy, commeLeTri };

template <bool Compte>
void copier(int64_t* dst, const int64_t* src, uint64_t n, Totaux& totaux) {
  if constexpr (Compte) totaux.ecritures += n;
  std::memcpy(dst, src, n * sizeof(int64_t));
}

// The copy of n elements one at a time, each loaded and stored on its own,
// with no call: as the sort's branch-free step stores each element it
// places. (Without the barrier, the compiler would make the loop a memcpy
// call.)
template <bool Compte>
inline void copierUnParUn(int64_t* dst, const int64_t* src, uint64_t n,
                          Totaux& totaux) {
  if constexpr (Compte) totaux.ecritures += n;
  for (uint64_t k = 0; k < n; ++k) {
    const int64_t x = src[k];
    benchmark::DoNotOptimize(x);
    dst[k] = x;
  }
}

// The scratch of one merge of [first, middle) and [middle, size), borrowed
// and given back as the sort does (ag then ad), and its 2 * (size - first)
// element copies, made as `C` says. The sort merges a leaf (a range of two
// or three elements, or a run of two with one of two or three) in
// registers: each element loaded once and stored once, back into the table,
// and its scratch, which nothing reads back, written only where the
// compiler keeps those stores (it drops them all but for the right run of
// three); a branch-free merge's runs into scratch by memcpy, each element
// back by one store, and the left run's rest by one memcpy; a longer
// merge's by memcpy, a stretch at a time. The fair floor makes each of those
// copies the same way or a cheaper one (a leaf's elements each loaded and
// stored back, its scratch taken and given back untouched), so that no part
// of it costs more than the same part of the sort.
template <bool Compte, Copies C>
inline void recopier(int64_t* A, uint64_t first, uint64_t middle, uint64_t size,
                     Totaux& totaux) {
  const bool commeLeTri = C == Copies::commeLeTri;
  const bool feuille =
      commeLeTri &&
      (size - first <= 3 || (middle - first == 2 && size - middle <= 3));
  const bool sansBranche =
      commeLeTri && size - first <= detail::FUSION_SANS_BRANCHE;
  const auto copie = [&totaux](bool unParUn, int64_t* dst, const int64_t* src,
                               uint64_t n) {
    if (unParUn) {
      copierUnParUn<Compte>(dst, src, n, totaux);
    } else {
      copier<Compte>(dst, src, n, totaux);
    }
  };
  const uint64_t n1 = middle - first;
  const uint64_t n2 = size - middle;
  int64_t* g = prendre<Compte>(n1, totaux);
  if (g == nullptr) throw std::bad_alloc();
  int64_t* d = prendre<Compte>(n2, totaux);
  if (d == nullptr) {
    rendre<Compte>(g, n1, totaux);
    throw std::bad_alloc();
  }
  if (feuille) {
    // Counted as the sort counts them, into scratch and back; made as the
    // compiled sort makes them, one load and one store each.
    if constexpr (Compte) totaux.ecritures += 2 * (size - first);
    copierUnParUn<false>(A + first, A + first, size - first, totaux);
    rendre<Compte>(g, n1, totaux);
    rendre<Compte>(d, n2, totaux);
    return;
  }
  copie(false, g, A + first, n1);
  copie(false, d, A + middle, n2);
  // The copies must be made and read back: nothing lets the compiler see
  // that they give A what it held. (The pointers go in as constants: this
  // Google Benchmark's DoNotOptimize of a value it may change, "+m,r", is
  // miscompiled by GCC 12 here, which then frees the table.)
  const int64_t* const lusG = g;
  const int64_t* const lusD = d;
  benchmark::DoNotOptimize(lusG);
  benchmark::DoNotOptimize(lusD);
  copie(false, A + first, g, n1);
  copie(sansBranche, A + middle, d, n2);
  rendre<Compte>(g, n1, totaux);
  rendre<Compte>(d, n2, totaux);
}

// The sort's recursion on [first, size): the same splits, and ranges of
// two and three elements merged without a call for their halves, every
// copy made as `C` says.
template <bool Compte, Copies C>
TRI_ALIGNE void plancherFusion(int64_t* A, uint64_t first, uint64_t size,
                               Totaux& totaux) {
  if (!(first + 1 < size)) return;
  if (size - first == 2) {
    recopier<Compte, C>(A, first, first + 1, size, totaux);
    return;
  }
  if (size - first == 3) {
    recopier<Compte, C>(A, first + 1, first + 2, size, totaux);
    recopier<Compte, C>(A, first, first + 1, size, totaux);
    return;
  }
  const uint64_t middle = first + (size - first) / 2;
  plancherFusion<Compte, C>(A, first, middle, totaux);
  plancherFusion<Compte, C>(A, middle, size, totaux);
  recopier<Compte, C>(A, first, middle, size, totaux);
}

// Whether both floors allocate and copy what the sort does on `source`.
bool fusionRejouee(const std::vector<int64_t>& source) {
  auto t = source;
  const Comptes c = compterFusion(t.data(), t.size());
  const auto rejoue = [&](auto plancher) {
    Totaux totaux;
    plancher(t.data(), totaux);
    return totaux.allocations == c.allocations &&
           totaux.ecritures == c.ecritures &&
           totaux.brouillonMax == c.brouillonMax && totaux.enUsage == 0;
  };
  return rejoue([&](int64_t* A, Totaux& totaux) {
           plancherFusion<true, Copies::memcpy>(A, 0, t.size(), totaux);
         }) &&
         rejoue([&](int64_t* A, Totaux& totaux) {
           plancherFusion<true, Copies::commeLeTri>(A, 0, t.size(), totaux);
         });
}

// ---------------------------------------------------------------------------
// The paired runs.

// Pairs are run until there are at least PAIRES_MIN and they took
// DUREE_MIN seconds in all, or PAIRES_MAX are made: medians of enough pairs
// at the largest sizes, of many where a run takes microseconds.
constexpr std::size_t PAIRES_MIN = 9;
constexpr std::size_t PAIRES_MAX = 2001;
constexpr double DUREE_MIN = 0.3;

// The middle value of v, which is not empty.
double mediane(std::vector<double> v) {
  const auto milieu = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
  std::nth_element(v.begin(), milieu, v.end());
  return *milieu;
}

// The processor time this thread has had, in seconds.
double tempsProcesseur() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) +
         1e-9 * static_cast<double>(ts.tv_nsec);
}

// A run whose elapsed time exceeds the processor time it had by more than
// this (a share, and a few microseconds of clock reads) lost the processor
// to another program during it, and is run again, up to ESSAIS times: on a
// shared machine the medians then compare runs that each had a core.
constexpr double PART_CEDEE = 0.02;
constexpr double LECTURES_HORLOGE = 5e-6;
constexpr int ESSAIS = 5;

// The elapsed time of `executer(t)` on a fresh copy t of source.
template <typename F>
double chronometrer(const std::vector<int64_t>& source, std::vector<int64_t>& t,
                    F executer) {
  double duree = 0;
  for (int essai = 0; essai < ESSAIS; ++essai) {
    std::copy(source.begin(), source.end(), t.begin());
    const double processeur = tempsProcesseur();
    const auto debut = std::chrono::steady_clock::now();
    executer(t.data());
    benchmark::ClobberMemory();
    const auto fin = std::chrono::steady_clock::now();
    const double eue = tempsProcesseur() - processeur;
    duree = std::chrono::duration<double>(fin - debut).count();
    if (duree <= eue * (1 + PART_CEDEE) + LECTURES_HORLOGE) break;
  }
  return duree;
}

using Execution = std::function<void(int64_t*)>;

// A floor, and the names of its two counters.
struct Plancher {
  const char* temps;    // its median time
  const char* rapport;  // the median of the sort's time over its time
  Execution executer;
};

// Times `trier` and each floor, each on a fresh copy of source, in rounds
// (a pair when there is one floor), whichever goes first moving on by one
// each round, and reports the medians; the benchmark's one iteration is all
// the rounds, and its time the first floor's median.
void contrePlanchers(benchmark::State& etat, const std::vector<int64_t>& source,
                     const Execution& trier,
                     const std::vector<Plancher>& planchers) {
  std::vector<int64_t> t(source.size());
  const std::size_t n = planchers.size() + 1;  // the sort, then each floor
  std::vector<std::vector<double>> temps(n);
  std::vector<std::vector<double>> rapports(planchers.size());
  std::size_t tours = 0;
  for (auto _ : etat) {
    double total = 0;
    // An odd count, so that each median is one round's.
    while (tours < PAIRES_MIN || total < DUREE_MIN || tours % 2 == 0) {
      if (tours == PAIRES_MAX) break;
      std::vector<double> tour(n);
      for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = (k + tours) % n;
        tour[i] =
            chronometrer(source, t, i == 0 ? trier : planchers[i - 1].executer);
        total += tour[i];
      }
      for (std::size_t i = 0; i < n; ++i) temps[i].push_back(tour[i]);
      for (std::size_t f = 0; f < planchers.size(); ++f) {
        rapports[f].push_back(tour[0] / tour[f + 1]);
      }
      ++tours;
    }
    etat.SetIterationTime(mediane(temps[1]));
  }
  chronometrer(source, t, trier);
  if (!std::is_sorted(t.begin(), t.end())) suite::echouer(etat, "not sorted");
  etat.counters["sort"] = mediane(temps[0]);
  for (std::size_t f = 0; f < planchers.size(); ++f) {
    etat.counters[planchers[f].rapport] = mediane(rapports[f]);
    etat.counters[planchers[f].temps] = mediane(temps[f + 1]);
  }
  etat.counters["pairs"] = static_cast<double>(tours);
  etat.SetItemsProcessed(etat.range(0));
}

std::vector<int64_t> table(const benchmark::State& etat) {
  return suite::tableDuProgramme(static_cast<std::size_t>(etat.range(0)));
}

void BM_plancherInsertion(benchmark::State& etat) {
  const auto source = table(etat);
  const auto arrivees = arriveesInsertion(source);
  contrePlanchers(etat, source,
                  [&](int64_t* A) { triInsertion(A, source.size()); },
                  {{"floor", "ratio",
                    [&](int64_t* A) { plancherInsertion(A, arrivees); }}});
}

void BM_plancherRapide(benchmark::State& etat) {
  const auto source = table(etat);
  const auto plages = plagesRapide(source);
  const Lecture l = lecture();
  contrePlanchers(etat, source,
                  [&](int64_t* A) { triRapide(A, source.size()); },
                  {{"floor", "ratio",
                    [&](int64_t* A) { plancherRapide(A, plages, l.lire); }}});
}

void BM_plancherFusion(benchmark::State& etat) {
  const auto source = table(etat);
  if (!fusionRejouee(source)) {
    suite::echouer(etat, "the floor does not allocate and copy as the sort");
    return;
  }
  const auto plancher = [&source](auto copies) {
    return [&source](int64_t* A) {
      Totaux rien;
      plancherFusion<false, decltype(copies)::value>(A, 0, source.size(), rien);
    };
  };
  contrePlanchers(
      etat, source, [&](int64_t* A) { triFusion(A, source.size()); },
      {{"floor", "ratio",
        plancher(std::integral_constant<Copies, Copies::memcpy>())},
       {"fair_floor", "fair_ratio",
        plancher(std::integral_constant<Copies, Copies::commeLeTri>())}});
}

// One iteration each: the pairs are its own loop.
BENCHMARK(BM_plancherInsertion)
    ->Apply(suite::taillesInsertion)
    ->Iterations(1)
    ->UseManualTime();
BENCHMARK(BM_plancherFusion)
    ->Apply(suite::tailles<suite::JUSQUA_FUSION>)
    ->Iterations(1)
    ->UseManualTime();
BENCHMARK(BM_plancherRapide)
    ->Apply(suite::taillesRapide)
    ->Iterations(1)
    ->UseManualTime();

}  // namespace

// ---------------------------------------------------------------------------
// What the floors raced, in the suite's context (printed before the results,
// and in its JSON file).

namespace {

// The processor's features that the C library's memmove and memcpy are
// chosen by, as the library sees them: a feature GLIBC_TUNABLES masks is
// named apart. Which version it chose is not visible from outside it.
std::string traitsDuMemmove() {
  std::string vus, masques;
#if __has_include(<sys/platform/x86.h>)
  const auto noter = [&](const char* nom, bool present, bool actif) {
    if (actif) {
      vus += std::string(" ") + nom;
    } else if (present) {
      masques += std::string(" ") + nom;
    }
  };
#define TRI_TRAIT(f, nom) \
  noter(nom, CPU_FEATURE_PRESENT(f) != 0, CPU_FEATURE_ACTIVE(f) != 0)
  TRI_TRAIT(AVX512F, "avx512f");
  TRI_TRAIT(AVX512VL, "avx512vl");
  TRI_TRAIT(AVX2, "avx2");
  TRI_TRAIT(ERMS, "erms");
  TRI_TRAIT(FSRM, "fsrm");
#undef TRI_TRAIT
  std::string texte = "the C library's own choice, from the features it sees:";
#else
  std::string texte = "the C library's own choice; the processor has:";
#if TRI_X86_64
  __builtin_cpu_init();
  for (const char* f : {"avx512f", "avx512vl", "avx2"}) {
    if (__builtin_cpu_supports(f)) vus += std::string(" ") + f;
  }
#endif
#endif
  texte += vus.empty() ? " none of avx512f, avx512vl, avx2, erms, fsrm" : vus;
  if (!masques.empty()) texte += "; masked:" + masques;
  const char* reglages = std::getenv("GLIBC_TUNABLES");
  texte += reglages == nullptr ? "; GLIBC_TUNABLES unset"
                               : std::string("; GLIBC_TUNABLES=") + reglages;
  return texte;
}

}  // namespace

namespace suite {

void decrirePlanchers() {
  const detail::Balayages b = detail::balayagesUtilises();
  benchmark::AddCustomContext("scans",
                              std::string(detail::nomBalayages(b)) + ", " +
                                  std::to_string(detail::largeurBalayages(b)) +
                                  " bytes a comparison");
  benchmark::AddCustomContext(
      "quick sort's floor",
      "a read of " + std::to_string(lecture().octets) + " bytes a load");
  benchmark::AddCustomContext("memmove and memcpy", traitsDuMemmove());
}

}  // namespace suite
