// Standard output watched for its first failed write, and the message that
// reports it.

#include "sortie.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

void SortieStandard::verifier() {
  if (raison_ == 0 && std::ferror(stdout) != 0) {
    raison_ = errno != 0 ? errno : -1;
  }
}

bool SortieStandard::terminer(const char* programme) {
  std::fflush(stdout);
  verifier();
  if (raison_ == 0) return true;
  std::fprintf(stderr, "%s: erreur d'écriture sur la sortie standard%s%s\n",
               programme, raison_ > 0 ? " : " : "",
               raison_ > 0 ? std::strerror(raison_) : "");
  return false;
}
