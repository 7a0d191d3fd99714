// Reading a given table: a byte at a time through a small state machine,
// each value's digits summed as they come (a value of any length takes no
// room), and the file that holds it read a piece at a time.

#include "table_donnee.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "commun/arguments.hpp"
#include "commun/citation.hpp"
#include "commun/sortie.hpp"

namespace {

constexpr bool estBlanc(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' ||
         c == '\f';
}

constexpr bool estSeparateur(unsigned char c) { return c == ',' || c == ';'; }

// What each byte is to the reader, looked up once a byte on the fast path.
enum class Classe : unsigned char { autre, blanc, ligne, separateur };

constexpr std::array<Classe, 256> CLASSES = [] {
  std::array<Classe, 256> c{};
  for (unsigned k = 0; k < 256; ++k) {
    const auto o = static_cast<unsigned char>(k);
    c[k] = o == '\n'          ? Classe::ligne
           : estBlanc(o)      ? Classe::blanc
           : estSeparateur(o) ? Classe::separateur
                              : Classe::autre;
  }
  return c;
}();

constexpr char MARQUE_UTF8[] = "\xEF\xBB\xBF";
constexpr std::size_t LONGUEUR_MARQUE = sizeof MARQUE_UTF8 - 1;

// The bytes of a value kept for its message: enough for CITATION_MAX
// characters of four bytes each.
constexpr std::size_t DEBUT_VALEUR_MAX = 4 * CITATION_MAX;

// The magnitude of INT64_MIN, the largest a value may have with a '-'.
constexpr uint64_t GRANDEUR_NEGATIVE_MAX = uint64_t{1} << 63;

// What a refused value's message adds: the values the table takes.
constexpr char VALEURS_ACCEPTEES[] =
    "la table prend des entiers décimaux de -9223372036854775808 à "
    "9223372036854775807";

// A first table's room, before it doubles: 8 KiB.
constexpr uint64_t CAPACITE_INITIALE = 1024;

std::string lieu(uint64_t position, uint64_t ligne, uint64_t colonne) {
  return "en position " + std::to_string(position) + " (ligne " +
         std::to_string(ligne) + ", colonne " + std::to_string(colonne) + ")";
}

}  // namespace

LecteurTable::LecteurTable(uint64_t garder, uint64_t apercu)
    : garder_(garder), apercu_(std::min(apercu, garder)) {}

bool LecteurTable::lire(std::string_view morceau) {
  std::size_t k = 0;
  // The byte order mark is matched as it comes, a piece possibly ending
  // inside it; where the text leaves it, the bytes matched so far are read
  // as any others.
  for (; premierOctet_ && k < morceau.size(); ++k) {
    if (morceau[k] == MARQUE_UTF8[marque_]) {
      if (++marque_ == LONGUEUR_MARQUE) premierOctet_ = false;
      continue;
    }
    premierOctet_ = false;
    for (std::size_t m = 0; m < marque_ && !erreur_; ++m) {
      octet(static_cast<unsigned char>(MARQUE_UTF8[m]));
    }
    break;
  }
  // The bytes in one pass, a value that lies whole within the piece read in
  // one go; one that the piece's end cuts, a byte at a time through
  // octet(), which keeps its state between pieces.
  const std::size_t n = morceau.size();
  const auto* t = reinterpret_cast<const unsigned char*>(morceau.data());
  while (k < n && etat_ == Etat::dansValeur && !erreur_) octet(t[k++]);
  while (k < n && !erreur_) {
    switch (CLASSES[t[k]]) {
      case Classe::blanc:
        ++colonne_;
        ++k;
        continue;
      case Classe::ligne:
        ++ligne_;
        colonne_ = 1;
        ++k;
        continue;
      case Classe::separateur:
        if (etat_ != Etat::apresValeur) {
          vide();
          return false;
        }
        etat_ = Etat::attendue;
        ++colonne_;
        ++k;
        continue;
      case Classe::autre:
        break;
    }
    const std::size_t debut = k;
    const bool negative = t[k] == '-';
    if (negative || t[k] == '+') ++k;
    const std::size_t chiffres = k;
    // Up to 19 digits cannot overflow 64 unsigned bits; only more (leading
    // zeros, or a value out of range) are summed again with the checks,
    // whose chain of flags a digit would cost twice the time (100 MB of
    // 8-byte values counted: 0.27 s with them on every digit, 0.13 s so).
    uint64_t grandeur = 0;
    for (; k < n && t[k] - uint64_t{'0'} <= 9; ++k) {
      grandeur = grandeur * 10 + (t[k] - uint64_t{'0'});
    }
    bool deborde = false;
    if (k - chiffres > 19) {
      grandeur = 0;
      for (std::size_t c = chiffres; c < k; ++c) {
        deborde |= __builtin_mul_overflow(grandeur, uint64_t{10}, &grandeur);
        deborde |=
            __builtin_add_overflow(grandeur, t[c] - uint64_t{'0'}, &grandeur);
      }
    }
    const std::size_t finChiffres = k;
    while (k < n && CLASSES[t[k]] == Classe::autre) ++k;
    if (k == n) {
      // The value may go on in the next piece.
      for (std::size_t b = debut; b < n && !erreur_; ++b) octet(t[b]);
      break;
    }
    commencerValeur();
    colonne_ += k - debut;
    if (finChiffres == k && k > chiffres && !deborde &&
        grandeur <= GRANDEUR_NEGATIVE_MAX - (negative ? 0 : 1)) {
      etat_ = Etat::apresValeur;
      // -2^63 has no positive twin: its magnitude wraps to itself.
      garder(negative ? static_cast<int64_t>(0 - grandeur)
                      : static_cast<int64_t>(grandeur));
    } else {
      invalide_ = true;
      debutValeur_ =
          morceau.substr(debut, std::min(k - debut, DEBUT_VALEUR_MAX));
      valeurLongue_ = k - debut > DEBUT_VALEUR_MAX;
      finirValeur();
    }
  }
  return !erreur_;
}

