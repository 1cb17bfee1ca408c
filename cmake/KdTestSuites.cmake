# Registers a GoogleTest program with CTest as one test per suite, each running that suite's
# tests in one process. A process per test spends most of its time starting up (the sanitizers'
# runtime, the libraries), and a program's tests are written to run one after another in one
# process, as the ThreadSanitizer stage runs them. The suites are listed when CTest runs, from
# the program as built, so a new test needs no new configure.
set(KD_LIST_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/KdListSuites.cmake")

# kd_test_suites(<target> [ENVIRONMENT <VAR=value>...])
function(kd_test_suites target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "ENVIRONMENT")
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  set(program "$<TARGET_FILE:${target}>")
  file(GENERATE OUTPUT "${base}_suites_include.cmake" CONTENT
"if(EXISTS [==[${program}]==])
  if(NOT EXISTS [==[${base}_suites.cmake]==] OR
     NOT [==[${base}_suites.cmake]==] IS_NEWER_THAN [==[${program}]==])
    execute_process(COMMAND [==[${CMAKE_COMMAND}]==]
      -D [==[PROGRAM=${program}]==] -D [==[OUTPUT=${base}_suites.cmake]==]
      -D [==[ENVIRONMENT=${arg_ENVIRONMENT}]==] -D [==[WORKING_DIR=$<TARGET_FILE_DIR:${target}>]==]
      -P [==[${KD_LIST_SUITES_SCRIPT}]==]
      RESULT_VARIABLE listed)
    if(NOT listed EQUAL 0)
      message(FATAL_ERROR [==[${target} did not list its tests]==])
    endif()
  endif()
  include([==[${base}_suites.cmake]==])
else()
  add_test([==[${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_suites_include.cmake")
endfunction()
