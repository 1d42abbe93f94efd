# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Kubraz developers
# Runs bmpgen on the picture sources into a fresh directory and compares every
# file it writes, byte for byte, with the committed one. Also fails when a
# committed picture has no source any more.
#
#   cmake -DBMPGEN=... -DSOURCES=... -DCOMMITTED=... -DOUT=... -P CompareGenerated.cmake

cmake_minimum_required(VERSION 3.22)

foreach(var BMPGEN SOURCES COMMITTED OUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(
    COMMAND "${BMPGEN}" "${SOURCES}" "${OUT}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "bmpgen failed (${result}):\n${output}${errors}")
endif()

file(GLOB_RECURSE generated RELATIVE "${OUT}" "${OUT}/*")
list(SORT generated)
list(LENGTH generated count)
if(count EQUAL 0)
    message(FATAL_ERROR "bmpgen wrote nothing into ${OUT}")
endif()

foreach(name IN LISTS generated)
    if(NOT EXISTS "${COMMITTED}/${name}")
        message(FATAL_ERROR "\"${name}\" is made from its source but not committed in ${COMMITTED}")
    endif()
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}/${name}" "${COMMITTED}/${name}"
        RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        message(FATAL_ERROR "\"${name}\" differs from what bmpgen makes of its source; "
            "rebuild the pictures (see bitmaps/README.md)")
    endif()
endforeach()

# A picture without a source could never be changed the documented way.
file(GLOB committed RELATIVE "${COMMITTED}" "${COMMITTED}/*.bmp" "${COMMITTED}/icons/*.png")
foreach(name IN LISTS committed)
    if(NOT name IN_LIST generated)
        message(FATAL_ERROR "\"${name}\" is committed but no source in ${SOURCES} makes it")
    endif()
endforeach()

message(STATUS "${count} pictures match their sources")
