// tri: sorts a table of pseudo-random integers with the algorithm named on
// the command line, and prints it on request.
//
//   tri typeAlgo taille isAfficher
//
// The driver checks what comes from outside (argument count, size, memory,
// the writes to standard output); the library trusts what it is given.

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "algorithmes.hpp"
#include "commun/allocateur.hpp"
#include "commun/arguments.hpp"
#include "commun/memoire.hpp"
#include "commun/place_systeme.hpp"
#include "commun/sortie.hpp"
#include "utils.hpp"

namespace {

// The blank between the first two placeholders is a no-break space (U+00A0).
constexpr const char* USAGE =
    "Usage: %s [typeAlgo]\u00A0[taille] [isAfficher]\n";

// Writes the sort's heading, sorts the whole table, then prints it if
// asked.
void lancer(const Algorithme& tri, int64_t* tab, int64_t taille, bool afficher,
            SortieStandard& sortie) {
  std::puts(tri.entete);
  sortie.verifier();
  tri.mesure.trier(tab, static_cast<uint64_t>(taille));
  if (afficher) affichertab(tab, static_cast<int32_t>(taille));
  sortie.verifier();
}

// What the run asks for, in words: "une table de N éléments" or, for a
// sort with scratch (merge sort), the sort that needs it besides.
std::string objet(const Algorithme* tri, int64_t taille) {
  const std::string n = nombreElements(taille);
  return tri != nullptr && tri->brouillon > 0
             ? "trier " + n + " par " + tri->nom
             : "une table de " + n;
}

// Refuses, before anything is written, a run that the memory this process
// can have now cannot hold; true when it may go ahead. Where the system
// tells nothing, or the run is small, the run goes ahead and allocation
// failures are reported as they happen.
bool tientEnMemoire(const char* programme, const Algorithme* tri,
                    int64_t taille) {
  const ParElement octets{octetsParElementTri(tri)};
  const auto place = placePour(besoinMemoire(octets, taille));
  if (tientDans(octets, taille, place)) return true;
  std::fprintf(
      stderr, "%s\n",
      messageRefus(programme, objet(tri, taille), octets, taille, *place)
          .c_str());
  return false;
}

// The table to sort, on the heap: the stack could not hold a large one.
// Left uninitialised, as the generator writes every element. Null, the
// refusal written, where the memory cannot be had.
std::unique_ptr<int64_t[]> allouerTable(const char* programme, int64_t taille) {
  try {
    return std::unique_ptr<int64_t[]>(
        new int64_t[static_cast<std::size_t>(taille)]);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s: mémoire insuffisante pour une table de %s\n",
                 programme, nombreElements(taille).c_str());
    return nullptr;
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  const char* invocation = argc > 0 && argv[0] != nullptr ? argv[0] : "tri";
  const char* programme = nomProgramme(invocation);
  SortieStandard sortie;

  if (argc != 4) {
    std::printf(USAGE, invocation);
    sortie.terminer(programme);
    return STATUT_ECHEC;
  }

  const char typeAlgo = argv[1][0];
  const int64_t taille = lireEntier(argv[2]);
  if (taille < 1 || taille > TAILLE_MAX) {
    std::fprintf(stderr,
                 "%s: taille invalide '%s' : le nombre d'éléments doit être "
                 "compris entre 1 et %" PRId64 "\n",
                 programme, argv[2], TAILLE_MAX);
    return STATUT_ECHEC;
  }
  const Algorithme* const tri = triDuProgramme(typeAlgo);
  if (!tientEnMemoire(programme, tri, taille)) return STATUT_ECHEC;

  reglerAllocateur();
  const std::unique_ptr<int64_t[]> tab = allouerTable(programme, taille);
  if (!tab) return STATUT_ECHEC;
  const bool afficher = lireEntier(argv[3]) != 0;

  genTab(tab.get(), taille, BORNE_VALEURS);
  sortie.verifier();
  try {
    if (tri != nullptr) lancer(*tri, tab.get(), taille, afficher, sortie);
  } catch (const std::bad_alloc&) {
    // The table is left unsorted and is not shown.
    std::fprintf(stderr, "%s: mémoire insuffisante pour trier %s\n", programme,
                 nombreElements(taille).c_str());
    return STATUT_ECHEC;
  }

  return sortie.terminer(programme) ? 0 : STATUT_ECHEC;
}
