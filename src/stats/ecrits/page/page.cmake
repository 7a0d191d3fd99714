# The trace page (tri-stats --trace ... --html) is written as an HTML
# skeleton, style sheets and scripts, each in its own file here, and
# compiled into tri-stats as raw string literals named after the file
# (feuille.js is PAGE_FEUILLE_JS): the program writes one self-contained
# file and reads nothing at run time. The style sheets and the scripts are
# also listed, in this order, as PAGE_STYLES and PAGE_SCRIPTS, which the
# page puts in one <style> and one <script>: a script sees the modules
# listed before it (each a `const` of its own). The header is rewritten
# only when a part changes, and editing a part re-runs CMake.
set(page_styles
  ${CMAKE_CURRENT_LIST_DIR}/trace.css
  ${CMAKE_CURRENT_LIST_DIR}/acces.css
  ${CMAKE_CURRENT_LIST_DIR}/predire.css
  ${CMAKE_CURRENT_LIST_DIR}/impression.css)
set(page_scripts
  ${CMAKE_CURRENT_LIST_DIR}/dom.js
  ${CMAKE_CURRENT_LIST_DIR}/donnees.js
  ${CMAKE_CURRENT_LIST_DIR}/etat.js
  ${CMAKE_CURRENT_LIST_DIR}/legendes.js
  ${CMAKE_CURRENT_LIST_DIR}/barres.js
  ${CMAKE_CURRENT_LIST_DIR}/code.js
  ${CMAKE_CURRENT_LIST_DIR}/appels.js
  ${CMAKE_CURRENT_LIST_DIR}/brouillon.js
  ${CMAKE_CURRENT_LIST_DIR}/lecteur.js
  ${CMAKE_CURRENT_LIST_DIR}/trace.js
  ${CMAKE_CURRENT_LIST_DIR}/acces.js
  ${CMAKE_CURRENT_LIST_DIR}/lien.js
  ${CMAKE_CURRENT_LIST_DIR}/predire.js
  ${CMAKE_CURRENT_LIST_DIR}/son.js
  ${CMAKE_CURRENT_LIST_DIR}/feuille.js)
set(page_sources ${CMAKE_CURRENT_LIST_DIR}/trace.html ${page_styles} ${page_scripts})
set(page_header ${PROJECT_BINARY_DIR}/generated/stats/page_trace.hpp)
set(page_code "// Made by CMake from src/stats/ecrits/page/ (page.cmake): edit those files.\n#pragma once\n")
set(page_styles_noms "")
set(page_scripts_noms "")
foreach(source IN LISTS page_sources)
  file(READ ${source} content)
  if(content MATCHES "\\)tri_page\"")
    message(FATAL_ERROR "${source} holds the raw string's closing delimiter )tri_page\"")
  endif()
  get_filename_component(extension ${source} LAST_EXT)
  get_filename_component(nom ${source} NAME_WE)
  string(SUBSTRING ${extension} 1 -1 extension)
  string(TOUPPER "${nom}_${extension}" nom)
  string(APPEND page_code
    "inline constexpr char PAGE_${nom}[] = R\"tri_page(${content})tri_page\";\n")
  if(source IN_LIST page_styles)
    string(APPEND page_styles_noms "PAGE_${nom}, ")
  elseif(source IN_LIST page_scripts)
    string(APPEND page_scripts_noms "PAGE_${nom}, ")
  endif()
endforeach()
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
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${page_sources})
