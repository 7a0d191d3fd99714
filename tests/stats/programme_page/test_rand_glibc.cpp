// The page's program's rand() and srand(), compiled here under other names
// (randGlibc, srandGlibc), against the C library's own where it is glibc,
// whose sequence they reproduce: the WebAssembly build's shapes, tri's
// table among them, are this generator's draws.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int randGlibc(void);
extern "C" void srandGlibc(unsigned int graine);

namespace {

std::vector<int> tirages(int (*tirer)(), std::size_t n) {
  std::vector<int> t(n);
  for (int& v : t) v = tirer();
  return t;
}

int randC() { return std::rand(); }

// First, while the generator has not been seeded in this process (ctest
// runs each test in a process of its own, and this one comes first):
// before any srand it draws as after srand(1), as the C library does.
TEST(RandGlibc, DrawsBeforeAnySeedAsAfterSeedOne) {
  const std::vector<int> avant = tirages(randGlibc, 1000);
  srandGlibc(1);
  EXPECT_EQ(avant, tirages(randGlibc, 1000));
}

#ifdef __GLIBC__
constexpr bool GLIBC = true;
#else
constexpr bool GLIBC = false;
#endif

// The draws that make every shape of a page's table.
TEST(RandGlibc, DrawsTheCLibrarysFirstMillionAfterSeedOne) {
  if (!GLIBC) {
    GTEST_SKIP() << "the C library is not glibc: the sequence reproduced is "
                    "glibc's, which this one does not draw";
  }
  constexpr std::size_t N = 1000000;
  std::srand(1);
  srandGlibc(1);
  const std::vector<int> attendus = tirages(randC, N);
  const std::vector<int> tires = tirages(randGlibc, N);
  std::size_t k = 0;
  while (k < N && tires[k] == attendus[k]) ++k;
  EXPECT_EQ(k, N) << "draw " << k << ": " << tires[k] << " where glibc gives "
                  << attendus[k];
}

// Every seed as glibc seeds it, 0 as 1, those from 2^31 as negative words,
// and a seed given again restarts its sequence.
TEST(RandGlibc, SeedsAsTheCLibraryDoes) {
  if (!GLIBC) {
    GTEST_SKIP() << "the C library is not glibc: the sequence reproduced is "
                    "glibc's, which this one does not draw";
  }
  for (const unsigned int graine :
       {0u, 1u, 2u, 12345u, 2147483646u, 2147483647u, 2147483648u, 3000000000u,
        UINT_MAX, 1u}) {
    std::srand(graine);
    srandGlibc(graine);
    EXPECT_EQ(tirages(randGlibc, 2000), tirages(randC, 2000)) << graine;
  }
}

}  // namespace
