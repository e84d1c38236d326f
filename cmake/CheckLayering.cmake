# The layers of src/, enforced twice:
# - by the compiler: each part sees only an include tree of its own, made of links to the
#   headers of the part itself and of the parts it may use (directly or through them), so an
#   #include of any other header, in any spelling, does not compile;
# - by the include check (cmake/CheckIncludes.cmake), run at configure time and again by the
#   build whenever a source changes: every #include of a header of src/ names one of those
#   parts, and no include climbs out of its folder with "..".

# mirvano_enforce_layering(<parts>): builds the include trees, gives each part its tree, and
# sets up the include check.
function(mirvano_enforce_layering parts)
  set(data "${CMAKE_BINARY_DIR}/layering/layering-data.cmake")
  set(content "set(source_root \"${MIRVANO_SOURCE_ROOT}\")\nset(parts \"${parts}\")\n")
  set(all_files)
  foreach(part IN LISTS parts)
    get_target_property(files ${part} MIRVANO_FILES)
    set(owned)
    foreach(file IN LISTS files)
      list(APPEND owned ${file})
      string(REGEX REPLACE "\\.cpp$" ".h" header ${file})
      if(NOT header STREQUAL file AND EXISTS ${header})
        list(APPEND owned ${header})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES owned)
    set(files_${part} ${owned})
    list(APPEND all_files ${owned})
    string(APPEND content "set(files_${part} \"${owned}\")\n")
  endforeach()

  foreach(part IN LISTS parts)
    set(allowed ${part})
    set(queue ${part})
    while(queue)
      list(POP_FRONT queue current)
      get_target_property(links ${current} MIRVANO_LINKS)
      foreach(link IN LISTS links)
        if(link IN_LIST parts AND NOT link IN_LIST allowed)
          list(APPEND allowed ${link})
          list(APPEND queue ${link})
        endif()
      endforeach()
    endwhile()
    string(APPEND content "set(allowed_${part} \"${allowed}\")\n")

    # The part's include tree: <folder>/<header>.h for every header it may include.
    set(tree "${CMAKE_BINARY_DIR}/layering/include/${part}")
    file(REMOVE_RECURSE ${tree})
    foreach(other IN LISTS allowed)
      foreach(file IN LISTS files_${other})
        if(file MATCHES "\\.h$")
          file(RELATIVE_PATH rel ${MIRVANO_SOURCE_ROOT} ${file})
          get_filename_component(folder "${tree}/${rel}" DIRECTORY)
          file(MAKE_DIRECTORY ${folder})
          file(CREATE_LINK ${file} "${tree}/${rel}" SYMBOLIC)
        endif()
      endforeach()
    endforeach()
    # Public: a part that links this one may use all of it, as the links are followed anyway.
    target_include_directories(${part} PUBLIC ${tree})
  endforeach()
  file(WRITE ${data} "${content}")

  execute_process(COMMAND ${CMAKE_COMMAND} -DLAYERING_DATA=${data} -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "An #include crosses the layers (see above)")
  endif()
  set(stamp "${CMAKE_BINARY_DIR}/layering/includes-checked.stamp")
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLAYERING_DATA=${data} -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${all_files} ${data} ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMENT "Checking the includes against the layers"
    VERBATIM)
  add_custom_target(mirvano_layering ALL DEPENDS ${stamp})
  foreach(part IN LISTS parts)
    add_dependencies(${part} mirvano_layering)
  endforeach()
endfunction()
