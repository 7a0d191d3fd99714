// End-to-end tests of -o FICHIER: what would go to standard output goes to
// the file, which appears only once the run has succeeded; a run that
// fails or that a signal ends leaves the file as it was, and nothing else
// in its folder.

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "commun.hpp"
#include "manuel.hpp"
#include "processus.hpp"
#include "tri_stats_e2e.hpp"

namespace {

using namespace tri_stats_e2e;

// A folder of the test's own, emptied and removed at the end of its scope.
class Dossier {
 public:
  Dossier() {
    std::string modele = testing::TempDir() + "tri_stats_sortie_XXXXXX";
    if (mkdtemp(modele.data()) == nullptr) std::abort();
    chemin_ = modele;
  }
  ~Dossier() {
    for (const std::string& f : fichiers()) unlink((chemin_ + "/" + f).c_str());
    rmdir(chemin_.c_str());
  }
  Dossier(const Dossier&) = delete;
  Dossier& operator=(const Dossier&) = delete;

  std::string operator/(const std::string& nom) const {
    return chemin_ + "/" + nom;
  }
  // The names of the files it holds, in no order.
  std::vector<std::string> fichiers() const {
    std::vector<std::string> noms;
    if (DIR* d = opendir(chemin_.c_str())) {
      while (const dirent* e = readdir(d)) {
        const std::string nom = e->d_name;
        if (nom != "." && nom != "..") noms.push_back(nom);
      }
      closedir(d);
    }
    return noms;
  }

