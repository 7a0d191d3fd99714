// Block scans of a run against one value: the inner loops of insertion sort,
// of the partition and of the long merges. Internal to the sorts.
//
// Each scan comes in two versions, plain C++ for any processor and AVX2 for
// x86-64 processors that have it. The first call picks the AVX2 version when
// the processor runs it (an ordinary test of the processor, made once, so
// that any compiler flag or link works); tests and benchmarks may force
// either with utiliserBalayages.
//
// Kept for what the AVX2 versions measure against the plain ones (benchmark
// BM_scans, 15-core AMD EPYC, one run): quick sort 2.0x as fast at 10^5
// elements and 2.2x at 10^6, merge sort 8% at 10^6 and 10% at 10^7.
//
// The scans compare whole blocks, so they may read and compare a few
// elements beyond the one where they stop (never beyond their range); their
// results are those of the element-by-element loop they replace.
#pragma once

#include <cstdint>

namespace detail {

enum class Balayages {
  simples,  // plain C++, any processor
  avx2,     // x86-64 with AVX2
};

// Whether this build and this processor can run `version`.
bool disponibles(Balayages version);

// From now on, the scans run `version`, which must be available.
void utiliserBalayages(Balayages version);

// The version the scans run now (picking it if no scan has run yet).
Balayages balayagesUtilises();

// The first position in [j, fin) whose element is greater than v, or fin.
uint64_t premierPlusGrand(const int64_t* A, uint64_t j, uint64_t fin,
                          int64_t v);

// Requires A[0, fin) sorted. Moves the run of elements greater than v that
// ends A[0, fin) up one position, by copying, and returns where the run
// started: A[j] is then free for v, and A[j + 1, fin + 1) holds the run. The
// elements are compared from fin - 1 down, as straight insertion compares
// them, and each moved element is read and written once.
uint64_t decalerPlusGrands(int64_t* A, uint64_t fin, int64_t v);

}  // namespace detail
