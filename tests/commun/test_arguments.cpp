// The drivers' readers: numbers as atoi reads them, numbers read strictly,
// the program's name, a count of elements in words.

#include "commun/arguments.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace {

struct Lecture {
  const char* texte;
  int64_t attendu;
};

void PrintTo(const Lecture& l, std::ostream* os) {
  *os << '"' << l.texte << '"';
}

class LireEntier : public testing::TestWithParam<Lecture> {};

TEST_P(LireEntier, ReadsAsAtoiWithoutOverflow) {
  EXPECT_EQ(lireEntier(GetParam().texte), GetParam().attendu)
      << "text: \"" << GetParam().texte << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LireEntier,
    testing::Values(
        // Plain numbers, signs and leading white space.
        Lecture{"0", 0}, Lecture{"42", 42}, Lecture{"+12", 12},
        Lecture{"-3", -3}, Lecture{"-0", 0}, Lecture{"  12", 12},
        Lecture{"\t\n\v\f\r 7", 7}, Lecture{"007", 7},
        // The number stops at the first other character.
        Lecture{"12abc", 12}, Lecture{"1x", 1}, Lecture{"0abc", 0},
        Lecture{"1 2", 1}, Lecture{"3.9", 3},
        // No digits reads as 0.
        Lecture{"", 0}, Lecture{"abc", 0}, Lecture{"-", 0}, Lecture{"+", 0},
        Lecture{"- 5", 0}, Lecture{"+-5", 0}, Lecture{"x12", 0},
        Lecture{"\xD9\xA3", 0},  // a non-ASCII digit is not a digit
        // The edges of 32 bits are kept, not wrapped.
        Lecture{"2147483647", INT32_MAX}, Lecture{"2147483648", 2147483648},
        Lecture{"-2147483648", INT32_MIN}, Lecture{"4294967296", 4294967296},
        Lecture{"4294967297", 4294967297}, Lecture{"99999999999", 99999999999},
        // Beyond 64 bits the value saturates with its sign.
        Lecture{"9223372036854775807", INT64_MAX},
        Lecture{"9223372036854775808", INT64_MAX},
        Lecture{"-9223372036854775808", INT64_MIN},
        Lecture{"-9223372036854775809", INT64_MIN},
        Lecture{"123456789012345678901234567890", INT64_MAX},
        Lecture{"-123456789012345678901234567890", INT64_MIN},
        Lecture{"0000000000000000000000000000000000001", 1}));

// What atoi would take, the strict reader refuses: anything but digits.
TEST(LireDecimal, ReadsDigitsOnlyAndSaturatesBeyondSixtyFourBits) {
  const std::pair<const char*, std::optional<uint64_t>> cas[] = {
      {"0", 0},
      {"42", 42},
      {"007", 7},
      {"2147483648", 2147483648},
      {"18446744073709551615", UINT64_MAX},
      {"18446744073709551616", UINT64_MAX},
      {"123456789012345678901234567890", UINT64_MAX},
      {"", std::nullopt},
      {"+12", std::nullopt},
      {"-3", std::nullopt},
      {" 12", std::nullopt},
      {"12 ", std::nullopt},
      {"12abc", std::nullopt},
      {"0x10", std::nullopt},
      {"3.9", std::nullopt},
      {"\xD9\xA3", std::nullopt},
  };
  for (const auto& [texte, attendu] : cas) {
    EXPECT_EQ(lireDecimal(texte), attendu) << '"' << texte << '"';
  }
}

TEST(NomProgramme, KeepsTheLastPathComponent) {
  EXPECT_STREQ(nomProgramme("tri"), "tri");
  EXPECT_STREQ(nomProgramme("build/tri"), "tri");
  EXPECT_STREQ(nomProgramme("/usr/local/bin/tri"), "tri");
}

TEST(NomProgramme, FallsBackWhenThereIsNoName) {
  EXPECT_STREQ(nomProgramme(nullptr), "tri");
  EXPECT_STREQ(nomProgramme(""), "tri");
}

TEST(NombreElements, IsSingularForOneElement) {
  EXPECT_EQ(nombreElements(1), "1 élément");
  EXPECT_EQ(nombreElements(0), "0 éléments");
  EXPECT_EQ(nombreElements(2147483647), "2147483647 éléments");
}

}  // namespace
