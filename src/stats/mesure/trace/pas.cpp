// The fine steps, expanded from each coarse step of a trace on the table
// the steps before it left: the taught algorithm as this program runs it,
// one element at a time, where the program's sorts work a block at a time.
// Its comparisons are the program's (the same pairs in the same order, the
// same ties), and so are its writes and exchanges as the counts count them:
// insertion's shifts and its store of the key; every element a merge copies
// into its two scratch tables and back; two writes an exchange, exchanges
// of an element with itself included. The recursion is the taught one,
// both parts sorted by calls one level down, calls on fewer than two
// elements included, as the counts' depth counts it.

#include "pas.hpp"

#include "contrat.hpp"
#include "enregistreur.hpp"

std::vector<Pas> detailler(const Trace& trace) {
  Enregistreur r(trace);
  // No default: a new method is a case the compiler asks for here.
  switch (trace.algorithme->methode) {
    case Methode::insertion:
      rejouerInsertion(r);
      break;
    case Methode::fusion:
      rejouerFusion(r);
      break;
    case Methode::rapide:
      rejouerRapide(r);
      break;
    case Methode::bibliotheque:
      // The library's sorts are not traced: their steps cannot be seen.
      detail::contratRompu("tri dont on voit les étapes", __FILE__, __LINE__);
  }
  return std::move(r).fin();
}
