# Writes the launcher for the prefix being installed to, straight into its
# place, so the build folder holds no copy that depends on the prefix. Run
# from install(CODE) with TEMPLATE, BINDIR, APPSDIR, ICONSDIR and
# QV_DESKTOP_ID set, after the icons; CMAKE_INSTALL_PREFIX is the one given to
# cmake --install.
foreach(var BINDIR APPSDIR ICONSDIR)
  if(NOT IS_ABSOLUTE "${${var}}")
    set(${var} "${CMAKE_INSTALL_PREFIX}/${${var}}")
  endif()
endforeach()
set(program "${BINDIR}/qvx10")
cmake_path(NORMAL_PATH program)
# The program is one Exec argument, quoted as the program quotes it when it
# writes its own entry: in double quotes, with '"', '`', '$' and '\' escaped,
# then as a desktop-entry string (each '\' doubled) in which '%' is "%%";
# a path holding '%' (and no '=') goes behind /usr/bin/env, since a desktop
# may look for the program under its path as written, "%%" and all.
string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" quoted "${program}")
string(REPLACE "\\" "\\\\" quoted "\"${quoted}\"")
string(REPLACE "%" "%%" QV_EXEC "${quoted}")
if(program MATCHES "%" AND NOT program MATCHES "=")
  set(QV_EXEC "/usr/bin/env ${QV_EXEC}")
endif()
set(entry "${APPSDIR}/${QV_DESKTOP_ID}.desktop")
cmake_path(NORMAL_PATH entry)
message(STATUS "Installing: $ENV{DESTDIR}${entry}")
configure_file("${TEMPLATE}" "$ENV{DESTDIR}${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")

# The desktop's indexes of those folders, so that the menu and the file
# managers' "Open With" offer the program at once. An install into a staging
# folder (DESTDIR), as a package build makes, leaves that to the package's
# triggers; an icon folder without an index is read as it is.
if("$ENV{DESTDIR}" STREQUAL "")
  find_program(update_desktop_database update-desktop-database)
  if(update_desktop_database)
    execute_process(COMMAND "${update_desktop_database}" -q "${APPSDIR}")
  endif()
  find_program(update_icon_cache gtk-update-icon-cache)
  if(update_icon_cache AND EXISTS "${ICONSDIR}/hicolor/icon-theme.cache")
    execute_process(COMMAND "${update_icon_cache}" -q -t "${ICONSDIR}/hicolor")
  endif()
endif()
