# The installed game: the executable in bin/, the data set in share/ralvo/, the desktop
# entry, the AppStream metainfo, the hicolor icons, the man page and the package's
# copyright and changelog; and the Debian package built from the same rules (CPack).
include(GNUInstallDirs)

set(RALVO_HOMEPAGE "https://ralvo.example.org" CACHE STRING "Web page named by the package and the metainfo")
set(RALVO_MAINTAINER "Ralvo developers <ralvo@example.org>" CACHE STRING "Maintainer of the Debian package")
set(RALVO_DESKTOP_DIR ${CMAKE_BINARY_DIR}/desktop)

install(TARGETS ralvo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(RALVO_DATA_SET CELL.DAT PATH.DAT Ralvo.CFG Ralvo.HLP Ralvo.en.HLP Click.wav Crash.wav Bomb.wav Splash.wav Goal.wav)
list(TRANSFORM RALVO_DATA_SET PREPEND ${CMAKE_SOURCE_DIR}/assets/)
install(FILES ${RALVO_DATA_SET} ${RALVO_QM} DESTINATION ${CMAKE_INSTALL_DATADIR}/ralvo)

install(FILES desktop/${RALVO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(desktop/${RALVO_APP_ID}.metainfo.xml.in ${RALVO_DESKTOP_DIR}/${RALVO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${RALVO_DESKTOP_DIR}/${RALVO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The pixel icon at every usual size, scaled nearest-neighbour by ralvo-art (assets/icons/).
set(RALVO_ICON_SIZES 16 24 32 48 64 128 256)
foreach(size ${RALVO_ICON_SIZES})
  install(FILES assets/icons/ralvo-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${RALVO_APP_ID}.png)
endforeach()

# The man page, built for the configured prefix (the validator below reads it) and made
# again at install time for the prefix really installed to, since it names the data
# set's folder; the changelog. Both compressed as Debian wants them (reproducibly: -n).
find_program(RALVO_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${RALVO_DESKTOP_DIR}/ralvo.6 ${RALVO_DESKTOP_DIR}/ralvo.6.gz
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${CMAKE_SOURCE_DIR}/desktop/ralvo.6.in -DPROJECT_VERSION=${PROJECT_VERSION}
          -DGZIP=${RALVO_GZIP} -DOUT_DIR=${RALVO_DESKTOP_DIR}
          -DDATA_DIR=${CMAKE_INSTALL_FULL_DATADIR}/ralvo -P ${CMAKE_SOURCE_DIR}/cmake/man_page.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/desktop/ralvo.6.in ${CMAKE_SOURCE_DIR}/cmake/man_page.cmake VERBATIM)
add_custom_command(OUTPUT ${RALVO_DESKTOP_DIR}/changelog.gz
  COMMAND ${RALVO_GZIP} -9nc ${CMAKE_SOURCE_DIR}/desktop/changelog > ${RALVO_DESKTOP_DIR}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/desktop/changelog VERBATIM)
add_custom_target(ralvo_docs ALL DEPENDS ${RALVO_DESKTOP_DIR}/ralvo.6.gz ${RALVO_DESKTOP_DIR}/changelog.gz)
if(IS_ABSOLUTE "${CMAKE_INSTALL_DATADIR}")
  set(RALVO_INSTALLED_DATA "${CMAKE_INSTALL_DATADIR}/ralvo")
else()
  set(RALVO_INSTALLED_DATA "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/ralvo")
endif()
set(RALVO_INSTALLED_MAN ${RALVO_DESKTOP_DIR}/installed)
install(CODE "execute_process(COMMAND \"${CMAKE_COMMAND}\" \"-DTEMPLATE=${CMAKE_SOURCE_DIR}/desktop/ralvo.6.in\"
  \"-DPROJECT_VERSION=${PROJECT_VERSION}\" \"-DGZIP=${RALVO_GZIP}\" \"-DOUT_DIR=${RALVO_INSTALLED_MAN}\"
  \"-DDATA_DIR=${RALVO_INSTALLED_DATA}\" -P \"${CMAKE_SOURCE_DIR}/cmake/man_page.cmake\" COMMAND_ERROR_IS_FATAL ANY)")
install(FILES ${RALVO_INSTALLED_MAN}/ralvo.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES desktop/copyright ${RALVO_DESKTOP_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ralvo)

# Debian package: `cpack -G DEB` in a build configured with CMAKE_INSTALL_PREFIX=/usr
# (see `./ralvo.sh package`). Library dependencies come from dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ralvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Ralvo developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "track-laying puzzle game (ラルボ)")
set(CPACK_PACKAGE_DESCRIPTION "A track-maintenance vehicle runs by itself along railway track laid on a grid
of boxes. Keep it alive by laying the offered next track cell ahead of it
before the time runs out, while holes, warps, turntables, marsh track,
rolling rocks and bombing aeroplanes get in the way. The interface is
Japanese or English.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
# Installed through DESTDIR, so that the install rules see the package's own prefix (the
# man page names it) rather than CPack's staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${RALVO_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${RALVO_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Japanese glyphs and Qt's Japanese button texts; the game runs without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic | fonts-japanese-gothic, qt6-translations-l10n")
include(CPack)

if(BUILD_TESTING)
  # The desktop files pass the freedesktop and AppStream validators; the man page renders
  # without a warning; a staged install plays from its own tree.
  add_test(NAME Install.DesktopEntryIsValid
           COMMAND desktop-file-validate ${CMAKE_SOURCE_DIR}/desktop/${RALVO_APP_ID}.desktop)
  add_test(NAME Install.MetainfoIsValid
           COMMAND appstreamcli validate --no-net --pedantic ${RALVO_DESKTOP_DIR}/${RALVO_APP_ID}.metainfo.xml)
  add_test(NAME Install.ManPageRendersWithoutWarnings
           COMMAND sh -c "w=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \"$0\" 2>&1 >/dev/null); [ -z \"$w\" ] || { echo \"$w\"; exit 1; }"
                   ${RALVO_DESKTOP_DIR}/ralvo.6)
  # With the automatic player a played game goes into the score table and is found again.
  if(TARGET ralvo-autoplay)
    set(RALVO_STAGED_PLAYER $<TARGET_FILE:ralvo-autoplay>)
  endif()
  add_test(NAME Install.StagedGameKeepsSettingsAndScoresPerUser
           COMMAND ${CMAKE_SOURCE_DIR}/tests/install/staged_install_test.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR}
                   ${RALVO_STAGED_PLAYER})
  set_tests_properties(Install.DesktopEntryIsValid Install.MetainfoIsValid Install.ManPageRendersWithoutWarnings
                       Install.StagedGameKeepsSettingsAndScoresPerUser PROPERTIES LABELS install)
endif()
