# The trace page (tri-stats --trace ... --html) is written as an HTML
# skeleton, style sheets and ES modules, each in its own file here, and
# compiled into tri-stats as raw string literals named after the file
# (feuille.js is PAGE_FEUILLE_JS): the program writes one self-contained
# file and reads nothing at run time.
#
# The page's policy allows its inline script only, so the modules are
# bundled here, at configure time, without npm: from page.js, each
# module's imports first, then the module, in its own scope. A module
# imports with `import { a, b as c } from "./x.js";` or `import * as X
# from "./x.js";` at the start of a line, and exports with `export
# function`, `export const` or `export class` (no `let`, whose live
# binding a scope cannot keep, no default); its scope returns what it
# exports, and each import reads it from there. The scripts are listed in
# that order as PAGE_SCRIPTS, the style sheets in this file's order as
# PAGE_STYLES, which the page puts in one <script> and one <style>.
#
# Each {{m:nom}} of the skeleton is the field `nom` of the table of
# messages (messages.js), which must be a plain string on one line of the
# table's first level ("  nom: \"...\","), put in with HTML's escapes; the
# program fills the skeleton's other {{names}}. The header is rewritten
# only when a part changes, and editing a part re-runs CMake.
set(page_dossier ${CMAKE_CURRENT_LIST_DIR})
set(page_styles
  ${page_dossier}/trace.css
  ${page_dossier}/acces.css
  ${page_dossier}/predire.css
  ${page_dossier}/autre_table.css
  ${page_dossier}/exercice.css
  ${page_dossier}/impression.css)
set(page_entree page.js)
set(page_header ${PROJECT_BINARY_DIR}/generated/stats/page_trace.hpp)

# A part as a raw string literal PAGE_NOM_EXT of the header's code.
function(page_litteral source contenu)
  if(contenu MATCHES "\\)tri_page\"")
    message(FATAL_ERROR "${source} holds the raw string's closing delimiter )tri_page\"")
  endif()
  get_filename_component(extension ${source} LAST_EXT)
  get_filename_component(nom ${source} NAME_WE)
  string(SUBSTRING ${extension} 1 -1 extension)
  string(TOUPPER "${nom}_${extension}" nom)
  set_property(GLOBAL APPEND_STRING PROPERTY TRI_PAGE_CODE
    "inline constexpr char PAGE_${nom}[] = R\"tri_page(${contenu})tri_page\";\n")
  set(page_nom PAGE_${nom} PARENT_SCOPE)
endfunction()

# The variable `variable`'s script without its JSDoc comments (/** ... */,
# the types tsc checks), which the page does not need: a comment alone on
# its lines goes with them, one within a line leaves a line's end where it
# held one, so that no two statements are joined.
function(page_sans_types variable)
  set(texte "${${variable}}")
  set(garde "")
  while(TRUE)
    string(FIND "${texte}" "/**" debut)
    if(debut EQUAL -1)
      break()
    endif()
    string(SUBSTRING "${texte}" 0 ${debut} avant)
    string(SUBSTRING "${texte}" ${debut} -1 texte)
    string(FIND "${texte}" "*/" fin)
    if(fin EQUAL -1)
      message(FATAL_ERROR "a JSDoc comment of the page's script has no end")
    endif()
    math(EXPR fin "${fin} + 2")
    string(SUBSTRING "${texte}" 0 ${fin} commentaire)
    string(SUBSTRING "${texte}" ${fin} -1 texte)
    if(avant MATCHES "\n[ ]*$" AND texte MATCHES "^\n")
      # Alone on its lines: the lines go.
      if(avant MATCHES "[ ]+$")
        string(REGEX REPLACE "[ ]+$" "" avant "${avant}")
      endif()
      string(SUBSTRING "${texte}" 1 -1 texte)
    elseif(commentaire MATCHES "\n")
      string(APPEND avant "\n")
    endif()
    string(APPEND garde "${avant}")
  endwhile()
  set(${variable} "${garde}${texte}" PARENT_SCOPE)
endfunction()

# The variable `variable`'s script without the comments alone on their
# lines (// ..., the maintainers' notes), which the page does not need
# either: the lines go, a comment after code on its line stays. They are
# 37,527 of the 211,933 bytes of the page's modules: the page of --trace
# ifr --html 24 605,577 bytes with them, 568,050 without; and tri-stats,
# which carries the script, 3,783,049 bytes mapped with them (size), 3,745,481
# without, where the 4 MiB address space it starts in with a table of
# 20,000 values as its argument (tests/e2e/tri_stats/test_memoire.cpp)
# left no room for the stack with them.
function(page_sans_commentaires variable)
  string(REGEX REPLACE "\n[ ]*//[^\n]*" "" texte "\n${${variable}}")
  string(SUBSTRING "${texte}" 1 -1 texte)
  set(${variable} "${texte}" PARENT_SCOPE)
endfunction()

