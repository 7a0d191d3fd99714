// The reasons of a failed write, as tri-stats' message gives them.

#include "commun/sortie.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// Holds raisonEcriture to its two kinds of answer: a fixed French phrase for the errno values of
// the first table, the C library's text for others.
TEST(RaisonEcriture, IsFrenchForTheFailuresAUserMeets) {
  const struct {
    int erreur;
    const char* raison;
  } tous[] = {
      {ENOSPC, "plus de place sur le périphérique"},
      {EPIPE, "le lecteur a fermé le tube"},
      {EBADF, "descripteur de fichier fermé ou invalide"},
      {EIO, "erreur d'entrée-sortie"},
      {EFBIG, "fichier trop volumineux"},
      {EDQUOT, "quota de disque dépassé"},
  };
  for (const auto& c : tous) {
    EXPECT_EQ(raisonEcriture(c.erreur), c.raison) << c.erreur;
  }
}

// Compares with strerror itself and not with literals, since its wording depends on the platform
// and the locale.
TEST(RaisonEcriture, IsTheSystemsTextForTheOthers) {
  for (const int erreur : {EACCES, EINTR, ENXIO}) {
    EXPECT_EQ(raisonEcriture(erreur), std::strerror(erreur)) << erreur;
  }
}

}  // namespace
