# desktopentry.cmake: the menu entry, written when it is installed, so that it starts the board
# by its full installed path: a menu need not have the programs' folder (/usr/games) on PATH.
# Run by install(CODE) with KX_DESKTOP_SOURCE (the template), KX_DESKTOP_WORK (a folder of the
# build) and KX_BINDIR; CMAKE_INSTALL_PREFIX is the prefix being installed to (cmake --install
# --prefix, or the package's /usr), DESTDIR put before it as for every installed file.
set(program "${CMAKE_INSTALL_PREFIX}/${KX_BINDIR}/kxboard")
if(NOT IS_ABSOLUTE "${program}")
  message(FATAL_ERROR "the menu entry needs an absolute prefix, not ${CMAKE_INSTALL_PREFIX}")
endif()
# TryExec is a plain string value; Exec's program is quoted when it holds more than letters,
# digits and / . _ + -, with the Exec escapes inside the quotes, then the string escape of the
# backslashes, as the desktop entry format says.
string(REPLACE "\\" "\\\\" KX_DESKTOP_TRYEXEC "${program}")
set(KX_DESKTOP_EXEC "${program}")
if(NOT program MATCHES "^[A-Za-z0-9/._+-]+$")
  set(quoted "${program}")
  foreach(c "\\" "\"" "`" "$")
    string(REPLACE "${c}" "\\${c}" quoted "${quoted}")
  endforeach()
  string(REPLACE "%" "%%" quoted "${quoted}")
  string(REPLACE "\\" "\\\\" quoted "${quoted}")
  set(KX_DESKTOP_EXEC "\"${quoted}\"")
endif()
# Made in a folder of its own, as two installs to different prefixes may run at once.
string(RANDOM LENGTH 12 run)
set(made "${KX_DESKTOP_WORK}/${run}")
configure_file("${KX_DESKTOP_SOURCE}" "${made}/kxboard.desktop" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE FILES "${made}/kxboard.desktop")
file(REMOVE_RECURSE "${made}")
