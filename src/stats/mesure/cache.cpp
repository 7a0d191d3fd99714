// The cache model: each level a ring of lines a set, most recently used
// first, found through a table of its lines; the sorts' touches turned into
// touches of lines, a run of touches of one line being one touch.
//
// Facts of least-recently-used caches keep the model exact while it skips
// most touches: a touch of the line touched last is a hit that changes
// nothing (it is already first in its set); so is a touch of the line
// touched before it, when the last is of another set; and after a touch of
// a then of b, a touch of a again then of b hits twice and leaves the sets
// as they were, unless a and b fill one set of one way together (then each
// touch evicts the other). A shift, a copy or a scan is then one touch a
// line, or one pair of touches where its two sides change lines.
//
// Kept for what they measure on a whole measure of insertion sort through
// the model (tri-stats --cache 32K,64,8 -a i -e permutation 30000, one
// core, median of the ratios of 9 alternated runs): the shortcut for the
// line before the last, 1.43x (37% of the instructions, callgrind at
// 20000); sets of a few ways in a row rather than in the ring, 1.14x
// (with 3% more instructions); shifts and masks for the lines and sets
// rather than divisions, 1.23x.

#include "cache.hpp"

#include <algorithm>
#include <bit>

#include "contrat.hpp"

namespace {

constexpr uint64_t VIDE = UINT64_MAX;  // a slot that holds no line

// Sets of at most this many ways are kept in a row.
constexpr uint64_t VOIES_EN_RANGEE = 16;

// Rounded up to a multiple of 16.
uint64_t seize(uint64_t octets) { return (octets + 15) / 16 * 16; }

}  // namespace

// One level: `ensembles_` sets of `voies_` lines. A set of a few ways
// keeps its lines in a row, most recently used first, and is searched
// along it; a larger one (a fully associative level) keeps its slots in a
// ring, most recently used first, and a table of the lines it holds, by
// open addressing, finds a line's slot. (Every set in a row would cost a
// level of 16384 lines as many moves a touch: 1 MiB fully associative.)
class Cache::Niveau {
 public:
  explicit Niveau(const NiveauCache& n)
      : decalage_(static_cast<unsigned>(std::countr_zero(n.ligne))),
        voies_(n.voies == 0 ? n.taille / n.ligne : n.voies),
        ensembles_(n.taille / n.ligne / voies_),
        masque_(std::has_single_bit(ensembles_) ? ensembles_ - 1 : 0),
        enRangee_(voies_ <= VOIES_EN_RANGEE),
        lignes_(ensembles_ * voies_),
        // The ring's parts, only for sets not in a row.
        avant_(enRangee_ ? 0 : lignes_.size()),
        apres_(avant_.size()),
        tetes_(enRangee_ ? 0 : ensembles_),
        table_(enRangee_ ? 0 : std::bit_ceil(2 * lignes_.size())),
        bitsTable_(static_cast<unsigned>(std::countr_zero(table_.size()))) {
    vider();
  }

  void vider() {
    defauts = 0;
    std::fill(lignes_.begin(), lignes_.end(), VIDE);
    if (enRangee_) return;
    std::fill(table_.begin(), table_.end(), 0);
    for (uint64_t e = 0; e < ensembles_; ++e) {
      const auto premier = static_cast<uint32_t>(e * voies_);
      tetes_[e] = premier;
      for (uint64_t v = 0; v < voies_; ++v) {
        const auto s = static_cast<uint32_t>(premier + v);
        avant_[s] = static_cast<uint32_t>(premier + (v + voies_ - 1) % voies_);
        apres_[s] = static_cast<uint32_t>(premier + (v + 1) % voies_);
      }
    }
  }

  unsigned decalage() const { return decalage_; }

  uint64_t ensemble(uint64_t ligne) const {
    return masque_ != 0 || ensembles_ == 1 ? ligne & masque_
                                           : ligne % ensembles_;
  }

  // Touches `ligne`: true on a hit. On a miss the least recently used line
  // of its set gives it its place.
  bool toucher(uint64_t ligne) {
    const bool present =
        enRangee_ ? toucherEnRangee(ligne) : toucherEnAnneau(ligne);
    defauts += !present;
    return present;
  }

