# The page's program (this folder): tri-stats' reader of a table, shapes,
# traces and writer of the page's parts, compiled from the same sources to
# WebAssembly by emscripten (Debian's emscripten, em++) into one script,
# which tri-stats carries as a string for its pages (the header
# generated/stats/programme_page.hpp, read by
# src/stats/ecrits/trace/programme_embarque.cpp). It is built as a project of its
# own (CMakeLists.txt here) with emscripten's toolchain file, at build time,
# whenever tri-stats is built; a build without em++, or with TRI_WASM off,
# carries no program, and says so.
#
# Included once the libraries of tri-stats' rooms are defined. Sets
# programme_page_js to the script's path, or to "" where this build has
# none.

# What the page's program is made of, as tri-stats links it: the sorts in
# their plain C++ (TRI_PORTABLE: no vector scans, no assembly), the table
# the program makes and the table of sorts, the pieces both drivers share,
# the inputs and the trace, the command line, the parts of the page, and the
# exercises (their questions, wrong versions, tables, codes and JSON);
# each a source of one of tri-stats' own libraries, which the configuration
# checks.
set(sources_programme_tris
  src/tris/insertion.cpp
  src/tris/fusion.cpp
  src/tris/rapide.cpp
  src/tris/detail/balayages.cpp)
set(sources_programme_stats
  src/utils.cpp
  src/algorithmes.cpp
  src/commun/arguments.cpp
  src/commun/citation.cpp
  src/commun/sortie.cpp
  src/stats/mesure/entrees/entrees.cpp
  src/stats/mesure/entrees/theorie.cpp
  src/stats/mesure/entrees/stabilite.cpp
  src/stats/mesure/cache.cpp
  src/stats/mesure/trace/trace.cpp
  src/stats/mesure/trace/pseudocode.cpp
  src/stats/mesure/trace/enregistreur.cpp
  src/stats/mesure/trace/pas_insertion.cpp
  src/stats/mesure/trace/pas_fusion.cpp
  src/stats/mesure/trace/pas_rapide.cpp
  src/stats/mesure/trace/pas.cpp
  src/stats/mesure/trace/questions.cpp
  src/stats/mesure/trace/fautes.cpp
  src/stats/mesure/exercice/essai.cpp
  src/stats/mesure/exercice/tirage.cpp
  src/stats/mesure/exercice/code.cpp
  src/stats/commande/table_options.cpp
  src/stats/commande/lecteur.cpp
  src/stats/commande/verifications.cpp
  src/stats/commande/formes.cpp
  src/stats/commande/table_donnee.cpp
  src/stats/commande/proche.cpp
  src/stats/ecrits/colonnes/alignement.cpp
  src/stats/ecrits/trace/couleurs.cpp
  src/stats/ecrits/trace/trace_texte.cpp
  src/stats/ecrits/trace/parties_page.cpp
  src/stats/ecrits/exercice/exercice_page.cpp)
