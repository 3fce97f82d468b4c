# Writes the man page for one install prefix: OUT_DIR/ralvo.6 from TEMPLATE, naming the
# installed data set as DATA_DIR, and OUT_DIR/ralvo.6.gz compressed as Debian wants it
# (reproducibly: gzip -n). Run at build time for the configured prefix, and again at
# install time for the prefix really installed to (cmake --install --prefix ...).
#   cmake -DTEMPLATE=ralvo.6.in -DOUT_DIR=dir -DDATA_DIR=/usr/share/ralvo -DPROJECT_VERSION=2.0.0 -DGZIP=gzip -P man_page.cmake
foreach(var IN ITEMS TEMPLATE OUT_DIR DATA_DIR PROJECT_VERSION GZIP)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "man_page.cmake needs -D${var}=...")
  endif()
endforeach()
configure_file(${TEMPLATE} ${OUT_DIR}/ralvo.6 @ONLY)
execute_process(COMMAND ${GZIP} -9nc ${OUT_DIR}/ralvo.6 OUTPUT_FILE ${OUT_DIR}/ralvo.6.gz RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gzip failed on ${OUT_DIR}/ralvo.6")
endif()
