# The Windows package: tarnwick2-VERSION-win64.zip with both programs, the README and the
# licence, made with every build of the Windows programs (./build-windows.sh).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(TW_WINDOWS_ZIP ${PROJECT_BINARY_DIR}/tarnwick2-${PROJECT_VERSION}-win64.zip)
add_custom_command(OUTPUT ${TW_WINDOWS_ZIP}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/make_windows_zip.py ${TW_WINDOWS_ZIP}
          tarnwick2-${PROJECT_VERSION}
          tarnwick2.exe=$<TARGET_FILE:tarnwick2> tarnwick2-cli.exe=$<TARGET_FILE:tarnwick2-cli>
          README.txt=text:${PROJECT_SOURCE_DIR}/README.md LICENSE.txt=text:${PROJECT_SOURCE_DIR}/LICENSE
  DEPENDS tarnwick2 tarnwick2-cli ${PROJECT_SOURCE_DIR}/tools/make_windows_zip.py ${PROJECT_SOURCE_DIR}/README.md
          ${PROJECT_SOURCE_DIR}/LICENSE
  COMMENT "Packing ${TW_WINDOWS_ZIP}" VERBATIM)
add_custom_target(windows_zip ALL DEPENDS ${TW_WINDOWS_ZIP})
