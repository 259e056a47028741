# Shared build settings for every target of the project.

# Warnings and sanitizers for our own code only.
add_library(hv_build_flags INTERFACE)
# The clang build of the fuzz targets (scripts/fuzz) shows clang's own
# warnings without failing on them; the regular build is the gate.
set(hv_werror -Werror)
if(HV_FUZZ_ENGINE STREQUAL "libfuzzer")
  set(hv_werror)
endif()
target_compile_options(hv_build_flags INTERFACE
  -Wall -Wextra ${hv_werror} -Wimplicit-fallthrough)
if(HV_SANITIZE)
  target_compile_options(hv_build_flags INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(hv_build_flags INTERFACE -fsanitize=address,undefined)
endif()

# add_subdirectory() for each listed folder that has a CMakeLists.txt, so
# subsystems can land one at a time.
function(hv_add_subdirectories)
  foreach(dir IN LISTS ARGN)
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# hv_add_library(<name> [STATIC|INTERFACE] SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# The folder of the calling CMakeLists.txt is the include root of the library.
function(hv_add_library name)
  cmake_parse_arguments(ARG "INTERFACE" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  if(ARG_INTERFACE)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC_LIBS})
    return()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE hv_build_flags ${ARG_PRIVATE_LIBS})
endfunction()

# hv_add_executable(<name> SOURCES ... [LIBS ...])
function(hv_add_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE hv_build_flags ${ARG_LIBS})
endfunction()

# hv_add_gtest(<name> SOURCES ... [LIBS ...] [LABELS ...] [ENVIRONMENT ...])
# One GoogleTest executable; every test case becomes its own CTest test.
# Tests run with an offscreen Qt platform and a private temporary home.
function(hv_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE hv_build_flags hv_test_support GTest::gtest GTest::gmock ${ARG_LIBS})
  # The test main sets QT_QPA_PLATFORM=offscreen itself. ENVIRONMENT takes one
  # VAR=value entry (a list would be split into separate properties).
  set(props TIMEOUT 120)
  if(ARG_ENVIRONMENT)
    list(LENGTH ARG_ENVIRONMENT env_count)
    if(env_count GREATER 1)
      message(FATAL_ERROR "hv_add_gtest(${name}): ENVIRONMENT takes one VAR=value entry")
    endif()
    list(APPEND props ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${props})
endfunction()
