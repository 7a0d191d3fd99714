// --verifier's run: the codes read in order, standard input's a line at a
// time as it comes, each graded and written at once.

#include "verifier.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>
#include <variant>

#include "commun/citation.hpp"
#include "stats/ecrits/exercice/verification.hpp"

namespace {

// Blanks around a code on its line: spaces, tabs, a carriage return.
constexpr std::string_view BLANCS = " \t\r";

std::string_view sansBlancs(std::string_view texte) {
  const std::size_t debut = texte.find_first_not_of(BLANCS);
  if (debut == std::string_view::npos) return {};
  return texte.substr(debut, texte.find_last_not_of(BLANCS) - debut + 1);
}

// Reading the codes: each graded in turn, its rank counted.
class Verification {
 public:
  Verification(const char* programme, bool csv, SortieStandard& sortie)
      : programme_(programme), csv_(csv), sortie_(sortie) {}

  // Grades one code: written, or refused for `refus`.
  void noter(std::string_view code) {
    ++rang_;
    const auto lu = lireCode(code);
    if (const auto* r = std::get_if<CodeRefuse>(&lu)) {
      refuser(r->message);
      return;
    }
    const CodeLu& c = std::get<CodeLu>(lu);
    ecrire(csv_ ? verificationCsv(rang_, c) : verificationTexte(rang_, c));
  }

  // A line of standard input: its code, or its refusal.
  void noterLigne(const LigneLue& ligne) {
    if (ligne.longue) {
      ++rang_;
      refuser("ligne trop longue pour un code (plus de " +
              std::to_string(LIGNE_CODE_MAX) +
              " octets) : " + citer(ligne.debut, true));
      return;
    }
    const std::string_view code = sansBlancs(ligne.debut);
    if (code.empty()) {
      ++rang_;
      refuser("ligne vide");
      return;
    }
    noter(code);
  }

  // Reads standard input to its end, a line a code. False where it could
  // not be read, said.
  bool lireEntree() {
    LignesDeCodes lignes;
    char tampon[1 << 16];
    for (;;) {
      const ssize_t lu = read(STDIN_FILENO, tampon, sizeof tampon);
      if (lu < 0 && errno == EINTR) continue;
      if (lu < 0) {
        std::fprintf(stderr, "%s: impossible de lire l'entrée standard : %s\n",
                     programme_, raisonSysteme(errno).c_str());
        return false;
      }
      if (lu == 0) break;
      lignes.lire(std::string_view(tampon, static_cast<std::size_t>(lu)),
                  [this](const LigneLue& l) {
                    if (!sortie_.echec()) noterLigne(l);
                  });
      if (sortie_.echec()) return true;
    }
    if (const auto derniere = lignes.finir()) noterLigne(*derniere);
    return true;
  }

  void ecrire(const std::string& texte) {
    std::fwrite(texte.data(), 1, texte.size(), stdout);
    std::fflush(stdout);
    sortie_.verifier();
  }

  bool refus() const { return refus_; }

 private:
  void refuser(const std::string& raison) {
    refus_ = true;
    std::fprintf(stderr, "%s: code %zu refusé : %s\n", programme_, rang_,
                 raison.c_str());
  }

  const char* programme_;
  bool csv_;
  SortieStandard& sortie_;
  std::size_t rang_ = 0;  // codes read so far
  bool refus_ = false;    // one of them refused
};

}  // namespace

void LignesDeCodes::garder(std::string_view part) {
  const std::size_t place = LIGNE_CODE_MAX - ligne_.debut.size();
  ligne_.debut += part.substr(0, place);
  if (part.size() > place) ligne_.longue = true;
  // An empty piece opens no line: a text that ends with a newline has no
  // line after it.
  if (!part.empty()) ouverte_ = true;
}

std::optional<LigneLue> LignesDeCodes::finir() {
  if (!ouverte_) return std::nullopt;
  ouverte_ = false;
  return std::exchange(ligne_, {});
}

bool noterCodes(const char* programme, std::span<const std::string> codes,
                bool csv, SortieStandard& sortie) {
  Verification v(programme, csv, sortie);
  if (csv) v.ecrire(enteteVerificationCsv());
  for (const std::string& code : codes) {
    if (sortie.echec()) break;
    if (code == "-") {
      if (!v.lireEntree()) return false;
    } else {
      v.noter(code);
    }
  }
  return !v.refus();
}
