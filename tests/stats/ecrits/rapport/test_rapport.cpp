// tri-stats' report, a row at a time, in both forms.

#include "stats/ecrits/rapport/rapport.hpp"
#include "stats/mesure/series.hpp"

#include "commun.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fills in measures by hand and compares the header and the rows a Rapport makes of them, as CSV
// or as a table with French headings. The options given to the constructor settle the columns of
// both, and in a table their widths; the measure then supplies the cells, with nothing or '-'
// where it has no figure. Tests copy the shared measures below before adding theory, disorder,
// cache misses or a series. A measure only points to its Serie, which must therefore outlive the
// calls to ligne, and tables added later show in the next row.
const Mesure INSERTION = {
    'i', "aleatoire", 5, {{.comparaisons = 9, .ecritures = 10}, 0.25}};
// brouillonMax counts elements while the report gives bytes: 5 elements of 8 bytes come out as 40.
const Mesure FUSION = {'f',
                       "croissante",
                       5,
                       {{.comparaisons = 8,
                         .ecritures = 24,
                         .allocations = 8,
                         .brouillonMax = 5,
                         .profondeur = 4},
                        1.5}};
// The last field, true, is what leaves the other counts blank; INSERTION sets no exchanges or
// allocations either, but without it they are written as 0.
const Mesure STD_SORT = {
    's', "aleatoire", 5, {{.comparaisons = 11}, 0.125}, true};

TEST(Rapport, InCsvHasOneHeaderAndOneLineAMeasure) {
  const Rapport r(
      {.csv = true, .plusGrande = 5, .entrees = {"aleatoire", "croissante"}});
  EXPECT_EQ(r.entete(),
            "algorithm,input,size,comparisons,writes,exchanges,allocations,"
            "peak_scratch_bytes,depth,seconds\n");
  EXPECT_EQ(r.ligne(INSERTION), "i,aleatoire,5,9,10,0,0,0,0,0.250000\n");
  EXPECT_EQ(r.ligne(FUSION), "f,croissante,5,8,24,0,8,40,4,1.500000\n");
  // What a library sort does besides comparing cannot be seen: left empty.
  EXPECT_EQ(r.ligne(STD_SORT), "s,aleatoire,5,11,,,,,,0.125000\n");
}

// The reversed pairs of equal values go after the depth, for every sort.
TEST(Rapport, WithStabilityAddsTheReversedPairsBeforeTheSeconds) {
  // Copies are changed, as the shared measures serve the other tests too.
  Mesure f = FUSION;
  f.releve.pairesEgalesInversees = 3;
  Mesure s = STD_SORT;
  // Set to 0, not left unset: reversed pairs can be counted for a library sort as well, so its row
  // shows a 0 after five empty cells.
  s.releve.pairesEgalesInversees = 0;
  const Rapport csv({.csv = true,
                     .stabilite = true,
                     .plusGrande = 5,
                     .entrees = {"aleatoire", "croissante"}});
  EXPECT_EQ(csv.entete(),
            "algorithm,input,size,comparisons,writes,exchanges,allocations,"
            "peak_scratch_bytes,depth,reversed_equal_pairs,seconds\n");
  EXPECT_EQ(csv.ligne(f), "f,croissante,5,8,24,0,8,40,4,3,1.500000\n");
  EXPECT_EQ(csv.ligne(s), "s,aleatoire,5,11,,,,,,0,0.125000\n");
  // Without .csv the same options give the aligned table, where seconds have three decimals
  // instead of six.
  const Rapport table(
      {.stabilite = true, .plusGrande = 5, .entrees = {"croissante"}});
  EXPECT_EQ(table.entete(),
            "algorithme  entrée      taille  comparaisons  écritures  "
            "échanges  allocations  brouillon max (octets)  profondeur  "
            "paires égales inversées   secondes\n");
  EXPECT_EQ(table.ligne(f),
            "f           croissante       5             8         24  "
            "       0            8                      40           4  "
            "                      3      1.500\n");
}

