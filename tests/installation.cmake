# The `installation` test. Installs the build in BUILD_DIR into the empty
# prefix PREFIX, then checks that both installed programs, tri and
# tri-stats, run, and that their manual pages render by `man --warnings`
# without a warning: tri's documents every argument, exit status and
# message (the messages as MESSAGES, the tests' header of them, defines
# them), tri-stats' quotes each of a list of its options, columns, shapes,
# sections and messages. Skipped (77) where man cannot be run.

file(REMOVE_RECURSE "${PREFIX}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE statut OUTPUT_QUIET)
if(NOT statut EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${statut}")
endif()

set(programme "${PREFIX}/bin/tri")
set(page "${PREFIX}/share/man/man1/tri.1")
set(stats "${PREFIX}/bin/tri-stats")
set(page_stats "${PREFIX}/share/man/man1/tri-stats.1")
foreach(fichier "${programme}" "${page}" "${stats}" "${page_stats}")
  if(NOT EXISTS "${fichier}")
    message(FATAL_ERROR "not installed: ${fichier}")
  endif()
endforeach()

execute_process(COMMAND "${programme}" f 1 1
  OUTPUT_VARIABLE sortie RESULT_VARIABLE statut)
if(NOT statut EQUAL 0 OR NOT sortie MATCHES "^rand def\nTri Fusion: \n\\[ [0-9]+ \\]\n$")
  message(FATAL_ERROR "the installed program wrote [${sortie}], status ${statut}")
endif()

execute_process(COMMAND "${stats}" --csv 2
  OUTPUT_VARIABLE sortie RESULT_VARIABLE statut)
if(NOT statut EQUAL 0 OR NOT sortie MATCHES "^algorithm,input,size,.*\ni,aleatoire,2,")
  message(FATAL_ERROR "the installed tri-stats wrote [${sortie}], status ${statut}")
endif()

find_program(MAN man)
if(NOT MAN)
  message(STATUS "man not found: the manual page is not checked")
  cmake_language(EXIT 77)
endif()

# Paragraphs on one line each, so that phrases are found whole.
set(ENV{MANWIDTH} 2000)
set(ENV{LC_ALL} C.UTF-8)
execute_process(COMMAND "${MAN}" --warnings -l "${page_stats}"
  OUTPUT_VARIABLE texte_stats ERROR_VARIABLE avertissements RESULT_VARIABLE statut)
if(NOT statut EQUAL 0 OR NOT avertissements STREQUAL "")
  message(FATAL_ERROR "man --warnings tri-stats.1: status ${statut}\n${avertissements}")
endif()
foreach(phrase "--csv" "--theorie" "--entrees" "presque-triee" "valeurs:K"
    "comparisons" "peak_scratch_bytes" "brouillon max (octets)" "entrée"
    "inversions" "distinct_values" "lower_bound" "std::stable_sort"
    "inversions + taille - 1" "forme inconnue '" "--trace" "--svg" "NO_COLOR"
    "TRACE" "permutation" "origins" "--stabilite" "reversed_equal_pairs"
    "--table" "--fichier" "tri-stats: table vide : donnez au moins une valeur"
    "tri-stats: aucune taille donnée" "tri-stats: option inconnue '"
    "tri-stats: mémoire insuffisante pour mesurer "
    "tri-stats: l'option --entrees attend des formes"
    "tri-stats: mémoire insuffisante pour lire l'entrée standard"
    "libérez de la mémoire ou relevez les limites du processus"
    "tri-stats: erreur d'écriture sur la sortie standard"
    "--desordre" "MEASURES OF DISORDER" "--cache" "CACHE MODEL" "cache_misses"
    "misses_per_element" "orgue" "dents:K" "queue:P" "decalee"
    "tri-stats: cache invalide '")
  string(FIND "${texte_stats}" "${phrase}" position)
  if(position EQUAL -1)
    message(FATAL_ERROR "the manual page of tri-stats does not say: ${phrase}")
  endif()
endforeach()

execute_process(COMMAND "${MAN}" --warnings -l "${page}"
  OUTPUT_VARIABLE texte ERROR_VARIABLE avertissements RESULT_VARIABLE statut)
if(NOT statut EQUAL 0 OR NOT avertissements STREQUAL "")
  message(FATAL_ERROR "man --warnings: status ${statut}\n${avertissements}")
endif()

set(attendus
  # Sections.
  "SYNOPSIS" "DESCRIPTION" "OUTPUT" "EXIT STATUS" "DIAGNOSTICS" "EXAMPLES"
  "LIMITS"
  # Arguments, letters and the sample table.
  "typeAlgo" "taille" "isAfficher" "insertion sort" "quick sort"
  "merge sort" "[ 15 , 21 , 27 , 33 , 35 , 36 , 36 , 42 , 43 , 49 ]"
  "1 to 2147483647")
# Every text the program writes, as the end-to-end tests know them.
file(STRINGS "${MESSAGES}" definitions ENCODING UTF-8
  REGEX "^inline constexpr char [A-Z_]+\\[\\] = \".*\";$")
foreach(definition IN LISTS definitions)
  string(REGEX REPLACE "^[^\"]*\"(.*)\";$" "\\1" phrase "${definition}")
  string(REGEX REPLACE "\\\\n$" "" phrase "${phrase}")
  list(APPEND attendus "${phrase}")
endforeach()
list(LENGTH definitions combien)
if(combien LESS 5)
  message(FATAL_ERROR "read only ${combien} messages from ${MESSAGES}")
endif()
foreach(phrase IN LISTS attendus)
  string(FIND "${texte}" "${phrase}" position)
  if(position EQUAL -1)
    message(FATAL_ERROR "the manual page does not say: ${phrase}")
  endif()
endforeach()

string(REGEX MATCH "EXIT STATUS\n.*\nDIAGNOSTICS" section "${texte}")
foreach(statut_documente 0 1)
  if(NOT section MATCHES "\n +${statut_documente} +[A-Z]")
    message(FATAL_ERROR "exit status ${statut_documente} is not documented")
  endif()
endforeach()
