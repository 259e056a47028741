# The shell and the account screens are built without the location and
# engagement screens: the program hands such pieces in. Fails when a source
# under HarborlineVPN/shell or HarborlineVPN/account includes a header that
# lives under HarborlineVPN/locations or HarborlineVPN/engagement.
#
#   cmake -DSOURCE_DIR=<repo>/HarborlineVPN -P ShellIncludesNoScreens.cmake
cmake_minimum_required(VERSION 3.16)

set(foreign)
foreach(area locations engagement)
  file(GLOB_RECURSE headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${area}/*.h)
  foreach(header IN LISTS headers)
    get_filename_component(name ${header} NAME)
    list(APPEND foreign ${name})
  endforeach()
endforeach()

set(found)
foreach(area shell account)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${area}/*.h ${SOURCE_DIR}/${area}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]+[>\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" included "${line}")
      get_filename_component(name ${included} NAME)
      if(name IN_LIST foreign)
        file(RELATIVE_PATH where ${SOURCE_DIR} ${source})
        list(APPEND found "${where} includes ${included}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(found)
  list(JOIN found "\n  " lines)
  message(FATAL_ERROR "The shell or the account screens include a location or engagement header:\n  ${lines}")
endif()