TEST(Rapport, InCsvWithTheoryAddsWhatTheInputHolds) {
  const Rapport r({.csv = true,
                   .theorie = true,
                   .plusGrande = 3,
                   .entrees = {"aleatoire"}});
  EXPECT_EQ(r.entete(),
            "algorithm,input,size,comparisons,writes,exchanges,allocations,"
            "peak_scratch_bytes,depth,seconds,inversions,distinct_values,"
            "lower_bound,ratio_to_bound,expected_comparisons,expected_writes,"
            "expected_exchanges,min_comparisons,max_comparisons\n");
  Mesure m = {'r', "aleatoire", 3, {{.comparaisons = 2, .ecritures = 3}, 0}};
  // The ratio is comparisons over the bound: 2 / 3, written 0.667.
  m.theorie =
      Theorie{.inversions = 1, .valeursDistinctes = 2, .borneInferieure = 3};
  // Expectations are exact fractions until they are written: 15/8 gives 1.875, 5/2 gives 2.500 and
  // 5/4 gives 1.250. The minimum and maximum are not set, hence the two empty cells that end the
  // row.
  m.attentes = Attentes{.comparaisons = Attendu{Rationnel(15, 8)},
                        .ecritures = Attendu{Rationnel(5, 2)},
                        .echanges = Attendu{Rationnel(5, 4)}};
  EXPECT_EQ(
      r.ligne(m),
      "r,aleatoire,3,2,3,0,0,0,0,0.000000,1,2,3,0.667,1.875,2.500,1.250,,\n");
  // No ratio to a bound of 0; merge sort's best and worst cases.
  m.theorie->borneInferieure = 0;
  // Replaces all the expectations, so the three expected counts become empty. With the missing
  // ratio, that makes four empty cells between the bound 0 and the minimum 2.
  m.attentes = Attentes{.minComparaisons = 2, .maxComparaisons = 3};
  EXPECT_EQ(r.ligne(m), "r,aleatoire,3,2,3,0,0,0,0,0.000000,1,2,0,,,,,2,3\n");
}

// The widths are fixed before any row, from the largest size and the
// shapes asked: wide enough for any count a table of that size can give.
TEST(Rapport, AsATableAlignsFiguresRightUnderFrenchHeadings) {
  // The input column is as wide as "croissante", the longest shape asked, even in rows for
  // "aleatoire". The seconds get nine characters, one more than their heading, hence three blanks
  // before it.
  const Rapport r({.plusGrande = 5, .entrees = {"aleatoire", "croissante"}});
  EXPECT_EQ(r.entete(),
            "algorithme  entrée      taille  comparaisons  écritures  "
            "échanges  allocations  brouillon max (octets)  profondeur   "
            "secondes\n");
  EXPECT_EQ(r.ligne(INSERTION),
            "i           aleatoire        5             9         10  "
            "       0            0                       0           0      "
            "0.250\n");
  // The table marks an unknown count with '-', where the CSV leaves the cell empty.
  EXPECT_EQ(r.ligne(STD_SORT),
            "s           aleatoire        5            11          -  "
            "       -            -                       -           -      "
            "0.125\n");
}

using commun::largeur;