  // Whether a and b fill one set of one way: each touch of one evicts the
  // other.
  bool enConflit(uint64_t a, uint64_t b) const {
    return voies_ == 1 && ensemble(a) == ensemble(b);
  }

  uint64_t defauts = 0;

 private:
  bool toucherEnRangee(uint64_t ligne) {
    uint64_t* const rangee = lignes_.data() + ensemble(ligne) * voies_;
    uint64_t k = 0;
    while (k + 1 < voies_ && rangee[k] != ligne) ++k;
    const bool present = rangee[k] == ligne;
    // The lines before k move back one, the least recent one out on a miss.
    std::copy_backward(rangee, rangee + k, rangee + k + 1);
    rangee[0] = ligne;
    return present;
  }

  bool toucherEnAnneau(uint64_t ligne) {
    const uint64_t e = ensemble(ligne);
    const uint64_t p = chercher(ligne);
    if (table_[p] != 0) {
      const uint32_t s = table_[p] - 1;
      if (s != tetes_[e]) {
        // Out of the ring, then in before the head.
        apres_[avant_[s]] = apres_[s];
        avant_[apres_[s]] = avant_[s];
        const uint32_t t = tetes_[e];
        avant_[s] = avant_[t];
        apres_[s] = t;
        apres_[avant_[t]] = s;
        avant_[t] = s;
        tetes_[e] = s;
      }
      return true;
    }
    // The ring's last slot is the least recently used: it becomes the head
    // as it is, the ring turned by one.
    const uint32_t s = avant_[tetes_[e]];
    if (lignes_[s] != VIDE) oter(lignes_[s]);
    lignes_[s] = ligne;
    table_[chercher(ligne)] = s + 1;
    tetes_[e] = s;
    return false;
  }

  uint64_t position(uint64_t ligne) const {
    return (ligne * 0x9E3779B97F4A7C15u) >> (64 - bitsTable_);
  }

  // The place of `ligne` in the table, or the free place where it would go.
  uint64_t chercher(uint64_t ligne) const {
    const uint64_t masque = table_.size() - 1;
    uint64_t p = position(ligne);
    while (table_[p] != 0 && lignes_[table_[p] - 1] != ligne) {
      p = (p + 1) & masque;
    }
    return p;
  }

  // Takes `ligne` out of the table, moving back each line after it that
  // its place would otherwise cut off from its own.
  void oter(uint64_t ligne) {
    const uint64_t masque = table_.size() - 1;
    uint64_t trou = chercher(ligne);
    TRI_PRECONDITION(table_[trou] != 0);
    for (uint64_t p = (trou + 1) & masque; table_[p] != 0;
         p = (p + 1) & masque) {
      const uint64_t chez = position(lignes_[table_[p] - 1]);
      // The line at p may fill the hole unless its own place lies in
      // (trou, p], cyclically.
      if (((p - chez) & masque) >= ((p - trou) & masque)) {
        table_[trou] = table_[p];
        trou = p;
      }
    }
    table_[trou] = 0;
  }

  unsigned decalage_;
  uint64_t voies_;
  uint64_t ensembles_;
  uint64_t masque_;  // ensembles_ - 1 where it is a power of two, else 0
  bool enRangee_;
  // Each set's lines, most recent first (in a row), or each slot's line
  // (in a ring); VIDE where none.
  std::vector<uint64_t> lignes_;
  std::vector<uint32_t> avant_;  // each slot's neighbours in its set's ring
  std::vector<uint32_t> apres_;
  std::vector<uint32_t> tetes_;  // each set's most recently used slot
  std::vector<uint32_t> table_;  // slot + 1 of a line held, 0 where free
  unsigned bitsTable_;
};

