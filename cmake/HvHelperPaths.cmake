# Where the privileged helper tool is installed and what it reads: the one
# place these paths are decided. The helper's compiled-in defaults, its
# systemd units, its configuration file and the client's socket path are all
# made from these values.
#
# They are absolute and fixed when the build is configured: the helper reads
# its configuration from a compiled-in path and the unit starts it by its full
# path. So the install prefix is chosen at configure time
# (-DCMAKE_INSTALL_PREFIX=/usr for a distribution package, DESTDIR for a
# staging root) and an install under another --prefix is refused.
include(GNUInstallDirs)
set(HV_HELPER_LABEL com.volix.mac.helpertool)
set(HV_HELPER_INSTALL_DIR ${CMAKE_INSTALL_LIBEXECDIR}/harborlinevpn)
set(HV_HELPER_EXECUTABLE ${CMAKE_INSTALL_FULL_LIBEXECDIR}/harborlinevpn/${HV_HELPER_LABEL})
# /etc for the prefix /usr, PREFIX/etc otherwise (GNUInstallDirs' rule).
set(HV_HELPER_CONFIG_DIR ${CMAKE_INSTALL_FULL_SYSCONFDIR}/${HV_HELPER_LABEL})
set(HV_HELPER_CONFIG_FILE ${HV_HELPER_CONFIG_DIR}/helper.conf)
# systemd's runtime folder is /run whatever the install prefix.
set(HV_HELPER_SOCKET /run/${HV_HELPER_LABEL}.sock)
# Relative to the install prefix, so that a DESTDIR install keeps them inside.
set(HV_HELPER_UNIT_DIR lib/systemd/system)
set(HV_HELPER_POLKIT_DIR ${CMAKE_INSTALL_DATADIR}/polkit-1/actions)
# The application the helper lets in: where HarborlineVPN/app installs it.
set(HV_HELPER_ALLOWED_CLIENT ${CMAKE_INSTALL_FULL_BINDIR}/HarborlineVPN)

# Runs first in every install (of any component): an install prefix other
# than the configured one would put the files where the units, the
# configuration and the compiled-in paths do not look.
cmake_path(SET hv_configured_prefix NORMALIZE "${CMAKE_INSTALL_PREFIX}/")
install(CODE "
  cmake_path(SET hv_install_prefix NORMALIZE \"\${CMAKE_INSTALL_PREFIX}/\")
  if(NOT hv_install_prefix STREQUAL \"${hv_configured_prefix}\")
    message(FATAL_ERROR \"This build was configured for the install prefix ${CMAKE_INSTALL_PREFIX}, \"
      \"and the helper's units, configuration and compiled-in paths name folders under it. \"
      \"To install under \${CMAKE_INSTALL_PREFIX}, reconfigure with \"
      \"-DCMAKE_INSTALL_PREFIX=\${CMAKE_INSTALL_PREFIX} and build again \"
      \"(use DESTDIR to install into a staging root).\")
  endif()
" ALL_COMPONENTS)
