# qv_add_test(<name> SOURCES ... [LIBS ...] [WIDGET] [ACCESSIBILITY_BUS] [TIMEOUT seconds])
#
# A test program, run once per CTest run, and one CTest entry per test suite
# in it:
#   <name>          runs the program, which records what each case did
#                   (tests/support/caserecords.h); it fails when the program
#                   did not reach its end or something failed outside any
#                   case, and passes otherwise;
#   <name>/<Suite>  tells what became of the suite's cases: failed when one
#                   failed (named in its output), else skipped when one was
#                   skipped (CTest shows it so; the reasons are in its output
#                   and listed after scripts/test.sh), else passed.
# An entry per suite rather than per case: each CTest entry costs a process,
# which here is more than most cases do. The suites' entries are listed after
# each build of the program (its --gtest_list_tests) and need the program's
# entry first (a CTest fixture), so a suite run alone runs its program. Every
# entry has a timeout, so a stray modal dialog can never hang a run; the
# program's is TIMEOUT (default 120), also known to the program as
# QV_TEST_TIMEOUT (tests/support/hangbound.h).
# Each test program points the per-user folders at a scratch folder of its own
# (tests/support/testenvironment.h), so no test touches real settings or files,
# under CTest or run by hand. WIDGET tests share a main() that creates a
# QApplication on the offscreen platform; plain tests share one without GUI.
# ACCESSIBILITY_BUS tests run on a virtual X server with a D-Bus session of
# their own (tests/support/with-accessibility-bus.sh), where Qt's
# accessibility bridge is active, as it is under a screen reader.
add_library(qv_test_environment STATIC
  ${PROJECT_SOURCE_DIR}/tests/support/testenvironment.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/caserecords.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/testprogram.cpp)
set_target_properties(qv_test_environment PROPERTIES AUTOMOC OFF)
target_include_directories(qv_test_environment PUBLIC ${PROJECT_SOURCE_DIR}/tests/support)
target_include_directories(qv_test_environment PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(qv_test_environment PUBLIC GTest::gtest)

# The two shared main()s, each compiled once for all the programs.
add_library(qv_test_main OBJECT ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
add_library(qv_widget_test_main OBJECT ${PROJECT_SOURCE_DIR}/tests/support/widget_test_main.cpp)
foreach(main qv_test_main qv_widget_test_main)
  set_target_properties(${main} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${main} PRIVATE qv_test_environment)
endforeach()
target_link_libraries(qv_widget_test_main PRIVATE Qt6::Widgets)

# The reader CTest starts for each suite's entry: small and linked
# statically, so an entry costs little more than starting a process.
add_library(qv_case_outcome STATIC ${PROJECT_SOURCE_DIR}/tests/support/caseoutcome.cpp)
set_target_properties(qv_case_outcome PROPERTIES AUTOMOC OFF)
target_include_directories(qv_case_outcome PUBLIC ${PROJECT_SOURCE_DIR}/tests/support)
add_executable(qv_case_outcome_reader ${PROJECT_SOURCE_DIR}/tests/support/caseoutcome_main.cpp)
set_target_properties(qv_case_outcome_reader PROPERTIES AUTOMOC OFF OUTPUT_NAME qv_case_outcome)
target_link_libraries(qv_case_outcome_reader PRIVATE qv_case_outcome)
target_link_options(qv_case_outcome_reader PRIVATE -static)

# Where the programs write their records: CTest's own folder, which a run as
# another user is given to write.
set(QV_CASE_RECORDS_DIR ${CMAKE_BINARY_DIR}/Testing/Cases)
set(QV_LIST_CASES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/QvListCases.cmake)

function(qv_add_test name)
  cmake_parse_arguments(T "WIDGET;ACCESSIBILITY_BUS" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  if(T_WIDGET)
    target_link_libraries(${name} PRIVATE qv_widget_test_main Qt6::Widgets Qt6::Test GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${name} PRIVATE qv_test_main GTest::gtest GTest::gmock)
  endif()
  target_link_libraries(${name} PRIVATE qv_test_environment)
  target_link_libraries(${name} PRIVATE ${T_LIBS})
  target_compile_definitions(${name} PRIVATE
    QV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" QV_BINARY_DIR="${CMAKE_BINARY_DIR}" QV_TEST_TIMEOUT=${T_TIMEOUT})

  set(records ${QV_CASE_RECORDS_DIR}/${name}.records)
  if(T_ACCESSIBILITY_BUS)
    add_test(NAME ${name} COMMAND sh ${PROJECT_SOURCE_DIR}/tests/support/with-accessibility-bus.sh
             $<TARGET_FILE:${name}> --qv-case-records=${records})
  else()
    add_test(NAME ${name} COMMAND ${name} --qv-case-records=${records})
  endif()
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    FIXTURES_SETUP ${name}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1")

  set(cases ${CMAKE_CURRENT_BINARY_DIR}/${name}_cases.cmake)
  add_custom_command(OUTPUT ${cases}
    COMMAND ${CMAKE_COMMAND} -D NAME=${name} -D PROGRAM=$<TARGET_FILE:${name}> -D RECORDS=${records}
            -D READER=$<TARGET_FILE:qv_case_outcome_reader> -D OUT=${cases} -P ${QV_LIST_CASES_SCRIPT}
    DEPENDS ${name} qv_case_outcome_reader ${QV_LIST_CASES_SCRIPT}
    COMMENT "Listing the cases of ${name}"
    VERBATIM)
  add_custom_target(${name}_cases ALL DEPENDS ${cases})
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  file(WRITE ${include} "if(EXISTS \"${cases}\")\n  include(\"${cases}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()
