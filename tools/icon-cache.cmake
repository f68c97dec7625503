# Refreshes the icon theme's cache under DATADIR after the game's icons were put
# down or taken away, so a desktop shows the change without a new login (menu
# entries need no cache: the entry names no file types). Nothing for a staged install
# (DESTDIR): its package refreshes it on the target. A missing tool is skipped.
if(NOT "$ENV{DESTDIR}" STREQUAL "" OR NOT DATADIR)
  return()
endif()
find_program(ICON_CACHE gtk-update-icon-cache)
if(ICON_CACHE AND IS_DIRECTORY "${DATADIR}/icons/hicolor")
  execute_process(COMMAND "${ICON_CACHE}" --quiet --ignore-theme-index --force "${DATADIR}/icons/hicolor"
                  RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
  if(failed)
    message(STATUS "The icon cache of ${DATADIR}/icons/hicolor was not refreshed (${failed})")
  endif()
endif()
