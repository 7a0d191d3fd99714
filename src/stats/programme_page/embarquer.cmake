# Writes the page's program, the script at SCRIPT, as the header ENTETE:
#   PROGRAMME_PAGE_MORCEAUX, its bytes in order, as raw string literals of at
#   most MORCEAU bytes each (a compiler need not take a longer literal, and
#   Clang says so), each cut between two characters of its UTF-8.
# The header is rewritten only when it changes. Run as
#   cmake -DSCRIPT=... -DENTETE=... -P embarquer.cmake
cmake_minimum_required(VERSION 3.25)
set(MORCEAU 60000)
set(DELIMITEUR "tri_programme")

file(READ "${SCRIPT}" script)
if(script MATCHES "\\)${DELIMITEUR}\"")
  message(FATAL_ERROR "${SCRIPT} holds the raw string's closing delimiter )${DELIMITEUR}\"")
endif()
# The page puts it in a script element, which this would close.
string(TOLOWER "${script}" minuscules)
string(FIND "${minuscules}" "</script" fin_element)
if(NOT fin_element EQUAL -1)
  message(FATAL_ERROR "${SCRIPT} holds '</script', which would end the page's script element")
endif()

string(LENGTH "${script}" taille)
set(code "// Made by CMake from the page's program (src/stats/programme_page/), as\n")
string(APPEND code "// emscripten built it: ${taille} bytes. Do not edit.\n#pragma once\n\n")
string(APPEND code "inline constexpr const char* PROGRAMME_PAGE_MORCEAUX[] = {\n")
set(debut 0)
while(debut LESS taille)
  math(EXPR fin "${debut} + ${MORCEAU}")
  if(fin GREATER_EQUAL taille)
    set(fin ${taille})
  else()
    # Back to the start of a character: a UTF-8 byte 10xxxxxx continues one.
    while(TRUE)
      string(SUBSTRING "${script}" ${fin} 1 octet)
      string(HEX "${octet}" hexa)
      if(NOT hexa MATCHES "^[89ab]")
        break()
      endif()
      math(EXPR fin "${fin} - 1")
    endwhile()
  endif()
  math(EXPR longueur "${fin} - ${debut}")
  string(SUBSTRING "${script}" ${debut} ${longueur} morceau)
  string(APPEND code "    R\"${DELIMITEUR}(${morceau})${DELIMITEUR}\",\n")
  set(debut ${fin})
endwhile()
string(APPEND code "};\n")

set(ancien "")
if(EXISTS "${ENTETE}")
  file(READ "${ENTETE}" ancien)
endif()
if(NOT ancien STREQUAL code)
  file(WRITE "${ENTETE}" "${code}")
endif()