std::optional<std::string> verifierNiveau(const NiveauCache& n,
                                          const NiveauCache* dessus) {
  if (n.ligne < 8 || n.ligne > LIGNE_MAX || !std::has_single_bit(n.ligne)) {
    return "la ligne est une puissance de deux de 8 à " +
           std::to_string(LIGNE_MAX) + " octets";
  }
  if (dessus != nullptr && n.ligne < dessus->ligne) {
    return "la ligne d'un niveau est au moins celle du niveau au-dessus (" +
           std::to_string(dessus->ligne) + " octets)";
  }
  const uint64_t ensemble = n.ligne * (n.voies == 0 ? 1 : n.voies);
  if (n.taille == 0 || n.taille % ensemble != 0) {
    return "la taille est un multiple non nul de la ligne" +
           std::string(n.voies == 0 ? "" : " fois les voies") + " (" +
           std::to_string(ensemble) + " octets)";
  }
  return std::nullopt;
}

uint64_t octetsDuModele(const std::vector<NiveauCache>& niveaux) {
  uint64_t octets = 0;
  for (const NiveauCache& n : niveaux) {
    const uint64_t lignes = n.taille / n.ligne;
    const uint64_t voies = n.voies == 0 ? lignes : n.voies;
    octets += 8 * lignes;  // each line
    if (voies > VOIES_EN_RANGEE) {
      // Its two neighbours in the ring, each set's head, and the table.
      octets +=
          8 * lignes + 4 * (lignes / voies) + 4 * std::bit_ceil(2 * lignes);
    }
  }
  return octets;
}

Cache::Cache(const std::vector<NiveauCache>& niveaux)
    : derniere_(VIDE), avantDerniere_(VIDE) {
  uint64_t lignes = 0;
  for (const NiveauCache& n : niveaux) {
    TRI_PRECONDITION(!verifierNiveau(
        n, niveaux_.empty() ? nullptr : &niveaux[niveaux_.size() - 1]));
    lignes += n.taille / n.ligne;
    niveaux_.emplace_back(n);
  }
  TRI_PRECONDITION(!niveaux_.empty() && niveaux_.size() <= NIVEAUX_CACHE_MAX &&
                   lignes <= LIGNES_MAX);
}

Cache::~Cache() = default;

void Cache::vider() {
  for (Niveau& n : niveaux_) n.vider();
  derniere_ = avantDerniere_ = VIDE;
}

uint64_t Cache::ligne() const { return uint64_t{1} << niveaux_[0].decalage(); }

void Cache::propager(std::size_t niveau, uint64_t adresse) {
  // Each level that misses passes the touch to the one below.
  for (std::size_t k = niveau; k < niveaux_.size(); ++k) {
    if (niveaux_[k].toucher(adresse >> niveaux_[k].decalage())) return;
  }
}

void Cache::toucher(uint64_t adresse) {
  const uint64_t ligne = adresse >> niveaux_[0].decalage();
  if (ligne == derniere_) return;
  // The line before the last, of another set, is still first in its own.
  const bool avant = ligne == avantDerniere_ && !memeEnsemble(ligne, derniere_);
  avantDerniere_ = derniere_;
  derniere_ = ligne;
  if (!avant) propager(0, adresse);
}

bool Cache::memeEnsemble(uint64_t a, uint64_t b) const {
  return niveaux_[0].ensemble(a) == niveaux_[0].ensemble(b);
}

void Cache::alternerDepuis(std::size_t niveau, uint64_t a, uint64_t b,
                           uint64_t fois) {
  // The first pair as it comes; after it, unless a and b evict each other,
  // each next pair hits twice and leaves the set as it found it.
  for (std::size_t k = niveau; k < niveaux_.size() && fois > 0; ++k) {
    Niveau& n = niveaux_[k];
    const uint64_t la = a >> n.decalage(), lb = b >> n.decalage();
    if (la == lb) {
      propager(k, a);
      return;
    }
    const bool missA = !n.toucher(la), missB = !n.toucher(lb);
    if (missA) propager(k + 1, a);
    if (missB) propager(k + 1, b);
    if (fois == 1 || !n.enConflit(la, lb)) return;
    // Every touch after the first pair misses, and goes below, in order.
    n.defauts += 2 * (fois - 1);
    --fois;
  }
}

