# Fuzz targets: each is one LLVMFuzzerTestOneInput function over a parser of
# outside input.
#
# HV_FUZZ_ENGINE=replay (the default, any compiler): the target is linked with
# a small main that feeds it every file of its corpus folder (the seeds and
# the inputs that once crashed it) and becomes a test.
# HV_FUZZ_ENGINE=libfuzzer (clang only; see scripts/fuzz): the target is
# linked with libFuzzer for real fuzzing runs, and the rest of the build is
# compiled with coverage instrumentation.
set(HV_FUZZ_ENGINE "replay" CACHE STRING "How fuzz targets are linked: replay or libfuzzer")
set_property(CACHE HV_FUZZ_ENGINE PROPERTY STRINGS replay libfuzzer)
if(NOT HV_FUZZ_ENGINE MATCHES "^(replay|libfuzzer)$")
  message(FATAL_ERROR "HV_FUZZ_ENGINE must be replay or libfuzzer, not '${HV_FUZZ_ENGINE}'")
endif()
if(HV_FUZZ_ENGINE STREQUAL "libfuzzer")
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "HV_FUZZ_ENGINE=libfuzzer needs clang")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

set(HV_FUZZ_REPLAY_MAIN ${CMAKE_CURRENT_LIST_DIR}/../tests/fuzz/FuzzReplayMain.cpp)

# hv_add_fuzz_target(<name> SOURCES ... [LIBS ...] CORPUS <folder>)
# <folder> holds seeds/ and crashes/ (inputs that once crashed the target).
function(hv_add_fuzz_target name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE hv_build_flags ${ARG_LIBS})
  if(HV_FUZZ_ENGINE STREQUAL "libfuzzer")
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_sources(${name} PRIVATE ${HV_FUZZ_REPLAY_MAIN})
    add_test(NAME ${name}Replay COMMAND ${name} ${ARG_CORPUS}/seeds ${ARG_CORPUS}/crashes)
    set_tests_properties(${name}Replay PROPERTIES LABELS fuzz TIMEOUT 120)
  endif()
endfunction()
