# cpack.cmake: the Debian package (scripts/package runs cpack with it). Its run-time
# dependencies are read off the programs by dpkg-shlibdeps, not listed by hand. As a Debian
# game its programs go in /usr/games (scripts/package sets KX_BINDIR); they find the data
# set as ../share/kxboard from there as from bin.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kxboard)
set(CPACK_PACKAGE_VERSION ${KX_VERSION})
set(CPACK_PACKAGE_CONTACT "${KX_MAINTAINER} <${KX_MAINTAINER_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "map board for a five-nation WWII game played by mail")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KX_WEBSITE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "kxboard shows a zoomable world map of land areas and sea zones. With the
mouse the player places, drags and deletes the pieces of the UK, Germany,
Japan, Russia and the US, sets control markers, sees each nation's income and
the areas in combat, writes a plain-text turn report to send to the other
players and keeps the whole board in a game file.

Started from the desktop menu it keeps its games in a folder of the player's
own, kxboard in the documents folder. kxplay runs the same board from a
script, with no window, and kxturn writes its reports from a terminal.")
include(CPack)
