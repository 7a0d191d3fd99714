// End-to-end tests: run the built program and compare its exact standard
// output bytes, standard error and exit status with what each case expects.

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Running the program.

enum class Sortie {
  Tube,    // standard output read back by the test
  Pleine,  // standard output on /dev/full: every write fails
  Fermee,  // standard output closed
};

struct Limites {
  std::optional<rlim_t> pile;      // RLIMIT_STACK, bytes
  std::optional<rlim_t> adresses;  // RLIMIT_AS, bytes
};

struct Resultat {
  std::string sortie;
  std::string erreurs;
  int statut = -1;  // exit status, or 128 + signal number
};

void lireTout(int fdSortie, int fdErreurs, Resultat& r) {
  pollfd fds[2] = {{fdSortie, POLLIN, 0}, {fdErreurs, POLLIN, 0}};
  std::string* cibles[2] = {&r.sortie, &r.erreurs};
  int ouverts = 0;
  for (const auto& f : fds) ouverts += f.fd >= 0;
  char tampon[1 << 16];
  while (ouverts > 0) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    for (int k = 0; k < 2; ++k) {
      if (fds[k].fd < 0 || fds[k].revents == 0) continue;
      const ssize_t lu = read(fds[k].fd, tampon, sizeof tampon);
      if (lu > 0) {
        cibles[k]->append(tampon, static_cast<std::size_t>(lu));
      } else if (lu == 0 || errno != EINTR) {
        close(fds[k].fd);
        fds[k].fd = -1;
        --ouverts;
      }
    }
  }
}

// Runs the program with `argv` (argv[0] included, as the program sees it).
Resultat lancer(const std::vector<std::string>& argv, Sortie sortie,
                const Limites& limites) {
  int tubeSortie[2] = {-1, -1};
  int tubeErreurs[2];
  if (sortie == Sortie::Tube && pipe(tubeSortie) != 0) std::abort();
  if (pipe(tubeErreurs) != 0) std::abort();

  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  const pid_t pid = fork();
  if (pid < 0) std::abort();
  if (pid == 0) {
    auto limiter = [](int ressource, std::optional<rlim_t> valeur) {
      if (!valeur) return;
      const rlimit l{*valeur, *valeur};
      if (setrlimit(ressource, &l) != 0) _exit(126);
    };
    limiter(RLIMIT_STACK, limites.pile);
    limiter(RLIMIT_AS, limites.adresses);
    switch (sortie) {
      case Sortie::Tube:
        dup2(tubeSortie[1], STDOUT_FILENO);
        close(tubeSortie[0]);
        close(tubeSortie[1]);
        break;
      case Sortie::Pleine: {
        const int plein = open("/dev/full", O_WRONLY);
        if (plein < 0) _exit(126);
        dup2(plein, STDOUT_FILENO);
        close(plein);
        break;
      }
      case Sortie::Fermee:
        close(STDOUT_FILENO);
        break;
    }
    dup2(tubeErreurs[1], STDERR_FILENO);
    close(tubeErreurs[0]);
    close(tubeErreurs[1]);
    const int rien = open("/dev/null", O_RDONLY);
    dup2(rien, STDIN_FILENO);
    execv(TRI_EXECUTABLE, args.data());
    _exit(127);
  }

  if (tubeSortie[1] >= 0) close(tubeSortie[1]);
  close(tubeErreurs[1]);
  Resultat r;
  lireTout(tubeSortie[0], tubeErreurs[0], r);
  int etat = 0;
  while (waitpid(pid, &etat, 0) < 0 && errno == EINTR) {
  }
  r.statut = WIFEXITED(etat) ? WEXITSTATUS(etat) : 128 + WTERMSIG(etat);
  return r;
}

// ---------------------------------------------------------------------------
// What the program is expected to write, from draws the test makes itself.

