# rovenda_add_tables(TARGET MANIFEST tables.toml)
#
# Makes the tables of a manifest (rovenda-table --manifest) for TARGET as
# part of its build. The manifest is copied into the build folder, so the
# tables it names are made beside the copy there, and that folder is on
# TARGET's include path. Each table's file is an output of one custom
# command that depends on the manifest and the program, with a depfile; the
# program writes only the files whose bytes change, so a changed manifest
# rebuilds what includes a changed table and nothing else. The outputs are
# read from the manifest's `output = "..."` lines, one a table.
if(CMAKE_VERSION VERSION_LESS 3.20)
  message(FATAL_ERROR "rovenda_add_tables needs CMake 3.20 or later (DEPFILE, cmake_path)")
endif()

function(rovenda_add_tables target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "MANIFEST" "")
  if(NOT ARG_MANIFEST)
    message(FATAL_ERROR "rovenda_add_tables(${target}): MANIFEST names no manifest")
  endif()
  cmake_path(ABSOLUTE_PATH ARG_MANIFEST BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
             OUTPUT_VARIABLE manifest)
  cmake_path(GET manifest STEM name)
  set(folder "${CMAKE_CURRENT_BINARY_DIR}/rovenda_tables/${target}")
  set(copy "${folder}/${name}.toml")
  set(depfile "${folder}/${name}.d")
  # Read again, and copied when it changes, at each change of the manifest.
  configure_file("${manifest}" "${copy}" COPYONLY)

  file(STRINGS "${copy}" lines REGEX "^[ \t]*output[ \t]*=")
  set(outputs)
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^[ \t]*output[ \t]*=[ \t]*(\"([^\"]*)\"|'([^']*)')")
      message(FATAL_ERROR "rovenda_add_tables(${target}): ${ARG_MANIFEST}: no string in: ${line}")
    endif()
    set(output "${CMAKE_MATCH_2}${CMAKE_MATCH_3}")
    cmake_path(ABSOLUTE_PATH output BASE_DIRECTORY "${folder}" NORMALIZE)
    list(APPEND outputs "${output}")
  endforeach()
  if(NOT outputs)
    message(FATAL_ERROR "rovenda_add_tables(${target}): ${ARG_MANIFEST} names no output")
  endif()

  add_custom_command(
    OUTPUT ${outputs}
    COMMAND Rovenda::rovenda-table --manifest "${copy}" --depfile "${depfile}"
    DEPENDS "${copy}" "$<TARGET_FILE:Rovenda::rovenda-table>"
    DEPFILE "${depfile}"
    COMMENT "Making the tables of ${ARG_MANIFEST}"
    VERBATIM)
  target_sources(${target} PRIVATE ${outputs})
  target_include_directories(${target} PRIVATE "${folder}")
endfunction()
