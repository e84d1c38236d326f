# Writes each library's C++ sources, one absolute path a line, to
# <build>/source-lists/<target>.txt, so tools such as the clang-tidy step take
# their file lists from the targets instead of repeating them.
foreach(target mirvano_core mirvano_gui)
  get_target_property(dir ${target} SOURCE_DIR)
  set(sources "$<FILTER:$<TARGET_PROPERTY:${target},SOURCES>,INCLUDE,\\.cpp$>")
  file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/source-lists/${target}.txt"
       CONTENT "$<JOIN:$<PATH:ABSOLUTE_PATH,NORMALIZE,${sources},${dir}>,\n>\n")
endforeach()
