/* The program's steps written the plain way, as the yardstick for the
 * whole-process comparisons of bench/compare.py: the table in a run-time-sized
 * local array, one printf per element, plain recursion, 32-bit counters where
 * the steps name them, built with -O2. Not part of the product. */

#include <inttypes.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

static void genTab(int64_t* T, int64_t taille, int64_t MAX) {
  printf("rand def\n");
  /* Nothing here calls srand, so rand yields the same sequence on each run and a given size gives
     the same table; values lie in 0 to MAX - 1. */
  for (int64_t i = 0; i < taille; i++) T[i] = (int64_t)rand() % MAX;
}

static void affichertab(int64_t* T, int32_t s) {
  printf("[ ");
  for (int32_t i = 0; i < s - 1; i++) printf("%" PRId64 " , ", T[i]);
  printf("%" PRId64 " ]\n", T[s - 1]);
}

static void triInsertion(int64_t* A, uint64_t n) {
  for (uint64_t i = 1; i < n; i++) {
    int64_t cle = A[i];
    uint64_t j = i - 1;
    /* Moving j down from 0 wraps it to UINT64_MAX, and that test comes first so that A[j] is not
       read there; j + 1 then wraps back to 0, where the key belongs. */
    while (j != UINT64_MAX && cle < A[j]) {
      A[j + 1] = A[j];
      j--;
    }
    A[j + 1] = cle;
  }
}

static void copySousTable(int64_t* mainT, int64_t* underT, uint64_t id,
                          uint64_t size) {
  for (uint64_t k = 0; k < size; k++) underT[k] = mainT[id + k];
}

/* Needs [first, middle) and [middle, size) each sorted; size is the end index of the range, not
   its length. */
static void fusion(int64_t* A, uint64_t first, uint64_t middle, uint64_t size) {
  uint64_t n1 = middle - first, n2 = size - middle, indg = 0, indd = 0;
  int64_t* ag = malloc(n1 * sizeof(int64_t));
  int64_t* ad = malloc(n2 * sizeof(int64_t));
  copySousTable(A, ag, first, n1);
  copySousTable(A, ad, middle, n2);
  for (int32_t i = (int32_t)first; (uint64_t)i < size; i++) {
    /* Testing for a used-up run first keeps the comparison from reading past either scratch table.
       On a tie the right run's element goes first. */
    if (indg == n1)
      A[i] = ad[indd++];
    else if (indd == n2)
      A[i] = ag[indg++];
    else if (ag[indg] < ad[indd])
      A[i] = ag[indg++];
    else
      A[i] = ad[indd++];
  }
  free(ag);
  free(ad);
}

static void sousTriFusion(int64_t* A, uint64_t first, uint64_t size) {
  if (first + 1 < size) {
    uint64_t middle = (first + size) / 2;
    sousTriFusion(A, first, middle);
    sousTriFusion(A, middle, size);
    fusion(A, first, middle, size);
  }
}

static void triFusion(int64_t* A, uint64_t size) { sousTriFusion(A, 0, size); }

static void permuter(int64_t* A, uint64_t i, uint64_t j) {
  int64_t inter = A[i];
  A[i] = A[j];
  A[j] = inter;
}

/* Keeps [first, i) at or below the pivot and [i, j) above it. With 3 1 2 the pivot is 2: 3 stays,
   1 is swapped to the front (1 3 2), and the last swap gives 1 2 3, returning 1. */
static uint64_t partition(int64_t* A, uint64_t first, uint64_t size) {
  int64_t pivot = A[size - 1];
  uint64_t i = first;
  for (int32_t j = (int32_t)first; (uint64_t)j + 2 <= size; j++) {
    if (A[j] <= pivot) {
      permuter(A, i, (uint64_t)j);
      i++;
    }
  }
  permuter(A, i, size - 1);
  return i;
}

static void sousTriRapide(int64_t* A, uint64_t first, uint64_t size) {
  if (first + 1 < size) {
    uint64_t middle = partition(A, first, size);
    /* The pivot at middle is already in its final place; leaving it out makes both parts shorter
       than the range, so the recursion ends. */
    sousTriRapide(A, first, middle);
    sousTriRapide(A, middle + 1, size);
  }
}

static void triRapide(int64_t* A, uint64_t n) { sousTriRapide(A, 0, n); }

int main(int argc, char* argv[]) {
  if (argc != 4) {
    printf("Usage: %s [typeAlgo]\xC2\xA0[taille] [isAfficher]\n", argv[0]);
    exit(1);
  }
  /* Only the first character counts; one that matches no sort still generates the table, then
     exits with 0. */
  char typeAlgo = argv[1][0];
  int64_t taille = atoi(argv[2]);
  int64_t MAX = 50;
  int64_t tab[taille];
  uint64_t afficher = (uint64_t)(int64_t)atoi(argv[3]);
  genTab(tab, taille, MAX);
  if (typeAlgo == 'i') {
    printf("Tri Insertion: \n");
    triInsertion(tab, (uint64_t)taille);
    if (afficher) affichertab(tab, (int32_t)taille);
  } else if (typeAlgo == 'r') {
    printf("Tri Rapide: \n");
    triRapide(tab, (uint64_t)taille);
    if (afficher) affichertab(tab, (int32_t)taille);
  } else if (typeAlgo == 'f') {
    printf("Tri Fusion: \n");
    triFusion(tab, (uint64_t)taille);
    if (afficher) affichertab(tab, (int32_t)taille);
  }
  return 0;
}
