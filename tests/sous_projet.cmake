# The `subproject` test. Configures the parent project in sous_projet/,
# which adds this project with add_subdirectory, and checks that the parent
# keeps its own build type (or none) and that no flag of this project
# reaches the parent's own target.
# SOURCE_DIR is this project's root, WORK_DIR a scratch folder.

function(configurer dossier)
  file(REMOVE_RECURSE "${dossier}")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}/tests/sous_projet" -B "${dossier}"
      -DTRI_SOURCE_DIR=${SOURCE_DIR} -DCMAKE_EXPORT_COMPILE_COMMANDS=ON ${ARGN}
    RESULT_VARIABLE statut OUTPUT_QUIET ERROR_VARIABLE erreurs)
  if(NOT statut EQUAL 0)
    message(FATAL_ERROR "the parent project does not configure:\n${erreurs}")
  endif()
endfunction()

function(type_de_construction dossier resultat)
  file(STRINGS "${dossier}/CMakeCache.txt" ligne REGEX "^CMAKE_BUILD_TYPE:")
  string(REGEX REPLACE "^[^=]*=" "" valeur "${ligne}")
  set(${resultat} "${valeur}" PARENT_SCOPE)
endfunction()

# The parent's Debug build stays Debug, and its target gets only its flags.
configurer("${WORK_DIR}/debug" -DCMAKE_BUILD_TYPE=Debug
  "-DCMAKE_CXX_FLAGS=-DPARENT_FLAG")
type_de_construction("${WORK_DIR}/debug" type)
if(NOT type STREQUAL "Debug")
  message(FATAL_ERROR "the parent's build type became '${type}'")
endif()
file(READ "${WORK_DIR}/debug/compile_commands.json" commandes)
string(JSON combien LENGTH "${commandes}")
math(EXPR dernier "${combien} - 1")
set(trouve FALSE)
foreach(k RANGE ${dernier})
  string(JSON fichier GET "${commandes}" ${k} file)
  if(fichier MATCHES "sous_projet/main.cpp$")
    string(JSON commande GET "${commandes}" ${k} command)
    set(trouve TRUE)
  endif()
endforeach()
if(NOT trouve)
  message(FATAL_ERROR "no compile command for the parent's own file")
endif()
foreach(drapeau -Wconversion -Wshadow -O2 -O3 -fsanitize -std=gnu++20 -std=c++20)
  string(FIND "${commande}" "${drapeau}" position)
  if(NOT position EQUAL -1)
    message(FATAL_ERROR "the parent's target gets ${drapeau}: ${commande}")
  endif()
endforeach()
if(NOT commande MATCHES "-DPARENT_FLAG" OR NOT commande MATCHES " -g")
  message(FATAL_ERROR "the parent's own flags are missing: ${commande}")
endif()

# A parent without a build type keeps none.
configurer("${WORK_DIR}/sans_type")
type_de_construction("${WORK_DIR}/sans_type" type)
if(NOT type STREQUAL "")
  message(FATAL_ERROR "the parent's empty build type became '${type}'")
endif()
