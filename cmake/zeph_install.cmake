# Installed layout: the program with its help file and Demo.alone in one
# folder (the program looks for its help file beside itself), links to the
# programs in bin, the manual pages in share/man/man1. cpack -G DEB packs the
# same files; dpkg-shlibdeps names the libraries they need.
set(zeph_program_folder lib/zephalin)
install(TARGETS zephalin zeph_record RUNTIME DESTINATION ${zeph_program_folder})
install(FILES ${CMAKE_BINARY_DIR}/shell/Zephalin.Hlp ${CMAKE_BINARY_DIR}/shell/Demo.alone
        DESTINATION ${zeph_program_folder})
set(zeph_link_folder ${CMAKE_BINARY_DIR}/install-links)
file(MAKE_DIRECTORY ${zeph_link_folder})
foreach(program zephalin zeph_record)
  file(CREATE_LINK ../${zeph_program_folder}/${program} ${zeph_link_folder}/${program} SYMBOLIC)
  install(FILES ${zeph_link_folder}/${program} DESTINATION bin)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/docs/man/zephalin.1 ${CMAKE_SOURCE_DIR}/docs/man/zeph_record.1
        DESTINATION share/man/man1)

set(CPACK_PACKAGE_NAME zephalin)
set(CPACK_PACKAGE_VERSION "11.0F~beta")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Full-screen service tool for SCSI disk drives")
set(CPACK_PACKAGE_CONTACT "ZEPHALIN maintainers <zephalin@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION admin)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