get_property(cibles DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
set(sources_natives "")
foreach(cible IN LISTS cibles)
  get_target_property(type ${cible} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    get_target_property(sources ${cible} SOURCES)
    list(APPEND sources_natives ${sources})
  endif()
endforeach()
foreach(source IN LISTS sources_programme_tris sources_programme_stats)
  if(NOT source IN_LIST sources_natives)
    message(FATAL_ERROR "the page's program lists ${source}, which no library "
      "of tri-stats builds: follow the move in ${CMAKE_CURRENT_LIST_FILE}")
  endif()
endforeach()
option(TRI_WASM
  "Carry the trace page's program, compiled to WebAssembly by emscripten (em++), where it is found"
  ON)
set(programme_page_js "")
if(TRI_WASM)
  find_program(TRI_EMXX em++)
  if(TRI_EMXX)
    # The toolchain file lies in emscripten's own folder, where em++ is
    # (Debian's /usr/bin/em++ leads there).
    get_filename_component(racine_emscripten "${TRI_EMXX}" REALPATH)
    get_filename_component(racine_emscripten "${racine_emscripten}" DIRECTORY)
    find_file(TRI_EMSCRIPTEN_TOOLCHAIN Emscripten.cmake
      PATHS ${racine_emscripten}/cmake/Modules/Platform NO_DEFAULT_PATH)
    # Its JavaScript optimiser runs on Node.js with acorn: Debian's
    # node-acorn, which a Node.js not from Debian finds only through
    # NODE_PATH; emscripten's own releases carry it in their folder.
    find_path(TRI_NODE_ACORN acorn/package.json
      PATHS ${racine_emscripten}/node_modules /usr/share/nodejs /usr/lib/nodejs
      NO_DEFAULT_PATH)
  endif()
  if(NOT TRI_EMXX)
    message(STATUS "emscripten not found (em++): the trace pages are built without their program")
  elseif(NOT TRI_EMSCRIPTEN_TOOLCHAIN)
    message(STATUS "emscripten's toolchain file not found beside ${TRI_EMXX}: the trace pages are built without their program")
  elseif(NOT TRI_NODE_ACORN)
    message(STATUS "acorn not found (Debian's node-acorn), which emscripten's optimiser needs: the trace pages are built without their program")
  else()
    set(dossier_programme ${PROJECT_BINARY_DIR}/programme_page)
    set(programme_page_js ${dossier_programme}/programme_page.js)
    set(chemin_node "${TRI_NODE_ACORN}")
    if(DEFINED ENV{NODE_PATH} AND NOT "$ENV{NODE_PATH}" STREQUAL "")
      string(APPEND chemin_node ":$ENV{NODE_PATH}")
    endif()
    include(ExternalProject)
    # Built again with tri-stats each time, which its own build finds up to
    # date unless a source changed.
    ExternalProject_Add(tri_programme_page
      SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}
      PREFIX ${dossier_programme}
      BINARY_DIR ${dossier_programme}
      CMAKE_ARGS
        -DCMAKE_TOOLCHAIN_FILE=${TRI_EMSCRIPTEN_TOOLCHAIN}
        -DCMAKE_BUILD_TYPE=Release
      CMAKE_CACHE_ARGS
        -DTRI_SOURCE_DIR:PATH=${PROJECT_SOURCE_DIR}
        -DTRI_SOURCES_TRIS:STRING=${sources_programme_tris}
        -DTRI_SOURCES_STATS:STRING=${sources_programme_stats}
        -DTRI_WARNINGS:STRING=${tri_warnings}
        -DTRI_NODE_PATH:STRING=${chemin_node}
      BUILD_ALWAYS ON
      BUILD_BYPRODUCTS ${programme_page_js}
      INSTALL_COMMAND "")

    # The script as a header of raw string literals, cut into pieces that
    # every compiler takes; rewritten only when the script changes (a new
    # link of the same script touches the stamp alone, so that tri-stats is
    # not rebuilt for it).
    set(entete_programme ${PROJECT_BINARY_DIR}/generated/stats/programme_page.hpp)
    add_custom_command(OUTPUT ${entete_programme}.stamp
      BYPRODUCTS ${entete_programme}
      COMMAND ${CMAKE_COMMAND} -DSCRIPT=${programme_page_js}
        -DENTETE=${entete_programme}
        -P ${CMAKE_CURRENT_LIST_DIR}/embarquer.cmake
      COMMAND ${CMAKE_COMMAND} -E touch ${entete_programme}.stamp
      DEPENDS ${programme_page_js} tri_programme_page
        ${CMAKE_CURRENT_LIST_DIR}/embarquer.cmake
      COMMENT "Embedding the page's program in tri-stats"
      VERBATIM)
    add_custom_target(tri_programme_page_entete
      DEPENDS ${entete_programme}.stamp)
  endif()
endif()
