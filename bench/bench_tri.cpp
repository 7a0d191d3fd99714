// Benchmarks of the program's operations on the tables it makes, beside the
// standard library's sorts and a printf display as baselines.
//
// Every sort starts from the same unsorted table on every iteration; the copy
// that restores it is made outside the measured time.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "commun/allocateur.hpp"
#include "commun/arguments.hpp"
#include "suite.hpp"
#include "tris.hpp"
#include "tris/comptes.hpp"
#include "tris/detail/balayages.hpp"
#include "utils.hpp"

namespace {

using suite::tableDuProgramme;
using suite::tailles;

// Sends standard output to /dev/null while alive, so that what is timed is
// the formatting and the writes, not a terminal or a pipe.
class SortieJetee {
 public:
  SortieJetee() {
    std::fflush(stdout);
    sauvegarde_ = dup(STDOUT_FILENO);
    const int rien = open("/dev/null", O_WRONLY);
    dup2(rien, STDOUT_FILENO);
    close(rien);
  }
  ~SortieJetee() {
    std::fflush(stdout);
    dup2(sauvegarde_, STDOUT_FILENO);
    close(sauvegarde_);
  }
  SortieJetee(const SortieJetee&) = delete;
  SortieJetee& operator=(const SortieJetee&) = delete;

 private:
  int sauvegarde_;
};

void compterElements(benchmark::State& etat) {
  etat.SetItemsProcessed(static_cast<int64_t>(etat.iterations()) *
                         etat.range(0));
}

template <typename Tri>
void mesurerTri(benchmark::State& etat, Tri trier) {
  const auto source = tableDuProgramme(static_cast<std::size_t>(etat.range(0)));
  std::vector<int64_t> t(source.size());
  for (auto _ : etat) {
    std::copy(source.begin(), source.end(), t.begin());
    const auto debut = std::chrono::steady_clock::now();
    trier(t.data(), t.size());
    benchmark::ClobberMemory();
    const auto fin = std::chrono::steady_clock::now();
    etat.SetIterationTime(std::chrono::duration<double>(fin - debut).count());
  }
  if (!std::is_sorted(t.begin(), t.end())) suite::echouer(etat, "not sorted");
  compterElements(etat);
}

void BM_triInsertion(benchmark::State& etat) { mesurerTri(etat, triInsertion); }
void BM_triFusion(benchmark::State& etat) { mesurerTri(etat, triFusion); }
void BM_triRapide(benchmark::State& etat) { mesurerTri(etat, triRapide); }
void BM_std_sort(benchmark::State& etat) {
  mesurerTri(etat, [](int64_t* A, std::size_t n) { std::sort(A, A + n); });
}
void BM_std_stable_sort(benchmark::State& etat) {
  mesurerTri(etat,
             [](int64_t* A, std::size_t n) { std::stable_sort(A, A + n); });
}

BENCHMARK(BM_triInsertion)->Apply(suite::taillesInsertion)->UseManualTime();
BENCHMARK(BM_triFusion)->Apply(tailles<suite::JUSQUA_FUSION>)->UseManualTime();
BENCHMARK(BM_triRapide)->Apply(suite::taillesRapide)->UseManualTime();
BENCHMARK(BM_std_sort)->Apply(tailles<10'000'000>)->UseManualTime();
BENCHMARK(BM_std_stable_sort)->Apply(tailles<10'000'000>)->UseManualTime();

// The sorts with each version of the block scans forced, for the A/B that
// keeps the AVX2 scans: compare BM_scans/<sort>/plain/N with .../avx2/N.
void BM_scans(benchmark::State& etat, void (*trier)(int64_t*, uint64_t),
              detail::Balayages version) {
  if (!detail::disponibles(version)) {
    etat.SkipWithError("this processor cannot run these scans");
    return;
  }
  const detail::Balayages avant = detail::balayagesUtilises();
  detail::utiliserBalayages(version);
  mesurerTri(etat, trier);
  detail::utiliserBalayages(avant);
}

// Each sort with each scan version, at two sizes where its scans matter;
// registered from main.
void enregistrerBalayages() {
  struct Cas {
    const char* nom;
    void (*trier)(int64_t*, uint64_t);
    int64_t petit, grand;
  };
  const Cas tous[] = {{"triInsertion", triInsertion, 10'000, 100'000},
                      {"triRapide", triRapide, 100'000, 1'000'000},
                      {"triFusion", triFusion, 1'000'000, 10'000'000}};
  for (const Cas& c : tous) {
    for (const auto version : detail::TOUS_BALAYAGES) {
      const std::string nom = std::string("BM_scans/") + c.nom + "/" +
                              detail::nomBalayages(version);
      benchmark::RegisterBenchmark(nom.c_str(),
                                   [c, version](benchmark::State& etat) {
                                     BM_scans(etat, c.trier, version);
                                   })
          ->Arg(c.petit)
          ->Arg(c.grand)
          ->UseManualTime();
    }
  }
}

// The counted sorts that tri-stats times, beside the program's (BM_triX
// above): the counters cost what these show.
void BM_compterInsertion(benchmark::State& etat) {
  mesurerTri(etat, compterInsertion);
}
void BM_compterFusion(benchmark::State& etat) {
  mesurerTri(etat, compterFusion);
}
void BM_compterRapide(benchmark::State& etat) {
  mesurerTri(etat, compterRapide);
}
// Beside BM_tri* at the same sizes: where a counted run costs no more than
// 3% over the program's sort, tri-stats times it instead of a second run.
BENCHMARK(BM_compterInsertion)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->UseManualTime();
BENCHMARK(BM_compterFusion)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->UseManualTime();
BENCHMARK(BM_compterRapide)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->UseManualTime();

// Times `ecrire` on a table of the program's kind, with standard output
// discarded.
template <typename Ecrire>
void mesurerSortie(benchmark::State& etat, Ecrire ecrire) {
  auto t = tableDuProgramme(static_cast<std::size_t>(etat.range(0)));
  {
    const SortieJetee jetee;
    for (auto _ : etat) {
      ecrire(t);
      std::fflush(stdout);
      benchmark::ClobberMemory();
    }
  }
  compterElements(etat);
}

void BM_genTab(benchmark::State& etat) {
  mesurerSortie(etat, [](std::vector<int64_t>& t) {
    genTab(t.data(), static_cast<int64_t>(t.size()), BORNE_VALEURS);
  });
}

void BM_affichertab(benchmark::State& etat) {
  mesurerSortie(etat, [](const std::vector<int64_t>& t) {
    affichertab(t.data(), static_cast<int32_t>(t.size()));
  });
}

// The same line written with one printf per element, as the baseline.
void BM_affichage_printf(benchmark::State& etat) {
  mesurerSortie(etat, [](const std::vector<int64_t>& t) {
    std::printf("[ ");
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
      std::printf("%" PRId64 " , ", t[i]);
    }
    std::printf("%" PRId64 " ]\n", t.back());
  });
}

BENCHMARK(BM_genTab)->Apply(tailles<10'000'000>);
BENCHMARK(BM_affichertab)->Apply(tailles<10'000'000>);
BENCHMARK(BM_affichage_printf)->Apply(tailles<10'000'000>);

}  // namespace

int main(int argc, char** argv) {
  reglerAllocateur();  // as the program does
  enregistrerBalayages();
  suite::decrirePlanchers();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return suite::echecs() == 0 ? 0 : 1;
}
