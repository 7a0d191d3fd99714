// Standard output watched for its first failed write, and the message that
// reports it.

#include "sortie.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

// Latches the errno of the first failed write on stdout in raison_, then words it for standard
// error once terminer() has flushed the stream.
std::string raisonSysteme(int erreur) {
  switch (erreur) {
    case ENOENT:
      return "fichier ou dossier introuvable";
    case EACCES:
      return "permission refusée";
    case EISDIR:
      return "c'est un dossier";
    case ENOSPC:
      return "plus de place sur le périphérique";
    case EPIPE:
      return "le lecteur a fermé le tube";
    case EBADF:
      return "descripteur de fichier fermé ou invalide";
    case EIO:
      return "erreur d'entrée-sortie";
    case EFBIG:
      return "fichier trop volumineux";
    case EDQUOT:
      return "quota de disque dépassé";
    case ENOTDIR:
      return "un élément du chemin n'est pas un dossier";
    case ENAMETOOLONG:
      return "nom de fichier trop long";
    case ELOOP:
      return "trop de niveaux de liens symboliques";
    default:
      return std::strerror(erreur);
  }
}

void SortieStandard::verifier() {
  // The stream's error flag stays set once raised, so the test on raison_ keeps a later call from
  // replacing the first reason with a newer errno.
  if (raison_ == 0 && std::ferror(stdout) != 0) {
    raison_ = errno != 0 ? errno : -1;
  }
}

bool SortieStandard::terminer(const char* programme) {
  // Flushed before the check: a short output may meet its first failure, such as ENOSPC, only
  // here.
  std::fflush(stdout);
  verifier();
  if (raison_ == 0) return true;
  // -1 has no system text, so the message then ends at "standard".
  const std::string raison = raison_ < 0 ? "" : " : " + raisonSysteme(raison_);
  std::fprintf(stderr, "%s: erreur d'écriture sur la sortie standard%s\n",
               programme, raison.c_str());
  return false;
}