void Cache::alterner(uint64_t a, uint64_t b, uint64_t fois) {
  if (fois == 0) return;
  const unsigned d = niveaux_[0].decalage();
  if ((a >> d) == (b >> d)) {
    toucher(a);
    return;
  }
  // The first pair through the last-line shortcut; the rest as above.
  toucher(a);
  toucher(b);
  if (fois > 1 && niveaux_[0].enConflit(a >> d, b >> d)) {
    niveaux_[0].defauts += 2 * (fois - 1);
    alternerDepuis(1, a, b, fois - 1);
  }
}

std::vector<uint64_t> Cache::defauts() const {
  std::vector<uint64_t> d;
  for (const Niveau& n : niveaux_) d.push_back(n.defauts);
  return d;
}

Placement placement(uint64_t n, uint64_t n1) {
  constexpr uint64_t ENTETE = 16;
  const uint64_t tas = seize(8 * n);
  const uint64_t gauche = tas + ENTETE;
  return {0, gauche, gauche + seize(8 * n1) + ENTETE};
}

namespace {

// The sorts' touches of elements turned into touches of the model's
// addresses, runs of them by the line.
class ModeleAcces : public Acces {
 public:
  ModeleAcces(Cache& cache, uint64_t n)
      : cache_(cache),
        n_(n),
        ligne_(cache.ligne()),
        decalage_(static_cast<unsigned>(std::countr_zero(ligne_))) {}

  void prendre(uint64_t n1, uint64_t n2) override {
    (void)n2;  // ad is the heap's last block: its size places nothing
    place_ = placement(n_, n1);
  }
  void rendre() override {}

  void toucher(Tableau t, uint64_t k) override {
    cache_.toucher(adresse(t, k));
  }

  void parcourir(Tableau t, uint64_t debut, uint64_t fin, Sens sens) override {
    if (debut >= fin) return;
    // One touch a line, in the order of the elements.
    const uint64_t premiere = adresse(t, debut) >> decalage_;
    const uint64_t derniere = adresse(t, fin - 1) >> decalage_;
    if (sens == Sens::montant) {
      for (uint64_t l = premiere; l <= derniere; ++l)
        cache_.toucher(l * ligne_);
    } else {
      for (uint64_t l = derniere + 1; l-- > premiere;) {
        cache_.toucher(l * ligne_);
      }
    }
  }

  void alterner(Tableau a, uint64_t pa, Tableau b, uint64_t pb, uint64_t k,
                Sens sens) override {
    uint64_t x = adresse(a, pa), y = adresse(b, pb);
    // Stretches of pairs whose two sides stay in their lines.
    while (k > 0) {
      const uint64_t m = std::min({k, reste(x, sens), reste(y, sens)});
      cache_.alterner(x, y, m);
      k -= m;
      if (sens == Sens::montant) {
        x += 8 * m;
        y += 8 * m;
      } else {
        x -= 8 * m;
        y -= 8 * m;
      }
    }
  }

 private:
  uint64_t adresse(Tableau t, uint64_t k) const {
    const uint64_t base = t == Tableau::table    ? place_.table
                          : t == Tableau::gauche ? place_.gauche
                                                 : place_.droite;
    return base + 8 * k;
  }

  // The elements from the one at x to the end of its line that way, x's
  // own included.
  uint64_t reste(uint64_t x, Sens sens) const {
    const uint64_t dans = x & (ligne_ - 1);
    return (sens == Sens::montant ? ligne_ - dans : dans + 8) / 8;
  }

  Cache& cache_;
  uint64_t n_;
  uint64_t ligne_;     // the first level's, a power of two
  unsigned decalage_;  // its log2
  Placement place_;
};

}  // namespace

std::vector<uint64_t> defautsDeCache(
    Comptes (*observer)(int64_t*, uint64_t, Acces&), const int64_t* table,
    uint64_t n, Cache& cache, std::vector<int64_t>& travail) {
  travail.assign(table, table + n);
  cache.vider();
  ModeleAcces acces(cache, n);
  observer(travail.data(), n, acces);
  return cache.defauts();
}
