# The program as a Debian package, ${CMAKE_BINARY_DIR}/packages/harborlinevpn.deb:
# what an update installs on Linux, and what the local run's fake back end
# serves as the update package. Made on demand only
# (cmake --build <build> --target harborlinevpn_deb): staging, stripping and
# packing the whole program takes a while, so no ordinary build does it.
#
# The package holds what a plain install puts under the configured prefix
# (the program, its web-engine module, the helper tool with its units and
# configuration, the login item and the packet-tunnel extension), with the
# Debian packages of the libraries they link as its dependencies.
set(HV_DEBIAN_PACKAGE ${CMAKE_BINARY_DIR}/packages/harborlinevpn.deb)
set(hv_debian_package_targets
  HarborlineVPN hv_webengine com.volix.mac.helpertool HarborlineVPNLauncher com_volix_mac_packet_tunnel)
foreach(standin hv_standin_pfctl hv_standin_launchctl)
  if(TARGET ${standin})
    list(APPEND hv_debian_package_targets ${standin})
  endif()
endforeach()
find_program(HV_DPKG_DEB dpkg-deb)
find_program(HV_DPKG_SHLIBDEPS dpkg-shlibdeps)
add_custom_command(
  OUTPUT ${HV_DEBIAN_PACKAGE}
  COMMAND ${CMAKE_COMMAND}
    -DBUILD_DIR=${CMAKE_BINARY_DIR}
    -DSTAGE=${CMAKE_BINARY_DIR}/packages/stage
    -DOUTPUT=${HV_DEBIAN_PACKAGE}
    -DVERSION=${PROJECT_VERSION}
    -DDPKG_DEB=${HV_DPKG_DEB}
    -DDPKG_SHLIBDEPS=${HV_DPKG_SHLIBDEPS}
    -P ${CMAKE_CURRENT_LIST_DIR}/HvMakeDebianPackage.cmake
  DEPENDS ${hv_debian_package_targets} ${CMAKE_CURRENT_LIST_DIR}/HvMakeDebianPackage.cmake
  COMMENT "Packing the program as packages/harborlinevpn.deb"
  VERBATIM)
add_custom_target(harborlinevpn_deb DEPENDS ${HV_DEBIAN_PACKAGE})
