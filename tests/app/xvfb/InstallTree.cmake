# Installs the build tree into a fresh folder, as a package would lay it out,
# with the development tools (the fake back end) beside it. The build
# installs only under the prefix it was configured for, so it goes into a
# staging root (DESTDIR) whose prefix folder then becomes PREFIX.
#   cmake -DBUILD_DIR=<build> -DPREFIX=<folder> -DCONFIGURED_PREFIX=<prefix> -P InstallTree.cmake
foreach(var BUILD_DIR PREFIX CONFIGURED_PREFIX)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
set(staging "${PREFIX}.staging")
file(REMOVE_RECURSE "${PREFIX}" "${staging}")
set(ENV{DESTDIR} "${staging}")
foreach(component_args IN ITEMS "" "--component;development")
  execute_process(
    COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" ${component_args}
    RESULT_VARIABLE result
    OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install ${component_args} failed: ${result}")
  endif()
endforeach()
file(RENAME "${staging}${CONFIGURED_PREFIX}" "${PREFIX}")
file(REMOVE_RECURSE "${staging}")