// The first `n` values of an unseeded generator: the C standard gives
// rand()'s default state as the one srand(1) sets.
std::vector<int64_t> tableDuProgramme(std::size_t n) {
  std::srand(1);
  std::vector<int64_t> t(n);
  for (auto& v : t) v = static_cast<int64_t>(std::rand()) % 50;
  return t;
}

std::string ligneTable(const std::vector<int64_t>& t) {
  std::string ligne = "[ ";
  for (std::size_t i = 0; i < t.size(); ++i) {
    ligne += std::to_string(t[i]);
    ligne += i + 1 < t.size() ? " , " : " ]\n";
  }
  return ligne;
}

std::string usage(const std::string& invocation) {
  return "Usage: " + invocation + " [typeAlgo]\xC2\xA0[taille] [isAfficher]\n";
}

const std::string RAND_DEF = "rand def\n";

std::string entete(char lettre) {
  switch (lettre) {
    case 'i':
      return "Tri Insertion: \n";
    case 'f':
      return "Tri Fusion: \n";
    case 'r':
      return "Tri Rapide: \n";
    default:
      return "";
  }
}

// The whole output of a run that sorts `n` elements with `lettre`.
std::function<std::string()> trieEtAffiche(char lettre, std::size_t n) {
  return [=] {
    auto t = tableDuProgramme(n);
    std::sort(t.begin(), t.end());
    return RAND_DEF + entete(lettre) + ligneTable(t);
  };
}

std::function<std::string()> texte(std::string s) {
  return [s] { return s; };
}

// The output of a run with `lettre` that does not ask for the table.
std::function<std::string()> sansTable(char lettre) {
  return texte(RAND_DEF + entete(lettre));
}

std::string tailleRefusee(const std::string& donnee) {
  return "tri: taille invalide '" + donnee +
         "' : le nombre d'éléments doit être compris entre 1 et 2147483647\n";
}

std::string ecritureImpossible(int erreur) {
  return std::string("tri: erreur d'écriture sur la sortie standard : ") +
         std::strerror(erreur) + "\n";
}

constexpr rlim_t MIO = rlim_t{1} << 20;

struct Cas {
  const char* nom;
  std::vector<std::string> argv;
  std::function<std::string()> sortie;  // ignored unless written to a pipe
  std::string erreurs;
  int statut;
  Sortie vers = Sortie::Tube;
  Limites limites = {};
  bool sousSanitiseurs = true;  // false where the run needs an address limit
};

