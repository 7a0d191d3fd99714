// End-to-end tests of -o FICHIER: what would go to standard output goes to
// the file, which appears only once the run has succeeded; a run that
// fails or that a signal ends leaves the file as it was, and nothing else
// in its folder: a failure, each signal that ends a run from outside, a
// write past the file-size limit (said, status 1). The file is named only
// when the status says so (SIGTERM sent around the end of 150 short runs);
// through dangling links and onto a pipe, as a shell's > makes it.

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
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

// Through a dangling symbolic link, the file the link leads to is made
// where it points, the link kept, as a shell's > makes it: from the link's
// folder for a relative target, through a chain of links. A loop of links,
// or a target in no folder, is refused with the reason, nothing made.
TEST(OutputFile, ThroughADanglingLinkMakesTheFileItLeadsTo) {
  const Dossier d;
  const std::string csv = manuel::traceCsv('i', {2, 1});
  ASSERT_EQ(mkdir((d / "sous").c_str(), 0755), 0);
  const struct {
    std::vector<std::pair<std::string, std::string>> liens;  // name, target
    std::string cible;  // the file made, in d
  } tous[] = {
      {{{"lien", "cible.csv"}}, "cible.csv"},
      {{{"sous/lien", "../cible.csv"}}, "cible.csv"},
      {{{"lien", "sous/lien2"}, {"sous/lien2", "cible.csv"}}, "sous/cible.csv"},
      {{{"lien", d / "absolu.csv"}}, "absolu.csv"},
  };
  for (const auto& c : tous) {
    for (const auto& [nom, cible] : c.liens) {
      ASSERT_EQ(symlink(cible.c_str(), (d / nom).c_str()), 0) << nom;
    }
    const std::string lien = d / c.liens.front().first;
    const Resultat r = lancer(
        {"tri-stats", "-o", lien, "--trace", "i", "--csv", "--table", "2 1"});
    EXPECT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(r.erreurs, "");
    EXPECT_EQ(contenu(d / c.cible), csv) << c.cible;
    for (const auto& l : c.liens) {
      struct stat etat {};
      ASSERT_EQ(lstat((d / l.first).c_str(), &etat), 0);
      EXPECT_TRUE(S_ISLNK(etat.st_mode)) << l.first;
      unlink((d / l.first).c_str());
    }
    unlink((d / c.cible).c_str());
    EXPECT_EQ(d.fichiers(), std::vector<std::string>{"sous"});
  }
  ASSERT_EQ(symlink("boucle2", (d / "boucle1").c_str()), 0);
  ASSERT_EQ(symlink("boucle1", (d / "boucle2").c_str()), 0);
  ASSERT_EQ(symlink("absent/f.csv", (d / "nulle-part").c_str()), 0);
  for (const auto& [lien, raison] :
       {std::pair<std::string, std::string>{
            "boucle1", "trop de niveaux de liens symboliques"},
        {"nulle-part", "fichier ou dossier introuvable"}}) {
    const Resultat r = lancer({"tri-stats", "-o", d / lien, "--trace", "i",
                               "--csv", "--table", "2 1"});
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.erreurs, "tri-stats: impossible d'écrire " +
                             commun::cheminCite(d / lien) + " : " + raison +
                             "\n");
  }
  std::vector<std::string> restent = d.fichiers();
  std::sort(restent.begin(), restent.end());
  EXPECT_EQ(restent, (std::vector<std::string>{"boucle1", "boucle2",
                                               "nulle-part", "sous"}));
  rmdir((d / "sous").c_str());
}

