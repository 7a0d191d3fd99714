// -o's file: made beside its destination, so that naming it is a rename
// within one file system, which replaces the destination whole or not at
// all.

#include "fichier_sortie.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "commun/sortie.hpp"
#include "stats/commande/table_donnee.hpp"
#include "stats/ecrits/rapport/progression.hpp"

namespace {

// The mode a shell's `> chemin` gives: the file's own where it exists,
// else 0666 less the umask.
mode_t modeDe(const std::string& chemin) {
  struct stat etat {};
  if (stat(chemin.c_str(), &etat) == 0) return etat.st_mode & 07777;
  const mode_t masque = umask(0);
  umask(masque);
  return 0666 & ~masque;
}

// The file `chemin` leads to through its symbolic links, which a
// redirection writes through: renaming onto the link would replace it.
// The name itself where it is no link, or leads nowhere.
std::string destination(const std::string& chemin) {
  struct stat etat {};
  if (lstat(chemin.c_str(), &etat) != 0 || !S_ISLNK(etat.st_mode)) {
    return chemin;
  }
  char* vrai = realpath(chemin.c_str(), nullptr);
  if (vrai == nullptr) return chemin;
  std::string resolu = vrai;
  std::free(vrai);
  return resolu;
}

std::string impossible(const std::string& chemin, int erreur) {
  return "impossible d'écrire " + nomFichier(chemin) + " : " +
         raisonSysteme(erreur);
}

}  // namespace

FichierSortie::FichierSortie(const std::string& chemin,
                             std::optional<std::string>& erreur)
    : chemin_(destination(chemin)) {
  // A device or a pipe has no content to keep: written as a redirection
  // writes it (a terminal among them, which the trace's checks then see).
  struct stat etat {};
  const bool special =
      stat(chemin_.c_str(), &etat) == 0 && !S_ISREG(etat.st_mode);
  std::string modele = chemin_ + ".XXXXXX";
  const int fd = special ? open(chemin_.c_str(), O_WRONLY | O_CLOEXEC)
                         : mkstemp(modele.data());
  if (fd < 0) {
    erreur = impossible(chemin, errno);
    return;
  }
  if (!special) {
    temporaire_ = modele;
    retirerSurSignal(temporaire_.c_str());
  }
  if ((!special && fchmod(fd, modeDe(chemin_)) != 0) ||
      std::fflush(stdout) != 0 || dup2(fd, STDOUT_FILENO) < 0) {
    erreur = impossible(chemin, errno);
  }
  close(fd);
}

FichierSortie::~FichierSortie() {
  if (temporaire_.empty()) return;
  retirerSurSignal(nullptr);
  unlink(temporaire_.c_str());
}

std::optional<std::string> FichierSortie::valider() {
  if (temporaire_.empty()) return std::nullopt;  // written as it went
  if (std::rename(temporaire_.c_str(), chemin_.c_str()) != 0) {
    return impossible(chemin_, errno);
  }
  retirerSurSignal(nullptr);
  temporaire_.clear();
  return std::nullopt;
}
