// The estimate of a quadratic measure's comparisons from two small runs,
// and the messages that tell it.

#include "duree.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "algorithmes.hpp"
#include "commun/arguments.hpp"

namespace {

uint64_t compter(char lettre, const Forme& forme, int64_t taille) {
  std::vector<int64_t> table(static_cast<std::size_t>(taille));
  remplirEntree(forme, table.data(), taille);
  return algorithme(lettre)
      .mesure.compter(table.data(), static_cast<uint64_t>(taille))
      .comparaisons;
}

// How a sort's comparisons grow on a shape: c = base (n / ESSAI_MAX)^e.
struct Croissance {
  double base;
  double exposant;
};

Croissance croissance(char lettre, const Forme& forme) {
  const double c1 = static_cast<double>(
      std::max<uint64_t>(1, compter(lettre, forme, ESSAI_MAX / 2)));
  const double c2 = static_cast<double>(compter(lettre, forme, ESSAI_MAX));
  return {c2, std::clamp(std::log2(c2 / c1), 1.0, 2.0)};
}

double aLaTaille(Croissance c, int64_t taille) {
  return c.base * std::pow(static_cast<double>(taille) / ESSAI_MAX, c.exposant);
}

struct Longue {
  double secondes = 0;  // the longest measure's
  char lettre = '\0';
  const Forme* forme = nullptr;
  int64_t taille = 0;
  double comparaisons = 0;
};

// The longest quadratic measure of `plan` at `tailles`, and the time of
// them all in `total`. No sort is run where even n(n - 1)/2 comparisons a
// measure would keep the whole under SECONDES_ANNONCE.
Longue plusLongue(const PlanDeMesure& plan, std::span<const int64_t> tailles,
                  double& total) {
  const double fois = static_cast<double>(std::max<uint64_t>(1, plan.tables));
  const double vitesse =
      plan.cache ? COMPARAISONS_PAR_SECONDE_CACHE : COMPARAISONS_PAR_SECONDE;
  double auPlus = 0;
  for (const char lettre : plan.lettres) {
    if (!algorithme(lettre).quadratique) continue;
    for (const int64_t n : tailles) {
      const auto d = static_cast<double>(n);
      auPlus += fois * static_cast<double>(plan.formes.size()) * d * (d - 1) /
                2 / vitesse;
    }
  }
  Longue l;
  total = 0;
  if (auPlus <= SECONDES_ANNONCE) return l;
  for (const char lettre : plan.lettres) {
    if (!algorithme(lettre).quadratique) continue;
    for (const Forme& forme : plan.formes) {
      const Croissance c = croissance(lettre, forme);
      for (const int64_t n : tailles) {
        const double comparaisons = aLaTaille(c, n);
        const double s = fois * comparaisons / vitesse;
        total += s;
        if (s > l.secondes) l = {s, lettre, &forme, n, comparaisons};
      }
    }
  }
  return l;
}

// "2,5·10^11": two figures and a power of ten, French decimal comma.
std::string puissance(double x) {
  const int e = static_cast<int>(std::floor(std::log10(std::max(x, 1.0))));
  char texte[32];
  std::snprintf(texte, sizeof texte, "%.1f·10^%d", x / std::pow(10.0, e), e);
  std::string s = texte;
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

}  // namespace

double comparaisonsEstimees(char lettre, const Forme& forme, int64_t taille) {
  if (taille <= ESSAI_MAX) {
    return static_cast<double>(compter(lettre, forme, taille));
  }
  return aLaTaille(croissance(lettre, forme), taille);
}

std::string dureeLisible(double secondes) {
  struct Unite {
    double secondes;
    const char* nom;
  };
  // Each unit from 1.5 of it, so that "90 s" reads rather than "2 min".
  constexpr Unite UNITES[] = {{365.25 * 86400, " ans"},
                              {86400, " jours"},
                              {3600, " h"},
                              {60, " min"},
                              {1, " s"}};
  for (const Unite& u : UNITES) {
    if (secondes >= 1.5 * u.secondes || u.secondes == 1) {
      return std::to_string(std::llround(secondes / u.secondes)) + u.nom;
    }
  }
  return "";
}

std::optional<std::string> annonceMesureLongue(const PlanDeMesure& plan) {
  double total = 0;
  const Longue l = plusLongue(plan, plan.tailles, total);
  if (total <= SECONDES_ANNONCE) return std::nullopt;
  return "mesure longue, environ " + dureeLisible(total) + " : " +
         std::string(1, l.lettre) + " sur " + nombreElements(l.taille) + " (" +
         l.forme->nom + ") fait environ " + puissance(l.comparaisons) +
         " comparaisons" + (plan.tables > 1 ? " par table" : "") +
         " ; la mesure continue";
}

std::optional<std::string> dureeAuConseil(const PlanDeMesure& plan,
                                          int64_t taille) {
  double total = 0;
  const Longue l = plusLongue(plan, {&taille, 1}, total);
  if (l.secondes <= SECONDES_ANNONCE) return std::nullopt;
  return std::string(1, l.lettre) + " y prendrait environ " +
         dureeLisible(l.secondes);
}
