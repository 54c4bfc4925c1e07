# nl_add_gtest(<name> SOURCES ... LIBS ... [WORKDIR dir] [WIN32_ONLY])
# One GoogleTest executable, registered with CTest. Under the win64 configuration CTest runs it
# through Wine (the toolchain's cross-compiling emulator).
function(nl_add_gtest name)
  cmake_parse_arguments(A "WIN32_ONLY" "WORKDIR" "SOURCES;LIBS" ${ARGN})
  if(A_WIN32_ONLY AND NOT WIN32)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} gtest gmock gtest_main)
  if(NOT A_WORKDIR)
    set(A_WORKDIR ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${A_WORKDIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "NL_SOURCE_DIR=${CMAKE_SOURCE_DIR};NL_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}")
  if(A_WIN32_ONLY)
    # Tests that create windows share the display and the focus: one at a time.
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()

# nl_add_benchmark(<name> SOURCES ... LIBS ...): native Google Benchmark executable.
function(nl_add_benchmark name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  if(WIN32 OR NOT NL_BENCHMARKS)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark benchmark::benchmark_main)
  nl_add_brief_run(${name} ARGS --benchmark_min_time=0.001)
endfunction()

# nl_add_brief_run(<target> [ARGS ...] [WORKDIR dir]): runs a benchmark or timing program once,
# briefly, under CTest (test <target>_brief, label "brief"), so that none of them stops building or
# running unnoticed. The figures it prints are not checked: they are read from full runs. Windows
# programs run through Wine, one at a time, as they time windows on the shared display.
function(nl_add_brief_run target)
  cmake_parse_arguments(A "" "WORKDIR" "ARGS" ${ARGN})
  if(NOT TARGET ${target})
    return()
  endif()
  if(NOT A_WORKDIR)
    set(A_WORKDIR ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  set_property(GLOBAL APPEND PROPERTY NL_TIMING_PROGRAMS ${target})
  add_test(NAME ${target}_brief COMMAND ${target} ${A_ARGS} WORKING_DIRECTORY ${A_WORKDIR})
  set_tests_properties(${target}_brief PROPERTIES LABELS brief)
  if(WIN32)
    set_tests_properties(${target}_brief PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()

# nl_add_fuzzer(<name> SOURCES ... LIBS ... [CORPUS dir]): libFuzzer target, only with clang and
# NL_FUZZERS. tools/fuzz.sh runs every one of them, starting from its seed corpus when given.
function(nl_add_fuzzer name)
  cmake_parse_arguments(A "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  if(WIN32 OR NOT NL_FUZZERS OR NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  set_property(GLOBAL APPEND PROPERTY NL_FUZZER_LINES "$<TARGET_FILE:${name}>|${A_CORPUS}")
endfunction()

# Writes build/<dir>/fuzzers.txt: one "executable|seed corpus" line per fuzzer.
function(nl_write_fuzzer_list)
  get_property(lines GLOBAL PROPERTY NL_FUZZER_LINES)
  string(REPLACE ";" "\n" content "${lines}")
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzzers.txt CONTENT "${content}\n")
endfunction()

# nl_with_satxy_dll(<test> <dir>): after <test> is built, <dir>/DATABASE/SATXY.DLL is the library
# built here, where a program running in <dir> loads it.
function(nl_with_satxy_dll test dir)
  if(NOT WIN32 OR NOT TARGET ${test})
    return()
  endif()
  add_dependencies(${test} satxy_dll)
  add_custom_command(TARGET ${test} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}/DATABASE
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:satxy_dll> ${dir}/DATABASE/SATXY.DLL
    VERBATIM)
endfunction()
