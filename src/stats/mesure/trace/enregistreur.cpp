// The recorder of the fine steps: each step noted in the current call,
// each coarse step checked against the trace as it is reached and made.

#include "enregistreur.hpp"

#include <algorithm>
#include <utility>

#include "contrat.hpp"

// t_ is a reference, so the trace must outlive the recorder; v_ and o_ are its own and change
// through poser.
Enregistreur::Enregistreur(const Trace& trace)
    : t_(trace), v_(trace.depart), o_(trace.depart.size()) {
  for (std::size_t k = 0; k < o_.size(); ++k) o_[k] = k;
}

void Enregistreur::dans(uint64_t first, uint64_t size, uint64_t profondeur) {
  first_ = first;
  size_ = size;
  profondeur_ = profondeur;
}

// The reference returned points into pas_: the next step noted may move it, so fill it in first.
Pas& Enregistreur::noter(Genre genre,
                         std::initializer_list<int64_t> variables) {
  TRI_PRECONDITION(variables.size() == nombreDeVariables(genre));
  const uint64_t etapes = t_.etapes.size();
  // Fine steps belong to the coarse step under way, counted from 1; those after the last stay with
  // it. Of 5 coarse steps, 2 made gives 3, and 5 made gives 5, not 6.
  Pas p{.genre = genre,
        .etape = std::min<uint64_t>(faites_ + 1, etapes),
        .first = first_,
        .size = size_,
        .profondeur = profondeur_};
  std::copy(variables.begin(), variables.end(), p.variables.begin());
  pas_.push_back(p);
  return pas_.back();
}

void Enregistreur::comparer(Genre genre, uint64_t a, int64_t va, uint64_t b,
                            int64_t vb, bool reponse,
                            std::initializer_list<int64_t> variables) {
  Pas& p = noter(genre, variables);
  p.a = a;
  p.b = b;
  p.va = va;
  p.vb = vb;
  p.reponse = reponse;
}

// Only notes the write: the table itself changes through poser, which finir relies on.
void Enregistreur::ecrire(Genre genre, uint64_t a, Element x, uint64_t b,
                          std::initializer_list<int64_t> variables) {
  Pas& p = noter(genre, variables);
  p.a = a;
  p.b = b;
  p.va = x.valeur;
  p.origine = x.origine;
}

void Enregistreur::appel(Genre genre, uint64_t first, uint64_t size,
                         uint64_t niveau) {
  // Set before noting, so that the step for the call itself already carries its range and depth.
  dans(first, size, niveau);
  noter(genre, {static_cast<int64_t>(first), static_cast<int64_t>(size)});
}

const EtapeTracee& Enregistreur::prochaine(Operation operation, uint64_t first,
                                           uint64_t size) const {
  TRI_PRECONDITION(faites_ < t_.etapes.size());
  const EtapeTracee& e = t_.etapes[faites_];
  TRI_PRECONDITION(e.operation == operation && e.first == first &&
                   e.size == size);
  static_cast<void>(operation);
  static_cast<void>(first);
  static_cast<void>(size);
  return e;
}

// Values alone would not tell two equal elements swapped, hence the second check on origins.
// Counting the step then moves prochaine and the numbering of noter to the next one.
void Enregistreur::finir(const EtapeTracee& e) {
  TRI_PRECONDITION(
      std::equal(e.plage.begin(), e.plage.end(),
                 v_.begin() + static_cast<std::ptrdiff_t>(e.first)));
  TRI_PRECONDITION(
      std::equal(e.origines.begin(), e.origines.end(),
                 o_.begin() + static_cast<std::ptrdiff_t>(e.first)));
  static_cast<void>(e);
  ++faites_;
}

// Moves the steps out, so it is called on an expiring recorder, once.
std::vector<Pas> Enregistreur::fin() && {
  TRI_PRECONDITION(faites_ == t_.etapes.size());
  return std::move(pas_);
}