# Module `fichier` of the page's folder, after the modules it imports:
# each in its own scope, appended to the scripts in that order.
function(page_module fichier)
  get_property(faits GLOBAL PROPERTY TRI_PAGE_FAITS)
  get_property(en_cours GLOBAL PROPERTY TRI_PAGE_EN_COURS)
  if(fichier IN_LIST faits)
    return()
  endif()
  if(fichier IN_LIST en_cours)
    message(FATAL_ERROR "the page's modules import each other in a cycle: ${en_cours} ${fichier}")
  endif()
  set_property(GLOBAL APPEND PROPERTY TRI_PAGE_EN_COURS ${fichier})
  set(source ${page_dossier}/${fichier})
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "the page's module ${fichier} is imported but not in ${page_dossier}")
  endif()
  file(READ ${source} contenu)
  set(contenu "\n${contenu}")
  if(contenu MATCHES "\nexport (let|var|default|async|\\{|\\*)")
    message(FATAL_ERROR "${source}: an export page.cmake cannot bundle: export ${CMAKE_MATCH_1}")
  endif()
  # Each import: its module first, then read from that module's scope.
  set(reste "${contenu}")
  while(reste MATCHES "\nimport ([^;]*) from \"\\./([a-z_]+)\\.js\";")
    set(declaration "${CMAKE_MATCH_0}")
    set(noms "${CMAKE_MATCH_1}")
    set(importe "${CMAKE_MATCH_2}")
    page_module(${importe}.js)
    if(noms MATCHES "^\\* as ([A-Za-z_$][A-Za-z0-9_$]*)$")
      set(lecture "\nconst ${CMAKE_MATCH_1} = module_${importe};")
    elseif(noms MATCHES "^{[^}]*}$")
      string(REPLACE " as " ": " noms "${noms}")
      set(lecture "\nconst ${noms} = module_${importe};")
    else()
      message(FATAL_ERROR "${source}: an import page.cmake cannot bundle: import ${noms}")
    endif()
    string(REPLACE "${declaration}" "${lecture}" contenu "${contenu}")
    string(FIND "${reste}" "${declaration}" ou)
    string(LENGTH "${declaration}" longueur)
    math(EXPR ou "${ou} + ${longueur}")
    string(SUBSTRING "${reste}" ${ou} -1 reste)
  endwhile()
  if(contenu MATCHES "\nimport ")
    message(FATAL_ERROR "${source}: an import page.cmake cannot bundle (not from \"./x.js\")")
  endif()
  page_sans_types(contenu)
  page_sans_commentaires(contenu)
  # What it exports, returned by its scope.
  string(REGEX MATCHALL "\nexport (function|const|class) [A-Za-z_$][A-Za-z0-9_$]*" exports "${contenu}")
  set(noms "")
  foreach(e IN LISTS exports)
    string(REGEX REPLACE "^\nexport [a-z]+ " "" e "${e}")
    list(APPEND noms ${e})
  endforeach()
  list(JOIN noms ", " noms)
  string(REPLACE "\nexport " "\n" contenu "${contenu}")
  get_filename_component(nom ${fichier} NAME_WE)
  page_litteral(${source} "// ${fichier}\nconst module_${nom} = (() => {${contenu}return { ${noms} };\n})();\n")
  set_property(GLOBAL APPEND PROPERTY TRI_PAGE_SCRIPTS ${page_nom})
  set_property(GLOBAL APPEND PROPERTY TRI_PAGE_FAITS ${fichier})
  get_property(en_cours GLOBAL PROPERTY TRI_PAGE_EN_COURS)
  list(REMOVE_ITEM en_cours ${fichier})
  set_property(GLOBAL PROPERTY TRI_PAGE_EN_COURS "${en_cours}")
endfunction()

set_property(GLOBAL PROPERTY TRI_PAGE_CODE
  "// Made by CMake from src/stats/ecrits/page/ (page.cmake): edit those files.\n#pragma once\n")
set_property(GLOBAL PROPERTY TRI_PAGE_FAITS "")
set_property(GLOBAL PROPERTY TRI_PAGE_EN_COURS "")
set_property(GLOBAL PROPERTY TRI_PAGE_SCRIPTS "")

# The skeleton, its words from the table of messages.
file(READ ${page_dossier}/trace.html squelette)
file(READ ${page_dossier}/messages.js messages)
string(REGEX MATCHALL "{{m:[A-Za-z]+}}" mots "${squelette}")
list(REMOVE_DUPLICATES mots)
foreach(mot IN LISTS mots)
  string(REGEX REPLACE "^{{m:([A-Za-z]+)}}$" "\\1" champ "${mot}")
  if(NOT messages MATCHES "\n  ${champ}: \"([^\"\\\\]*)\",\n")
    message(FATAL_ERROR "trace.html names ${mot}: messages.js has no field ${champ} "
      "written as a plain string on one line of its first level")
  endif()
  set(texte "${CMAKE_MATCH_1}")
  string(REPLACE "&" "&amp;" texte "${texte}")
  string(REPLACE "<" "&lt;" texte "${texte}")
  string(REPLACE ">" "&gt;" texte "${texte}")
  string(REPLACE "\"" "&quot;" texte "${texte}")
  string(REPLACE "${mot}" "${texte}" squelette "${squelette}")
endforeach()
page_litteral(${page_dossier}/trace.html "${squelette}")

set(page_styles_noms "")
foreach(source IN LISTS page_styles)
  file(READ ${source} contenu)
  page_litteral(${source} "${contenu}")
  string(APPEND page_styles_noms "${page_nom}, ")
endforeach()

# The bundle is one classic script: strict, as modules are, from its start.
page_litteral(${page_dossier}/strict.js "\"use strict\";\n")
set(page_scripts_noms "${page_nom}, ")
page_module(${page_entree})
get_property(scripts GLOBAL PROPERTY TRI_PAGE_SCRIPTS)
foreach(s IN LISTS scripts)
  string(APPEND page_scripts_noms "${s}, ")
endforeach()

get_property(page_code GLOBAL PROPERTY TRI_PAGE_CODE)
string(APPEND page_code
  "inline constexpr const char* PAGE_STYLES[] = {${page_styles_noms}};\n"
  "inline constexpr const char* PAGE_SCRIPTS[] = {${page_scripts_noms}};\n")
set(page_old "")
if(EXISTS ${page_header})
  file(READ ${page_header} page_old)
endif()
if(NOT page_old STREQUAL page_code)
  file(WRITE ${page_header} "${page_code}")
endif()
file(GLOB page_sources ${page_dossier}/*.html ${page_dossier}/*.css ${page_dossier}/*.js)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${page_sources})
