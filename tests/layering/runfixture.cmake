# cmake -DCASE=<case> -DWORK=<folder> -DFIXTURE=<folder> -DMIRVANO_CMAKE_DIR=<folder>
#       -DGENERATOR=<generator> -DCOMPILER=<c++ compiler> [-DEXPECT=<regex>] -P runfixture.cmake
# Configures the fixture in the shape CASE names. With EXPECT, the configuration must fail with a
# message that matches it; without, it must configure and build.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${FIXTURE} -B ${WORK} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${COMPILER}
          -DLAYERING_CASE=${CASE} -DMIRVANO_CMAKE_DIR=${MIRVANO_CMAKE_DIR}
  RESULT_VARIABLE configured OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(DEFINED EXPECT)
  if(configured EQUAL 0)
    message(FATAL_ERROR "The fixture '${CASE}' configured, though it breaks the layers:\n${output}")
  endif()
  if(NOT output MATCHES "${EXPECT}")
    message(FATAL_ERROR "The fixture '${CASE}' failed, but not with '${EXPECT}':\n${output}")
  endif()
  return()
endif()
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "The sound fixture did not configure:\n${output}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} RESULT_VARIABLE built OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "The sound fixture did not build:\n${output}")
endif()
