# mirvano_add_test(NAME <name> SOURCES <files...> [LIBS <targets...>])
# Registers one QtTest executable with CTest. Each test binary gives itself fresh settings,
# data and program folders (tests/support/testisolation.h), so no test sees the user's files
# or another test's, under CTest or run by hand. The environment set here only keeps test
# output quiet and names the data and source folders, which the binaries also know themselves.
function(mirvano_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE mirvano_test_support Qt6::Test ${T_LIBS})
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;MIRVANO_DATA_DIR=${MIRVANO_DATA_BUILD_DIR};MIRVANO_SOURCE_DIR=${PROJECT_SOURCE_DIR};QT_LOGGING_RULES=qt.qpa.*=false"
    TIMEOUT 600)
endfunction()
