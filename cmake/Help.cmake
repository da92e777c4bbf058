# Quindle.chm, the German help file, compiled with chmcmd (Free Pascal's HTML Help compiler)
# from resources/help/ into the build folder, next to Quindle.exe, which opens it by page name.
#
# The sources are UTF-8. HTML Help reads the contents, the index and the page titles in the code
# page of the help file's language (German: Windows-1252), and so does its full-text search. So
# the build copies every text file into a staging folder in Windows-1252 (the pages' charset
# declaration changed to match), compiles there and fails on any warning of the compiler.
#
# Included from the Windows build, this file adds the target QuindleHelp (part of ALL). Run as a
# script it does the work of that target:
#   cmake -DSOURCE_DIR=<help sources> -DSTAGING_DIR=<folder> -DCHMCMD=<chmcmd>
#         [-DCHMLS=<chmls>] -DOUTPUT=<Quindle.chm> -P Help.cmake

if(CMAKE_SCRIPT_MODE_FILE)
  foreach(var SOURCE_DIR STAGING_DIR CHMCMD OUTPUT)
    if(NOT DEFINED ${var})
      message(FATAL_ERROR "Help.cmake: ${var} is not set")
    endif()
  endforeach()

  # Every character of Windows-1252 beyond ASCII, as "UTF-8 bytes:code page byte" pairs, in
  # decimal so that this file stays ASCII. U+00A0 to U+00FF keep their number; the others are
  # the typographic characters that Windows-1252 puts at 0x80 to 0x9F.
  set(pairs)
  foreach(cp RANGE 160 255)
    if(cp LESS 192)
      list(APPEND pairs "194,${cp}:${cp}")
    else()
      math(EXPR low "${cp} - 64")
      list(APPEND pairs "195,${low}:${cp}")
    endif()
  endforeach()
  list(APPEND pairs
    "226,130,172:128" # euro sign
    "226,128,154:130" # single low quotation mark
    "198,146:131"     # f with hook
    "226,128,158:132" # double low quotation mark
    "226,128,166:133" # ellipsis
    "226,128,160:134" # dagger
    "226,128,161:135" # double dagger
    "203,134:136"     # modifier circumflex
    "226,128,176:137" # per mille
    "197,160:138"     # S caron
    "226,128,185:139" # single left angle quotation mark
    "197,146:140"     # OE ligature
    "197,189:142"     # Z caron
    "226,128,152:145" # left single quotation mark
    "226,128,153:146" # right single quotation mark
    "226,128,156:147" # left double quotation mark
    "226,128,157:148" # right double quotation mark
    "226,128,162:149" # bullet
    "226,128,147:150" # en dash
    "226,128,148:151" # em dash
    "203,156:152"     # small tilde
    "226,132,162:153" # trade mark
    "197,161:154"     # s caron
    "226,128,186:155" # single right angle quotation mark
    "197,147:156"     # oe ligature
    "197,190:158"     # z caron
    "197,184:159"     # Y diaeresis
  )

  # Converts one UTF-8 file; a character that Windows-1252 lacks stops the build, so that no page
  # shows a wrong character (write such a character as a numeric reference like &#8594;).
  function(help_to_cp1252 in out)
    file(READ "${in}" text)
    string(ASCII 239 187 191 bom)
    string(FIND "${text}" "${bom}" at)
    if(at EQUAL 0)
      string(SUBSTRING "${text}" 3 -1 text)
    endif()
    # Two passes through ASCII markers, so that no converted byte can be taken for part of a
    # UTF-8 sequence still to be converted.
    foreach(pair IN LISTS pairs)
      string(REPLACE ":" ";" parts "${pair}")
      list(GET parts 0 utf8)
      list(GET parts 1 code)
      string(REPLACE "," ";" utf8 "${utf8}")
      string(ASCII ${utf8} sequence)
      string(REPLACE "${sequence}" "@@cp1252-${code}@@" text "${text}")
    endforeach()
    foreach(byte RANGE 128 255)
      string(ASCII ${byte} c)
      string(FIND "${text}" "${c}" at)
      if(NOT at EQUAL -1)
        string(SUBSTRING "${text}" 0 ${at} before)
        string(REGEX MATCHALL "\n" lines "${before}")
        list(LENGTH lines line)
        math(EXPR line "${line} + 1")
        message(FATAL_ERROR "${in}:${line}: a character that Windows-1252 lacks "
                            "(or no UTF-8); write it as a numeric character reference")
      endif()
    endforeach()
    foreach(code RANGE 128 255)
      string(ASCII ${code} c)
      string(REPLACE "@@cp1252-${code}@@" "${c}" text "${text}")
    endforeach()
    if(in MATCHES "\\.htm$")
      string(REGEX REPLACE "charset=[Uu][Tt][Ff]-8" "charset=windows-1252" text "${text}")
    endif()
    file(WRITE "${out}" "${text}")
  endfunction()

  file(REMOVE_RECURSE "${STAGING_DIR}")
  file(MAKE_DIRECTORY "${STAGING_DIR}")
  file(GLOB sources LIST_DIRECTORIES false RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
  set(project)
  set(expected)
  foreach(name IN LISTS sources)
    if(name MATCHES "\\.(htm|html|css|hhc|hhk|hhp)$")
      help_to_cp1252("${SOURCE_DIR}/${name}" "${STAGING_DIR}/${name}")
    else()
      file(COPY "${SOURCE_DIR}/${name}" DESTINATION "${STAGING_DIR}")
    endif()
    if(name MATCHES "\\.hhp$")
      list(APPEND project "${name}")
    else()
      list(APPEND expected "${name}")
    endif()
  endforeach()
  list(LENGTH project count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "Help.cmake: expected one .hhp project in ${SOURCE_DIR}, found ${count}")
  endif()

  execute_process(COMMAND "${CHMCMD}" "${project}"
                  WORKING_DIRECTORY "${STAGING_DIR}"
                  RESULT_VARIABLE result
                  OUTPUT_VARIABLE log
                  ERROR_VARIABLE log)
  string(STRIP "${log}" log)
  # chmcmd reports a missing file or a broken link as a warning and still writes a help file.
  if(NOT result EQUAL 0 OR log MATCHES "([Ww]arning|[Ee]rror|[Hh]int)")
    message(FATAL_ERROR "Help.cmake: chmcmd failed or warned (exit code ${result}):\n${log}")
  endif()
  file(STRINGS "${STAGING_DIR}/${project}" compiled REGEX "^Compiled file=")
  string(REGEX REPLACE "^Compiled file=" "" compiled "${compiled}")
  string(STRIP "${compiled}" compiled)

  # Everything of the folder must be inside: a page that neither the project lists nor a page
  # links to would otherwise be left out without a word.
  if(CHMLS)
    execute_process(COMMAND "${CHMLS}" --name-only list "${compiled}"
                    WORKING_DIRECTORY "${STAGING_DIR}"
                    RESULT_VARIABLE result
                    OUTPUT_VARIABLE listing
                    ERROR_QUIET)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "Help.cmake: chmls cannot list ${compiled}")
    endif()
    string(REPLACE "\r" "" listing "${listing}\n")
    foreach(name IN LISTS expected)
      string(FIND "${listing}" "/${name}\n" at)
      if(at EQUAL -1)
        message(FATAL_ERROR "Help.cmake: ${name} is not in ${compiled}")
      endif()
    endforeach()
  endif()
  file(COPY_FILE "${STAGING_DIR}/${compiled}" "${OUTPUT}")
  return()
