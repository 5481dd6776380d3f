# The Debian package quorvel-crm_<version>_<arch>.deb, made by CPack from what
# cmake/Install.cmake installs. scripts/package.sh (`make package`) builds it from a release
# build of its own.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel-crm)
set(CPACK_PACKAGE_VENDOR Quorvel)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quorvel CRM maintainers <crm@quorvel.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "contact manager for sales calls on medical practices")
set(CPACK_PACKAGE_DESCRIPTION
    "Quorvel CRM keeps the practices a field sales representative calls on,
the people who work there and e-mail templates in one SQLite file on the
user's computer. It imports them from spreadsheet workbooks, lists and
filters them, and writes e-mails from the best matching template for the
desktop's mail program to send.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The runtime dependencies are the libraries the program links, as dpkg-shlibdeps names
# them, so the list follows the build instead of being kept by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Every Debian package carries its copyright and changelog; the changelog's newest entry
# is this release.
execute_process(COMMAND date -u -R -d ${QUORVEL_RELEASE_DATE}
                OUTPUT_VARIABLE release_date_rfc2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
configure_file(${QUORVEL_DATA_DIR}/changelog.in ${QUORVEL_GENERATED_DATA_DIR}/changelog @ONLY)
quorvel_gzip(changelog)
install(FILES ${QUORVEL_DATA_DIR}/copyright ${QUORVEL_GENERATED_DATA_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})

include(CPack)
