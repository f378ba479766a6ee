# What `cmake --install` puts in place, and the Debian package made of it
# (`cpack -G DEB` in the build folder; packaging/build-deb does it all):
#   <bindir>/whiskerwell                        the program (the package's
#                                               bindir is games: /usr/games)
#   <libdir>/whiskerwell/libwhiskerwell_game.so  the game, private to it
#   <datadir>/whiskerwell/Resources/            pictures, sounds, animations, fonts
#   <datadir>/whiskerwell/tour.txt              the headless tour
#   <datadir>/applications, metainfo, icons     the menu entry, the software
#                                               centres' description, the icon
#   <mandir>/man6/whiskerwell.6.gz, <docdir>     the manual page, copyright, changelog

set(WW_APP_ID "org.whiskerwell.Whiskerwell")
set(WW_PACKAGE_MAINTAINER "Whiskerwell developers <whiskerwell@example.org>"
    CACHE STRING "The package's maintainer, as \"Name <address>\"")
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The program finds its library through a path relative to itself.
file(RELATIVE_PATH _ww_lib_from_bin "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_LIBDIR}/whiskerwell")
set_target_properties(whiskerwell PROPERTIES INSTALL_RPATH "$ORIGIN/${_ww_lib_from_bin}")
install(TARGETS whiskerwell RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS whiskerwell_game LIBRARY DESTINATION ${WW_INSTALL_LIBDIR} NAMELINK_SKIP)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/Resources/ DESTINATION ${WW_INSTALL_DATADIR}/Resources)
install(FILES ${PROJECT_SOURCE_DIR}/tests/tour.txt DESTINATION ${WW_INSTALL_DATADIR})

# The menu entry names the program by its full path (a game's folder,
# /usr/games, is not on every PATH), made when installing so that it holds
# for whatever prefix the game is installed under.
install(CODE "
  set(WW_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/whiskerwell\")
  configure_file(\"${PROJECT_SOURCE_DIR}/packaging/${WW_APP_ID}.desktop.in\"
                 \"${CMAKE_BINARY_DIR}/packaging/${WW_APP_ID}.desktop\" @ONLY)
  file(INSTALL \"${CMAKE_BINARY_DIR}/packaging/${WW_APP_ID}.desktop\"
       DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")")
install(FILES packaging/${WW_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(n 16 22 24 32 48 64 128 192 256 512)
  install(FILES packaging/icons/whiskerwell-${n}.png RENAME whiskerwell.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${n}x${n}/apps)
endforeach()
install(FILES packaging/icon.svg RENAME whiskerwell.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The manual page and the changelog compressed as Debian wants them (gzip -9n:
# the best compression, no time stamp); the copyright file with the fonts'
# licences after it.
set(_ww_pkg "${CMAKE_BINARY_DIR}/packaging")
configure_file(packaging/changelog.in ${_ww_pkg}/changelog @ONLY)
configure_file(packaging/copyright.in ${_ww_pkg}/copyright.head @ONLY)
set(_ww_font_licenses fonts-comfortaa fonts-urw-base35 fonts-dejavu-core)
set(_ww_copyright_parts ${_ww_pkg}/copyright.head)
foreach(f ${_ww_font_licenses})
  list(APPEND _ww_copyright_parts ${PROJECT_SOURCE_DIR}/assets/fonts/licenses/${f}.copyright)
endforeach()
add_custom_command(OUTPUT ${_ww_pkg}/whiskerwell.6.gz ${_ww_pkg}/changelog.gz ${_ww_pkg}/copyright
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/whiskerwell.6 > ${_ww_pkg}/whiskerwell.6.gz
  COMMAND gzip -9n -c ${_ww_pkg}/changelog > ${_ww_pkg}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E cat ${_ww_copyright_parts} > ${_ww_pkg}/copyright
  DEPENDS packaging/whiskerwell.6 ${_ww_pkg}/changelog ${_ww_copyright_parts}
  VERBATIM)
add_custom_target(ww_package_documents ALL
  DEPENDS ${_ww_pkg}/whiskerwell.6.gz ${_ww_pkg}/changelog.gz ${_ww_pkg}/copyright)
install(FILES ${_ww_pkg}/whiskerwell.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES packaging/lintian-overrides RENAME whiskerwell
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides)
install(FILES ${_ww_pkg}/changelog.gz ${_ww_pkg}/copyright
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/whiskerwell)

# The Debian package: whiskerwell_<version>_<arch>.deb. Its dependencies are
# the libraries the program and the game link (dpkg-shlibdeps finds them)
# and the OpenGL and EGL libraries SDL opens while running.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME whiskerwell)
set(CPACK_PACKAGE_VENDOR "The Whiskerwell developers")
set(CPACK_PACKAGE_CONTACT "${WW_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "kitten-care game for young children")
# (one string: a list's ";" would be lost)
set(CPACK_PACKAGE_DESCRIPTION "A cartoon kitten is looked after in seven activities: a bath, a health
check, feeding, nose care, a treadmill run, trampoline jumping and a
dress-up with a photo, reached from a home screen and a park map. It is
played with one finger or the mouse. The game talks to the child, shows
what to do, praises and celebrates every finished task.")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1")
include(CPack)