std::vector<Cas> cas() {
  return {
      // Wrong argument counts.
      {"sans_argument", {"tri"}, texte(usage("tri")), "", 1},
      {"un_argument", {"tri", "i"}, texte(usage("tri")), "", 1},
      {"deux_arguments", {"tri", "i", "10"}, texte(usage("tri")), "", 1},
      {"quatre_arguments",
       {"tri", "i", "10", "1", "1"},
       texte(usage("tri")),
       "",
       1},
      {"usage_avec_le_nom_invoque",
       {"./bin/mon tri"},
       texte(usage("./bin/mon tri")),
       "",
       1},

      // The letter.
      {"lettre_inconnue", {"tri", "x", "10", "1"}, texte(RAND_DEF), "", 0},
      {"majuscule_inconnue", {"tri", "I", "10", "1"}, texte(RAND_DEF), "", 0},
      {"lettre_vide", {"tri", "", "10", "1"}, texte(RAND_DEF), "", 0},
      {"insertion", {"tri", "i", "10", "1"}, trieEtAffiche('i', 10), "", 0},
      {"mot_insertion",
       {"tri", "insertion", "10", "1"},
       trieEtAffiche('i', 10),
       "",
       0},

      {"fusion", {"tri", "f", "10", "1"}, trieEtAffiche('f', 10), "", 0},
      {"mot_fusion",
       {"tri", "fusion", "10", "1"},
       trieEtAffiche('f', 10),
       "",
       0},
      {"fusion_sans_affichage", {"tri", "f", "10", "0"}, sansTable('f'), "", 0},
      {"fusion_affichage_abc",
       {"tri", "f", "10", "abc"},
       sansTable('f'),
       "",
       0},
      {"fusion_affichage_0abc",
       {"tri", "f", "10", "0abc"},
       sansTable('f'),
       "",
       0},
      {"fusion_un_element",
       {"tri", "f", "1", "1"},
       trieEtAffiche('f', 1),
       "",
       0},
      {"fusion_trois_millions",
       {"tri", "f", "3000000", "1"},
       trieEtAffiche('f', 3000000),
       "",
       0},

      {"rapide", {"tri", "r", "10", "1"}, trieEtAffiche('r', 10), "", 0},
      {"mot_rapide",
       {"tri", "rapide", "10", "1"},
       trieEtAffiche('r', 10),
       "",
       0},
      {"rapide_sans_affichage", {"tri", "r", "10", "0"}, sansTable('r'), "", 0},
      {"rapide_un_element",
       {"tri", "r", "1", "1"},
       trieEtAffiche('r', 1),
       "",
       0},
      {"rapide_majuscule", {"tri", "R", "10", "1"}, texte(RAND_DEF), "", 0},
      // Runs of one value need one partition per element: the depth must
      // not follow, or a 256 KiB stack overflows.
      {"rapide_pile_de_256_kio",
       {"tri", "r", "300000", "1"},
       trieEtAffiche('r', 300000),
       "",
       0,
       Sortie::Tube,
       {256 * 1024, {}}},

      // The display flag.
      {"affichage_0", {"tri", "i", "10", "0"}, sansTable('i'), "", 0},
      {"affichage_abc", {"tri", "i", "10", "abc"}, sansTable('i'), "", 0},
      {"affichage_0abc", {"tri", "i", "10", "0abc"}, sansTable('i'), "", 0},
      {"affichage_moins_0", {"tri", "i", "10", "-0"}, sansTable('i'), "", 0},
      {"affichage_vide", {"tri", "i", "10", ""}, sansTable('i'), "", 0},
      {"affichage_moins_1",
       {"tri", "i", "5", "-1"},
       trieEtAffiche('i', 5),
       "",
       0},
      {"affichage_1x", {"tri", "i", "5", "1x"}, trieEtAffiche('i', 5), "", 0},
      {"affichage_blanc_7",
       {"tri", "i", "5", " 7"},
       trieEtAffiche('i', 5),
       "",
       0},
      {"affichage_plus_3",
       {"tri", "i", "5", "+3"},
       trieEtAffiche('i', 5),
       "",
       0},
      {"affichage_2_puissance_32",
       {"tri", "i", "5", "4294967296"},
       trieEtAffiche('i', 5),
       "",
       0},
      {"affichage_lettre_inconnue",
       {"tri", "x", "5", "1"},
       texte(RAND_DEF),
       "",
       0},

      // Sizes read as atoi reads them.
      {"taille_blanc_12",
       {"tri", "i", " 12", "1"},
       trieEtAffiche('i', 12),
       "",
       0},
      {"taille_plus_12",
       {"tri", "i", "+12", "1"},
       trieEtAffiche('i', 12),
       "",
       0},
      {"taille_12abc",
       {"tri", "i", "12abc", "1"},
       trieEtAffiche('i', 12),
       "",
       0},
      {"un_element", {"tri", "i", "1", "1"}, trieEtAffiche('i', 1), "", 0},
      {"trois_mille",
       {"tri", "i", "3000", "1"},
       trieEtAffiche('i', 3000),
       "",
       0},

      // Sizes refused before anything is written.
      {"taille_0", {"tri", "i", "0", "1"}, texte(""), tailleRefusee("0"), 1},
      {"taille_negative",
       {"tri", "i", "-3", "1"},
       texte(""),
       tailleRefusee("-3"),
       1},
      {"taille_abc",
       {"tri", "i", "abc", "1"},
       texte(""),
       tailleRefusee("abc"),
       1},
      {"taille_vide", {"tri", "i", "", "1"}, texte(""), tailleRefusee(""), 1},
      {"taille_2_puissance_31",
       {"tri", "i", "2147483648", "1"},
       texte(""),
       tailleRefusee("2147483648"),
       1},
      {"taille_2_puissance_32_plus_1",
       {"tri", "i", "4294967297", "1"},
       texte(""),
       tailleRefusee("4294967297"),
       1},
      {"taille_99999999999",
       {"tri", "i", "99999999999", "1"},
       texte(""),
       tailleRefusee("99999999999"),
       1},
      {"taille_lettre_inconnue",
       {"tri", "x", "0", "1"},
       texte(""),
       tailleRefusee("0"),
       1},

      // Output that cannot be written is not a success.
      {"sortie_pleine",
       {"tri", "i", "10", "1"},
       texte(""),
       ecritureImpossible(ENOSPC),
       1,
       Sortie::Pleine},
      {"sortie_fermee",
       {"tri", "i", "10", "1"},
       texte(""),
       ecritureImpossible(EBADF),
       1,
       Sortie::Fermee},
      {"sortie_pleine_sans_table",
       {"tri", "x", "10", "0"},
       texte(""),
       ecritureImpossible(ENOSPC),
       1,
       Sortie::Pleine},

      // The table lives beyond the stack: 24 MB against an 8 MiB stack.
      {"table_plus_grande_que_la_pile",
       {"tri", "x", "3000000", "1"},
       texte(RAND_DEF),
       "",
       0,
       Sortie::Tube,
       {8 * MIO, {}}},

      // A table that cannot be had is refused before anything is written.
      {"table_impossible",
       {"tri", "i", "1000000000", "1"},
       texte(""),
       "tri: mémoire insuffisante pour une table de 1000000000 éléments\n",
       1,
       Sortie::Tube,
       {{}, 1024 * MIO},
       false},
      // A merge whose scratch cannot be had ends the run, unshown. The
      // limit leaves room for the 128 MB table, not for the 128 MB of
      // scratch that the last merge needs besides it.
      {"fusion_sans_brouillon",
       {"tri", "f", "16000000", "1"},
       sansTable('f'),
       "tri: mémoire insuffisante pour trier 16000000 éléments\n",
       1,
       Sortie::Tube,
       {{}, 215 * MIO},
       false},

  };
}

