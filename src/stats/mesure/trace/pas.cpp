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

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "contrat.hpp"

namespace {

using enum Genre;

// An element with its input position: a cell of a scratch table.
struct Element {
  int64_t valeur;
  uint64_t origine;
};

class Detail {
 public:
  explicit Detail(const Trace& t) : t_(t), v_(t.depart), o_(t.depart.size()) {
    for (std::size_t k = 0; k < o_.size(); ++k) o_[k] = k;
  }

  std::vector<Pas> detailler() {
    const uint64_t n = v_.size();
    if (t_.lettre == 'i') {
      for (uint64_t i = 1; i < n; ++i) inserer(i);
    } else if (t_.lettre == 'f') {
      trierParFusion(0, n, 1);
    } else {
      trierRapidement(0, n, 1);
    }
    TRI_PRECONDITION(faites_ == t_.etapes.size());
    return std::move(pas_);
  }

 private:
  // A fine step of `genre` in the current call, its variables' values in
  // the order of the kind's names.
  Pas& noter(Genre genre, std::initializer_list<int64_t> variables) {
    TRI_PRECONDITION(variables.size() == nombreDeVariables(genre));
    const uint64_t etapes = t_.etapes.size();
    Pas p{.genre = genre,
          .etape = std::min<uint64_t>(faites_ + 1, etapes),
          .first = first_,
          .size = size_,
          .profondeur = profondeur_};
    std::copy(variables.begin(), variables.end(), p.variables.begin());
    pas_.push_back(p);
    return pas_.back();
  }

  void comparer(Genre genre, uint64_t a, int64_t va, uint64_t b, int64_t vb,
                bool reponse, std::initializer_list<int64_t> variables) {
    Pas& p = noter(genre, variables);
    p.a = a;
    p.b = b;
    p.va = va;
    p.vb = vb;
    p.reponse = reponse;
  }

  void ecrire(Genre genre, uint64_t a, Element x, uint64_t b,
              std::initializer_list<int64_t> variables) {
    Pas& p = noter(genre, variables);
    p.a = a;
    p.b = b;
    p.va = x.valeur;
    p.origine = x.origine;
  }

  Element en(uint64_t k) const { return {v_[k], o_[k]}; }
  void poser(uint64_t k, Element x) {
    v_[k] = x.valeur;
    o_[k] = x.origine;
  }