// A pipe is written as it goes, as a redirection writes it: its reader
// gets the output, and the pipe stays a pipe, with nothing beside it.
TEST(OutputFile, OntoAPipeWritesItAsItGoes) {
  const Dossier d;
  const std::string tube = d / "tube";
  ASSERT_EQ(mkfifo(tube.c_str(), 0600), 0);
  // Its reader, opened first so that the writer's open does not wait; the
  // output, under a kilobyte, fits in the pipe's buffer.
  const int lecteur = open(tube.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(lecteur, 0);
  const Resultat r = lancer({"tri-stats", "-o", tube, "--trace", "r", "--csv",
                             "--table", "5 1 4 2 3"});
  std::string lu;
  char tampon[4096];
  for (ssize_t n; (n = read(lecteur, tampon, sizeof tampon)) > 0;) {
    lu.append(tampon, static_cast<std::size_t>(n));
  }
  close(lecteur);
  EXPECT_EQ(r.statut, 0) << r.erreurs;
  EXPECT_EQ(lu, manuel::traceCsv('r', {5, 1, 4, 2, 3}));
  struct stat etat {};
  ASSERT_EQ(lstat(tube.c_str(), &etat), 0);
  EXPECT_TRUE(S_ISFIFO(etat.st_mode));
  EXPECT_EQ(d.fichiers(), std::vector<std::string>{"tube"});
}

// A run that fails leaves the file as it was, absent or whole, and nothing
// beside it.
TEST(OutputFile, IsLeftAsItWasByARunThatFails) {
  const Dossier d;
  std::ofstream(d / "ancien.csv") << "ancien\n";
  std::string long_;
  while (long_.size() < 3000) long_ += "abcdefghi/";
  long_ += "f.csv";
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
       "tri-stats: impossible de lire " + commun::cheminCite(d / "absent") +
           " : fichier ou dossier introuvable\n"},
      {{"tri-stats", "-o", d / "nouveau.csv", "--fichier", d / "absent"},
       "tri-stats: impossible de lire " + commun::cheminCite(d / "absent") +
           " : fichier ou dossier introuvable\n"},
#ifndef TRI_SANITIZED
      // The sanitizers' shadow memory cannot live under the limit.
      {{"tri-stats", "-o", d / "ancien.csv", "--csv", "-a", "f", "100000000"},
       "tri-stats: mémoire insuffisante pour mesurer 100000000 éléments : il "
       "faut # Gio, # Mio disponibles ; essayez une taille d'au plus #\n",
       {.adresses = rlim_t{512} << 20},
       true},
#endif
      {{"tri-stats", "-o", d / "absent" + "/f.csv", "--csv", "10"},
       "tri-stats: impossible d'écrire " +
           commun::cheminCite(d / "absent/f.csv") +
           " : fichier ou dossier introuvable\n"},
      // A long path is named by its first 16 and last 16 characters: a
      // folder name of 3000, and a path of 3000 through missing folders.
      {{"tri-stats", "-o", d / std::string(3000, 'x') + "/sortie.csv", "--csv",
        "10"},
       "tri-stats: impossible d'écrire '" + (d / "").substr(0, 16) +
           "…xxxxx/sortie.csv' : nom de fichier trop long\n"},
      {{"tri-stats", "-o", d / "ancien.csv", "--fichier", d / long_},
       "tri-stats: impossible de lire '" + (d / "").substr(0, 16) +
           "…/abcdefghi/f.csv' : fichier ou dossier introuvable\n"},
  };
  for (const auto& c : tous) {
    const Resultat r = lancer(c.argv, Sortie::Tube, c.limites);
    EXPECT_EQ(r.statut, 1) << c.argv.back().substr(0, 100);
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

// Every signal whose default action ends the program and that comes from
// outside it (a fault of the program, SIGSEGV or SIGABRT, is a bug, which
// keeps its own action).
std::vector<int> signauxDeFin() {
  std::vector<int> signaux = {
      SIGHUP,  SIGINT,    SIGQUIT,  SIGTERM,      SIGUSR1, SIGUSR2,
      SIGPIPE, SIGALRM,   SIGXCPU,  SIGVTALRM,    SIGPROF, SIGPOLL,
      SIGPWR,  SIGSTKFLT, SIGRTMIN, SIGRTMIN + 1, SIGRTMAX};
  return signaux;
}

// Starts tri-stats with `argv` (argv[0] included), without a core dump
// (SIGQUIT's action would write one).
pid_t demarrer(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv)
    args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const rlimit sansCore{0, 0};
    setrlimit(RLIMIT_CORE, &sansCore);
    const int rien = open("/dev/null", O_RDWR);
    dup2(rien, STDIN_FILENO);
    dup2(rien, STDERR_FILENO);
    execv(TRI_STATS_EXECUTABLE, args.data());
    _exit(127);
  }
  return pid;
}

