# Run after a test program is built (cmake/QvTesting.cmake): lists its cases
# and writes OUT, one CTest entry per test suite that tells what became of
# the suite's cases.
#   cmake -D NAME=... -D PROGRAM=... -D RECORDS=... -D READER=... -D OUT=... -P QvListCases.cmake
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NAME} could not list its cases (${status}):\n${errors}")
endif()

set(entries "")
set(suite "")
set(cases "")
# Writes the entry of the suite whose cases were gathered last.
macro(add_suite_entry)
  if(cases)
    set(entry "${NAME}/${suite}")
    string(APPEND entries
      "add_test([==[${entry}]==] \"${READER}\" \"${RECORDS}\"${cases})\n"
      "set_tests_properties([==[${entry}]==] PROPERTIES FIXTURES_REQUIRED ${NAME} SKIP_RETURN_CODE 77 TIMEOUT 30)\n")
  endif()
  set(cases "")
endmacro()

# "Suite." then "  Case" lines; a parameter's value follows as "  # GetParam() = ...".
# Disabled cases are not run, so not awaited.
string(REGEX REPLACE "  # [^\n]*" "" listing "${listing}")
string(REPLACE ";" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  if(line MATCHES "^  ([^ ]+)$")
    set(case "${suite}.${CMAKE_MATCH_1}")
    if(NOT case MATCHES "(^|[./])DISABLED_")
      string(APPEND cases " [==[${case}]==]")
    endif()
  elseif(line MATCHES "^([^ ].*)\\.$")
    add_suite_entry()
    set(suite "${CMAKE_MATCH_1}")
  endif()
endforeach()
add_suite_entry()
file(WRITE "${OUT}" "${entries}")
