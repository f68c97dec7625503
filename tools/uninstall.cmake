# Removes what an install put down, file by file from its manifest, then the
# game's own folders that are left empty (never shared ones such as
# share/icons/hicolor/16x16/apps). The manifest holds the paths without the
# DESTDIR of a staged install: give the same DESTDIR again. `make uninstall` runs it:
#   DESTDIR=... cmake -DMANIFEST=build/install_manifest.txt -P tools/uninstall.cmake
if(NOT MANIFEST OR NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "No install manifest at \"${MANIFEST}\": nothing was installed from this build.")
endif()
file(STRINGS "${MANIFEST}" installed)
set(gameDirs "")
foreach(file IN LISTS installed)
  set(file "$ENV{DESTDIR}${file}")
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    file(REMOVE "${file}")
    message(STATUS "Removed ${file}")
  endif()
  # Every folder between the file and the game's data folder share/dunehold.
  get_filename_component(dir "${file}" DIRECTORY)
  while(dir MATCHES "/share/dunehold(/.*)?$")
    list(APPEND gameDirs "${dir}")
    get_filename_component(dir "${dir}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES gameDirs)
# Deepest first, so a folder is empty once its own folders are gone.
list(SORT gameDirs ORDER DESCENDING)
foreach(dir IN LISTS gameDirs)
  file(GLOB left "${dir}/*" "${dir}/.*")
  if(IS_DIRECTORY "${dir}" AND NOT left)
    file(REMOVE_RECURSE "${dir}")
  endif()
endforeach()
# The menu entry's folder names the data folder the icon cache lives under.
foreach(file IN LISTS installed)
  if(file MATCHES "^(.*)/applications/dunehold\\.desktop$")
    set(DATADIR "${CMAKE_MATCH_1}")
    include("${CMAKE_CURRENT_LIST_DIR}/icon-cache.cmake")
  endif()
endforeach()
