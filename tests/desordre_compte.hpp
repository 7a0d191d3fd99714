// The measures of disorder as their definitions say, counted plainly in at
// most quadratic time, for the tests: the stable places by counting, every
// pair and every pair of neighbours looked at, the encroaching lists built
// one element at a time, the longest subsequences by dynamic programming.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace desordre_compte {

using Table = std::vector<int64_t>;

// Where the stable sort puts the element at k: the elements less than it,
// then the equal ones before it.
inline std::vector<uint64_t> places(const Table& a) {
  std::vector<uint64_t> p(a.size());
  for (std::size_t k = 0; k < a.size(); ++k) {
    for (std::size_t m = 0; m < a.size(); ++m) {
      p[k] += a[m] < a[k] || (a[m] == a[k] && m < k);
    }
  }
  return p;
}

inline uint64_t runs(const Table& a) {
  if (a.empty()) return 0;
  uint64_t suites = 1;  // maximal non-decreasing runs
  for (std::size_t k = 1; k < a.size(); ++k) suites += a[k] < a[k - 1];
  return suites - 1;
}

// The longest subsequence whose neighbours all stand in `ordre`, ending at
// each element in turn.
template <typename Ordre>
uint64_t plusLongue(const Table& a, Ordre ordre) {
  std::vector<uint64_t> l(a.size(), 1);
  uint64_t plus = 0;
  for (std::size_t k = 0; k < a.size(); ++k) {
    for (std::size_t m = 0; m < k; ++m) {
      if (ordre(a[m], a[k])) l[k] = std::max(l[k], l[m] + 1);
    }
    plus = std::max(plus, l[k]);
  }
  return plus;
}

inline uint64_t rem(const Table& a) {
  return a.size() - plusLongue(a, [](int64_t x, int64_t y) { return x <= y; });
}

// The fewest non-decreasing subsequences that cover a are as many as the
// longest strictly decreasing one holds (Dilworth).
inline uint64_t sus(const Table& a) {
  if (a.empty()) return 0;
  return plusLongue(a, [](int64_t x, int64_t y) { return x > y; }) - 1;
}

inline uint64_t ham(const Table& a) {
  const auto p = places(a);
  uint64_t h = 0;
  for (std::size_t k = 0; k < a.size(); ++k) h += p[k] != k;
  return h;
}

inline uint64_t exc(const Table& a) {
  const auto p = places(a);
  uint64_t cycles = 0;
  std::vector<bool> vu(a.size());
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (vu[k]) continue;
    ++cycles;
    for (std::size_t q = k; !vu[q]; q = p[q]) vu[q] = true;
  }
  return a.size() - cycles;
}

inline uint64_t max(const Table& a) {
  const auto p = places(a);
  uint64_t m = 0;
  for (std::size_t k = 0; k < a.size(); ++k) {
    m = std::max<uint64_t>(m, p[k] > k ? p[k] - k : k - p[k]);
  }
  return m;
}

inline uint64_t dis(const Table& a) {
  uint64_t d = 0;
  for (std::size_t p = 0; p < a.size(); ++p) {
    for (std::size_t q = p + 1; q < a.size(); ++q) {
      if (a[p] > a[q]) d = std::max<uint64_t>(d, q - p);
    }
  }
  return d;
}

inline uint64_t osc(const Table& a) {
  uint64_t o = 0;
  for (const int64_t x : a) {
    uint64_t entre = 0;
    for (std::size_t j = 0; j + 1 < a.size(); ++j) {
      entre += std::min(a[j], a[j + 1]) < x && x < std::max(a[j], a[j + 1]);
    }
    o = std::max(o, entre);
  }
  return o;
}

// The lists themselves, each element tried against each list in order.
inline uint64_t enc(const Table& a) {
  std::vector<std::deque<int64_t>> listes;
  for (const int64_t x : a) {
    bool placee = false;
    for (auto& l : listes) {
      if (l.front() >= x) {
        l.push_front(x);
      } else if (l.back() <= x) {
        l.push_back(x);
      } else {
        continue;
      }
      placee = true;
      break;
    }
    if (!placee) listes.push_back({x});
  }
  return listes.empty() ? 0 : listes.size() - 1;
}

// The nine in the report's order: runs, rem, ham, exc, max, dis, osc, enc,
// sus.
inline std::vector<std::string> champs(const Table& a) {
  std::vector<std::string> c;
  for (const uint64_t m : {runs(a), rem(a), ham(a), exc(a), max(a), dis(a),
                           osc(a), enc(a), sus(a)}) {
    c.push_back(std::to_string(m));
  }
  return c;
}

}  // namespace desordre_compte
