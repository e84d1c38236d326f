# The halves of the folders of src/ (and of the layering checks' fixtures):
#
# mirvano_part(<target> [GUI] SOURCES <files...> [HEADERS <header-only files...>]
#              [LINKS <halves or libraries...>] [PUBLIC_LINKS <halves or libraries...>])
#
# LINKS are what the half's own sources use; they stay private, so a half that links this one
# gets none of them. PUBLIC_LINKS are what the half's headers expose: whoever links the half
# may include those headers too. A widget-free half (no GUI) may name no half with windows and
# no Qt module with widgets.
#
# The folders' order, lowest first, is MIRVANO_FOLDER_ORDER: a file may include a header of its
# own folder or of a lower one, unless the pair "<folder>><higher folder>" is in
# MIRVANO_UPWARD_INCLUDES.

set(MIRVANO_WIDGET_LIBRARIES Qt6::Widgets Qt6::PrintSupport)

function(mirvano_part target)
  cmake_parse_arguments(P "GUI" "" "SOURCES;HEADERS;LINKS;PUBLIC_LINKS" ${ARGN})
  if(P_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "mirvano_part(${target}): unknown arguments ${P_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT P_GUI)
    foreach(link IN LISTS P_LINKS P_PUBLIC_LINKS)
      if(link MATCHES "_gui$" OR link IN_LIST MIRVANO_WIDGET_LIBRARIES)
        message(FATAL_ERROR "${target} is a widget-free half and may not link ${link}")
      endif()
    endforeach()
  endif()
  add_library(${target} STATIC ${P_SOURCES})
  target_link_libraries(${target} PUBLIC mirvano_definitions ${P_PUBLIC_LINKS})
  target_link_libraries(${target} PRIVATE ${P_LINKS})
  if(P_GUI)
    target_link_libraries(${target} PUBLIC ${MIRVANO_WIDGET_LIBRARIES})
    set_property(GLOBAL APPEND PROPERTY MIRVANO_GUI_PARTS ${target})
  else()
    target_link_libraries(${target} PUBLIC Qt6::Core Qt6::Gui)
    set_property(GLOBAL APPEND PROPERTY MIRVANO_CORE_PARTS ${target})
  endif()
  set(files ${P_SOURCES} ${P_HEADERS})
  list(TRANSFORM files PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  set_property(TARGET ${target} PROPERTY MIRVANO_FILES ${files})
  set_property(TARGET ${target} PROPERTY MIRVANO_LINKS ${P_LINKS})
  set_property(TARGET ${target} PROPERTY MIRVANO_PUBLIC_LINKS ${P_PUBLIC_LINKS})
endfunction()

# mirvano_include_tree(<part> <variable>): the folder holding the part's include tree, for a
# target built from some of the part's sources outside it (the fuzzers, the program's main).
function(mirvano_include_tree part variable)
  set(${variable} "${CMAKE_BINARY_DIR}/layering/include/${part}" PARENT_SCOPE)
endfunction()
