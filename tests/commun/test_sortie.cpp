// The reasons of a failed read or write, as tri-stats' messages give them.

#include "commun/sortie.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// The expected wording is matched exactly, so rephrasing a reason in raisonSysteme means changing
// its row here too.
TEST(RaisonSysteme, IsFrenchForTheFailuresAUserMeets) {
  const struct {
    int erreur;
    const char* raison;
  } tous[] = {
      {ENOENT, "fichier ou dossier introuvable"},
      {EACCES, "permission refusée"},
      {EISDIR, "c'est un dossier"},
      {ENOSPC, "plus de place sur le périphérique"},
      {EPIPE, "le lecteur a fermé le tube"},
      {EBADF, "descripteur de fichier fermé ou invalide"},
      {EIO, "erreur d'entrée-sortie"},
      {EFBIG, "fichier trop volumineux"},
      {EDQUOT, "quota de disque dépassé"},
      {ENOTDIR, "un élément du chemin n'est pas un dossier"},
      {ENAMETOOLONG, "nom de fichier trop long"},
      {ELOOP, "trop de niveaux de liens symboliques"},
  };
  for (const auto& c : tous) {
    // EXPECT_EQ does not stop the loop, so one run reports every wrong reason, and the streamed
    // number tells which errno failed.
    EXPECT_EQ(raisonSysteme(c.erreur), c.raison) << c.erreur;
  }
}

TEST(RaisonSysteme, IsTheSystemsTextForTheOthers) {
  // None of these three has a row in the table above; giving one a French reason means moving it
  // there.
  for (const int erreur : {EINTR, ENXIO, ENOMEM}) {
    EXPECT_EQ(raisonSysteme(erreur), std::strerror(erreur)) << erreur;
  }
}

}  // namespace
