// A table given instead of a generated input: the teacher's own example,
// on the command line (--table) or in a file (--fichier, "-" for standard
// input), as signed 64-bit decimal values separated by blanks, by commas or
// semicolons. A file is read as it comes, a piece at a time, never held
// whole, so that a table too large for memory is found before it is kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Reads the values of a text given a piece at a time: decimal, each with an
// optional sign, from INT64_MIN to INT64_MAX, separated by blanks (spaces,
// tabs, newlines), by one comma or semicolon (spreadsheets in French
// locales write those), or by both; at least one, at most TAILLE_MAX. A
// UTF-8 byte order mark at the start of the text (editors write one) is
// skipped. What was wrong is said in French: an empty table, an empty value
// between two separators, a value that is not a decimal integer or leaves
// 64 bits (quoted as citer quotes it), each with its position among the
// values (from 0), its line and its column (from 1), or more values than a
// table may have.
class LecteurTable {
 public:
  // Keeps every value while there are at most `garder`, and once there are
  // more only the first `apercu` of them (apercu <= garder), counting the
  // others: at most 8 min(garder, 2n) bytes for n values, and as much
  // again while the table grows.
  explicit LecteurTable(uint64_t garder = UINT64_MAX, uint64_t apercu = 0);

  // Reads the next piece of the text. False once the text is refused (see
  // erreur()): the rest need not be read.
  bool lire(std::string_view morceau);
  // Reads the end of the text. Returns what was wrong, or nothing.
  std::optional<std::string> finir();

  // What was wrong, once lire() returned false or finir() was called.
  const std::optional<std::string>& erreur() const { return erreur_; }
  // The values read so far, whether kept or not.
  uint64_t nombre() const { return nombre_; }
  // Whether every value read is kept: at most `garder` were read.
  bool entiere() const { return nombre_ <= garder_; }
  // The values kept, in order: all of them where entiere(), else the first
  // `apercu`. Without spare capacity once finir() has returned.
  std::vector<int64_t>& valeurs() { return valeurs_; }

 private:
  enum class Etat {
    debut,        // no value yet, and no separator that calls for one
    attendue,     // after a comma or semicolon: a value must come
    dansValeur,   // within a value
    apresValeur,  // after a value, before its separator
  };
  void octet(unsigned char c);
  void octetDeValeur(unsigned char c);
  void commencerValeur();
  void finirValeur();
  void vide();
  void garder(int64_t valeur);

  uint64_t garder_;
  uint64_t apercu_;
  std::vector<int64_t> valeurs_;
  uint64_t nombre_ = 0;
  std::optional<std::string> erreur_;
  Etat etat_ = Etat::debut;
  std::size_t marque_ = 0;  // bytes of the byte order mark met so far
  bool premierOctet_ = true;
  uint64_t ligne_ = 1, colonne_ = 1;  // of the next byte
  // The value being read: where it began, its sign and digits so far, and
  // the start of its text for a message.
  uint64_t ligneValeur_ = 0, colonneValeur_ = 0;
  bool negative_ = false, invalide_ = false, signeSeul_ = true;
  uint64_t grandeur_ = 0;
  std::string debutValeur_;
  bool valeurLongue_ = false;  // more of it than debutValeur_ holds
};

// Reads `texte`, the whole of a table, as LecteurTable does. Returns the
// values, or what was wrong in French.
std::variant<std::vector<int64_t>, std::string> lireTable(
    std::string_view texte);

// A table read from a file.
struct TableLue {
  std::vector<int64_t> valeurs;  // as LecteurTable::valeurs() gives them
  uint64_t nombre = 0;           // the values read
  bool entiere = true;           // all of them kept in `valeurs`
  // What kept the table from being read, in French, the file named: "dans
  // 'tables.txt' : valeur invalide ...", "impossible de lire 'tables.txt' :
  // permission refusée".
  std::optional<std::string> erreur;
};

// Reads the table in the file at `chemin` ("-": standard input, from where
// it stands) as LecteurTable(garder, apercu) does, 64 KiB at a time. A
// regular file whose size allows more values than `garder` (each takes a
// byte and a separator) is read first keeping only `apercu` values, and
// again keeping them all where it holds no more than `garder`: the values
// of a file too large for them are never kept. May throw std::bad_alloc as
// the table grows.
TableLue lireTableFichier(const std::string& chemin, uint64_t garder,
                          uint64_t apercu);

// The file at `chemin` as the messages name it: "'tables.txt'" (quoted as
// citerChemin quotes a path: a long one by its start and its end), or
// "l'entrée standard" for "-".
std::string nomFichier(const std::string& chemin);
