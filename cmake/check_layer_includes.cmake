# SPDX-License-Identifier: GPL-3.0-or-later

# Refuses an include that points up the layers.
#
# cmake -DLAYER=name -DALLOWED="a,b,..." -DFILES="f1;f2;..." -DSTAMP=file
#       -P check_layer_includes.cmake
#
# Every `#include "folder/..."` of FILES must name LAYER itself or one of the
# ALLOWED layers below it. Includes of system and third-party headers
# (<...>) are not looked at. On success STAMP is touched; otherwise every
# offending line is listed and the script fails, which fails the build.
cmake_minimum_required(VERSION 3.25)

string(REPLACE "," ";" ALLOWED "${ALLOWED}")
set(known_layers common dictionary state annotation guesser maintenance window)
set(violations "")
foreach(file IN LISTS FILES)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*\"([^/\"]+)/")
      set(folder "${CMAKE_MATCH_1}")
      if(folder IN_LIST known_layers AND NOT folder STREQUAL LAYER
         AND NOT folder IN_LIST ALLOWED)
        string(APPEND violations
               "  ${file}: ${line}\n    (layer '${LAYER}' may include only: ${LAYER} ${ALLOWED})\n")
      endif()
    endif()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Upward include in layer '${LAYER}':\n${violations}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
