# What the Windows build ships beside the program: 使用说明.txt, the short note on how to
# unpack and start it, as GBK text with CR LF line ends; and, once the program is built
# (target kalvon), the target windows_package, which zips kalvon.exe (without its debugging
# information), 配置文件/ and the note into Kalvon-五金-windows.zip.
set(KALVON_WINDOWS_README ${CMAKE_BINARY_DIR}/使用说明.txt)
set(readme_source ${PROJECT_SOURCE_DIR}/assets/使用说明.txt)
add_custom_command(OUTPUT ${KALVON_WINDOWS_README}
  COMMAND ${KALVON_HOST_KVDTOOL} text ${readme_source} ${KALVON_WINDOWS_README}
  DEPENDS ${KALVON_HOST_KVDTOOL} $<TARGET_FILE:${KALVON_HOST_KVDTOOL}> ${readme_source}
  COMMENT "Writing 使用说明.txt" VERBATIM)
add_custom_target(windows_readme ALL DEPENDS ${KALVON_WINDOWS_README})

if(NOT TARGET kalvon)
  return()
endif()
set(KALVON_WINDOWS_ZIP ${CMAKE_BINARY_DIR}/Kalvon-五金-windows.zip)
set(staging ${CMAKE_BINARY_DIR}/package)
# Names in the zip are UTF-8 and flagged so; the archiver reads them in the locale's
# character set, hence the UTF-8 locale.
add_custom_target(windows_package
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${staging} ${KALVON_WINDOWS_ZIP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${staging}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:kalvon> ${KALVON_WINDOWS_README} ${staging}
  COMMAND ${CMAKE_STRIP} --strip-all ${staging}/$<TARGET_FILE_NAME:kalvon>
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${KALVON_DATA_DIR} ${staging}/配置文件
  COMMAND ${CMAKE_COMMAND} -E chdir ${staging} ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8
          ${CMAKE_COMMAND} -E tar cf ${KALVON_WINDOWS_ZIP} --format=zip
          $<TARGET_FILE_NAME:kalvon> 使用说明.txt 配置文件
  BYPRODUCTS ${KALVON_WINDOWS_ZIP}
  COMMENT "Zipping Kalvon-五金-windows.zip" VERBATIM)
add_dependencies(windows_package kalvon shipped_data windows_readme)