// Waits until `d` holds `n` files, for at most 30 s.
bool attendreFichiers(const Dossier& d, std::size_t n) {
  const auto limite =
      std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (d.fichiers().size() != n) {
    if (std::chrono::steady_clock::now() > limite) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// A measure that a signal ends leaves the file as it was, absent or whole,
// and nothing beside it: not the one it was writing. The program ends as
// the signal asks, its status saying which.
TEST(OutputFile, IsLeftAsItWasByEachSignalThatEndsTheRun) {
  const Dossier d;
  for (const bool ancien : {false, true}) {
    for (const int signal : signauxDeFin()) {
      SCOPED_TRACE(strsignal(signal) + std::string(ancien ? ", old file" : ""));
      if (ancien) std::ofstream(d / "long.csv") << "ancien\n";
      const pid_t pid = demarrer({"tri-stats", "-o", d / "long.csv", "--csv",
                                  "-a", "i", "-e", "decroissante", "1000000"});
      // Its new file, beside the old one, is made once the signals are
      // taken.
      ASSERT_TRUE(attendreFichiers(d, ancien ? 2 : 1));
      kill(pid, signal);
      int etat = 0;
      waitpid(pid, &etat, 0);
      EXPECT_TRUE(WIFSIGNALED(etat) && WTERMSIG(etat) == signal) << etat;
      if (ancien) {
        EXPECT_EQ(d.fichiers(), std::vector<std::string>{"long.csv"});
        EXPECT_EQ(contenu(d / "long.csv"), "ancien\n");
        unlink((d / "long.csv").c_str());
      } else {
        EXPECT_EQ(d.fichiers(), std::vector<std::string>{});
      }
    }
  }
}

// Naming the file is the run's last act: a signal that comes after it is
// dropped with the program, which ends with status 0. Signals sent around
// the end of many short runs each leave either the old file and a status
// that names the signal, or the new file and status 0; never the new file
// and the signal's status (once 2 runs in 60), never a file beside it.
TEST(OutputFile, IsWrittenWhenTheStatusSaysSoAndOnlyThen) {
  const Dossier d;
  const std::vector<std::string> argv = {"tri-stats", "-o",        d / "f.csv",
                                         "--trace",   "r",         "--csv",
                                         "-e",        "constante", "200"};
  const std::string nouveau =
      lancer({"tri-stats", "--trace", "r", "--csv", "-e", "constante", "200"})
          .sortie;
  // How long a run takes here, from its start to its end.
  const auto t0 = std::chrono::steady_clock::now();
  int etat = 0;
  waitpid(demarrer(argv), &etat, 0);
  const auto duree = std::chrono::steady_clock::now() - t0;
  ASSERT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0);
  int signales = 0, finis = 0;
  constexpr int RUNS = 150;
  for (int k = 0; k < RUNS; ++k) {
    std::ofstream(d / "f.csv") << "ancien\n";
    const pid_t pid = demarrer(argv);
    // From half the run's time to one and a half of it.
    std::this_thread::sleep_for(duree / 2 + duree * k / RUNS);
    kill(pid, SIGTERM);
    waitpid(pid, &etat, 0);
    const std::string apres = contenu(d / "f.csv");
    EXPECT_EQ(d.fichiers(), std::vector<std::string>{"f.csv"}) << k;
    if (WIFSIGNALED(etat)) {
      ++signales;
      EXPECT_EQ(WTERMSIG(etat), SIGTERM) << k;
      EXPECT_TRUE(apres == "ancien\n") << k << ": " << apres.size() << " bytes";
    } else {
      ++finis;
      EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0) << etat;
      EXPECT_TRUE(apres == nouveau) << k << ": " << apres.size() << " bytes";
    }
  }
  std::cout << signales << " runs ended by the signal, " << finis << " whole\n";
}

// A write past the file-size limit fails and is said, status 1, instead of
// ending the program with SIGXFSZ and no word: with -o the file is left as
// it was (the new one, cut at the limit, removed); written straight to a
// file, what fit stays, as a redirection leaves it.
TEST(OutputFile, AWritePastTheFileSizeLimitIsSaidAndLeavesTheFileAsItWas) {
  const Dossier d;
  const std::string erreur =
      "tri-stats: erreur d'écriture sur la sortie standard : fichier trop "
      "volumineux\n";
  for (const bool ancien : {false, true}) {
    if (ancien) std::ofstream(d / "out.txt") << "ancien\n";
    const Resultat r = lancer({"tri-stats", "-o", d / "out.txt", "--trace", "r",
                               "--csv", "-e", "constante", "1000"},
                              Sortie::Tube, {.fichiers = 10000});
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.sortie, "");
    EXPECT_EQ(r.erreurs, erreur);
    EXPECT_EQ(d.fichiers(), ancien ? std::vector<std::string>{"out.txt"}
                                   : std::vector<std::string>{});
    if (ancien) {
      EXPECT_EQ(contenu(d / "out.txt"), "ancien\n");
    }
  }
  const Resultat direct = processus::lancer(
      "/bin/sh",
      {"sh", "-c",
       "exec " + std::string(TRI_STATS_EXECUTABLE) +
           " --trace r --csv -e constante 1000 > '" + d / "direct.txt" + "'"},
      Sortie::Tube, {.fichiers = 10000});
  EXPECT_EQ(direct.statut, 1);
  EXPECT_EQ(direct.erreurs, erreur);
  EXPECT_EQ(
      contenu(d / "direct.txt"),
      lancer({"tri-stats", "--trace", "r", "--csv", "-e", "constante", "1000"})
          .sortie.substr(0, 10000));
}

}  // namespace
