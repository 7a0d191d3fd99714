# The trace page (tri-stats --trace ... --html) is written as an HTML
# skeleton, style sheets and scripts, each in its own file here, and
# compiled into tri-stats as raw string literals named after the file
# (feuille.js is PAGE_FEUILLE_JS): the program writes one self-contained
# file and reads nothing at run time. The header is
# rewritten only when a part changes, and editing a part re-runs CMake.
set(page_sources
  ${CMAKE_CURRENT_LIST_DIR}/trace.html
  ${CMAKE_CURRENT_LIST_DIR}/trace.css
  ${CMAKE_CURRENT_LIST_DIR}/trace.js
  ${CMAKE_CURRENT_LIST_DIR}/impression.css
  ${CMAKE_CURRENT_LIST_DIR}/feuille.js
  ${CMAKE_CURRENT_LIST_DIR}/acces.css
  ${CMAKE_CURRENT_LIST_DIR}/acces.js
  ${CMAKE_CURRENT_LIST_DIR}/lien.js
  ${CMAKE_CURRENT_LIST_DIR}/predire.css
  ${CMAKE_CURRENT_LIST_DIR}/predire.js
  ${CMAKE_CURRENT_LIST_DIR}/son.js)
set(page_header ${PROJECT_BINARY_DIR}/generated/stats/page_trace.hpp)
set(page_code "// Made by CMake from src/stats/ecrits/page/ (page.cmake): edit those files.\n#pragma once\n")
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
endforeach()
set(page_old "")
if(EXISTS ${page_header})
  file(READ ${page_header} page_old)
endif()
if(NOT page_old STREQUAL page_code)
  file(WRITE ${page_header} "${page_code}")
endif()
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${page_sources})
