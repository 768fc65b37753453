# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `make package` (CPack's DEB generator) turns what
# `cmake --install` puts in place into kwintel_VERSION_ARCH.deb, installed
# under /usr. Only what the install rules name goes in: the two programs,
# the desktop entry, the icons, the metainfo, the manual pages and the two
# files Debian asks of every package, below.
find_program(GZIP gzip REQUIRED)
set(kwintel_paquet kwintel)
set(kwintel_mainteneur "The Kwintel developers <kwintel@example.org>")

configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND ${GZIP} -9n -c ${CMAKE_BINARY_DIR}/packaging/changelog > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog ${CMAKE_CURRENT_LIST_DIR}/changelog.in
  COMMENT "Compressing the package's changelog")
add_custom_target(kwintel_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${kwintel_paquet})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${kwintel_paquet})
set(CPACK_PACKAGE_VENDOR "The Kwintel developers")
set(CPACK_PACKAGE_CONTACT ${kwintel_mainteneur})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "gem-swapping puzzle game with 31 levels")
# CPack indents these lines and turns the blank one into the " ." Debian wants.
set(CPACK_PACKAGE_DESCRIPTION
  "Swap two neighbouring gems to line up three or more of one colour: the line
is removed, the gems above fall, straight down or sliding past obstacles, and
every new line the fall makes is removed in turn.

Cells carry layers to clear and locks to open across 31 levels. A hint, a
robot that plays by itself, an easy mode that marks every possible swap, and
a fast mode are one key away. The game speaks English and French.")
# Install under DESTDIR with the prefix /usr, so what the install computes from
# the prefix (the desktop entry's command) names the installed path.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${kwintel_mainteneur})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://kwintel.example.org/)
# The libraries come from dpkg-shlibdeps; the fonts the overlays and the About
# dialog are drawn with are no library.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation2)
# Qt runs through XWayland without it, natively with it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)

if(KWINTEL_BUILD_TESTS AND NOT KWINTEL_SANITIZE)
  # Builds the package from the tree the other tests ran on and looks inside;
  # nothing a sanitizer would add to.
  find_program(DPKG_DEB dpkg-deb)
  find_program(LINTIAN lintian)
endif()
if(KWINTEL_BUILD_TESTS AND NOT KWINTEL_SANITIZE AND DPKG_DEB)
  add_test(NAME packaging_debian_package
    COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND}
            -DCONFIG=${CMAKE_BINARY_DIR}/CPackConfig.cmake
            -DDOSSIER=${CMAKE_BINARY_DIR}/packaging/test
            -DDPKG_DEB=${DPKG_DEB} -DLINTIAN=${LINTIAN}
            -DPAQUET=${kwintel_paquet} -DVERSION=${PROJECT_VERSION}
            -DJEUX=${KWINTEL_INSTALL_GAMESDIR}
            -P ${CMAKE_CURRENT_LIST_DIR}/VerifierPaquet.cmake)
  set_tests_properties(packaging_debian_package PROPERTIES TIMEOUT 600)
endif()
