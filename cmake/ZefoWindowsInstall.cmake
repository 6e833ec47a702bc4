# The shipped Windows folder: `cmake --install` puts snapHost.exe into bin/ with everything it
# loads beside it, so that the folder runs after a move and without any environment:
#   the engine and compkit, Qt's DLLs and the GCC runtime's (from the unpacked Qt's bin/ and
#   runtime/), Tesseract's and Leptonica's DLLs, the platform, image and icon plugins in their
#   folders, a qt.conf that points Qt's plugin path at the program's folder (and so away from any
#   Qt the machine has), and the language data of text recognition in tessdata/.
# ZEFO_TESSDATA names the folder holding eng.traineddata and chi_sim.traineddata (Debian's).
set(ZEFO_TESSDATA /usr/share/tesseract-ocr/5/tessdata CACHE PATH
    "folder with the eng and chi_sim traineddata files shipped beside snapHost.exe")

install(TARGETS snapHost shotengine compkit RUNTIME DESTINATION bin LIBRARY DESTINATION bin)

get_target_property(_qtcore Qt5::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(_qtbin ${_qtcore} DIRECTORY)
get_filename_component(_qtprefix ${_qtbin} DIRECTORY)
foreach(_module Core Gui Widgets Network Svg)
  install(FILES ${_qtbin}/Qt5${_module}.dll DESTINATION bin)
endforeach()
file(GLOB _runtime ${_qtprefix}/runtime/*.dll)
install(FILES ${_runtime} DESTINATION bin)

get_target_property(_tesseract Tesseract::libtesseract IMPORTED_LOCATION_RELEASE)
get_target_property(_leptonica leptonica IMPORTED_LOCATION_RELEASE)
install(FILES ${_tesseract} ${_leptonica} DESTINATION bin)

install(FILES ${_qtprefix}/plugins/platforms/qwindows.dll DESTINATION bin/platforms)
install(FILES ${_qtprefix}/plugins/imageformats/qsvg.dll ${_qtprefix}/plugins/imageformats/qico.dll
        ${_qtprefix}/plugins/imageformats/qgif.dll ${_qtprefix}/plugins/imageformats/qjpeg.dll
        DESTINATION bin/imageformats)
install(FILES ${_qtprefix}/plugins/iconengines/qsvgicon.dll DESTINATION bin/iconengines)
install(FILES ${_qtprefix}/plugins/styles/qwindowsvistastyle.dll DESTINATION bin/styles)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/windows/qt.conf DESTINATION bin)
install(FILES ${ZEFO_TESSDATA}/eng.traineddata ${ZEFO_TESSDATA}/chi_sim.traineddata
        DESTINATION bin/tessdata)