// Names the case in test reports instead of dumping its bytes.
void PrintTo(const Cas& c, std::ostream* os) { *os << c.nom; }

class Programme : public testing::TestWithParam<Cas> {};

TEST_P(Programme, WritesExactlyWhatIsExpected) {
  const Cas& c = GetParam();
#ifdef TRI_SANITIZED
  if (!c.sousSanitiseurs) {
    GTEST_SKIP() << "the sanitizers' shadow memory exceeds the address limit";
  }
#endif
  const Resultat r = lancer(c.argv, c.vers, c.limites);
  if (c.vers == Sortie::Tube) {
    const std::string attendu = c.sortie();
    // Large outputs are compared without printing them whole.
    EXPECT_TRUE(r.sortie == attendu)
        << "stdout differs (" << r.sortie.size() << " bytes, expected "
        << attendu.size() << ")\n--- got (start):\n"
        << r.sortie.substr(0, 400) << "\n--- expected (start):\n"
        << attendu.substr(0, 400);
  }
  EXPECT_EQ(r.erreurs, c.erreurs);
  EXPECT_EQ(r.statut, c.statut);
}

INSTANTIATE_TEST_SUITE_P(Cas, Programme, testing::ValuesIn(cas()),
                         [](const auto& p) {
                           return std::string(p.param.nom);
                         });

TEST(Programme, TwoRunsWriteTheSameBytes) {
  const Resultat premier = lancer({"tri", "i", "500", "1"}, Sortie::Tube, {});
  const Resultat second = lancer({"tri", "i", "500", "1"}, Sortie::Tube, {});
  EXPECT_EQ(premier.statut, 0);
  EXPECT_EQ(premier.sortie, second.sortie);
}

}  // namespace
