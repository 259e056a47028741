# Installs the build tree into a fresh folder, as a package would lay it out,
# with the development tools (the fake back end) beside it.
#   cmake -DBUILD_DIR=<build> -DPREFIX=<folder> -P InstallTree.cmake
foreach(var BUILD_DIR PREFIX)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
foreach(component_args IN ITEMS "" "--component;development")
  execute_process(
    COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}" ${component_args}
    RESULT_VARIABLE result
    OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install ${component_args} failed: ${result}")
  endif()
endforeach()