TEST(Rapport, AsATableMakesRoomForTheLargestCounts) {
  // 2^31 - 1. The largest product below, N * (N + 1), is 4611686016279904256 and fits in 64 bits,
  // so halving after multiplying loses nothing.
  constexpr uint64_t N = 2147483647;
  const Rapport r(
      {.theorie = true, .plusGrande = N, .entrees = {"valeurs:2147483647"}});
  // Each count is about the largest a table of N values can give; 12345.5 seconds, written
  // 12345.500, fill their nine characters exactly.
  Mesure plein = {'r',
                  "valeurs:2147483647",
                  N,
                  {{.comparaisons = N * (N - 1) / 2,
                    .ecritures = N * (N + 1),
                    .echanges = N * (N + 1) / 2,
                    .allocations = 2 * N,
                    .brouillonMax = N,
                    .profondeur = N},
                   12345.5}};
  plein.theorie = Theorie{.inversions = N * (N - 1) / 2,
                          .valeursDistinctes = N,
                          .borneInferieure = N * 31};
  // Small counts must be padded to the same width as the largest ones.
  Mesure petit = INSERTION;
  petit.theorie = Theorie{};
  // Widths are compared in characters: the headings have accents, which take two bytes in UTF-8,
  // so sizes in bytes would differ between header and row. Neither measure has expectations, and
  // those columns must still take their room.
  EXPECT_EQ(largeur(r.ligne(plein)), largeur(r.entete())) << r.ligne(plein);
  EXPECT_EQ(largeur(r.ligne(petit)), largeur(r.entete())) << r.ligne(petit);
  // Whole numbers without --tables: each column as wide as its largest
  // count or its heading, no room for decimals but in the expectations'.
  EXPECT_EQ(r.entete(),
            "algorithme  entrée                  taille         comparaisons"
            "            écritures             échanges  allocations  "
            "brouillon max (octets)  profondeur   secondes           "
            "inversions  valeurs distinctes  borne inférieure       "
            "rapport à la borne   comparaisons attendues      "
            "écritures attendues        échanges attendus     "
            "comparaisons min     comparaisons max\n");
}

// With --tables the counts are means: room for the largest with three
// decimals, and for every column of --theorie and --stabilite.
TEST(Rapport, OverTablesMakesRoomForTheLargestMeans) {
  constexpr uint64_t N = 2147483647;
  const Rapport r({.theorie = true,
                   .series = true,
                   .stabilite = true,
                   .plusGrande = N,
                   .entrees = {"permutation"}});
  const uint64_t comparaisons = N * (N - 1) / 2;
  Serie serie;
  // Three equal tables, so each mean equals the largest count itself while their sum is three
  // times as much.
  for (int k = 0; k < 3; ++k) {
    serie.ajouter({{.comparaisons = comparaisons,
                    .ecritures = N * (N + 1),
                    .echanges = N * (N + 1) / 2,
                    .allocations = 2 * N,
                    .brouillonMax = N,
                    .profondeur = N},
                   3.5,
                   comparaisons},
                  Theorie{.inversions = comparaisons,
                          .valeursDistinctes = N,
                          .borneInferieure = 1});
  }
  // The measure's own counts stay empty, since the figures come from the series.
  Mesure plein = {'f', "permutation", N, {}};
  plein.serie = &serie;
  plein.attentes = Attentes{.comparaisons = Attendu{Rationnel(comparaisons)},
                            .ecritures = Attendu{Rationnel(N * (N + 1))},
                            .minComparaisons = comparaisons,
                            .maxComparaisons = comparaisons};
  const std::string ligne = r.ligne(plein);
  EXPECT_EQ(largeur(ligne), largeur(r.entete())) << ligne;
  // The value is odd and close to 2^61, where 64-bit doubles are 256 apart: passing through one
  // would change its last digits. The blanks on both sides check that it does not touch its
  // neighbours.
  EXPECT_NE(ligne.find(" 2305843005992468481.000 "), std::string::npos)
      << ligne;
}

