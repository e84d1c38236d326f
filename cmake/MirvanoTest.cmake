# mirvano_add_test(NAME <name> SOURCES <files...> [GUI] [X11] [CUPS] [LIBS <targets...>] [LABELS <labels...>])
# Registers one QtTest executable with CTest. A test links the core and the core test support
# (mirvano_test_core); GUI adds the windows and their support (mirvano_test_gui). A folder can
# make GUI its default by setting MIRVANO_TESTS_GUI before add_subdirectory. LABELS become
# CTest labels; "slow" marks a test that `ctest -LE slow` skips. X11 runs a GUI test on an X display
# of its own with a window manager (tests/support/ondisplay.sh) instead of the offscreen platform,
# for what only a real display shows. CUPS runs a test with a CUPS scheduler and queue of its own
# (tests/support/withcups.sh).
# Each test binary gives itself fresh settings, data and program folders
# (tests/support/testisolation.h), so no test sees the user's files or another test's, under
# CTest or run by hand. Under CTest every test also starts in a home of its own
# (mirvano_isolate_test), for what runs before the binary isolates itself; the rest of the
# environment set here keeps test output quiet and names the data and source folders, which the
# binaries also know themselves.
function(mirvano_add_test)
  cmake_parse_arguments(T "GUI;X11;CUPS" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  if(T_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "mirvano_add_test(${T_NAME}): unknown arguments ${T_UNPARSED_ARGUMENTS}")
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_GUI OR MIRVANO_TESTS_GUI)
    target_link_libraries(${T_NAME} PRIVATE mirvano_test_gui)
  else()
    target_link_libraries(${T_NAME} PRIVATE mirvano_test_core)
    # testmain.h stops the build if widgets reach a core test after all.
    target_compile_definitions(${T_NAME} PRIVATE MIRVANO_CORE_TEST)
  endif()
  target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
  set(platform offscreen)
  if(T_X11)
    set(platform xcb)
    add_test(NAME ${T_NAME} COMMAND bash ${PROJECT_SOURCE_DIR}/tests/support/ondisplay.sh $<TARGET_FILE:${T_NAME}>)
  elseif(T_CUPS)
    add_test(NAME ${T_NAME} COMMAND bash ${PROJECT_SOURCE_DIR}/tests/support/withcups.sh $<TARGET_FILE:${T_NAME}>)
  else()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  endif()
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=${platform};MIRVANO_DATA_DIR=${MIRVANO_DATA_BUILD_DIR};MIRVANO_SOURCE_DIR=${PROJECT_SOURCE_DIR};QT_LOGGING_RULES=qt.qpa.*=false"
    TIMEOUT 600)
  if(T_CUPS)
    set_tests_properties(${T_NAME} PROPERTIES SKIP_RETURN_CODE 77)
  endif()
  if(T_X11)
    # The X and D-Bus libraries keep their caches to the end of the process.
    set_tests_properties(${T_NAME} PROPERTIES SKIP_RETURN_CODE 77)
    set_property(TEST ${T_NAME} APPEND PROPERTY ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  endif()
  if(T_LABELS)
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
  endif()
  mirvano_isolate_test(${T_NAME})
endfunction()

# Where CTest gives each test its home (mirvano_isolate_test), and the list of the tests given one.
set(MIRVANO_TEST_HOMES ${CMAKE_BINARY_DIR}/test-homes)
set(MIRVANO_TEST_HOMES_LIST ${CMAKE_BINARY_DIR}/test-homes.txt)

# mirvano_isolate_test(<test>...)
# Starts each test with a home, XDG base folders and program folder of its own under
# MIRVANO_TEST_HOMES/<test>, made afresh before the tests run (tests/support/testhomes.sh), and in
# the C.UTF-8 locale, whatever the caller's environment holds. Every test also runs inside the
# watch that fails the run when anything under the real home changed (tests/support/realhome.sh).
# Called from the folder that added the test, as CTest wants.
function(mirvano_isolate_test)
  foreach(test IN LISTS ARGN)
    set(home ${MIRVANO_TEST_HOMES}/${test})
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
      "HOME=${home}/home" "XDG_CONFIG_HOME=${home}/config" "XDG_DATA_HOME=${home}/data"
      "XDG_STATE_HOME=${home}/state" "XDG_CACHE_HOME=${home}/cache" "XDG_RUNTIME_DIR=${home}/runtime"
      "MIRVANO_HOME=${home}/program" "LC_ALL=C.UTF-8" "LANG=C.UTF-8")
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION "LANGUAGE=unset:")
    set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED mirvano_isolation)
    set_property(GLOBAL APPEND PROPERTY MIRVANO_ISOLATED_TESTS ${test})
  endforeach()
endfunction()

# Writes MIRVANO_TEST_HOMES_LIST once every folder has added its tests.
function(mirvano_write_test_homes_list)
  get_property(tests GLOBAL PROPERTY MIRVANO_ISOLATED_TESTS)
  string(JOIN "\n" content ${tests})
  file(CONFIGURE OUTPUT ${MIRVANO_TEST_HOMES_LIST} CONTENT "${content}\n")
endfunction()

# What a test or benchmark process calls to give itself a home of its own
# (tests/support/isolatedenvironment.h).
if(MIRVANO_BUILD_TESTS OR MIRVANO_BUILD_BENCH)
  add_library(mirvano_isolated_environment STATIC ${PROJECT_SOURCE_DIR}/tests/support/isolatedenvironment.cpp)
  target_include_directories(mirvano_isolated_environment PUBLIC ${PROJECT_SOURCE_DIR}/tests/support)
  target_link_libraries(mirvano_isolated_environment PUBLIC Qt6::Core)
endif()
