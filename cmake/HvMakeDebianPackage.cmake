# Makes OUTPUT, the Debian package of the build in BUILD_DIR: a plain install
# (stripped) into STAGE, a control file, dpkg-deb. Run by the
# harborlinevpn_deb target (HvDebianPackage.cmake).
foreach(variable BUILD_DIR STAGE OUTPUT VERSION DPKG_DEB)
  if(NOT ${variable})
    message(FATAL_ERROR "HvMakeDebianPackage: ${variable} is not set (is dpkg-deb installed?)")
  endif()
endforeach()

file(REMOVE_RECURSE "${STAGE}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${STAGE}" ${CMAKE_COMMAND} --install "${BUILD_DIR}" --strip
  RESULT_VARIABLE result OUTPUT_QUIET)
if(result)
  message(FATAL_ERROR "HvMakeDebianPackage: installing into ${STAGE} failed (${result})")
endif()

execute_process(COMMAND dpkg --print-architecture
  OUTPUT_VARIABLE architecture OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
if(result OR architecture STREQUAL "")
  message(FATAL_ERROR "HvMakeDebianPackage: dpkg --print-architecture gave no architecture")
endif()

# The libraries' packages, as dpkg-shlibdeps finds them for every ELF file.
set(depends "")
if(DPKG_SHLIBDEPS)
  file(GLOB_RECURSE staged LIST_DIRECTORIES false "${STAGE}/*")
  set(elf_arguments "")
  foreach(file IN LISTS staged)
    if(IS_SYMLINK "${file}")
      continue()
    endif()
    file(READ "${file}" magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
      list(APPEND elf_arguments "-e${file}")
    endif()
  endforeach()
  set(work "${STAGE}.shlibdeps")
  file(REMOVE_RECURSE "${work}")
  file(WRITE "${work}/debian/control" "Source: harborlinevpn\n\nPackage: harborlinevpn\nArchitecture: any\n")
  execute_process(COMMAND ${DPKG_SHLIBDEPS} -O --ignore-missing-info ${elf_arguments}
    WORKING_DIRECTORY "${work}" OUTPUT_VARIABLE substitution ERROR_VARIABLE warnings RESULT_VARIABLE result)
  file(REMOVE_RECURSE "${work}")
  if(result EQUAL 0 AND substitution MATCHES "shlibs:Depends=([^\n]*)")
    set(depends "${CMAKE_MATCH_1}")
  else()
    message(WARNING "HvMakeDebianPackage: the package's dependencies are not known: ${warnings}")
  endif()
endif()

set(control "Package: harborlinevpn\n")
string(APPEND control "Version: ${VERSION}\n")
string(APPEND control "Architecture: ${architecture}\n")
string(APPEND control "Maintainer: HarborlineVPN <support@harborline.test>\n")
string(APPEND control "Section: net\n")
string(APPEND control "Priority: optional\n")
if(depends)
  string(APPEND control "Depends: ${depends}\n")
endif()
string(APPEND control "Description: HarborlineVPN desktop VPN client\n")
string(APPEND control " The HarborlineVPN window and tray application, with its privileged helper\n")
string(APPEND control " tool, its login item and its packet-tunnel extension.\n")
file(WRITE "${STAGE}/DEBIAN/control" "${control}")

get_filename_component(folder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
execute_process(
  COMMAND ${DPKG_DEB} --root-owner-group -Zgzip -z1 --build "${STAGE}" "${OUTPUT}.part"
  RESULT_VARIABLE result OUTPUT_QUIET)
if(result)
  message(FATAL_ERROR "HvMakeDebianPackage: dpkg-deb failed (${result})")
endif()
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
file(REMOVE_RECURSE "${STAGE}")