  // The next coarse step, which must be `operation` on [first, size).
  const EtapeTracee& prochaine(Operation operation, uint64_t first,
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

  // The coarse step `e` is made: its range holds what the sort left there.
  void finir(const EtapeTracee& e) {
    TRI_PRECONDITION(
        std::equal(e.plage.begin(), e.plage.end(),
                   v_.begin() + static_cast<std::ptrdiff_t>(e.first)));
    TRI_PRECONDITION(
        std::equal(e.origines.begin(), e.origines.end(),
                   o_.begin() + static_cast<std::ptrdiff_t>(e.first)));
    static_cast<void>(e);
    ++faites_;
  }

  // A call on [first, size) at `niveau` entered or left; the steps after
  // it are in that call until the next call, return or merge says where
  // they are.
  void appel(Genre genre, uint64_t first, uint64_t size, uint64_t niveau) {
    first_ = first;
    size_ = size;
    profondeur_ = niveau;
    noter(genre, {static_cast<int64_t>(first), static_cast<int64_t>(size)});
  }

  // Insertion of the element at i into the sorted A[0, i): the key is
  // compared with each element before it, from i - 1 down, while it is
  // less (strictly: an equal element stops it); each greater one moves up.
  void inserer(uint64_t i) {
    const EtapeTracee& e = prochaine(Operation::insertion, 0, i + 1);
    first_ = 0;
    size_ = i + 1;
    profondeur_ = 0;
    const auto si = static_cast<int64_t>(i);
    const Element cle = en(i);
    int64_t j = si - 1;
    for (; j >= 0; --j) {
      const auto pj = static_cast<uint64_t>(j);
      const bool plusPetite = cle.valeur < v_[pj];
      comparer(insComparer, 0, cle.valeur, pj, v_[pj], plusPetite,
               {si, j, cle.valeur});
      if (!plusPetite) break;
      ecrire(insDecaler, pj, en(pj), pj + 1, {si, j, cle.valeur});
      poser(pj + 1, en(pj));
    }
    const auto ici = static_cast<uint64_t>(j + 1);
    ecrire(insPoser, 0, cle, ici, {si, j, cle.valeur});
    poser(ici, cle);
    TRI_PRECONDITION(ici == e.position);
    finir(e);
  }

  // The merge of [first, middle) with [middle, size): both runs copied
  // into their scratch tables, then the smaller head written back at each
  // position, the right one on equal heads; a comparison only while both
  // runs hold elements.
  void fusionner(uint64_t first, uint64_t middle, uint64_t size) {
    const auto f = static_cast<int64_t>(first);
    const auto m = static_cast<int64_t>(middle);
    const auto s = static_cast<int64_t>(size);
    std::vector<Element> ag, ad;
    for (uint64_t k = first; k < middle; ++k) {
      ecrire(fusCopieG, k, en(k), ag.size(), {f, m});
      ag.push_back(en(k));
    }
    for (uint64_t k = middle; k < size; ++k) {
      ecrire(fusCopieD, k, en(k), ad.size(), {m, s});
      ad.push_back(en(k));
    }
    uint64_t indg = 0, indd = 0;
    for (uint64_t i = first; i < size; ++i) {
      const std::initializer_list<int64_t> variables = {
          static_cast<int64_t>(i), static_cast<int64_t>(indg),
          static_cast<int64_t>(indd)};
      bool gauche;
      Genre genre;
      if (indg == ag.size()) {
        gauche = false;
        genre = fusPrendDSeul;
      } else if (indd == ad.size()) {
        gauche = true;
        genre = fusPrendGSeul;
      } else {
        gauche = ag[indg].valeur < ad[indd].valeur;
        comparer(fusComparer, indg, ag[indg].valeur, indd, ad[indd].valeur,
                 gauche, variables);
        genre = gauche ? fusPrendG : fusPrendD;
      }
      const Element x = gauche ? ag[indg] : ad[indd];
      ecrire(genre, gauche ? indg : indd, x, i, variables);
      poser(i, x);
      ++(gauche ? indg : indd);
    }
  }

  void trierParFusion(uint64_t first, uint64_t size, uint64_t niveau) {
    appel(fusAppel, first, size, niveau);
    if (!(first + 1 < size)) {
      appel(fusRetourCourt, first, size, niveau);
      return;
    }
    const uint64_t middle = first + (size - first) / 2;
    trierParFusion(first, middle, niveau + 1);
    trierParFusion(middle, size, niveau + 1);
    first_ = first;
    size_ = size;
    profondeur_ = niveau;
    const EtapeTracee& e = prochaine(Operation::fusion, first, size);
    TRI_PRECONDITION(e.middle == middle && e.profondeur == niveau);
    fusionner(first, middle, size);
    finir(e);
    appel(fusRetour, first, size, niveau);
  }

  // The exchange of A[i] and A[j] as permuter makes it: A[i] set aside,
  // A[i] <- A[j], then A[j] <- what was set aside.
  void permuter(Genre echange, Genre premiere, Genre seconde, uint64_t i,
                uint64_t j, std::initializer_list<int64_t> variables,
                std::initializer_list<int64_t> avecInter) {
    Pas& p = noter(echange, variables);
    p.a = i;
    p.b = j;
    p.va = v_[i];
    p.vb = v_[j];
    const Element inter = en(i);
    ecrire(premiere, j, en(j), i, avecInter);
    poser(i, en(j));
    ecrire(seconde, i, inter, j, avecInter);
    poser(j, inter);
  }

  // Lomuto's partition of [first, size) around its last element: each
  // element before it compared with it, each not greater exchanged to the
  // end of the part not greater, then the pivot exchanged into place.
  uint64_t partitionner(uint64_t first, uint64_t size) {
    const uint64_t dernier = size - 1;
    const int64_t pivot = v_[dernier];
    uint64_t i = first;
    for (uint64_t j = first; j < dernier; ++j) {
      const auto si = static_cast<int64_t>(i);
      const auto sj = static_cast<int64_t>(j);
      const bool gauche = v_[j] <= pivot;
      comparer(rapComparer, j, v_[j], dernier, pivot, gauche, {si, sj, pivot});
      if (!gauche) continue;
      permuter(rapEchanger, rapEcrireI, rapEcrireJ, i, j, {si, sj, pivot},
               {si, sj, pivot, v_[i]});
      ++i;
    }
    const auto si = static_cast<int64_t>(i);
    permuter(rapPivot, rapPivotPlace, rapPivotEcrire, i, dernier, {si, pivot},
             {si, pivot, v_[i]});
    return i;
  }

  void trierRapidement(uint64_t first, uint64_t size, uint64_t niveau) {
    appel(rapAppel, first, size, niveau);
    if (!(first + 1 < size)) {
      appel(rapRetourCourt, first, size, niveau);
      return;
    }
    const EtapeTracee& e = prochaine(Operation::partition, first, size);
    TRI_PRECONDITION(e.profondeur == niveau);
    const uint64_t p = partitionner(first, size);
    TRI_PRECONDITION(p == e.position);
    finir(e);
    trierRapidement(first, p, niveau + 1);
    trierRapidement(p + 1, size, niveau + 1);
    appel(rapRetour, first, size, niveau);
  }

  const Trace& t_;
  std::vector<int64_t> v_;   // the table as the fine steps leave it
  std::vector<uint64_t> o_;  // the input position of each of its elements
  std::vector<Pas> pas_;
  std::size_t faites_ = 0;                          // coarse steps made
  uint64_t first_ = 0, size_ = 0, profondeur_ = 0;  // the current call
};

}  // namespace

std::vector<Pas> detailler(const Trace& trace) {
  TRI_PRECONDITION(trace.lettre == 'i' || trace.lettre == 'f' ||
                   trace.lettre == 'r');
  return Detail(trace).detailler();
}
