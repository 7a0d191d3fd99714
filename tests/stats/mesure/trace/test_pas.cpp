// The fine steps against the coarse trace they are expanded from (each
// step's comparison and write rows its counts, the table and origins after
// its last row its own, the exchanges and the depth the counted sort's) and,
// one for one, against the fine steps the textbook algorithms of manuel.hpp
// record at each comparison, write, exchange and call: on every permutation
// up to 7, every word of up to 7 letters over three, and every shape at
// sizes up to the fine limit (200 elements). The lines each kind names in
// the sort's code, each comparison's caption asked of the values it reads,
// each loop's bounds those its steps run over, and what each sort holds
// aside. (The fine CSV worked out by hand is in
// tests/stats/ecrits/trace/test_trace_texte.cpp.)

#include "stats/mesure/trace/pas.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "algorithmes.hpp"
#include "commun.hpp"
#include "manuel.hpp"
#include "stats/mesure/trace/pseudocode.hpp"
#include "stats/mesure/trace/trace.hpp"
#include "tris/comptes.hpp"

namespace {

// A fine step as the textbook records it.
manuel::PasManuel commeManuel(const Pas& p) {
  const GenrePas& g = genrePas(p.genre);
  if (g.geste == Geste::appel || g.geste == Geste::retour) {
    return {std::string(nomGeste(g.geste, NomsDesGestes::csv)),
            "",
            p.first,
            "",
            p.size,
            p.profondeur};
  }
  return {std::string(nomGeste(g.geste, NomsDesGestes::csv)),
          std::string(nomLieu(g.lieuA)),
          p.a,
          std::string(nomLieu(g.lieuB)),
          p.b,
          0};
}

Comptes compterLettre(char lettre, std::vector<int64_t> t) {
  return lettre == 'i'   ? compterInsertion(t.data(), t.size())
         : lettre == 'f' ? compterFusion(t.data(), t.size())
                         : compterRapide(t.data(), t.size());
}

// Everything the fine steps of `lettre` on `table` must hold; the first
// fault found, or an empty text.
std::string verifier(char lettre, const std::vector<int64_t>& table) {
  const Trace t = tracer(algorithme(lettre), {"x", "x"}, table);
  const std::vector<Pas> pas = detailler(t);
  const auto tablesApres = tables(t);
  const auto originesApres = origines(t);
  const std::size_t etapes = t.etapes.size();

  // Independently, the textbook's own fine steps, one for one.
  const std::vector<manuel::PasManuel> attendus = manuel::pas(lettre, table);
  if (pas.size() != attendus.size()) {
    return std::to_string(pas.size()) + " fine steps, the textbook makes " +
           std::to_string(attendus.size());
  }
  for (std::size_t k = 0; k < pas.size(); ++k) {
    if (!(commeManuel(pas[k]) == attendus[k])) {
      return "fine step " + std::to_string(k + 1) + " is not the textbook's";
    }
  }

  // Replayed from the input, the writes leave each coarse step's table and
  // origins after its last row; each step's rows are its counts.
  std::vector<int64_t> v = table;
  std::vector<uint64_t> o(table.size());
  for (std::size_t k = 0; k < o.size(); ++k) o[k] = k;
  std::vector<uint64_t> comparaisons(etapes + 1), ecritures(etapes + 1),
      echanges(etapes + 1);
  uint64_t profondeur = 0, dernierAppel = 0;
  int64_t ouverts = 0;
  for (std::size_t k = 0; k < pas.size(); ++k) {
    const Pas& p = pas[k];
    const GenrePas& g = genrePas(p.genre);
    const std::string ici = "fine step " + std::to_string(k + 1) + ": ";
    if (g.methode != t.algorithme->methode) {
      return ici + "a kind of another sort";
    }
    if (p.etape > etapes || (etapes > 0 && p.etape == 0)) {
      return ici + "coarse step " + std::to_string(p.etape);
    }
    if (k > 0 && p.etape < pas[k - 1].etape) return ici + "goes back a step";
    switch (g.geste) {
      case Geste::comparaison: {
        ++comparaisons[p.etape];
        // The values read and the answer are the table's, by the rule of
        // the sort: strictly less, or not greater than the pivot.
        const bool reponse = lettre == 'r' ? p.va <= p.vb : p.va < p.vb;
        if (p.reponse != reponse) return ici + "a wrong answer";
        if (g.lieuB == Lieu::table && v[p.b] != p.vb) {
          return ici + "b's value is not the table's";
        }
        break;
      }
      case Geste::ecriture:
        ++ecritures[p.etape];
        if (g.lieuA == Lieu::table && g.lieuB == Lieu::table &&
            v[p.a] != p.va && lettre != 'r') {
          return ici + "writes a value its source does not hold";
        }
        if (table[p.origine] != p.va) return ici + "origin and value differ";
        if (g.lieuB == Lieu::table) {
          v[p.b] = p.va;
          o[p.b] = p.origine;
        }
        break;
      case Geste::echange:
        ++echanges[p.etape];
        if (v[p.a] != p.va || v[p.b] != p.vb) {
          return ici + "an exchange's values are not the table's";
        }
        break;
      case Geste::appel:
        ++ouverts;
        profondeur = std::max(profondeur, p.profondeur);
        dernierAppel = k;
        break;
      case Geste::retour:
        if (--ouverts < 0) return ici + "a return without its call";
        break;
    }
    // A coarse step's last row leaves its table and origins.
    const bool derniere = k + 1 == pas.size() || pas[k + 1].etape != p.etape;
    if (derniere &&
        (v != tablesApres[p.etape] || o != originesApres[p.etape])) {
      return ici + "the table after coarse step " + std::to_string(p.etape) +
             " is not the trace's";
    }
  }
  static_cast<void>(dernierAppel);
  if (ouverts != 0) return "calls left open";
  for (std::size_t s = 1; s <= etapes; ++s) {
    const EtapeTracee& e = t.etapes[s - 1];
    const std::string ici = "coarse step " + std::to_string(s) + ": ";
    if (comparaisons[s] != e.comparaisons) return ici + "comparisons";
    if (ecritures[s] != e.ecritures) return ici + "writes";
    // Quick sort's writes are its exchanges', two each.
    if (lettre == 'r' ? 2 * echanges[s] != ecritures[s] : echanges[s] != 0) {
      return ici + "exchanges";
    }
  }
  // The whole sort's counts, as the program counts them.
  const Comptes c = compterLettre(lettre, table);
  uint64_t totalEchanges = 0;
  for (const uint64_t e : echanges) totalEchanges += e;
  if (totalEchanges != c.echanges) return "exchanges in all";
  if (lettre != 'i' && profondeur != c.profondeur) return "depth";
  if (etapes == 0 && v != table) return "a table changed without a step";
  return "";
}

TEST(Pas, HoldToTheTraceOnEveryPermutationUpToSeven) {
  for (const char lettre : {'i', 'f', 'r'}) {
    for (std::size_t n = 1; n <= 7; ++n) {
      for (const auto& p : commun::permutations(n)) {
        ASSERT_EQ(verifier(lettre, p), "")
            << lettre << " on " << commun::ligneTable(p);
      }
    }
  }
}

// Words over three letters hold every pattern of ties.
TEST(Pas, HoldToTheTraceOnEveryWordOverThreeLetters) {
  for (const char lettre : {'i', 'f', 'r'}) {
    for (std::size_t n = 1; n <= 7; ++n) {
      for (const auto& mot : commun::mots(n)) {
        ASSERT_EQ(verifier(lettre, mot), "")
            << lettre << " on " << commun::ligneTable(mot);
      }
    }
  }
}

TEST(Pas, HoldToTheTraceOnEveryShapeUpToTheFineLimit) {
  for (const std::string forme :
       {"aleatoire", "croissante", "decroissante", "presque-triee",
        "permutation", "constante", "valeurs:3", "valeurs:1000"}) {
    for (const std::size_t n : {1u, 2u, 3u, 4u, 8u, 37u, 64u, 127u, 200u}) {
      const auto table = commun::entreeAttendue(forme, n);
      for (const char lettre : {'i', 'f', 'r'}) {
        EXPECT_EQ(verifier(lettre, table), "")
            << lettre << " " << forme << " " << n;
      }
    }
  }
  // Values at the ends of 64 bits compare as signed values.
  const std::vector<int64_t> extremes = {INT64_MAX, INT64_MIN, 0, -1,
                                         INT64_MAX, INT64_MIN, 1};
  for (const char lettre : {'i', 'f', 'r'}) {
    EXPECT_EQ(verifier(lettre, extremes), "") << lettre;
  }
}

// What each kind of step shows of its variables, against what the step
// reads: the loop's indices are its positions.
TEST(Pas, ShowTheIndicesTheyRead) {
  const auto table = commun::entreeAttendue("aleatoire", 40);
  for (const char lettre : {'i', 'f', 'r'}) {
    for (const Pas& p :
         detailler(tracer(algorithme(lettre), {"x", "x"}, table))) {
      const auto& v = p.variables;
      const auto a = static_cast<int64_t>(p.a);
      const auto b = static_cast<int64_t>(p.b);
      switch (p.genre) {
        case Genre::insComparer:
          ASSERT_TRUE(v[1] == b && v[2] == p.va);
          break;
        case Genre::insDecaler:
          ASSERT_TRUE(v[1] == a && b == a + 1);
          break;
        case Genre::insPoser:
          ASSERT_TRUE(v[1] + 1 == b && v[2] == p.va);
          break;
        case Genre::fusComparer:
          ASSERT_TRUE(v[1] == a && v[2] == b);
          break;
        case Genre::fusPrendG:
        case Genre::fusPrendGSeul:
          ASSERT_TRUE(v[0] == b && v[1] == a);
          break;
        case Genre::fusPrendD:
        case Genre::fusPrendDSeul:
          ASSERT_TRUE(v[0] == b && v[2] == a);
          break;
        case Genre::rapComparer:
          ASSERT_TRUE(v[1] == a && v[2] == p.vb);
          break;
        case Genre::rapEchanger:
          ASSERT_TRUE(v[0] == a && v[1] == b);
          break;
        default:
          break;
      }
    }
  }
}

// The library's sorts have no steps to replay: a trace of one is a broken
// precondition, stopped in every build rather than replayed as another.
TEST(PasDeathTest, ALibrarySortsTraceStopsTheProgram) {
  const Trace t{&algorithme('s'), {"x", "x"}, {2, 1}, {}};
  EXPECT_DEATH(detailler(t), "tri dont on voit les étapes");
}

// Each kind names the line of its sort's code that does what it does.
TEST(Pseudocode, EachKindNamesTheLineThatDoesIt) {
  const struct {
    Genre genre;
    const char* texte;
  } cas[] = {
      {Genre::insComparer, "tant que j ≥ 0 et cle < A[j] :"},
      {Genre::insDecaler, "A[j + 1] ← A[j]"},
      {Genre::insPoser, "A[j + 1] ← cle"},
      {Genre::fusAppel, "sousTriFusion(A, first, size) :"},
      {Genre::fusRetourCourt, "si size - first < 2 : retour"},
      {Genre::fusCopieG, "ag ← copie de A[first, middle)"},
      {Genre::fusCopieD, "ad ← copie de A[middle, size)"},
      {Genre::fusComparer, "sinon si ag[indg] < ad[indd] :"},
      {Genre::fusPrendG, "A[i] ← ag[indg] ; indg ← indg + 1"},
      {Genre::fusPrendD, "A[i] ← ad[indd] ; indd ← indd + 1"},
      {Genre::rapAppel, "sousTriRapide(A, first, size) :"},
      {Genre::rapComparer, "si A[j] ≤ pivot :"},
      {Genre::rapEchanger, "échanger A[i] et A[j] ; i ← i + 1"},
      {Genre::rapEcrireJ, "échanger A[i] et A[j] ; i ← i + 1"},
      {Genre::rapPivotPlace, "échanger A[i] et A[size - 1]"},
  };
  for (const auto& c : cas) {
    const GenrePas& g = genrePas(c.genre);
    const auto code = codeDuTri(g.methode);
    const uint32_t ligne = ligneDuGenre(c.genre);
    ASSERT_GE(ligne, 1u);
    ASSERT_LE(ligne, code.size());
    EXPECT_EQ(code[ligne - 1].texte, c.texte);
  }
  // The merge's tie goes to the right run: the line after the comparison's
  // write is the other run's.
  EXPECT_EQ(ligneDuGenre(Genre::fusPrendD), ligneDuGenre(Genre::fusPrendG) + 2);
}

// A comparison's caption is its question, "{va} ≤ {vb} ?": asked of the
// values each comparison reads, the relation it names gives the step's
// answer, on every shape, ties among them.
TEST(Pseudocode, EachComparisonsCaptionAsksWhatItAnswers) {
  const auto relation = [](std::string_view legende, int64_t a, int64_t b) {
    const std::string_view op = legende.substr(
        5, legende.size() - std::string_view(" {vb} ?").size() - 5);
    if (op == "<") return a < b;
    if (op == "≤") return a <= b;
    if (op == ">") return a > b;
    if (op == "≥") return a >= b;
    ADD_FAILURE() << "a question that names no relation: " << legende;
    return false;
  };
  int comparaisons = 0, egalites = 0;
  for (const std::string forme : {"aleatoire", "constante", "valeurs:3"}) {
    const auto table = commun::entreeAttendue(forme, 40);
    for (const char lettre : {'i', 'f', 'r'}) {
      for (const Pas& p :
           detailler(tracer(algorithme(lettre), {"x", "x"}, table))) {
        const GenrePas& g = genrePas(p.genre);
        if (g.geste != Geste::comparaison) continue;
        ASSERT_TRUE(g.legende.starts_with("{va} ") &&
                    g.legende.ends_with(" {vb} ?"))
            << g.legende;
        ++comparaisons;
        egalites += p.va == p.vb;
        ASSERT_EQ(relation(g.legende, p.va, p.vb), p.reponse)
            << lettre << " " << forme << ": " << g.legende << " with " << p.va
            << " and " << p.vb;
      }
    }
  }
  EXPECT_GT(egalites, 0);
  EXPECT_GT(comparaisons, egalites);
}

// Each loop of a sort's code, "pour V de X à Y :", runs V over the values
// its body's fine steps show: in each call, from X to Y exactly, X and Y
// read with the call's first and size (and the table's n).
TEST(Pseudocode, EachLoopsBoundsAreThoseItsStepsRunOver) {
  // X or Y: names and whole numbers added and taken away ("size - 2").
  const auto evaluer = [](std::string_view e, int64_t first, int64_t size,
                          int64_t n) {
    int64_t total = 0, signe = 1;
    for (std::size_t k = 0; k < e.size();) {
      const std::size_t fin = std::min(e.find(' ', k), e.size());
      const std::string_view mot = e.substr(k, fin - k);
      if (mot == "+" || mot == "-") {
        signe = mot == "+" ? 1 : -1;
      } else {
        const int64_t v = mot == "first"  ? first
                          : mot == "size" ? size
                          : mot == "n"    ? n
                                          : std::stoll(std::string(mot));
        total += signe * v;
      }
      k = fin + 1;
    }
    return total;
  };
  int boucles = 0;
  for (const char lettre : {'i', 'f', 'r'}) {
    const Methode methode = algorithme(lettre).methode;
    const auto code = codeDuTri(methode);
    for (std::size_t l = 0; l < code.size(); ++l) {
      const std::string_view t = code[l].texte;
      if (!t.starts_with("pour ")) continue;
      ++boucles;
      const std::size_t de = t.find(" de "), a = t.find(" à ");
      ASSERT_TRUE(de != std::string_view::npos && a != std::string_view::npos &&
                  t.ends_with(" :"))
          << t;
      const std::string_view v = t.substr(5, de - 5);
      const std::string_view x = t.substr(de + 4, a - de - 4);
      const std::string_view y =
          t.substr(a + std::string_view(" à ").size(),
                   t.size() - 2 - a - std::string_view(" à ").size());
      // The body: the lines after the loop's, indented deeper.
      std::size_t finCorps = l + 1;
      while (finCorps < code.size() &&
             code[finCorps].retrait > code[l].retrait) {
        ++finCorps;
      }
      for (const std::string forme : {"aleatoire", "constante", "croissante"}) {
        const auto table = commun::entreeAttendue(forme, 30);
        const auto n = static_cast<int64_t>(table.size());
        // Each call's lowest and highest V, by its range.
        std::map<std::pair<uint64_t, uint64_t>, std::pair<int64_t, int64_t>>
            etendues;
        for (const Pas& p :
             detailler(tracer(algorithme(lettre), {"x", "x"}, table))) {
          const GenrePas& g = genrePas(p.genre);
          const uint32_t ligne = ligneDuGenre(p.genre);
          if (g.methode != methode || ligne <= l + 1 || ligne > finCorps) {
            continue;
          }
          const auto nom = std::find(g.variables.begin(), g.variables.end(), v);
          ASSERT_NE(nom, g.variables.end()) << t << ": line " << ligne;
          const int64_t valeur =
              p.variables[static_cast<std::size_t>(nom - g.variables.begin())];
          const auto cle = lettre == 'i' ? std::pair<uint64_t, uint64_t>{0, 0}
                                         : std::pair{p.first, p.size};
          auto [place, neuf] =
              etendues.try_emplace(cle, std::pair{valeur, valeur});
          place->second.first = std::min(place->second.first, valeur);
          place->second.second = std::max(place->second.second, valeur);
        }
        ASSERT_FALSE(etendues.empty()) << t;
        for (const auto& [appel, etendue] : etendues) {
          const auto first = static_cast<int64_t>(appel.first);
          const auto size = static_cast<int64_t>(appel.second);
          EXPECT_EQ(etendue.first, evaluer(x, first, size, n))
              << t << " in [" << first << ", " << size << ")";
          EXPECT_EQ(etendue.second, evaluer(y, first, size, n))
              << t << " in [" << first << ", " << size << ")";
        }
      }
    }
  }
  EXPECT_EQ(boucles, 3);
}

// What the page draws a sort holding aside is where its kinds of fine step
// hold elements outside the table; it asks where an element lands exactly
// where a kind of the sort places one.
TEST(Pseudocode, EachSortsScratchAndQuestionsFollowFromItsKinds) {
  for (const char lettre : {'i', 'f', 'r'}) {
    const TriMontre& m = triMontre(algorithme(lettre).methode);
    bool cle = false, moities = false, place = false;
    for (const GenrePas& g : genresDePas()) {
      if (g.methode != m.methode) continue;
      for (const Lieu l : {g.lieuA, g.lieuB}) {
        cle |= l == Lieu::cle;
        moities |= l == Lieu::ag || l == Lieu::ad;
      }
      place |= g.place;
    }
    EXPECT_EQ(m.brouillon, cle       ? Brouillon::cle
                           : moities ? Brouillon::moities
                                     : Brouillon::aucun)
        << lettre;
    EXPECT_EQ(
        std::count(m.questions.begin(), m.questions.end(), Question::arrivee),
        place ? 1 : 0)
        << lettre;
    EXPECT_EQ(m.methode, algorithme(lettre).methode);
  }
}

}  // namespace
