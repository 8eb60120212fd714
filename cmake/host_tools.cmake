# The programs the build runs: gbk_table_gen (the GBK table), embed_pictures (the pictures
# as pixels) and kvdtool (packing the shipped data). A native build makes and runs its own;
# ICU, the authority for GBK, builds its GBK table and checks it in the tests.
#
# A cross build cannot run what it makes and has neither ICU nor giflib nor libpng: it runs
# the tools of a native build of this project, the folder KALVON_HOST_TOOLS (tools/build-windows
# makes one), and still builds a kvdtool of its own to ship.
#
# Either way the custom commands name the tools through these variables, which hold target
# names: KALVON_HOST_GBK_TABLE_GEN, KALVON_HOST_EMBED_PICTURES, KALVON_HOST_KVDTOOL.
if(NOT CMAKE_CROSSCOMPILING)
  find_package(ICU REQUIRED COMPONENTS uc)
  set(KALVON_HOST_GBK_TABLE_GEN gbk_table_gen)
  set(KALVON_HOST_EMBED_PICTURES embed_pictures)
  set(KALVON_HOST_KVDTOOL kvdtool)
  return()
endif()

set(KALVON_HOST_TOOLS "" CACHE PATH
    "Native build folder of this project whose gbk_table_gen, embed_pictures and kvdtool run here")
if(NOT IS_DIRECTORY "${KALVON_HOST_TOOLS}")
  message(FATAL_ERROR "A cross build runs the build-time tools of a native build: configure "
                      "with -DKALVON_HOST_TOOLS=<native build folder> (tools/build-windows does)")
endif()
foreach(tool gbk_table_gen embed_pictures kvdtool)
  add_executable(host_${tool} IMPORTED)
  # They run on this machine, not under the emulator.
  set_target_properties(host_${tool} PROPERTIES IMPORTED_LOCATION ${KALVON_HOST_TOOLS}/${tool}
                                                CROSSCOMPILING_EMULATOR "")
  string(TOUPPER ${tool} name)
  set(KALVON_HOST_${name} host_${tool})
endforeach()
