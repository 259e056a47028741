# Precompiled headers shared between targets.
#
# Every target made by hv_add_library, hv_add_executable or hv_add_gtest is
# registered here, and so is every other target that links hv_build_flags
# (test programs and support libraries made with plain add_executable() or
# add_library()). Once the whole project is known (at the end of the top
# CMakeLists.txt) each registered target that uses Qt is given one of a few
# shared precompiled headers, picked by what the target links:
#
#   Qt Core only           HV_PCH_CORE_HEADERS
#   Qt Widgets             HV_PCH_CORE_HEADERS + HV_PCH_WIDGETS_HEADERS
#   tests (hv_add_gtest)   the above + HV_PCH_TEST_HEADERS
#
# The compiler can only use a precompiled header made with the same flags, so
# each kind is made once for libraries (-fPIC) and once for programs (-fPIE)
# by a small target of its own (hv_pch_*). Targets without Qt (the helper tool)
# get none. A target keeps its own headers when it sets
# target_precompile_headers() itself; it opts out with
#   set_target_properties(<target> PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)
# and one source with
#   set_source_files_properties(<file> PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
#
# The headers below are included ahead of every source of such a target; a
# source still includes what it uses (a build with
# -DHV_PRECOMPILE_HEADERS=OFF must build too).

set(HV_PCH_STD_HEADERS
  <algorithm> <chrono> <functional> <memory> <mutex> <optional> <string> <utility> <vector>)
set(HV_PCH_CORE_HEADERS
  ${HV_PCH_STD_HEADERS}
  <QByteArray> <QCoreApplication> <QDateTime> <QDir> <QFile> <QHash> <QJsonArray>
  <QJsonDocument> <QJsonObject> <QList> <QLoggingCategory> <QMap> <QObject> <QPointer>
  <QString> <QStringList> <QTimer> <QUrl> <QVariant> <QVariantMap>)
set(HV_PCH_WIDGETS_HEADERS
  <QApplication> <QColor> <QFont> <QImage> <QLabel> <QPainter> <QPixmap> <QWidget>)
set(HV_PCH_TEST_HEADERS
  <gtest/gtest.h> <gmock/gmock.h>)

set_property(GLOBAL PROPERTY HV_PCH_TARGETS "")

# Marks a target for a shared precompiled header (done by the hv_add_*
# helpers; other targets may call it too).
function(hv_precompile_headers target)
  if(HV_PRECOMPILE_HEADERS)
    set_property(GLOBAL APPEND PROPERTY HV_PCH_TARGETS ${target})
  endif()
endfunction()

# Every target that `target` links, directly or through others.
function(_hv_pch_link_closure target out)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(NOT TARGET "${current}")
      continue()
    endif()
    get_target_property(aliased "${current}" ALIASED_TARGET)
    if(aliased)
      set(current "${aliased}")
    endif()
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen "${current}")
    set(deps "")
    get_target_property(imported "${current}" IMPORTED)
    get_target_property(type "${current}" TYPE)
    if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct "${current}" LINK_LIBRARIES)
      if(direct)
        list(APPEND deps ${direct})
      endif()
    endif()
    get_target_property(interface "${current}" INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND deps ${interface})
    endif()
    foreach(dep IN LISTS deps)
      if(dep MATCHES "^\\$<LINK_ONLY:([^$<>]+)>$")
        set(dep "${CMAKE_MATCH_1}")
      endif()
      if(NOT dep MATCHES "[$<>]")
        list(APPEND queue "${dep}")
      endif()
    endforeach()
  endwhile()
  set(${out} "${seen}" PARENT_SCOPE)
endfunction()

# The target that makes the precompiled header of one kind, made on first use.
function(_hv_pch_donor kind position out)
  set(donor hv_pch_${kind}_${position})
  set(${out} ${donor} PARENT_SCOPE)
  if(TARGET ${donor})
    return()
  endif()
  set(headers ${HV_PCH_CORE_HEADERS})
  set(libs hv_build_flags Qt6::Core)
  if(kind MATCHES "widgets|test")
    list(APPEND headers ${HV_PCH_WIDGETS_HEADERS})
    list(APPEND libs Qt6::Widgets)
  endif()
  if(kind STREQUAL "test")
    list(APPEND headers ${HV_PCH_TEST_HEADERS})
    list(APPEND libs GTest::gtest GTest::gmock)
  endif()
  set(dir ${CMAKE_BINARY_DIR}/hv_pch)
  if(position STREQUAL "pie")
    # A program, so that it is compiled exactly as the programs that use it.
    file(CONFIGURE OUTPUT ${dir}/${donor}.cpp CONTENT "int main() { return 0; }\n")
    add_executable(${donor} EXCLUDE_FROM_ALL ${dir}/${donor}.cpp)
  else()
    file(CONFIGURE OUTPUT ${dir}/${donor}.cpp CONTENT "// Makes the precompiled header only.\n")
    add_library(${donor} OBJECT EXCLUDE_FROM_ALL ${dir}/${donor}.cpp)
  endif()
  set_target_properties(${donor} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  target_link_libraries(${donor} PRIVATE ${libs})
  list(TRANSFORM headers REPLACE "^<(.+)>$" "$<$<COMPILE_LANGUAGE:CXX>:<\\1$<ANGLE-R>>")
  target_precompile_headers(${donor} PRIVATE ${headers})
endfunction()

# Targets made with plain add_library()/add_executable() that take the
# project's build flags (hv_build_flags) are given a header too.
function(_hv_pch_flagged_targets dir out)
  set(found "")
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(libs ${target} LINK_LIBRARIES)
    if("hv_build_flags" IN_LIST libs)
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    _hv_pch_flagged_targets("${subdir}" more)
    list(APPEND found ${more})
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(_hv_pch_apply)
  if(NOT HV_PRECOMPILE_HEADERS)
    return()
  endif()
  get_property(targets GLOBAL PROPERTY HV_PCH_TARGETS)
  _hv_pch_flagged_targets("${CMAKE_SOURCE_DIR}" flagged)
  list(APPEND targets ${flagged})
  list(REMOVE_DUPLICATES targets)
  foreach(target IN LISTS targets)
    get_target_property(disabled ${target} DISABLE_PRECOMPILE_HEADERS)
    get_target_property(own ${target} PRECOMPILE_HEADERS)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    if(disabled OR own OR reused)
      continue()
    endif()
    _hv_pch_link_closure(${target} closure)
    if(NOT "Qt6::Core" IN_LIST closure)
      continue()
    endif()
    if("GTest::gmock" IN_LIST closure AND "Qt6::Widgets" IN_LIST closure)
      set(kind test)
    elseif("Qt6::Widgets" IN_LIST closure)
      set(kind widgets)
    else()
      set(kind core)
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      set(position pie)
    else()
      set(position pic)
    endif()
    if(kind STREQUAL "test" AND position STREQUAL "pic")
      set(kind widgets)
    endif()
    _hv_pch_donor(${kind} ${position} donor)
    target_precompile_headers(${target} REUSE_FROM ${donor})
  endforeach()
endfunction()

# Runs once the top CMakeLists.txt (and so every folder) has been read.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _hv_pch_apply)