TEST(Rapport, OverTablesInCsvGivesMeansAndTheSpread) {
  const Rapport r(
      {.csv = true, .series = true, .plusGrande = 5, .entrees = {"aleatoire"}});
  EXPECT_EQ(r.entete(),
            "algorithm,input,size,tables,comparisons,comparisons_sd,writes,"
            "exchanges,allocations,peak_scratch_bytes,depth,seconds\n");
  Serie serie;
  serie.ajouter({{.comparaisons = 9, .ecritures = 10}, 0.25}, std::nullopt);
  // The copy's own counts no longer matter once a series is attached: the last row gives 11.000
  // writes, not the 10 held here.
  Mesure m = INSERTION;
  m.serie = &serie;
  // One table: its counts, and no spread.
  EXPECT_EQ(r.ligne(m),
            "i,aleatoire,5,1,9.000,,10.000,0.000,0.000,0.000,0.000,0.250000\n");
  // Comparisons are now 9 and 10, and 10 again after the next line: mean 29/3 = 9.667. The squared
  // differences add up to 0.667; divided by 3 - 1 tables, their root is 0.577, where dividing by 3
  // would give 0.471. With a single table that divisor is 0, hence the empty cell earlier.
  serie.ajouter({{.comparaisons = 10, .ecritures = 11}, 0.5}, std::nullopt);
  serie.ajouter({{.comparaisons = 10, .ecritures = 12}, 0.5}, std::nullopt);
  // The seconds are a total, not a mean: 0.25 + 0.5 + 0.5 = 1.25.
  EXPECT_EQ(r.ligne(m),
            "i,aleatoire,5,3,9.667,0.577,11.000,0.000,0.000,0.000,0.000,"
            "1.250000\n");
}

// The measures of disorder after the theory's columns, for every sort: as
// they are, as means over tables, and under French headings wide enough
// for the largest size.
TEST(Rapport, WithDisorderAddsTheInputsMeasures) {
  // Several values differ, so that columns written in the wrong order would show.
  const Desordre d{.runs = 2,
                   .rem = 2,
                   .ham = 5,
                   .exc = 4,
                   .max = 4,
                   .dis = 4,
                   .osc = 3,
                   .enc = 2,
                   .sus = 2};
  const Rapport csv(
      {.csv = true, .desordre = true, .plusGrande = 5, .entrees = {"table"}});
  EXPECT_EQ(csv.entete(),
            "algorithm,input,size,comparisons,writes,exchanges,allocations,"
            "peak_scratch_bytes,depth,seconds,runs,rem,ham,exc,max,dis,osc,"
            "enc,sus\n");
  // Disorder belongs to the input, not to the sort, so a library sort has these figures even
  // though its own counts are blank.
  Mesure s = STD_SORT;
  s.desordre = d;
  EXPECT_EQ(csv.ligne(s), "s,aleatoire,5,11,,,,,,0.125000,2,2,5,4,4,4,3,2,2\n");
  const Rapport theorie({.csv = true,
                         .theorie = true,
                         .desordre = true,
                         .plusGrande = 5,
                         .entrees = {"table"}});
  EXPECT_NE(theorie.entete().find("max_comparisons,runs,rem,"),
            std::string::npos);
  // Over tables, the means.
  const Rapport series({.csv = true,
                        .desordre = true,
                        .series = true,
                        .plusGrande = 5,
                        .entrees = {"aleatoire"}});
  Serie serie;
  serie.ajouter({{.comparaisons = 9}, 0.25}, std::nullopt, d);
  // The fields not given count as 0 in the means: runs give (2 + 1) / 2 = 1.500 and ham (5 + 0) /
  // 2 = 2.500.
  serie.ajouter({{.comparaisons = 9}, 0.25}, std::nullopt, Desordre{.runs = 1});
  Mesure m = INSERTION;
  m.serie = &serie;
  EXPECT_EQ(series.ligne(m),
            "i,aleatoire,5,2,9.000,0.000,0.000,0.000,0.000,0.000,0.000,"
            "0.500000,1.500,1.000,2.500,2.000,2.000,2.000,1.500,1.000,"
            "1.000\n");
  // Each column holds the six digits of 100000, or its heading where that is longer, as with
  // "montées".
  const Rapport table(
      {.desordre = true, .plusGrande = 100000, .entrees = {"aleatoire"}});
  EXPECT_TRUE(table.entete().ends_with(
      "  secondes  montées     rem     ham     exc     max     dis     osc     "
      "enc     sus\n"))
      << table.entete();
  // The columns come from the options, so a row without disorder keeps them and fills them with
  // '-'.
  const Mesure sans = INSERTION;  // a row measured without them
  EXPECT_TRUE(table.ligne(sans).ends_with(
      "      0.250        -       -       -       -       -       -       -  "
      "     -       -\n"))
      << table.ligne(sans);
}

