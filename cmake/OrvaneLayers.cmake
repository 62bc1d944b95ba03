# SPDX-License-Identifier: GPL-3.0-or-later

# One static library per layer of src/, linked PUBLIC to the layer below, so
# that a layer sees only its own headers and those under it. The include
# check (check_layer_includes.cmake) runs as part of the build: an include
# that points up the layers fails the build of that layer.

set(ORVANE_LAYER_CHECK_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/check_layer_includes.cmake)

# orvane_add_layer(NAME <folder> SOURCES <files...> [BELOW <layers...>]
#                  [LINK <targets...>])
# Makes the static library orvane_<folder> from SOURCES (relative to
# src/<folder>), linked PUBLIC to LINK (the layer right below, and the
# third-party libraries it uses itself). BELOW names every layer whose
# headers this one may include, directly below it or further down.
function(orvane_add_layer)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME" "SOURCES;BELOW;LINK")
  set(name ${arg_NAME})
  set(target orvane_${name})
  set(folder ${PROJECT_SOURCE_DIR}/src/${name})
  list(TRANSFORM arg_SOURCES PREPEND ${folder}/ REGEX "^[^/]")
  add_library(${target} STATIC ${arg_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${arg_LINK}
                        PRIVATE orvane_warnings)

  file(GLOB checked CONFIGURE_DEPENDS ${folder}/*.h ${folder}/*.cc)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}_layer_check.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLAYER=${name} "-DALLOWED=${arg_BELOW}"
            "-DFILES=${checked}" -DSTAMP=${stamp}
            -P ${ORVANE_LAYER_CHECK_SCRIPT}
    DEPENDS ${checked} ${ORVANE_LAYER_CHECK_SCRIPT}
    COMMENT "Checking the includes of layer ${name}"
    VERBATIM)
  add_custom_target(${target}_layer_check DEPENDS ${stamp})
  add_dependencies(${target} ${target}_layer_check)
endfunction()
