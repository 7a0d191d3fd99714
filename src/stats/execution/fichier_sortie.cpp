// -o's file: made beside its destination, so that naming it is a rename
// within one file system, which replaces the destination whole or not at
// all.

#include "fichier_sortie.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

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

// At most this many links are followed to -o's file, as the system
// follows them in a path (its MAXSYMLINKS).
constexpr int LIENS_MAX = 40;

// The file `chemin` leads to through its symbolic links, which a
// redirection writes through (renaming onto a link would replace it): each
// link's target in turn, a relative one from the link's folder, to a name
// that is no link: the file itself, or where a dangling link points, so
// that its file is made there. Nothing, with errno ELOOP, past LIENS_MAX
// links.
std::optional<std::string> destination(const std::string& chemin) {
  std::filesystem::path p = chemin;
  for (int liens = 0; liens <= LIENS_MAX; ++liens) {
    struct stat etat {};
    if (lstat(p.c_str(), &etat) != 0 || !S_ISLNK(etat.st_mode)) {
      return p.string();
    }
    std::error_code erreur;
    const std::filesystem::path cible =
        std::filesystem::read_symlink(p, erreur);
    if (erreur) return p.string();
    p = cible.is_absolute() ? cible : p.parent_path() / cible;
  }
  errno = ELOOP;
  return std::nullopt;
}

std::string impossible(const std::string& chemin, int erreur) {
  return "impossible d'écrire " + nomFichier(chemin) + " : " +
         raisonSysteme(erreur);
}

}  // namespace

FichierSortie::FichierSortie(const std::string& chemin,
                             std::optional<std::string>& erreur) {
  const auto vrai = destination(chemin);
  if (!vrai) {
    erreur = impossible(chemin, errno);
    return;
  }
  chemin_ = *vrai;
  // A device or a pipe has no content to keep: written as a redirection
  // writes it (a terminal among them, which the trace's checks then see).
  struct stat etat {};
  const bool special =
      stat(chemin_.c_str(), &etat) == 0 && !S_ISREG(etat.st_mode);
  std::string modele = chemin_ + ".XXXXXX";
  int fd = -1;
  {
    // No signal comes between the new file's making and its naming for
    // removal.
    const SignauxDeFinSuspendus suspendus;
    fd = special ? open(chemin_.c_str(), O_WRONLY | O_CLOEXEC)
                 : mkstemp(modele.data());
    if (fd >= 0 && !special) {
      temporaire_ = modele;
      retirerSurSignal(temporaire_.c_str());
    }
  }
  if (fd < 0) {
    erreur = impossible(chemin, errno);
    return;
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
  // The name given is the run's last act: a signal that comes after it
  // waits for the program's end and is dropped with it, so that a status
  // that says a signal ended the run always leaves FICHIER as it was.
  bloquerSignauxDeFin();
  if (std::rename(temporaire_.c_str(), chemin_.c_str()) != 0) {
    return impossible(chemin_, errno);
  }
  retirerSurSignal(nullptr);
  temporaire_.clear();
  return std::nullopt;
}
