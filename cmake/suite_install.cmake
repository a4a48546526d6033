# Where `cmake --install` puts the suite, by the conventions of a Linux
# distribution, relative to the prefix (the tree can be moved as a whole:
# the programs find each other from their own folder, kits/dos/program_search.h):
#
#   bin/                    the commands a user types
#   lib/textsuite/          the programs only other programs start
#   share/man/man1, man5    the manual pages (gzipped, as Debian keeps them)
#   share/applications/     a desktop entry for each of the two applications
#   share/doc/textsuite/    the README, the copyright and the results files
#
# The programs carry their data (settings, clips, sample lotteries) inside
# them: mkdata writes it out into a data folder.
include(GNUInstallDirs)

set(SUITE_USER_COMMANDS numbix numbfile remaker lottostats tickex folio marketeer quotefeed
    mkdata samplestocks drawings2lot stockchart)
set(SUITE_INNER_PROGRAMS halver presets tickedit tickprint)
if(TARGET stockstats)
  list(APPEND SUITE_USER_COMMANDS stockstats)
endif()

install(TARGETS ${SUITE_USER_COMMANDS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ${SUITE_INNER_PROGRAMS} RUNTIME DESTINATION lib/textsuite)

# Manual pages: one in section 1 for every command of bin/, section 5 for
# the files a user writes or imports. Written in man's own markup under
# man/, their @VERSION@ the project's, gzipped into the build.
file(GLOB suite_man_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/man/*.[15])
set(suite_man_pages)
foreach(page ${suite_man_sources})
  get_filename_component(name ${page} NAME)
  string(REGEX REPLACE ".*\\." "" section ${name})
  set(out ${CMAKE_BINARY_DIR}/man/${name}.gz)
  add_custom_command(OUTPUT ${out}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
                     COMMAND sh -c "sed 's/@VERSION@/${PROJECT_VERSION}/' '${page}' | gzip -9nc > '${out}'"
                     DEPENDS ${page} VERBATIM)
  list(APPEND suite_man_pages ${out})
  install(FILES ${out} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${suite_man_pages})

install(FILES ${PROJECT_SOURCE_DIR}/packaging/numbix.desktop ${PROJECT_SOURCE_DIR}/packaging/marketeer.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/assets/results/powerball-draws.csv
              ${PROJECT_SOURCE_DIR}/assets/results/megamillions-draws.csv
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

# The changelog Debian asks of every package (of a native one: changelog.gz),
# from the version.
set(suite_changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
string(TIMESTAMP suite_build_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE ${CMAKE_BINARY_DIR}/packaging/changelog
     "textsuite (${PROJECT_VERSION}) unstable; urgency=medium\n\n"
     "  * Release ${PROJECT_VERSION}.\n\n"
     " -- textsuite maintainers <maintainers@users.noreply.c-seed-a3e73bef.example>  ${suite_build_date}\n")
add_custom_command(OUTPUT ${suite_changelog}
                   COMMAND sh -c "gzip -9nc '${CMAKE_BINARY_DIR}/packaging/changelog' > '${suite_changelog}'"
                   DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${suite_changelog})
install(FILES ${suite_changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# `make package`: a Debian package of the above, its dependencies found
# from the binaries by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME textsuite)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "textsuite maintainers <maintainers@users.noreply.c-seed-a3e73bef.example>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen lottery analyser and stock tracker for the terminal")
set(CPACK_PACKAGE_DESCRIPTION
    "Two full-screen text-mode applications for an 80 x 25 terminal, with keyboard\n"
    "and mouse: Ballvane (numbix), a lottery number analyser with its file builder,\n"
    "converter and a backtest of its strategies against chance; and THE MARKETEER\n"
    "(marketeer, tickex), a stock-price tracker with moving averages, buy and sell\n"
    "signals, charts, a portfolio manager and a price-file import.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEB_COMPONENT_INSTALL OFF)
include(CPack)
