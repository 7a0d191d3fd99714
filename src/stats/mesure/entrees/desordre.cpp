// Each measure of disorder in O(n log n) or O(n): the longest subsequences
// by patience (tails kept sorted, each element placed by a binary search),
// the encroaching lists by the order their ends keep, the stable sorting
// permutation by sorting the positions, Dis from the prefix maxima and the
// suffix minima, Osc by counting the pairs of neighbours on either side of
// each element.

#include "desordre.hpp"

#include <algorithm>
#include <functional>
#include <numeric>

namespace {

uint64_t descentes(const int64_t* a, uint64_t n) {
  uint64_t d = 0;
  for (uint64_t k = 1; k < n; ++k) d += a[k] < a[k - 1];
  return d;
}

// The longest non-decreasing subsequence, with queues[0, l) the smallest
// last element of such a subsequence of each length 1 to l (non-decreasing
// in the length), through queues[0, n).
uint64_t plusLongueCroissante(const int64_t* a, uint64_t n, int64_t* queues) {
  uint64_t l = 0;
  for (uint64_t k = 0; k < n; ++k) {
    // a[k] extends the longest subsequence whose last element is at most
    // it, and is a smaller last element for the length after.
    const uint64_t p = static_cast<uint64_t>(
        std::upper_bound(queues, queues + l, a[k]) - queues);
    queues[p] = a[k];
    l += p == l;
  }
  return l;
}

// The longest strictly decreasing subsequence: the fewest non-decreasing
// subsequences that cover a (each element of a decreasing one needs its
// own, and patience's piles are that many). queues[0, l) holds the largest
// last element of such a subsequence of each length (decreasing in the
// length).
uint64_t plusLongueDecroissante(const int64_t* a, uint64_t n, int64_t* queues) {
  uint64_t l = 0;
  for (uint64_t k = 0; k < n; ++k) {
    // The first length whose last element is not greater than a[k].
    const uint64_t p = static_cast<uint64_t>(
        std::lower_bound(queues, queues + l, a[k], std::greater<>()) - queues);
    queues[p] = a[k];
    l += p == l;
  }
  return l;
}

// Encroaching lists, through tetes[0, n) and queues[0, n). A list is made
// for an element that lies strictly between the head and the tail of every
// list before it, so the lists' ranges are nested: heads strictly
// increasing and tails strictly decreasing from the first list to the
// last, an order that each placement keeps. The first list that takes an
// element is then found by two binary searches.
uint64_t listesEmpietantes(const int64_t* a, uint64_t n, int64_t* tetes,
                           int64_t* queues) {
  uint64_t listes = 0;
  for (uint64_t k = 0; k < n; ++k) {
    const int64_t x = a[k];
    // The first list whose head is at least x, and the first whose tail
    // is at most x.
    const auto devant = static_cast<uint64_t>(
        std::lower_bound(tetes, tetes + listes, x) - tetes);
    const auto derriere = static_cast<uint64_t>(
        std::lower_bound(queues, queues + listes, x, std::greater<>()) -
        queues);
    if (devant <= derriere && devant < listes) {
      tetes[devant] = x;
    } else if (derriere < listes) {
      queues[derriere] = x;
    } else {
      tetes[listes] = queues[listes] = x;
      ++listes;
    }
  }
  return listes;
}

// The longest q - p with p < q and a[p] > a[q], through minimums[0, n): an
// inversion spans at least j - i exactly when the largest of a[0, i] is
// greater than the smallest of a[j, n), and both only grow with i and j.
uint64_t plusLongueInversion(const int64_t* a, uint64_t n, int64_t* minimums) {
  if (n == 0) return 0;
  minimums[n - 1] = a[n - 1];
  for (uint64_t k = n - 1; k-- > 0;) {
    minimums[k] = std::min(a[k], minimums[k + 1]);
  }
  uint64_t plus = 0;
  int64_t maximum = a[0];  // of a[0, i]
  for (uint64_t i = 0, j = 0; i < n && j < n;) {
    if (maximum > minimums[j]) {
      if (j > i) plus = std::max(plus, j - i);
      ++j;
    } else if (++i < n) {
      maximum = std::max(maximum, a[i]);
    }
  }
  return plus;
}

// The most pairs of neighbours one element lies strictly between, through
// bas[0, n) and hauts[0, n): x lies strictly between a pair of different
// neighbours when the smaller is below x and the larger is not at most x;
// pairs of equal neighbours hold nothing between them.
uint64_t oscillation(const int64_t* a, uint64_t n, int64_t* bas,
                     int64_t* hauts) {
  uint64_t paires = 0;
  for (uint64_t j = 0; j + 1 < n; ++j) {
    if (a[j] == a[j + 1]) continue;
    bas[paires] = std::min(a[j], a[j + 1]);
    hauts[paires] = std::max(a[j], a[j + 1]);
    ++paires;
  }
  std::sort(bas, bas + paires);
  std::sort(hauts, hauts + paires);
  uint64_t plus = 0;
  for (uint64_t k = 0; k < n; ++k) {
    // Every pair whose larger neighbour is at most x has its smaller one
    // below x too.
    const auto dessous = std::lower_bound(bas, bas + paires, a[k]) - bas;
    const auto finies = std::upper_bound(hauts, hauts + paires, a[k]) - hauts;
    plus = std::max(plus, static_cast<uint64_t>(dessous - finies));
  }
  return plus;
}

// Ham, Max and Exc from the stable sorting permutation: ordre[p] is the
// input position of the element that the stable sort puts at p.
void permutationStable(const int64_t* a, uint64_t n, Desordre& d) {
  std::vector<uint32_t> ordre(n);
  std::iota(ordre.begin(), ordre.end(), uint32_t{0});
  std::sort(ordre.begin(), ordre.end(), [a](uint32_t p, uint32_t q) {
    return a[p] < a[q] || (a[p] == a[q] && p < q);
  });
  // Positions are below 2^31: the top bit marks those a cycle has visited.
  constexpr uint32_t VU = uint32_t{1} << 31;
  uint64_t cycles = 0;
  for (uint64_t p = 0; p < n; ++p) {
    const uint64_t origine = ordre[p] & ~VU;
    d.ham += origine != p;
    d.max = std::max(d.max, origine > p ? origine - p : p - origine);
    if ((ordre[p] & VU) != 0) continue;
    ++cycles;
    for (uint64_t q = p; (ordre[q] & VU) == 0; q = ordre[q] & ~VU) {
      ordre[q] |= VU;
    }
  }
  d.exc = n - cycles;
}

}  // namespace

Desordre desordre(const int64_t* table, uint64_t n,
                  std::vector<int64_t>& travail) {
  Desordre d;
  if (n == 0) return d;
  d.runs = descentes(table, n);
  permutationStable(table, n, d);
  travail.resize(n);
  d.rem = n - plusLongueCroissante(table, n, travail.data());
  d.sus = plusLongueDecroissante(table, n, travail.data()) - 1;
  d.dis = plusLongueInversion(table, n, travail.data());
  std::vector<int64_t> brouillon(n);
  d.enc = listesEmpietantes(table, n, travail.data(), brouillon.data()) - 1;
  d.osc = oscillation(table, n, travail.data(), brouillon.data());
  return d;
}
