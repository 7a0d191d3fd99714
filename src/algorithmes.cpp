// The table of the sorts both programs know, and the entries tri-stats needs
// beside the program's own sorts: the library's sorts counted through
// their comparator, and quick sort's steps put back in the taught order.

#include "algorithmes.hpp"

#include <algorithm>
#include <initializer_list>
#include <numeric>

#include "contrat.hpp"
#include "tris.hpp"

namespace {

// A library sort counted through its comparator: each call is one
// comparison of two elements, whatever the library does around it.
template <typename Trier>
Comptes compterParComparateur(int64_t* A, uint64_t n, Trier trier) {
  Comptes c;
  trier(A, A + n, [&c](int64_t a, int64_t b) {
    ++c.comparaisons;
    return a < b;
  });
  return c;
}

Comptes compterStdSort(int64_t* A, uint64_t n) {
  return compterParComparateur(A, n, [](auto debut, auto fin, auto moins) {
    std::sort(debut, fin, moins);
  });
}

Comptes compterStdStableSort(int64_t* A, uint64_t n) {
  return compterParComparateur(A, n, [](auto debut, auto fin, auto moins) {
    std::stable_sort(debut, fin, moins);
  });
}

// A library sort run on the input positions, each compared by its value:
// the elements carry their position, and the comparator sees the same
// values in the same order as on the table itself, so that the sort makes
// the same comparisons and the same moves.
template <typename Trier>
Suivi suivreParComparateur(const int64_t* A, uint64_t n, Trier trier) {
  Suivi s{{}, std::vector<Origine>(n)};
  std::iota(s.origines.begin(), s.origines.end(), Origine{0});
  uint64_t& comparaisons = s.comptes.comparaisons;
  trier(s.origines.begin(), s.origines.end(),
        [A, &comparaisons](Origine p, Origine q) {
          ++comparaisons;
          return A[p] < A[q];
        });
  return s;
}

Suivi suivreStdSort(int64_t* A, uint64_t n) {
  return suivreParComparateur(A, n, [](auto debut, auto fin, auto moins) {
    std::sort(debut, fin, moins);
  });
}

Suivi suivreStdStableSort(int64_t* A, uint64_t n) {
  return suivreParComparateur(A, n, [](auto debut, auto fin, auto moins) {
    std::stable_sort(debut, fin, moins);
  });
}

void stdSort(int64_t* A, uint64_t n) { std::sort(A, A + n); }
void stdStableSort(int64_t* A, uint64_t n) { std::stable_sort(A, A + n); }

// Quick sort's steps in the taught order. The program sorts the shorter
// part first; taught, the left part goes first. Its ranges are nested or
// apart, so depth first and left first is the order of their first
// positions, a range before those it holds.
std::vector<EtapeTracee> tracerRapideEnseigne(int64_t* A, uint64_t n) {
  std::vector<EtapeTracee> etapes = tracerRapide(A, n);
  std::stable_sort(etapes.begin(), etapes.end(),
                   [](const EtapeTracee& a, const EtapeTracee& b) {
                     return a.first != b.first ? a.first < b.first
                                               : a.size > b.size;
                   });
  return etapes;
}

// The bytes of one element of a table.
constexpr uint64_t OCTETS_ELEMENT = sizeof(int64_t);

// Counted runs against the program's own (BM_compter* / BM_tri*, medians of
// 5, one core): insertion 0.95 at 10^4 and 1.02 at 10^5, its counted run
// stands for it; merge sort 0.99 to 1.03 at 10^4 to 10^6 and quick sort
// 1.00 to 1.19 at 10^5 and 10^4, too close to or over 3%: both are timed
// uncounted.
constexpr Algorithme TABLE[] = {
    {.lettre = 'i',
     .nom = "insertion",
     .titre = "Tri par insertion (i)",
     .entete = "Tri Insertion: ",
     .methode = Methode::insertion,
     .mesure = {.compter = compterInsertion,
                .trier = triInsertion,
                .tempsDuCompte = true,
                .comparaisonsSeules = false,
                .suivre = suivreInsertion,
                .observer = observerInsertion},
     .tracer = tracerInsertion,
     .brouillon = 0,
     .quadratique = true},
    {.lettre = 'f',
     .nom = "fusion",
     .titre = "Tri fusion (f)",
     .entete = "Tri Fusion: ",
     .methode = Methode::fusion,
     .mesure = {.compter = compterFusion,
                .trier = triFusion,
                .tempsDuCompte = false,
                .comparaisonsSeules = false,
                .suivre = suivreFusion,
                .observer = observerFusion},
     .tracer = tracerFusion,
     .brouillon = 1,
     .quadratique = false},
    {.lettre = 'r',
     .nom = "rapide",
     .titre = "Tri rapide (r)",
     .entete = "Tri Rapide: ",
     .methode = Methode::rapide,
     .mesure = {.compter = compterRapide,
                .trier = triRapide,
                .tempsDuCompte = false,
                .comparaisonsSeules = false,
                .suivre = suivreRapide,
                .observer = observerRapide},
     .tracer = tracerRapideEnseigne,
     .brouillon = 0,
     .quadratique = true},
    {.lettre = 's',
     .nom = "std::sort",
     .titre = "std::sort (s)",
     .entete = nullptr,
     .methode = Methode::bibliotheque,
     .mesure = {.compter = compterStdSort,
                .trier = stdSort,
                .tempsDuCompte = false,
                .comparaisonsSeules = true,
                .suivre = suivreStdSort},
     .tracer = nullptr,
     .brouillon = 0,
     .quadratique = false},
    {.lettre = 't',
     .nom = "std::stable_sort",
     .titre = "std::stable_sort (t)",
     .entete = nullptr,
     .methode = Methode::bibliotheque,
     .mesure = {.compter = compterStdStableSort,
                .trier = stdStableSort,
                .tempsDuCompte = false,
                .comparaisonsSeules = true,
                .suivre = suivreStdStableSort},
     .tracer = nullptr,
     .brouillon = 1,
     .quadratique = false},
};

}  // namespace

