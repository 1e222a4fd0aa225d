# qv_add_test(<name> SOURCES ... [LIBS ...] [WIDGET] [TIMEOUT seconds])
#
# One test executable is one CTest test. Every test gets a timeout so a stray
# modal dialog can never hang a run, and points the per-user folders at a
# scratch directory so no test touches real settings or files.
# WIDGET tests share a main() that creates a QApplication on the offscreen
# platform; plain tests link gtest_main and no GUI.
set(QV_TEST_HOME ${CMAKE_BINARY_DIR}/test-home)

function(qv_add_test name)
  cmake_parse_arguments(T "WIDGET" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  if(T_WIDGET)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/widget_test_main.cpp)
    target_link_libraries(${name} PRIVATE Qt6::Widgets Qt6::Test GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS})
  target_compile_definitions(${name} PRIVATE
    QV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" QV_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;XDG_CONFIG_HOME=${QV_TEST_HOME}/${name}/config;XDG_DATA_HOME=${QV_TEST_HOME}/${name}/data;HOME=${QV_TEST_HOME}/${name}/home")
endfunction()
