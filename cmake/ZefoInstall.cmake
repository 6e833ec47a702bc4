# The shipping layout: `cmake --install` puts the three programs and the libraries each of them
# loads into one folder, bin/, as the messenger ships them:
#   render    + zefo_cef (the CEF runtime)
#   snapHost  + shotengine + compkit
#   castprobe + vantucore
# Every one finds its libraries through the run path $ORIGIN, so the folder can be moved as a
# whole. Outside libraries (Qt, V8) stay where the system has them. Test-only builds (the runtime
# with another API hash, the scriptable engine, the recording SDK) are not installed.
# CPack makes an archive of the folder (cpack in the build folder: zefo_aux-<version>-Linux.tar.gz).
set(ZEFO_SHIPPED_PROGRAMS render snapHost castprobe)
set(ZEFO_SHIPPED_LIBRARIES zefo_cef shotengine compkit vantucore)

set_target_properties(${ZEFO_SHIPPED_PROGRAMS} ${ZEFO_SHIPPED_LIBRARIES} PROPERTIES
  INSTALL_RPATH "$ORIGIN")

install(TARGETS ${ZEFO_SHIPPED_PROGRAMS} ${ZEFO_SHIPPED_LIBRARIES}
  RUNTIME DESTINATION bin
  LIBRARY DESTINATION bin)

set(CPACK_PACKAGE_NAME zefo_aux)
set(CPACK_PACKAGE_VERSION 1.0.0.1)
set(CPACK_PACKAGE_VENDOR Zefo)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Zefo auxiliary programs: render, snapHost, castprobe")
set(CPACK_GENERATOR TGZ)
include(CPack)
