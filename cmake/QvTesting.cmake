# qv_add_test(<name> SOURCES ... [LIBS ...] [WIDGET] [ACCESSIBILITY_BUS] [TIMEOUT seconds])
#
# One test executable is one CTest test. Every test gets a timeout so a stray
# modal dialog can never hang a run. Each test program points the per-user
# folders at a scratch folder of its own (tests/support/testenvironment.h), so
# no test touches real settings or files, under CTest or run by hand.
# WIDGET tests share a main() that creates a QApplication on the offscreen
# platform; plain tests share one without GUI.
# ACCESSIBILITY_BUS tests run on a virtual X server with a D-Bus session of
# their own (tests/support/with-accessibility-bus.sh), where Qt's
# accessibility bridge is active, as it is under a screen reader.
add_library(qv_test_environment STATIC ${PROJECT_SOURCE_DIR}/tests/support/testenvironment.cpp)
set_target_properties(qv_test_environment PROPERTIES AUTOMOC OFF)
target_include_directories(qv_test_environment PUBLIC ${PROJECT_SOURCE_DIR}/tests/support)

function(qv_add_test name)
  cmake_parse_arguments(T "WIDGET;ACCESSIBILITY_BUS" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  if(T_WIDGET)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/widget_test_main.cpp)
    target_link_libraries(${name} PRIVATE Qt6::Widgets Qt6::Test GTest::gtest GTest::gmock)
  else()
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock)
  endif()
  target_link_libraries(${name} PRIVATE qv_test_environment)
  target_link_libraries(${name} PRIVATE ${T_LIBS})
  target_compile_definitions(${name} PRIVATE
    QV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" QV_BINARY_DIR="${CMAKE_BINARY_DIR}")
  if(T_ACCESSIBILITY_BUS)
    add_test(NAME ${name} COMMAND sh ${PROJECT_SOURCE_DIR}/tests/support/with-accessibility-bus.sh $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1")
endfunction()
