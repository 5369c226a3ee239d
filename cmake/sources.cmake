# The converter's sources, listed once for both builds: the native programs (CMakeLists.txt) and
# the page's WebAssembly module (web/CMakeLists.txt). Every .cpp under a room, subfolders
# included, except tests and the programs' mains. The web build leaves out src/io, which handles
# files on disk, and the command line's run (run_conversion.cpp) that uses it; it converts bytes
# held in memory through driver/convert_bytes.cpp. scripts/check_includes keeps its files off io/.
#
# Sets KESTREL_CORE_SOURCES (driver, io, pdb, formats, importers, text), KESTREL_WEB_SOURCES (the same
# without io and run_conversion.cpp) and KESTREL_SHOW_SOURCES (the viewer's views and its run,
# without its main).
get_filename_component(KESTREL_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

file(GLOB_RECURSE KESTREL_CORE_SOURCES CONFIGURE_DEPENDS
  ${KESTREL_SOURCE_ROOT}/src/driver/*.cpp
  ${KESTREL_SOURCE_ROOT}/src/io/*.cpp
  ${KESTREL_SOURCE_ROOT}/src/pdb/*.cpp
  ${KESTREL_SOURCE_ROOT}/src/formats/*.cpp
  ${KESTREL_SOURCE_ROOT}/src/importers/*.cpp
  ${KESTREL_SOURCE_ROOT}/src/text/*.cpp)
list(FILTER KESTREL_CORE_SOURCES EXCLUDE REGEX "(_test|/main)\\.cpp$")

set(KESTREL_WEB_SOURCES ${KESTREL_CORE_SOURCES})
list(FILTER KESTREL_WEB_SOURCES EXCLUDE REGEX "/src/io/|/src/driver/run_conversion\\.cpp$")

file(GLOB_RECURSE KESTREL_SHOW_SOURCES CONFIGURE_DEPENDS ${KESTREL_SOURCE_ROOT}/src/show/*.cpp)
list(FILTER KESTREL_SHOW_SOURCES EXCLUDE REGEX "(_test|/main)\\.cpp$")
