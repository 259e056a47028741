# Where the privileged helper tool is installed and what it reads: the one
# place these paths are decided. The helper's compiled-in defaults, its
# systemd units, its configuration file and the client's socket path are all
# made from these values.
include(GNUInstallDirs)
set(HV_HELPER_LABEL com.volix.mac.helpertool)
set(HV_HELPER_INSTALL_DIR ${CMAKE_INSTALL_LIBEXECDIR}/harborlinevpn)
set(HV_HELPER_EXECUTABLE ${CMAKE_INSTALL_FULL_LIBEXECDIR}/harborlinevpn/${HV_HELPER_LABEL})
set(HV_HELPER_CONFIG_DIR ${CMAKE_INSTALL_FULL_SYSCONFDIR}/${HV_HELPER_LABEL})
set(HV_HELPER_CONFIG_FILE ${HV_HELPER_CONFIG_DIR}/helper.conf)
# systemd's runtime folder is /run whatever the install prefix.
set(HV_HELPER_SOCKET /run/${HV_HELPER_LABEL}.sock)
# Relative to the install prefix, so that a DESTDIR or prefix install keeps them inside.
set(HV_HELPER_UNIT_DIR lib/systemd/system)
set(HV_HELPER_POLKIT_DIR ${CMAKE_INSTALL_DATADIR}/polkit-1/actions)
# The application the helper lets in.
set(HV_HELPER_ALLOWED_CLIENT ${CMAKE_INSTALL_FULL_BINDIR}/HarborlineVPN)
