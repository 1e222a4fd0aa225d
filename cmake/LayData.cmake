# Lays the shipped Data folder beside the built program. The files the
# program itself writes there (the editor settings and the code templates)
# are laid only when missing, so building again never takes back what the
# user changed while running from the build folder.
# Usage: cmake -DSOURCE=<dir> -DDEST=<dir> -P LayData.cmake
cmake_minimum_required(VERSION 3.21)
set(user_files editor.dlb html.tpl script.tpl css.tpl)
file(GLOB_RECURSE shipped RELATIVE "${SOURCE}" "${SOURCE}/*")
foreach(name IN LISTS shipped)
  get_filename_component(base "${name}" NAME)
  if(base IN_LIST user_files AND EXISTS "${DEST}/${name}")
    continue()
  endif()
  get_filename_component(folder "${DEST}/${name}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${SOURCE}/${name}" "${DEST}/${name}" ONLY_IF_DIFFERENT)
endforeach()
