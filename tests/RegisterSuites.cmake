# Registers the suites of one test program with CTest: one test per suite, which runs every case
# of the suite in one process. Run after the program is built:
#
#   cmake -DPROGRAM=<program> -DCTEST_FILE=<file to write> -DPREFIX=<prefix of the test names>
#         -DSUITES=<the suites of this pass: Suite|Instances/Suite|...; empty: all>
#         -DENVIRONMENT=<NAME=value|NAME=value...> -DLABELS=<label> -P RegisterSuites.cmake
#
# A program starts slowly (AddressSanitizer, Qt): a process per case would spend most of the run
# starting processes. The cases of a suite share its fixtures; each case still gets a fresh
# program data folder, and a suite whose every case was skipped ends with 77, which CTest shows
# as skipped (support/test_main.cpp).
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                RESULT_VARIABLE result OUTPUT_VARIABLE listing ERROR_VARIABLE errors TIMEOUT 600)
if(NOT result EQUAL 0)
  file(REMOVE "${CTEST_FILE}")
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${listing}\n${errors}")
endif()

string(REPLACE "|" ";" environment "${ENVIRONMENT}")
string(REPLACE "|" ";" wanted "${SUITES}")
set(missing ${wanted})
get_filename_component(folder "${PROGRAM}" DIRECTORY)
set(script "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # "Suite.", "Instances/Suite." (parameterised) or "Suite/0.  # TypeParam = ..." (typed) starts
  # a suite; its cases are indented.
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.( |$)")
    set(suite "${CMAKE_MATCH_1}")
    if(SUITES STREQUAL "" OR suite IN_LIST wanted)
      list(REMOVE_ITEM missing "${suite}")
      set(name "${PREFIX}${suite}")
      string(APPEND script
             "add_test([==[${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
             "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${folder}]==] SKIP_RETURN_CODE 77")
      if(NOT environment STREQUAL "")
        string(APPEND script " ENVIRONMENT [==[${environment}]==]")
      endif()
      if(NOT LABELS STREQUAL "")
        string(APPEND script " LABELS [==[${LABELS}]==]")
      endif()
      string(APPEND script ")\n")
    endif()
  endif()
endforeach()
# A suite named for this pass that the program does not have was renamed or removed: say so,
# rather than leave the pass without it.
if(missing)
  file(REMOVE "${CTEST_FILE}")
  message(FATAL_ERROR "${PROGRAM} has no suite ${missing}")
endif()
file(WRITE "${CTEST_FILE}" "${script}")