void LecteurTable::octet(unsigned char c) {
  const bool blanc = estBlanc(c), separateur = estSeparateur(c);
  if (etat_ == Etat::dansValeur) {
    if (!blanc && !separateur) {
      octetDeValeur(c);
      ++colonne_;
      return;
    }
    finirValeur();
    if (erreur_) return;
  }
  if (separateur) {
    if (etat_ != Etat::apresValeur) {
      vide();
      return;
    }
    etat_ = Etat::attendue;
  } else if (!blanc) {
    commencerValeur();
    if (c == '-' || c == '+') {
      negative_ = c == '-';
      debutValeur_ += static_cast<char>(c);
    } else {
      octetDeValeur(c);
    }
  }
  if (c == '\n') {
    ++ligne_;
    colonne_ = 1;
  } else {
    ++colonne_;
  }
}

void LecteurTable::octetDeValeur(unsigned char c) {
  if (debutValeur_.size() < DEBUT_VALEUR_MAX) {
    debutValeur_ += static_cast<char>(c);
  } else {
    valeurLongue_ = true;
  }
  if (invalide_) {
    // A refused value's message quotes its start: once that is known, the
    // rest need not be read.
    if (valeurLongue_) finirValeur();
    return;
  }
  if (c < '0' || c > '9') {
    invalide_ = true;
    return;
  }
  const auto chiffre = static_cast<uint64_t>(c - '0');
  const uint64_t plafond =
      negative_ ? GRANDEUR_NEGATIVE_MAX : GRANDEUR_NEGATIVE_MAX - 1;
  // While the value is valid, grandeur_ <= plafond: its digits so far fit.
  invalide_ = grandeur_ > (plafond - chiffre) / 10;
  grandeur_ = grandeur_ * 10 + chiffre;
  signeSeul_ = false;
}

void LecteurTable::commencerValeur() {
  etat_ = Etat::dansValeur;
  ligneValeur_ = ligne_;
  colonneValeur_ = colonne_;
  negative_ = invalide_ = valeurLongue_ = false;
  signeSeul_ = true;
  grandeur_ = 0;
  debutValeur_.clear();
}

void LecteurTable::finirValeur() {
  etat_ = Etat::apresValeur;
  if (invalide_ || signeSeul_) {
    erreur_ = "valeur invalide " + citer(debutValeur_, valeurLongue_) + " " +
              lieu(nombre_, ligneValeur_, colonneValeur_) + " : " +
              VALEURS_ACCEPTEES;
    return;
  }
  // -2^63 has no positive twin: its magnitude wraps to itself.
  garder(negative_ ? static_cast<int64_t>(0 - grandeur_)
                   : static_cast<int64_t>(grandeur_));
}

void LecteurTable::vide() {
  erreur_ = "valeur vide " + lieu(nombre_, ligne_, colonne_) +
            " : une virgule ou un point-virgule sépare deux valeurs";
}

