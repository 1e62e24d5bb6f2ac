# Run after quarrow_tests is linked: writes one CTest test per test suite
# (the suite's cases share one process, each case resetting the game first),
# so that a suite's world is made once and no test pays for a process of
# its own.
#   cmake -D TEST_EXECUTABLE=... -D CTEST_FILE=... -P test_suites.cmake
execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${status})")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(script "# Written by cmake/test_suites.cmake.\n")
foreach(line IN LISTS lines)
  # Suites start at the margin ("Suite." or "Prefix/Suite/0.  # TypeParam ..."); cases are indented.
  if(line MATCHES "^([^ .]+)\\.")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND script "add_test([=[${suite}]=] [=[${TEST_EXECUTABLE}]=] [=[--gtest_filter=${suite}.*]=])\n")
    string(APPEND script "set_tests_properties([=[${suite}]=] PROPERTIES TIMEOUT 1200)\n")
  endif()
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")
