/*
 * Sorts three values with triFusion and exits 0 if 1 comes first.
 */
#include "tris.hpp"

int main() {
  int64_t t[] = {3, 1, 2};
  triFusion(t, 3);
  return t[0] == 1 ? 0 : 1;
}
