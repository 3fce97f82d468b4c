# Fails when the English catalogue (TS) is not what lupdate makes of the sources (SRC)
# with OPTIONS, or when any of its entries has no English.
#   cmake -DLUPDATE=... -DTS=... -DSRC=... -DOPTIONS=... -DWORK=... -P check_catalogue.cmake
file(MAKE_DIRECTORY ${WORK})
set(copy ${WORK}/ralvo_en.ts)
configure_file(${TS} ${copy} COPYONLY)
execute_process(COMMAND ${LUPDATE} ${OPTIONS} ${SRC} -ts ${copy} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "lupdate failed")
endif()
file(READ ${TS} committed)
file(READ ${copy} updated)
if(NOT committed STREQUAL updated)
  execute_process(COMMAND diff -u ${TS} ${copy})
  message(FATAL_ERROR "The catalogue is not up to date with the texts of src/: run "
                      "`cmake --build build --target update_translations` and give the new entries their English.")
endif()
string(REGEX MATCHALL "<source>[^<]*(<byte[^>]*>[^<]*)*</source>[ \n]*<translation type=\"(unfinished|vanished|obsolete)\""
       unfinished "${committed}")
list(LENGTH unfinished count)
if(count GREATER 0)
  string(REPLACE ";" "\n" listed "${unfinished}")
  message(FATAL_ERROR "${count} texts have no English (or are no longer used):\n${listed}")
endif()
