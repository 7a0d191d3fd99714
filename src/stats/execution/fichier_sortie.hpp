// -o FICHIER: standard output sent to a new file beside FICHIER, which
// takes FICHIER's name only once the run has succeeded; a run that fails,
// or that a signal ends, leaves FICHIER as it was, absent or whole.
#pragma once

#include <optional>
#include <string>

class FichierSortie {
 public:
  // Makes a new file in the folder of `chemin` (of the file it leads to,
  // through symbolic links, where a dangling one points among them; its
  // name FICHIER.XXXXXX, with the mode a shell's redirection would give:
  // FICHIER's where it exists, else 0666 less the umask) and makes it
  // standard output; the signals that end the program remove it
  // (retirerSurSignal, once finirSurSignal has taken them). A device or a
  // pipe is opened and written as it goes, as a redirection writes it.
  // What kept it from being made, in French, in `erreur`.
  FichierSortie(const std::string& chemin, std::optional<std::string>& erreur);
  // Removes the new file, unless valider() has named it.
  ~FichierSortie();
  FichierSortie(const FichierSortie&) = delete;
  FichierSortie& operator=(const FichierSortie&) = delete;

  // Once standard output is flushed and written without error: gives the
  // new file FICHIER's name, the run's last act (the signals that end the
  // program are blocked from then on, bloquerSignauxDeFin). What kept it
  // from that, in French, or nothing.
  std::optional<std::string> valider();

 private:
  std::string chemin_;
  std::string temporaire_;  // empty once named, or where none was made
};
