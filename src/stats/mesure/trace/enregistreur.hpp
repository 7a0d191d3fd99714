// The recorder the fine steps are written through: the table and the input
// position of each of its elements as the steps before left them, the call
// the next step is in, and the coarse steps of the trace, each of which the
// replay of a sort must make in turn. Each sort's replay (pas_insertion.cpp,
// pas_fusion.cpp, pas_rapide.cpp) expands its coarse steps into fine ones
// through it; pas.cpp picks the replay.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "pas.hpp"
#include "pseudocode.hpp"
#include "trace.hpp"
#include "tris/comptes.hpp"

// An element with its input position: a cell of the table, or of a scratch
// table.
struct Element {
  int64_t valeur;
  uint64_t origine;
};

class Enregistreur {
 public:
  // The input of `trace`, each element at its own position, no fine step
  // written and no coarse step made.
  explicit Enregistreur(const Trace& trace);

  uint64_t taille() const { return v_.size(); }
  int64_t valeur(uint64_t k) const { return v_[k]; }
  Element en(uint64_t k) const { return {v_[k], o_[k]}; }
  void poser(uint64_t k, Element x) {
    v_[k] = x.valeur;
    o_[k] = x.origine;
  }

  // The steps after this are in the call on [first, size) at `profondeur`
  // (insertion's range [0, i + 1) at 0).
  void dans(uint64_t first, uint64_t size, uint64_t profondeur);

  // A fine step of `genre` in the current call, its variables' values in
  // the order of the kind's names (as many as it has); its positions and
  // values are the caller's to set.
  Pas& noter(Genre genre, std::initializer_list<int64_t> variables);
  // A comparison of a (value va) with b (value vb), answered `reponse`.
  void comparer(Genre genre, uint64_t a, int64_t va, uint64_t b, int64_t vb,
                bool reponse, std::initializer_list<int64_t> variables);
  // A write of x from a to b.
  void ecrire(Genre genre, uint64_t a, Element x, uint64_t b,
              std::initializer_list<int64_t> variables);
  // A call on [first, size) at `niveau` entered or left: the steps after it
  // are in that call until the next call, return or dans().
  void appel(Genre genre, uint64_t first, uint64_t size, uint64_t niveau);

  // The next coarse step, which must be `operation` on [first, size).
  const EtapeTracee& prochaine(Operation operation, uint64_t first,
                               uint64_t size) const;
  // The coarse step `e`, the next one, is made: its range holds what the
  // sort left there, elements and origins.
  void finir(const EtapeTracee& e);

  // The fine steps written, once every coarse step of the trace is made.
  std::vector<Pas> fin() &&;

 private:
  const Trace& t_;
  std::vector<int64_t> v_;   // the table as the fine steps leave it
  std::vector<uint64_t> o_;  // the input position of each of its elements
  std::vector<Pas> pas_;
  std::size_t faites_ = 0;                          // coarse steps made
  uint64_t first_ = 0, size_ = 0, profondeur_ = 0;  // the current call
};

// Each sort's replay: every coarse step of the recorder's trace, a trace of
// the sort's method, expanded into its fine steps in the order the sort
// makes them.
void rejouerInsertion(Enregistreur& r);
void rejouerFusion(Enregistreur& r);
void rejouerRapide(Enregistreur& r);
