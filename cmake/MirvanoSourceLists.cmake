# Writes the C++ sources of the widget-free libraries and of the libraries with windows, one
# absolute path a line, to <build>/source-lists/core.txt and gui.txt, so tools such as the
# clang-tidy step take their file lists from the targets instead of repeating them.
foreach(half CORE GUI)
  get_property(parts GLOBAL PROPERTY MIRVANO_${half}_PARTS)
  set(sources)
  foreach(target IN LISTS parts)
    get_target_property(files ${target} MIRVANO_FILES)
    list(FILTER files INCLUDE REGEX "\\.cpp$")
    list(APPEND sources ${files})
  endforeach()
  string(TOLOWER ${half} name)
  string(JOIN "\n" content ${sources})
  file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/source-lists/${name}.txt" CONTENT "${content}\n")
endforeach()