 private:
  std::string chemin_;
};

std::string contenu(const std::string& chemin) {
  std::ifstream f(chemin);
  std::ostringstream texte;
  texte << f.rdbuf();
  return texte.str();
}

TEST(OutputFile, TakesWhatStandardOutputWouldHave) {
  const Dossier d;
  for (const std::vector<std::string>& argv :
       {std::vector<std::string>{"tri-stats", "--trace", "r", "--csv",
                                 "--table", "5 1 4 2 3", "-o", d / "r.csv"},
        {"tri-stats", "--sortie", d / "r.csv", "--trace", "r", "--csv",
         "--table", "5 1 4 2 3"},
        {"tri-stats", "--sortie=" + d / "r.csv", "--trace", "r", "--csv",
         "--table", "5 1 4 2 3"}}) {
    const Resultat r = lancer(argv);
    EXPECT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(r.sortie, "");
    EXPECT_EQ(r.erreurs, "");
    EXPECT_EQ(contenu(d / "r.csv"), manuel::traceCsv('r', {5, 1, 4, 2, 3}));
    EXPECT_EQ(d.fichiers(), std::vector<std::string>{"r.csv"});
  }
  // The help too, and a page, which a terminal would refuse.
  EXPECT_EQ(lancer({"tri-stats", "--help", "-o", d / "aide.txt"}).statut, 0);
  EXPECT_EQ(contenu(d / "aide.txt"), lancer({"tri-stats", "--help"}).sortie);
  const Resultat page = lancer({"tri-stats", "--trace", "fr", "--html", "-o",
                                d / "page.html", "--table", "3 1 2"});
  EXPECT_EQ(page.statut, 0) << page.erreurs;
  EXPECT_EQ(contenu(d / "page.html"),
            lancer({"tri-stats", "--trace", "fr", "--html", "--table", "3 1 2"})
                .sortie);
  // A new file has the mode a shell's redirection would give it, an old
  // one keeps its own.
  struct stat etat {};
  ASSERT_EQ(stat((d / "aide.txt").c_str(), &etat), 0);
  const mode_t masque = umask(0);
  umask(masque);
  EXPECT_EQ(etat.st_mode & 0777, 0666 & ~masque);
  ASSERT_EQ(chmod((d / "r.csv").c_str(), 0600), 0);
  EXPECT_EQ(lancer({"tri-stats", "-o", d / "r.csv", "--trace", "i", "--csv",
                    "--table", "2 1"})
                .statut,
            0);
  ASSERT_EQ(stat((d / "r.csv").c_str(), &etat), 0);
  EXPECT_EQ(etat.st_mode & 0777, 0600u);
  EXPECT_EQ(contenu(d / "r.csv"), manuel::traceCsv('i', {2, 1}));
  // Through a symbolic link, the file it leads to, the link kept; a
  // device written as it goes, not replaced.
  ASSERT_EQ(symlink((d / "r.csv").c_str(), (d / "lien.csv").c_str()), 0);
  EXPECT_EQ(lancer({"tri-stats", "-o", d / "lien.csv", "--trace", "f", "--csv",
                    "--table", "2 1"})
                .statut,
            0);
  struct stat lien {};
  ASSERT_EQ(lstat((d / "lien.csv").c_str(), &lien), 0);
  EXPECT_TRUE(S_ISLNK(lien.st_mode));
  EXPECT_EQ(contenu(d / "r.csv"), manuel::traceCsv('f', {2, 1}));
  unlink((d / "lien.csv").c_str());
  const Resultat nul =
      lancer({"tri-stats", "-o", "/dev/null", "--trace", "r", "5"});
  EXPECT_EQ(nul.statut, 0) << nul.erreurs;
  struct stat dev {};
  ASSERT_EQ(stat("/dev/null", &dev), 0);
  EXPECT_TRUE(S_ISCHR(dev.st_mode));
}

// A run that fails leaves the file as it was, absent or whole, and nothing
// beside it.
TEST(OutputFile, IsLeftAsItWasByARunThatFails) {
  const Dossier d;
  std::ofstream(d / "ancien.csv") << "ancien\n";
  const struct {
    std::vector<std::string> argv;
    std::string erreurs;
    processus::Limites limites = {};
    bool motif = false;
  } tous[] = {
      {{"tri-stats", "-o", d / "ancien.csv", "--table", "5 x"},
       "tri-stats: valeur invalide 'x' en position 1 (ligne 1, colonne 3) : "
       "la table prend des entiers décimaux de -9223372036854775808 à "
       "9223372036854775807\n" +
           std::string(USAGE)},
      {{"tri-stats", "-o", d / "ancien.csv", "--fichier", d / "absent"},
       "tri-stats: impossible de lire '" + d / "absent" +
           "' : fichier ou dossier introuvable\n"},
      {{"tri-stats", "-o", d / "nouveau.csv", "--fichier", d / "absent"},
       "tri-stats: impossible de lire '" + d / "absent" +
           "' : fichier ou dossier introuvable\n"},
#ifndef TRI_SANITIZED
      // The sanitizers' shadow memory cannot live under the limit.
      {{"tri-stats", "-o", d / "ancien.csv", "--csv", "-a", "f", "100000000"},
       "tri-stats: mémoire insuffisante pour mesurer 100000000 éléments : il "
       "faut # Gio, # Mio disponibles ; essayez une taille d'au plus #\n",
       {.adresses = rlim_t{512} << 20},
       true},
#endif
      {{"tri-stats", "-o", d / "absent" + "/f.csv", "--csv", "10"},
       "tri-stats: impossible d'écrire '" + d / "absent" +
           "/f.csv' : fichier ou dossier introuvable\n"},
  };
  for (const auto& c : tous) {
    const Resultat r = lancer(c.argv, Sortie::Tube, c.limites);
    EXPECT_EQ(r.statut, 1) << c.argv.back();
    EXPECT_EQ(r.sortie, "");
    if (c.motif) {
      EXPECT_TRUE(commun::correspond(r.erreurs, c.erreurs)) << r.erreurs;
    } else {
      EXPECT_EQ(r.erreurs, c.erreurs);
    }
    EXPECT_EQ(contenu(d / "ancien.csv"), "ancien\n");
    EXPECT_EQ(d.fichiers(), std::vector<std::string>{"ancien.csv"});
  }
}

// A measure that a signal ends leaves no file: not the one asked for, not
// the one it was writing.
TEST(OutputFile, IsLeftAsItWasByASignal) {
  const Dossier d;
  for (const int signal : {SIGINT, SIGTERM}) {
    const pid_t pid = fork();
    if (pid == 0) {
      execl(TRI_STATS_EXECUTABLE, "tri-stats", "-o", (d / "long.csv").c_str(),
            "--csv", "-a", "i", "-e", "decroissante", "1000000",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    // The first rows are written before the long measure ends.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(d.fichiers().size(), 1u);
    kill(pid, signal);
    int etat = 0;
    waitpid(pid, &etat, 0);
    EXPECT_TRUE(WIFSIGNALED(etat) && WTERMSIG(etat) == signal) << etat;
    EXPECT_EQ(d.fichiers(), std::vector<std::string>{});
  }
}

}  // namespace
