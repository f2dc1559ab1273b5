# SPDX-License-Identifier: GPL-3.0-or-later
# `make deb`: a Debian package of the installed game, made by CPack. Its Depends come from the
# shared libraries the program links (dpkg-shlibdeps), so it follows the machine it is built on.
include(GNUInstallDirs)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillabee)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_CONTACT "The Quillabee developers <quillabee@packages.invalid>" CACHE STRING
    "The package's maintainer, name and address")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "touch game for young children: look after a mother and her baby")
# CPack puts the summary above it as the synopsis.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quillabee has four short activities: feeding the mother (with a juice to make
and a phone that plays songs), a doctor's checkup, a bath and a bottle of milk
at bedtime. The child drags tools onto animated characters with the mouse or a
finger; a pointing hand shows what to do next. There are no words to read,
nothing to lose and no ads; quitting and web pages wait for a grown-up.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUILL_HOMEPAGE}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# xdg-open opens the about page and finds the pictures folder; the game runs without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/deb)
# A distribution's games go in /usr/games; the program finds its share folder from there as
# from bin/, one level below the prefix.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/tests/package/games_dir.cmake)

# Debian's changelog, compressed as its policy asks.
set(QUILL_DEB_CHANGELOG ${CMAKE_BINARY_DIR}/deb-changelog/changelog.Debian.gz)
file(WRITE ${CMAKE_BINARY_DIR}/deb-changelog/changelog.Debian
"quillabee (${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}) unstable; urgency=medium

  * The first release for distributions.

 -- ${CPACK_PACKAGE_CONTACT}  Fri, 25 Dec 2026 12:00:00 +0000
")
add_custom_command(OUTPUT ${QUILL_DEB_CHANGELOG}
  COMMAND gzip -9n -f -k ${CMAKE_BINARY_DIR}/deb-changelog/changelog.Debian VERBATIM)
add_custom_target(deb_changelog ALL DEPENDS ${QUILL_DEB_CHANGELOG})
install(FILES ${QUILL_DEB_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR})
include(CPack)

# Not in the sanitizer build: the package is of the release program.
if(QUILL_TESTS AND NOT QUILL_SANITIZE)
  enable_testing()
  add_test(NAME deb_package COMMAND ${PROJECT_SOURCE_DIR}/tests/package/deb_test.sh ${CMAKE_BINARY_DIR}
           ${CMAKE_BINARY_DIR}/tests/deb-package)
  set_tests_properties(deb_package PROPERTIES TIMEOUT 600 RUN_SERIAL ON)
endif()
