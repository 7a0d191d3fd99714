/*
 * Turns a command line into validated options, runs each measurement, and lays the results out as
 * CSV or as an aligned table. A letter selects a pair of functions, one that counts and one that
 * is timed; both are given the same input, and their results are joined in one record. A single
 * table of columns drives both report forms, so headings and cells stay in step. The helpers share
 * no mutable state: the caller owns the work buffer and passes it to every measurement.
 */
#include "statistiques.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "arguments.hpp"
#include "tris.hpp"

namespace {

constexpr std::string_view LETTRES = "ifr";

// Letters among i, f and r, each at most once.
bool lettresValides(std::string_view lettres) {
  // An empty selection, as from "-a=", is refused here; the loop below would accept it.
  if (lettres.empty()) return false;
  for (std::size_t k = 0; k < lettres.size(); ++k) {
    // A repeated letter is caught because find gives its first position: in "ifi", the i at k = 2
    // is found at 0.
    if (LETTRES.find(lettres[k]) == std::string_view::npos ||
        lettres.find(lettres[k]) != k) {
      return false;
    }
  }
  return true;
}

// Counts CPU time of the whole process, so time spent waiting is left out. Only the difference
// between two calls is used.
double tempsProcesseur() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The columns of the report: CSV name, French heading, and the value of a
// measure as text.
struct Colonne {
  const char* csv;
  const char* entete;
  std::string (*valeur)(const Mesure&, bool csv);
};

std::string nombre(uint64_t n) { return std::to_string(n); }

// CSV keeps microseconds and the table milliseconds: 0.0123456 gives "0.012346" and "0.012".
std::string secondes(double s, bool csv) {
  char texte[32];
  std::snprintf(texte, sizeof texte, csv ? "%.6f" : "%.3f", s);
  return texte;
}

// The order here is the column order of both reports. A new entry appears in both, provided the
// array's size is raised with it.
const std::array<Colonne, 9> COLONNES = {{
    {"algorithm", "algorithme",
     [](const Mesure& m, bool) { return std::string(1, m.algorithme); }},
    {"size", "taille",
     [](const Mesure& m, bool) {
       return nombre(static_cast<uint64_t>(m.taille));
     }},
    {"comparisons", "comparaisons",
     [](const Mesure& m, bool) { return nombre(m.comptes.comparaisons); }},
    {"writes", "écritures",
     [](const Mesure& m, bool) { return nombre(m.comptes.ecritures); }},
    {"exchanges", "échanges",
     [](const Mesure& m, bool) { return nombre(m.comptes.echanges); }},
    {"allocations", "allocations",
     [](const Mesure& m, bool) { return nombre(m.comptes.allocations); }},
    {"peak_scratch_bytes", "brouillon max (octets)",
     [](const Mesure& m, bool) {
       return nombre(m.comptes.brouillonMax * sizeof(int64_t));
     }},
    {"depth", "profondeur",
     [](const Mesure& m, bool) { return nombre(m.comptes.profondeur); }},
    {"seconds", "secondes",
     [](const Mesure& m, bool csv) { return secondes(m.secondes, csv); }},
}};

// Characters of a UTF-8 text, for alignment.
std::size_t largeur(std::string_view texte) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "écritures" takes 10 bytes
  // but counts as 9.
  return static_cast<std::size_t>(std::count_if(
      texte.begin(), texte.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

// Stops at the first bad argument and returns its message. Help does not end the reading, so an
// error after -h is still reported.
std::variant<OptionsStats, std::string> lireOptionsStats(
    int argc, const char* const* argv) {
  OptionsStats options;
  bool finDesOptions = false;
  for (int k = 1; k < argc; ++k) {
    const std::string_view a = argv[k];
    // A lone "-", or a dash before a digit as in "-5", is not an option and goes to the size
    // reader.
    const bool option =
        !finDesOptions && a.size() > 1 && a[0] == '-' && !estChiffre(a[1]);
    if (!finDesOptions && a == "--") {
      finDesOptions = true;
    } else if (option) {
      std::string_view lettres;
      if (a == "--csv") {
        options.csv = true;
        continue;
      } else if (a == "-h" || a == "--help") {
        options.aide = true;
        continue;
      } else if (a == "-a" || a == "--algorithmes") {
        if (k + 1 == argc) {
          return "l'option " + std::string(a) + " attend des lettres";
        }
        // Takes the next argument whatever it looks like, and advances k so that it is not read
        // again as a size.
        lettres = argv[++k];
      } else if (a.substr(0, 14) == "--algorithmes=") {
        lettres = a.substr(14);
      } else if (a.substr(0, 2) == "-a") {
        // -aLETTRES, and -a=LETTRES: no letter is '='.
        lettres = a.substr(a.substr(0, 3) == "-a=" ? 3 : 2);
      } else {
        return "option inconnue '" + std::string(a) + "'";
      }
      if (!lettresValides(lettres)) {
        return "lettres invalides '" + std::string(lettres) +
               "' : choisissez parmi i, f et r, chacune au plus une fois";
      }
      // A later selection replaces an earlier one.
      options.algorithmes = lettres;
    } else {
      std::string erreur;
      const int64_t taille = lireTaille(a, erreur);
      // Zero is the failure signal, since valid sizes start at 1; erreur then carries the message.
      if (taille == 0) return erreur;
      options.tailles.push_back(taille);
    }
  }
  if (!options.aide && options.tailles.empty()) {
    return std::string("aucune taille donnée");
  }
  return options;
}

uint64_t octetsParElementStats(const std::string& algorithmes) {
  const bool fusion = algorithmes.find('f') != std::string::npos;
  // That makes 24 bytes with f among the letters, 16 without.
  return (fusion ? 3 : 2) * sizeof(int64_t);
}

TriMesure triMesure(char algorithme) {
  switch (algorithme) {
    case 'f':
      return {compterFusion, triFusion};
    case 'r':
      return {compterRapide, triRapide};
    // Any letter other than f and r lands here, so letters must be validated beforehand.
    default:
      return {compterInsertion, triInsertion};
  }
}

// `table` must not point into `travail`, which is overwritten from it twice.
Mesure mesurerAvec(const TriMesure& tri, char algorithme, const int64_t* table,
                   int64_t taille, std::vector<int64_t>& travail) {
  const auto n = static_cast<std::size_t>(taille);
  travail.assign(table, table + n);
  const Comptes comptes = tri.compter(travail.data(), n);
  // The counted run worked in place, so the input is restored; doing it before the clock is read
  // keeps the copy out of the time.
  travail.assign(table, table + n);
  const double debut = tempsProcesseur();
  tri.trier(travail.data(), n);
  const double fin = tempsProcesseur();
  return {algorithme, taille, comptes, fin - debut};
}

Mesure mesurer(char algorithme, const int64_t* table, int64_t taille,
               std::vector<int64_t>& travail) {
  return mesurerAvec(triMesure(algorithme), algorithme, table, taille,
                     travail);
}

std::string enCsv(const std::vector<Mesure>& mesures) {
  std::string texte;
  for (const Colonne& c : COLONNES) {
    texte += c.csv;
    // Comparing addresses finds the last column, which works only while c is a reference into
    // COLONNES and not a copy.
    texte += &c == &COLONNES.back() ? "\n" : ",";
  }
  for (const Mesure& m : mesures) {
    for (const Colonne& c : COLONNES) {
      texte += c.valeur(m, true);
      texte += &c == &COLONNES.back() ? "\n" : ",";
    }
  }
  return texte;
}

std::string enTableau(const std::vector<Mesure>& mesures) {
  // Each column as wide as its widest cell; the letter on the left, the
  // figures on the right, two spaces between columns.
  std::vector<std::vector<std::string>> lignes(1);
  for (const Colonne& c : COLONNES) lignes[0].push_back(c.entete);
  for (const Mesure& m : mesures) {
    lignes.emplace_back();
    for (const Colonne& c : COLONNES)
      lignes.back().push_back(c.valeur(m, false));
  }
  // Widths need every row, headings included, so all cells are built as text before any line is
  // written.
  std::array<std::size_t, COLONNES.size()> largeurs{};
  for (const auto& ligne : lignes) {
    for (std::size_t k = 0; k < ligne.size(); ++k) {
      largeurs[k] = std::max(largeurs[k], largeur(ligne[k]));
    }
  }
  std::string texte;
  for (const auto& ligne : lignes) {
    std::string l;
    for (std::size_t k = 0; k < ligne.size(); ++k) {
      // Cannot wrap below zero, as largeurs[k] is the maximum over these same cells. Under
      // "écritures", of width 9, "1200" gets 5 blanks.
      const std::string blancs(largeurs[k] - largeur(ligne[k]), ' ');
      if (k > 0) l += "  ";
      l += k == 0 ? ligne[k] + blancs : blancs + ligne[k];
    }
    texte += l + "\n";
  }
  return texte;
}
