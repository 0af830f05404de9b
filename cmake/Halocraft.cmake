# Helpers shared by the CMake files of the tree.

# Adds every subdirectory of the current source directory that has a CMakeLists.txt.
function(hc_add_subdirectories)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# hc_add_plugin(NAME SOURCES...): one plug-in module, build/plugins/NAME.so.
# It exports only EntryPointFunc and DllMain; the engine inside it stays its own.
function(hc_add_plugin name)
  add_library(${name} MODULE ${ARGN})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${HC_PLUGIN_DIR}
    BUILD_RPATH "$ORIGIN"
    INSTALL_RPATH "$ORIGIN")
  target_link_libraries(${name} PRIVATE hc_engine glbridge)
  target_link_options(${name} PRIVATE
    -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/plugin.map
    -Wl,-Bsymbolic
    # The two entry points live in the engine's static library and nothing in
    # the module calls them: pull them in. The version script alone decides
    # what is exported (excluding the archives' symbols would hide them too).
    -Wl,--undefined=EntryPointFunc -Wl,--undefined=DllMain)
  set_property(GLOBAL APPEND PROPERTY HC_PLUGINS ${name})
endfunction()

# hc_add_gtest(NAME SOURCES... [LIBS libs...]): a GoogleTest executable registered with CTest.
function(hc_add_gtest name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock ${T_LIBS})
  target_compile_definitions(${name} PRIVATE
    HC_PLUGIN_DIR="${HC_PLUGIN_DIR}"
    HC_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    HC_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endfunction()