std::span<const Algorithme> tableDesTris() { return TABLE; }

const Algorithme* chercherAlgorithme(char lettre) {
  for (const Algorithme& a : tableDesTris()) {
    if (a.lettre == lettre) return &a;
  }
  return nullptr;
}

const Algorithme& algorithme(char lettre) {
  const Algorithme* a = chercherAlgorithme(lettre);
  // Checked in every build: the search has already paid for it.
  if (a == nullptr) {
    detail::contratRompu("lettre de la table des tris", __FILE__, __LINE__);
  }
  return *a;
}

const Algorithme* triDuProgramme(char typeAlgo) {
  for (const char lettre : {'i', 'r', 'f'}) {
    if (typeAlgo == lettre) return &algorithme(lettre);
  }
  return nullptr;
}

uint64_t octetsParElementTri(const Algorithme* a) {
  return (1 + (a != nullptr ? a->brouillon : 0)) * OCTETS_ELEMENT;
}

uint64_t octetsParElementMesure(const Algorithme& a) {
  return (2 + a.brouillon) * OCTETS_ELEMENT;
}

std::string lettresEnMots(Lettres quelles, std::string_view conjonction) {
  std::vector<char> lettres;
  for (const Algorithme& a : tableDesTris()) {
    if (quelles == Lettres::toutes || a.tracer != nullptr) {
      lettres.push_back(a.lettre);
    }
  }
  std::string mots;
  for (std::size_t k = 0; k < lettres.size(); ++k) {
    if (k + 1 == lettres.size() && k > 0) {
      mots += ' ';
      mots += conjonction;
      mots += ' ';
    } else if (k > 0) {
      mots += ", ";
    }
    mots += lettres[k];
  }
  return mots;
}
