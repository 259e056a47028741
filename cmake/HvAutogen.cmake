# Qt's code generators only for the targets that need them.
#
# CMAKE_AUTOMOC and friends are on for the whole project, and CMake then gives
# every target an autogen step and a moc translation unit, even when the
# target declares no QObject at all (most test programs and small libraries).
# Each of those steps costs a process start and a compile. Once the whole
# project is known, every target of ours is looked at:
#
#   AUTOMOC stays on where a source, or the header beside a source with the
#   same base name, holds Q_OBJECT, Q_GADGET or Q_NAMESPACE, or where a
#   source includes a moc file itself. These are the files moc itself would
#   read.
#   AUTORCC stays on where a .qrc file is among the sources, AUTOUIC where a
#   .ui file is. (qt_add_resources() runs rcc itself.)
#
# A target that needs moc but is missed fails to link (undefined vtable or
# staticMetaObject), never silently. A target whose settings must be left as
# they are says so:
#   set_target_properties(<target> PROPERTIES HV_AUTOGEN_KEEP ON)

define_property(TARGET PROPERTY HV_AUTOGEN_KEEP
  BRIEF_DOCS "Leave the target's AUTOMOC, AUTOUIC and AUTORCC as they are"
  FULL_DOCS "Set on a target whose Qt code generators must not be switched off.")

set(_HV_MOC_MACROS "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
set(_HV_MOC_INCLUDE "#[ \t]*include[ \t]*[\"<](moc_[^\">]+|[^\">]+\\.moc)[\">]")

# TRUE in `out` when moc has something to do for one of `sources`, given
# relative to `dir`.
function(_hv_sources_need_moc dir sources out)
  set(${out} FALSE PARENT_SCOPE)
  foreach(source IN LISTS sources)
    if(source MATCHES "[$<>]")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${dir}" NORMALIZE OUTPUT_VARIABLE path)
    if(NOT path MATCHES "\\.(c|cc|cpp|cxx|h|hh|hpp|hxx)$" OR NOT EXISTS "${path}")
      continue()
    endif()
    set(files "${path}")
    if(path MATCHES "\\.(c|cc|cpp|cxx)$")
      cmake_path(REMOVE_EXTENSION path LAST_ONLY OUTPUT_VARIABLE stem)
      foreach(ext IN ITEMS .h .hh .hpp .hxx _p.h)
        if(EXISTS "${stem}${ext}")
          list(APPEND files "${stem}${ext}")
        endif()
      endforeach()
    endif()
    foreach(file IN LISTS files)
      file(STRINGS "${file}" hits REGEX "${_HV_MOC_MACROS}|${_HV_MOC_INCLUDE}" LIMIT_COUNT 1)
      if(hits)
        set(${out} TRUE PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endforeach()
endfunction()

function(_hv_autogen_trim target)
  get_target_property(keep ${target} HV_AUTOGEN_KEEP)
  get_target_property(imported ${target} IMPORTED)
  get_target_property(type ${target} TYPE)
  if(keep OR imported OR type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  if(NOT sources)
    set(sources "")
  endif()
  get_target_property(automoc ${target} AUTOMOC)
  if(automoc)
    _hv_sources_need_moc("${dir}" "${sources}" needs_moc)
    if(NOT needs_moc)
      set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    endif()
  endif()
  if(NOT sources MATCHES "\\.qrc(;|$)")
    set_target_properties(${target} PROPERTIES AUTORCC OFF)
  endif()
  if(NOT sources MATCHES "\\.ui(;|$)")
    set_target_properties(${target} PROPERTIES AUTOUIC OFF)
  endif()
endfunction()

function(_hv_autogen_apply_in dir)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    _hv_autogen_trim(${target})
  endforeach()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    _hv_autogen_apply_in("${subdir}")
  endforeach()
endfunction()

function(_hv_autogen_apply)
  _hv_autogen_apply_in("${CMAKE_SOURCE_DIR}")
endfunction()

# Runs once the top CMakeLists.txt (and so every folder) has been read.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _hv_autogen_apply)
