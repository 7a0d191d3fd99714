// The texts of the program's messages, written once for the tests: the
// end-to-end table builds what it expects from them, and the installation
// test reads every line below that defines a text, one a line, to check that
// the manual page quotes it.
#pragma once

namespace messages {

// clang-format off
// The blank between "[typeAlgo]" and "[taille]" is a no-break space (U+00A0).
inline constexpr char USAGE_DEBUT[] = "Usage: ";
inline constexpr char USAGE_FIN[] = " [typeAlgo] [taille] [isAfficher]\n";

inline constexpr char RAND_DEF[] = "rand def\n";
inline constexpr char ENTETE_INSERTION[] = "Tri Insertion: \n";
inline constexpr char ENTETE_RAPIDE[] = "Tri Rapide: \n";
inline constexpr char ENTETE_FUSION[] = "Tri Fusion: \n";

inline constexpr char TAILLE_INVALIDE_DEBUT[] = "tri: taille invalide '";
inline constexpr char TAILLE_INVALIDE_FIN[] = "' : le nombre d'éléments doit être compris entre 1 et 2147483647\n";
inline constexpr char MEMOIRE_TABLE[] = "tri: mémoire insuffisante pour une table de ";
inline constexpr char MEMOIRE_TRI[] = "tri: mémoire insuffisante pour trier ";
inline constexpr char MEMOIRE_PAR_FUSION[] = " éléments par fusion : il faut ";
inline constexpr char MEMOIRE_DISPONIBLE[] = " disponibles ; essayez une taille d'au plus ";
inline constexpr char ECRITURE_IMPOSSIBLE[] = "tri: erreur d'écriture sur la sortie standard : ";
inline constexpr char PLUS_DE_PLACE[] = "plus de place sur le périphérique";
inline constexpr char DESCRIPTEUR_FERME[] = "descripteur de fichier fermé ou invalide";
// clang-format on

}  // namespace messages
