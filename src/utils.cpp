#include "utils.hpp"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

void genTab(int64_t* T, int64_t taille, int64_t MAX) {
  std::puts("rand def");
  for (int64_t i = 0; i < taille; ++i) {
    T[i] = static_cast<int64_t>(std::rand()) % MAX;
  }
}

void affichertab(const int64_t* T, int32_t s) {
  if (s < 1) {
    std::puts("[ ]");
    return;
  }
  std::fputs("[ ", stdout);
  for (int32_t i = 0; i < s - 1; ++i) {
    std::printf("%" PRId64 " , ", T[i]);
  }
  std::printf("%" PRId64 " ]\n", T[s - 1]);
}
