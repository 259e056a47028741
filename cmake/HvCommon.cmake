# Shared build settings for every target of the project.
#
# Targets made through hv_add_library, hv_add_executable and hv_add_gtest get
# everything below without further lines: warnings, sanitizers, precompiled
# headers, unity batches and the fast linker.
include(CheckLinkerFlag)
include(HvPrecompiledHeaders)
include(HvAutogen)

# Warnings and sanitizers for our own code only. Warnings are errors only
# where asked for (./scripts/test does): a user's or packager's build never
# fails on a new compiler's new warning.
add_library(hv_build_flags INTERFACE)
target_compile_options(hv_build_flags INTERFACE
  -Wall -Wextra -Wimplicit-fallthrough
  # A precompiled header that cannot be used is reported, but it is no
  # error: the compiler reads the headers themselves instead.
  -Winvalid-pch -Wno-error=invalid-pch
  # Every target is compiled with thread support, whether or not a package
  # (GLib's pkg-config flags, for one) asks for it: the shared precompiled
  # headers are made once and clang refuses one made with other thread
  # settings than the target that uses it.
  -pthread)
target_link_options(hv_build_flags INTERFACE -pthread)
if(HV_WERROR)
  target_compile_options(hv_build_flags INTERFACE -Werror)
endif()
if(HV_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # In a batch every source but the first counts as an included file, and GCC
  # then warns about each test fixture in an anonymous namespace.
  target_compile_options(hv_build_flags INTERFACE -Wno-subobject-linkage)
endif()
if(HV_SANITIZE)
  target_compile_options(hv_build_flags INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(hv_build_flags INTERFACE -fsanitize=address,undefined)
  if(HV_SANITIZE_LINE_TABLES)
    # File and line in sanitizer reports need only the line tables; full
    # debug information makes every object and link several times larger.
    target_compile_options(hv_build_flags INTERFACE -g1)
  endif()
endif()

# mold links the many test programs in a fraction of ld's time. Only where
# it is installed and the compiler knows it.
if(HV_USE_MOLD)
  check_linker_flag(CXX "-fuse-ld=mold" HV_HAVE_MOLD)
  if(HV_HAVE_MOLD)
    add_link_options(-fuse-ld=mold)
  endif()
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

# Build speed settings of one target made by the helpers below.
#
# Unity builds (HV_UNITY_BUILD) compile a target's sources in batches of
# HV_UNITY_BUILD_BATCH_SIZE files glued into one translation unit. Two
# sources of one target may then not both define a file-local helper (an
# anonymous-namespace or static name) of the same name; the compiler stops
# with a redefinition error when they do. Rename one of them, or take the
# target out of unity builds:
#   set_target_properties(<target> PROPERTIES UNITY_BUILD OFF)
# or one source:
#   set_source_files_properties(<file> PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
function(_hv_speed_up target)
  if(HV_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD ON
      UNITY_BUILD_BATCH_SIZE ${HV_UNITY_BUILD_BATCH_SIZE})
  endif()
  hv_precompile_headers(${target})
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
  _hv_speed_up(${name})
endfunction()

# hv_add_executable(<name> SOURCES ... [LIBS ...])
function(hv_add_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE hv_build_flags ${ARG_LIBS})
  _hv_speed_up(${name})
endfunction()

# hv_add_gtest(<name> SOURCES ... [LIBS ...] [LABELS ...] [ENVIRONMENT ...])
# One GoogleTest executable; every test case becomes its own CTest test.
# Tests run with an offscreen Qt platform and a private temporary home.
function(hv_add_gtest name)
  cmake_parse_arguments(ARG "" "FIXTURES_REQUIRED" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE hv_build_flags hv_test_support GTest::gtest GTest::gmock ${ARG_LIBS})
  # CTest starts a test program once per test case. As position-independent
  # executables the sanitizer builds carry over a million relocations that
  # the loader applies at every start, about half a second each time; test
  # programs need no address randomisation, so they are linked at fixed
  # addresses. The application and its tools stay position independent.
  target_link_options(${name} PRIVATE -no-pie)
  _hv_speed_up(${name})
  # Test programs rarely declare a QObject in a header, so their moc batch is
  # mostly empty; loading the shared precompiled header would cost it a couple
  # of seconds for nothing.
  set_source_files_properties(
    "${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp"
    TARGET_DIRECTORY ${name}
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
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
  # A test fixture (a ctest that makes what the tests read) to run first.
  if(ARG_FIXTURES_REQUIRED)
    list(APPEND props FIXTURES_REQUIRED "${ARG_FIXTURES_REQUIRED}")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${props})
endfunction()
