// Block scans of a run against one value: the inner loops of insertion sort,
// of the partition and of the long merges. Internal to the sorts.
//
// Each scan comes in three versions: plain C++ for any processor, AVX2 and
// AVX-512 for x86-64 processors that have them. The first call picks the
// widest version the processor runs (an ordinary test of the processor,
// made once, so that any compiler flag or link works); tests and
// benchmarks may force any with utiliserBalayages.
//
// Each wider version is kept for what it measures against the one before
// (one core of a 15-core AMD EPYC with AVX-512): AVX2 makes quick sort 2.0x
// as fast as plain at 10^5 elements and merge sort 8% faster at 10^6;
// AVX-512's figures are in balayages.cpp.
//
// The scans compare whole blocks, so they may read and compare a few
// elements beyond the one where they stop (never beyond their range); their
// results are those of the element-by-element loop they replace.
#pragma once

#include <cstdint>
#include <optional>

namespace detail {

enum class Balayages {
  simples,  // plain C++, any processor
  avx2,     // x86-64 with AVX2
  avx512,   // x86-64 with AVX-512 (its F and DQ parts)
};

// Every version, from the plainest: the list tests and benchmarks walk.
inline constexpr Balayages TOUS_BALAYAGES[] = {
    Balayages::simples, Balayages::avx2, Balayages::avx512};

// The version's name as CMake's TRI_FORCE_SCANS spells it: plain, avx2,
// avx512.
const char* nomBalayages(Balayages version);

// The bytes the version compares with one instruction: 8, 32 or 64.
unsigned largeurBalayages(Balayages version);

// Whether this build and this processor can run `version`.
bool disponibles(Balayages version);

// Whether this build holds `version`'s code, whatever the processor (the
// portable build holds the plain scans alone).
bool construites(Balayages version);

// The version this build runs in place of the processor's best (CMake's
// TRI_FORCE_SCANS), if it forces one: it runs whether or not the processor
// has it, so the tests skip everything where it does not.
std::optional<Balayages> balayagesForces();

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
