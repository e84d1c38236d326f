# The layers of src/, enforced twice:
# - by the compiler: each part sees only an include tree of its own, made of links to the
#   headers of the part itself, of the parts it names (LINKS and PUBLIC_LINKS), and of what
#   those expose in turn (their PUBLIC_LINKS), so an #include of any other header, in any
#   spelling, does not compile;
# - by the include check (cmake/CheckIncludes.cmake), run at configure time and again by the
#   build whenever a source changes: every #include of a header of src/ names a part the
#   including part names itself, a header that other parts include reaches only into the parts
#   its part passes on (PUBLIC_LINKS), no include goes to a higher folder or climbs with "..",
#   and no widget-free part includes a header of Qt's widget modules.
# The check lists every include of another folder's header in
# <build>/layering/cross-folder-includes.txt.

set(MIRVANO_LAYERING_DIR ${CMAKE_CURRENT_LIST_DIR})

# The parts a part's sources may see: itself, what it names, and what those pass on.
function(mirvano_visible_parts part parts variable)
  get_target_property(links ${part} MIRVANO_LINKS)
  get_target_property(public_links ${part} MIRVANO_PUBLIC_LINKS)
  set(visible ${part})
  set(queue)
  foreach(link IN LISTS links public_links)
    if(link IN_LIST parts AND NOT link IN_LIST visible)
      list(APPEND visible ${link})
      list(APPEND queue ${link})
    endif()
  endforeach()
  while(queue)
    list(POP_FRONT queue current)
    get_target_property(passed ${current} MIRVANO_PUBLIC_LINKS)
    foreach(link IN LISTS passed)
      if(link IN_LIST parts AND NOT link IN_LIST visible)
        list(APPEND visible ${link})
        list(APPEND queue ${link})
      endif()
    endforeach()
  endwhile()
  set(${variable} ${visible} PARENT_SCOPE)
endfunction()

# The headers of parts, linked under tree as <folder>/<header>.h.
function(mirvano_link_tree tree)
  file(REMOVE_RECURSE ${tree})
  file(MAKE_DIRECTORY ${tree})
  foreach(part IN LISTS ARGN)
    get_target_property(files ${part} MIRVANO_FILES)
    foreach(file IN LISTS files)
      string(REGEX REPLACE "\\.cpp$" ".h" header ${file})
      if(header MATCHES "\\.h$" AND EXISTS ${header})
        file(RELATIVE_PATH rel ${MIRVANO_SOURCE_ROOT} ${header})
        get_filename_component(folder "${tree}/${rel}" DIRECTORY)
        file(MAKE_DIRECTORY ${folder})
        file(CREATE_LINK ${header} "${tree}/${rel}" SYMBOLIC)
      endif()
    endforeach()
  endforeach()
endfunction()

# mirvano_enforce_layering(<parts>): builds the include trees, gives each part its tree, and
# sets up the include check.
function(mirvano_enforce_layering parts)
  set(data "${CMAKE_BINARY_DIR}/layering/layering-data.cmake")
  set(content "set(source_root \"${MIRVANO_SOURCE_ROOT}\")\nset(parts \"${parts}\")\n")
  string(APPEND content "set(folder_order \"${MIRVANO_FOLDER_ORDER}\")\n")
  string(APPEND content "set(upward_includes \"${MIRVANO_UPWARD_INCLUDES}\")\n")
  string(APPEND content "set(listing \"${CMAKE_BINARY_DIR}/layering/cross-folder-includes.txt\")\n")
  get_property(core_parts GLOBAL PROPERTY MIRVANO_CORE_PARTS)
  string(APPEND content "set(core_parts \"${core_parts}\")\n")

  # Where the headers of Qt's widget modules lie, which no widget-free part may include.
  set(widget_dirs)
  foreach(library IN LISTS MIRVANO_WIDGET_LIBRARIES)
    string(REPLACE "Qt6::" "Qt" module ${library})
    get_target_property(dirs ${library} INTERFACE_INCLUDE_DIRECTORIES)
    foreach(dir IN LISTS dirs)
      if(dir MATCHES "/${module}$")
        list(APPEND widget_dirs ${dir})
      endif()
    endforeach()
  endforeach()
  string(APPEND content "set(widget_dirs \"${widget_dirs}\")\n")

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
    list(APPEND all_files ${owned})
    string(APPEND content "set(files_${part} \"${owned}\")\n")

    get_target_property(links ${part} MIRVANO_LINKS)
    get_target_property(public_links ${part} MIRVANO_PUBLIC_LINKS)
    set(named ${part})
    set(passed ${part})
    foreach(link IN LISTS links public_links)
      if(link IN_LIST parts)
        list(APPEND named ${link})
      endif()
    endforeach()
    foreach(link IN LISTS public_links)
      if(link IN_LIST parts)
        list(APPEND passed ${link})
      endif()
    endforeach()
    string(APPEND content "set(named_${part} \"${named}\")\nset(passed_${part} \"${passed}\")\n")

    mirvano_visible_parts(${part} "${parts}" visible)
    mirvano_include_tree(${part} tree)
    mirvano_link_tree(${tree} ${visible})
    target_include_directories(${part} PRIVATE ${tree})
  endforeach()
  file(WRITE ${data} "${content}")

  execute_process(COMMAND ${CMAKE_COMMAND} -DLAYERING_DATA=${data} -P ${MIRVANO_LAYERING_DIR}/CheckIncludes.cmake
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "An #include crosses the layers (see above)")
  endif()
  set(stamp "${CMAKE_BINARY_DIR}/layering/includes-checked.stamp")
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLAYERING_DATA=${data} -P ${MIRVANO_LAYERING_DIR}/CheckIncludes.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${all_files} ${data} ${MIRVANO_LAYERING_DIR}/CheckIncludes.cmake
    COMMENT "Checking the includes against the layers"
    VERBATIM)
  add_custom_target(mirvano_layering ALL DEPENDS ${stamp})
  foreach(part IN LISTS parts)
    add_dependencies(${part} mirvano_layering)
  endforeach()
endfunction()

# mirvano_tree_of_parts(<target> <parts...>): an interface target whose users see the headers
# of those parts (the tests' and tools' view of the core or of everything).
function(mirvano_tree_of_parts target)
  set(tree "${CMAKE_BINARY_DIR}/layering/include/${target}")
  mirvano_link_tree(${tree} ${ARGN})
  target_include_directories(${target} INTERFACE ${tree})
endfunction()
