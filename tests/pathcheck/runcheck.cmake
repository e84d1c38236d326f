# cmake -DWORK=<folder> -DCHECK=<CheckPathResolving.cmake> [-DFILE=<file> -DCODE=<line>]
#       [-DWITHOUT_EXCEPTION=ON] [-DEXPECT=<text>] -P runcheck.cmake
# Writes a small source tree: the one allowed reading of the process's folder (unless
# WITHOUT_EXCEPTION), a file that names its folder, and FILE with CODE on its third line. With
# EXPECT, the check must refuse the tree with a message containing that text; without, pass it.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
if(NOT WITHOUT_EXCEPTION)
  file(WRITE ${WORK}/platform/systempath.cpp "QString SystemPath::processFolder()\n{\n    return QDir::currentPath();\n}\n")
endif()
file(WRITE ${WORK}/cards/named.cpp "// Named against its folder.\nQString p = SystemPath::absolute(path, folder);\n")
if(DEFINED FILE)
  file(WRITE ${WORK}/${FILE} "// Reads a path.\n\n    ${CODE}\n")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK} -P ${CHECK} RESULT_VARIABLE failed
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
# The check's message is wrapped at spaces: compare with the lines joined.
string(REGEX REPLACE "[ \n]+" " " output "${output}")
if(NOT DEFINED EXPECT)
  if(failed)
    message(FATAL_ERROR "The check refused a sound tree:\n${output}")
  endif()
  return()
endif()
if(NOT failed)
  message(FATAL_ERROR "The check passed '${CODE}' in ${FILE}")
endif()
string(FIND "${output}" "${EXPECT}" at)
if(at LESS 0)
  message(FATAL_ERROR "The check failed, but not with '${EXPECT}':\n${output}")
endif()
