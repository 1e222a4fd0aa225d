# Writes the launcher for the prefix being installed to, straight into its
# place, so the build folder holds no copy that depends on the prefix. Run
# from install(CODE) with TEMPLATE, BINDIR, APPSDIR and QV_DESKTOP_ID set;
# CMAKE_INSTALL_PREFIX is the one given to cmake --install.
foreach(var BINDIR APPSDIR)
  if(NOT IS_ABSOLUTE "${${var}}")
    set(${var} "${CMAKE_INSTALL_PREFIX}/${${var}}")
  endif()
endforeach()
set(program "${BINDIR}/qvx10")
cmake_path(NORMAL_PATH program)
# The program is one Exec argument, quoted as the program quotes it when it
# writes its own entry: in double quotes, with '"', '`', '$' and '\' escaped,
# then as a desktop-entry string (each '\' doubled) in which '%' is "%%".
string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" quoted "${program}")
string(REPLACE "\\" "\\\\" quoted "\"${quoted}\"")
string(REPLACE "%" "%%" QV_EXEC "${quoted}")
set(entry "${APPSDIR}/${QV_DESKTOP_ID}.desktop")
cmake_path(NORMAL_PATH entry)
message(STATUS "Installing: $ENV{DESTDIR}${entry}")
configure_file("${TEMPLATE}" "$ENV{DESTDIR}${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
