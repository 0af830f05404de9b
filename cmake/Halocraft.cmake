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

# hc_add_plugin(NAME [TEST] SOURCES...): one plug-in module, build/plugins/NAME.so.
# It exports only EntryPointFunc and DllMain; the engine inside it stays its own.
# A module of the family carries the resources of its row in the modules'
# property table, found by NAME: the build writes its resource store (linked
# into the module's resource section) and its resource script, compiled into
# build/plugins/NAME.res. A TEST module is built in build/test-modules
# without resources, out of the users' sight.
function(hc_add_plugin name)
  cmake_parse_arguments(P "TEST" "" "" ${ARGN})
  add_library(${name} MODULE ${P_UNPARSED_ARGUMENTS})
  if(P_TEST)
    # Beside the tests, finding the bridge in build/plugins.
    set_target_properties(${name} PROPERTIES
      LIBRARY_OUTPUT_DIRECTORY ${HC_TEST_MODULE_DIR}
      BUILD_RPATH "${HC_PLUGIN_DIR}")
  else()
    set_target_properties(${name} PROPERTIES
      LIBRARY_OUTPUT_DIRECTORY ${HC_PLUGIN_DIR}
      BUILD_RPATH "$ORIGIN")
  endif()
  set_target_properties(${name} PROPERTIES PREFIX "" INSTALL_RPATH "$ORIGIN")
  target_link_libraries(${name} PRIVATE hc_engine glbridge)
  target_link_options(${name} PRIVATE
    -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/plugin.map
    -Wl,-Bsymbolic
    # The two entry points live in the engine's static library and nothing in
    # the module calls them: pull them in. The version script alone decides
    # what is exported (excluding the archives' symbols would hide them too).
    -Wl,--undefined=EntryPointFunc -Wl,--undefined=DllMain)
  if(P_TEST)
    return()
  endif()

  set(res ${HC_RESOURCE_DIR}/${name})
  add_custom_command(OUTPUT ${res}.store ${res}.rc
    COMMAND hc_resource_tool ${name} ${HC_SPLASH_BMP} ${res}.store ${res}.rc
    DEPENDS hc_resource_tool ${HC_SPLASH_BMP}
    COMMENT "Resources of ${name}")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/ResourceSection.cpp.in ${res}.section.cpp @ONLY)
  set_source_files_properties(${res}.section.cpp PROPERTIES OBJECT_DEPENDS ${res}.store)
  target_sources(${name} PRIVATE ${res}.section.cpp)
  add_custom_command(OUTPUT ${HC_PLUGIN_DIR}/${name}.res
    COMMAND ${HC_WINDRES} --preprocessor=${HC_CPP} -i ${res}.rc -O res
            -o ${HC_PLUGIN_DIR}/${name}.res
    DEPENDS ${res}.rc ${HC_SPLASH_BMP}
    COMMENT "Resource file ${name}.res")
  add_custom_target(${name}_res ALL DEPENDS ${HC_PLUGIN_DIR}/${name}.res)
  add_dependencies(${name} ${name}_res)
  set_property(GLOBAL APPEND PROPERTY HC_PLUGINS ${name})
endfunction()

# hc_add_gtest(NAME SOURCES... [LIBS libs...]): a GoogleTest executable registered with CTest.
function(hc_add_gtest name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock ${T_LIBS})
  target_compile_definitions(${name} PRIVATE
    HC_PLUGIN_DIR="${HC_PLUGIN_DIR}"
    HC_TEST_MODULE_DIR="${HC_TEST_MODULE_DIR}"
    HC_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    HC_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endfunction()
