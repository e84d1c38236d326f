# mirvano_add_test(NAME <name> SOURCES <files...> [LIBS <targets...>])
# Registers one QtTest executable with CTest. Every test runs offscreen with its own
# settings and data folders, so no test sees the user's files or another test's.
function(mirvano_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE mirvano_test_support Qt6::Test ${T_LIBS})
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set(sandbox "${CMAKE_BINARY_DIR}/test-home/${T_NAME}")
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${sandbox}/config;XDG_DATA_HOME=${sandbox}/data;MIRVANO_HOME=${sandbox}/program;MIRVANO_DATA_DIR=${MIRVANO_DATA_BUILD_DIR};MIRVANO_SOURCE_DIR=${PROJECT_SOURCE_DIR};QT_LOGGING_RULES=qt.qpa.*=false"
    TIMEOUT 600)
endfunction()