endif()

find_program(CHMCMD_EXECUTABLE NAMES chmcmd chmcmd-3.2.2
             DOC "Free Pascal's HTML Help compiler, for Quindle.chm")
if(NOT CHMCMD_EXECUTABLE)
  message(STATUS "No chmcmd (Debian: package fp-utils-3.2.2): the help file Quindle.chm is not built")
  return()
endif()
find_program(CHMLS_EXECUTABLE NAMES chmls chmls-3.2.2
             DOC "Free Pascal's CHM lister, to check that Quindle.chm holds every help file")

set(QUINDLE_HELP_SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/../resources/help")
cmake_path(NORMAL_PATH QUINDLE_HELP_SOURCE_DIR)
file(GLOB QUINDLE_HELP_SOURCES CONFIGURE_DEPENDS "${QUINDLE_HELP_SOURCE_DIR}/*")
set(QUINDLE_HELP_ARGS
  -DSOURCE_DIR=${QUINDLE_HELP_SOURCE_DIR}
  -DSTAGING_DIR=${CMAKE_BINARY_DIR}/help
  -DCHMCMD=${CHMCMD_EXECUTABLE}
  -DOUTPUT=${CMAKE_BINARY_DIR}/Quindle.chm)
if(CHMLS_EXECUTABLE)
  list(APPEND QUINDLE_HELP_ARGS -DCHMLS=${CHMLS_EXECUTABLE})
endif()
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/Quindle.chm
  COMMAND ${CMAKE_COMMAND} ${QUINDLE_HELP_ARGS} -P ${CMAKE_CURRENT_LIST_FILE}
  DEPENDS ${QUINDLE_HELP_SOURCES} ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Compiling the help file Quindle.chm"
  VERBATIM)
add_custom_target(QuindleHelp ALL DEPENDS ${CMAKE_BINARY_DIR}/Quindle.chm)