// --cache's columns, last: each level's misses and misses an element, the
// first level's unnumbered; '-' or empty for the library's sorts.
TEST(Rapport, WithTheCacheAddsEachLevelsMisses) {
  const Rapport csv({.csv = true,
                     .desordre = true,
                     .niveauxCache = 2,
                     .plusGrande = 5,
                     .entrees = {"aleatoire"}});
  EXPECT_TRUE(csv.entete().ends_with(
      ",seconds,runs,rem,ham,exc,max,dis,osc,enc,sus,cache_misses,"
      "misses_per_element,cache_misses_2,misses_per_element_2\n"))
      << csv.entete();
  Mesure i = INSERTION;
  // One count for each level, the first level first. Divided by the 5 elements they give 7 / 5 =
  // 1.400 and 2 / 5 = 0.400. The nine empty cells before them are the disorder, asked for but not
  // measured.
  i.releve.defautsDeCache = {7, 2};
  EXPECT_EQ(csv.ligne(i),
            "i,aleatoire,5,9,10,0,0,0,0,0.250000,,,,,,,,,,7,1.400,2,0.400\n");
  // Thirteen empty cells end the row: nine for disorder, then two for each of the two cache
  // levels.
  EXPECT_EQ(csv.ligne(STD_SORT),
            "s,aleatoire,5,11,,,,,,0.125000,,,,,,,,,,,,,\n");
  // Over tables, the means, and the misses an element of every table.
  const Rapport series({.csv = true,
                        .niveauxCache = 1,
                        .series = true,
                        .plusGrande = 5,
                        .entrees = {"aleatoire"}});
  Serie serie;
  // With the next table, the mean is (7 + 8) / 2 = 7.500 misses, and over 5 elements 1.500 each.
  // The counts 7 and 2 still held by the measure are not used.
  serie.ajouter({{.comparaisons = 9}, 0.25, std::nullopt, {7}}, std::nullopt);
  serie.ajouter({{.comparaisons = 9}, 0.25, std::nullopt, {8}}, std::nullopt);
  i.serie = &serie;
  EXPECT_TRUE(series.ligne(i).ends_with(",0.500000,7.500,1.500\n"))
      << series.ligne(i);
  const Rapport table(
      {.niveauxCache = 3, .plusGrande = 1000, .entrees = {"aleatoire"}});
  EXPECT_TRUE(table.entete().ends_with(
      "  défauts de cache  défauts par élément  défauts de cache 2  défauts "
      "par élément 2  défauts de cache 3  défauts par élément 3\n"))
      << table.entete();
  // Detaches the series so that the row is made from the measure's own counts again.
  i.serie = nullptr;
  // The misses an element are divided by the measure's size, so 4 misses over 1000 elements give
  // 0.004.
  i.taille = 1000;
  i.releve.defautsDeCache = {3000, 1000, 4};
  // Each figure right-aligned under its heading, two blanks before it.
  const auto cellule = [](std::string_view entete, std::string chiffre) {
    // The figure is plain digits, so its size is its width, while the heading has accents and
    // needs largeur. The figure may not be longer than the heading and its two blanks, or the
    // number of blanks would fall below zero.
    return std::string(2 + commun::largeur(entete) - chiffre.size(), ' ') +
           chiffre;
  };
  EXPECT_TRUE(table.ligne(i).ends_with(
      cellule("défauts de cache", "3000") +
      cellule("défauts par élément", "3.000") +
      cellule("défauts de cache 2", "1000") +
      cellule("défauts par élément 2", "1.000") +
      cellule("défauts de cache 3", "4") +
      cellule("défauts par élément 3", "0.004") + "\n"))
      << table.ligne(i);
}

}  // namespace
