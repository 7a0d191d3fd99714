// Running a program of the project as a user would: its arguments, where
// its standard output goes, its limits; what it wrote on each stream and its
// exit status. Shared by the end-to-end tests, which compare all three
// exactly, and by the memory tests, which read the run's peak.
//
// The limits are the process's own (stack, address space, data, file size),
// a memory cgroup the run is moved into, and a file as standard input.
// They are how the tests check memory without endangering a shared machine:
// no test takes more than about 1 GiB. The memory refusals run under
// address-space or data limits, in memory cgroups of 512 MiB or 1 GiB that
// the test makes as children of its own (test_memoire_e2e.cpp), or ask for
// twice the machine's memory and are killed after a few seconds should the
// check ever let them through (each run has a deadline, after which it is
// killed); the peak test's largest run, a merge sort of 3.2*10^7 elements,
// takes 490 MiB.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

// Whether this build runs under a sanitizer, whose shadow memory cannot
// live under the address-space limits some runs set.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TRI_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
#define TRI_SANITIZED 1
#endif
#endif

namespace processus {

enum class Sortie {
  Tube,  // standard output read back by the test
  // Read back, and kept only as its length and its hash (Resultat), for
  // outputs of hundreds of megabytes.
  Empreinte,
  Pleine,  // standard output on /dev/full: every write fails
  Fermee,  // standard output closed
};

struct Limites {
  std::optional<rlim_t> pile = {};      // RLIMIT_STACK, bytes
  std::optional<rlim_t> adresses = {};  // RLIMIT_AS, bytes
  std::optional<rlim_t> donnees = {};   // RLIMIT_DATA, bytes
  std::optional<rlim_t> fichiers = {};  // RLIMIT_FSIZE, bytes
  // The cgroup.procs file of a cgroup the program runs in, where not empty.
  std::string cgroup = {};
  // The file the program reads as its standard input; /dev/null when empty.
  std::string entree = {};
};

struct Resultat {
  std::string sortie;
  std::string erreurs;
  int statut = -1;  // exit status, or 128 + signal number
  long kioMax = 0;  // the program's peak resident memory, KiB
  // Standard output's length and 64-bit FNV-1a hash, whether it is kept or
  // not.
  uint64_t octets = 0;
  uint64_t empreinte = 0xcbf29ce484222325;
};

// `r`'s standard output goes on with `morceau`: kept unless `garder` is
// false, counted and hashed either way.
inline void ajouterSortie(Resultat& r, const char* morceau, std::size_t n,
                          bool garder) {
  if (garder) r.sortie.append(morceau, n);
  r.octets += n;
  for (std::size_t k = 0; k < n; ++k) {
    r.empreinte =
        (r.empreinte ^ static_cast<unsigned char>(morceau[k])) * 0x100000001b3;
  }
}

// Reads both pipes to their end, standard output kept where `garder`
// says; false if `delai` ran out first.
inline bool lireTout(int fdSortie, int fdErreurs, Resultat& r,
                     std::chrono::milliseconds delai, bool garder = true) {
  const auto limite = std::chrono::steady_clock::now() + delai;
  pollfd fds[2] = {{fdSortie, POLLIN, 0}, {fdErreurs, POLLIN, 0}};
  int ouverts = 0;
  for (const auto& f : fds) ouverts += f.fd >= 0;
  char tampon[1 << 16];
  while (ouverts > 0) {
    const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(
        limite - std::chrono::steady_clock::now());
    if (reste.count() <= 0) {
      for (const auto& f : fds) {
        if (f.fd >= 0) close(f.fd);
      }
      return false;
    }
    const int pret = poll(fds, 2, static_cast<int>(reste.count()));
    if (pret < 0) {
      if (errno == EINTR) continue;
      return true;
    }
    for (int k = 0; k < 2; ++k) {
      if (fds[k].fd < 0 || fds[k].revents == 0) continue;
      const ssize_t lu = read(fds[k].fd, tampon, sizeof tampon);
      if (lu > 0 && k == 0) {
        ajouterSortie(r, tampon, static_cast<std::size_t>(lu), garder);
      } else if (lu > 0) {
        r.erreurs.append(tampon, static_cast<std::size_t>(lu));
      } else if (lu == 0 || errno != EINTR) {
        close(fds[k].fd);
        fds[k].fd = -1;
        --ouverts;
      }
    }
  }
  return true;
}

// Runs the program at `chemin` with `argv` (argv[0] included, as the program
// sees it). A run still going after `delai` is killed: its status is then
// 128 + 9.
inline Resultat lancer(
    const char* chemin, const std::vector<std::string>& argv, Sortie sortie,
    const Limites& limites,
    std::chrono::milliseconds delai = std::chrono::minutes(2)) {
  int tubeSortie[2] = {-1, -1};
  int tubeErreurs[2];
  const bool lue = sortie == Sortie::Tube || sortie == Sortie::Empreinte;
  if (lue && pipe(tubeSortie) != 0) std::abort();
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
    limiter(RLIMIT_DATA, limites.donnees);
    limiter(RLIMIT_FSIZE, limites.fichiers);
    if (!limites.cgroup.empty()) {
      const int procs = open(limites.cgroup.c_str(), O_WRONLY);
      if (procs < 0 || write(procs, "0", 1) != 1) _exit(126);
      close(procs);
    }
    switch (sortie) {
      case Sortie::Tube:
      case Sortie::Empreinte:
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
    const int rien =
        open(limites.entree.empty() ? "/dev/null" : limites.entree.c_str(),
             O_RDONLY);
    if (rien < 0) _exit(126);
    dup2(rien, STDIN_FILENO);
    execv(chemin, args.data());
    _exit(127);
  }

  if (tubeSortie[1] >= 0) close(tubeSortie[1]);
  close(tubeErreurs[1]);
  Resultat r;
  if (!lireTout(tubeSortie[0], tubeErreurs[0], r, delai,
                sortie != Sortie::Empreinte)) {
    kill(pid, SIGKILL);
  }
  int etat = 0;
  rusage usage{};
  while (wait4(pid, &etat, 0, &usage) < 0 && errno == EINTR) {
  }
  r.kioMax = usage.ru_maxrss;
  r.statut = WIFEXITED(etat) ? WEXITSTATUS(etat) : 128 + WTERMSIG(etat);
  return r;
}

}  // namespace processus