void LecteurTable::garder(int64_t valeur) {
  if (nombre_ == static_cast<uint64_t>(TAILLE_MAX)) {
    erreur_ = "la table a plus de " + std::to_string(TAILLE_MAX) +
              " valeurs : elle en prend au plus " + std::to_string(TAILLE_MAX);
    return;
  }
  ++nombre_;
  if (nombre_ <= garder_) {
    // Doubling, as a vector does, but never beyond what may be kept.
    if (valeurs_.size() == valeurs_.capacity()) {
      valeurs_.reserve(static_cast<std::size_t>(std::min<uint64_t>(
          garder_,
          std::max<uint64_t>(CAPACITE_INITIALE, 2 * valeurs_.capacity()))));
    }
    valeurs_.push_back(valeur);
  } else if (nombre_ == garder_ + 1) {
    valeurs_.resize(static_cast<std::size_t>(apercu_));
    valeurs_.shrink_to_fit();
  }
}

std::optional<std::string> LecteurTable::finir() {
  if (erreur_) return erreur_;
  if (premierOctet_) {
    // The text ended inside the byte order mark: its bytes are the text.
    premierOctet_ = false;
    for (std::size_t m = 0; m < marque_ && !erreur_; ++m) {
      octet(static_cast<unsigned char>(MARQUE_UTF8[m]));
    }
  }
  if (!erreur_ && etat_ == Etat::dansValeur) finirValeur();
  if (!erreur_ && etat_ == Etat::attendue) vide();
  if (!erreur_ && nombre_ == 0) {
    erreur_ = "table vide : donnez au moins une valeur";
  }
  valeurs_.shrink_to_fit();
  return erreur_;
}

std::variant<std::vector<int64_t>, std::string> lireTable(
    std::string_view texte) {
  LecteurTable lecteur;
  lecteur.lire(texte);
  if (auto erreur = lecteur.finir()) return *erreur;
  return std::move(lecteur.valeurs());
}

std::string nomFichier(const std::string& chemin) {
  return chemin == "-" ? std::string("l'entrée standard") : citerChemin(chemin);
}

namespace {

// Reads what is left of the file `fd` through `lecteur`. Returns errno of
// a failed read, or 0.
int lireDescripteur(int fd, LecteurTable& lecteur) {
  char tampon[1 << 16];
  for (;;) {
    const ssize_t lu = read(fd, tampon, sizeof tampon);
    if (lu < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (lu == 0) return 0;
    if (!lecteur.lire(std::string_view(tampon, static_cast<std::size_t>(lu)))) {
      return 0;
    }
  }
}

}  // namespace

TableLue lireTableFichier(const std::string& chemin, uint64_t garder,
                          uint64_t apercu) {
  apercu = std::min(apercu, garder);
  const bool entreeStandard = chemin == "-";
  TableLue table;
  const auto echec = [&](int erreur) {
    table.erreur = "impossible de lire " + nomFichier(chemin) + " : " +
                   raisonSysteme(erreur);
    return std::move(table);
  };
  const int fd = entreeStandard ? STDIN_FILENO
                                : open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return echec(errno);
  struct Fermeture {
    int fd;
    bool fermer;
    ~Fermeture() {
      if (fermer) close(fd);
    }
  } fermeture{fd, !entreeStandard};

  // At most one value a byte and a separator: ceil(size / 2) values.
  struct stat etat {};
  const off_t debut = fstat(fd, &etat) == 0 && S_ISREG(etat.st_mode)
                          ? lseek(fd, 0, SEEK_CUR)
                          : -1;
  const bool deuxFois =
      debut >= 0 && etat.st_size > debut &&
      static_cast<uint64_t>(etat.st_size - debut + 1) / 2 > garder;
  if (deuxFois) {
    LecteurTable compte(apercu, apercu);
    if (const int erreur = lireDescripteur(fd, compte)) return echec(erreur);
    compte.finir();
    if (compte.erreur() || compte.nombre() > garder) {
      table.nombre = compte.nombre();
      table.entiere = false;
      if (compte.erreur()) {
        table.erreur = "dans " + nomFichier(chemin) + " : " + *compte.erreur();
      }
      table.valeurs = std::move(compte.valeurs());
      return table;
    }
    if (lseek(fd, debut, SEEK_SET) != debut) return echec(errno);
  }
  LecteurTable lecteur(garder, apercu);
  if (const int erreur = lireDescripteur(fd, lecteur)) return echec(erreur);
  if (const auto erreur = lecteur.finir()) {
    table.erreur = "dans " + nomFichier(chemin) + " : " + *erreur;
  }
  table.nombre = lecteur.nombre();
  table.entiere = lecteur.entiere();
  table.valeurs = std::move(lecteur.valeurs());
  return table;
}
