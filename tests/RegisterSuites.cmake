# Registers the suites of one test program with CTest: one test per suite, which runs every case
# of the suite in one process. Run after the program is built:
#
#   cmake -DPROGRAM=<program> -DCTEST_FILE=<file to write> -DPREFIX=<prefix of the test names>
#         -DSUITES=<regular expression: the suites of this pass; empty: all>
#         -DENVIRONMENT=<NAME=value|NAME=value...> -DLABELS=<label> -P RegisterSuites.cmake
#
# A program starts slowly (AddressSanitizer, Qt): a process per case would spend most of the run
# starting processes. The cases of a suite share its fixtures; each case still gets a fresh
# program data folder (support/test_main.cpp).
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                RESULT_VARIABLE result OUTPUT_VARIABLE listing ERROR_VARIABLE errors TIMEOUT 600)
if(NOT result EQUAL 0)
  file(REMOVE "${CTEST_FILE}")
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${listing}\n${errors}")
endif()

string(REPLACE "|" ";" environment "${ENVIRONMENT}")
get_filename_component(folder "${PROGRAM}" DIRECTORY)
set(script "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # "Suite." or "Instances/Suite.  # TypeParam = ..." starts a suite; its cases are indented.
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.( |$)")
    set(suite "${CMAKE_MATCH_1}")
    if(SUITES STREQUAL "" OR suite MATCHES "${SUITES}")
      set(name "${PREFIX}${suite}")
      string(APPEND script
             "add_test([==[${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
             "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${folder}]==]")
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
file(WRITE "${CTEST_FILE}" "${script}")
