# One static library per folder, one test binary per test folder, programs into bin/.

# What scripts/run builds: the programs and the set-up's tools, without the tests and benchmarks.
add_custom_target(vorn_programs)

# vorn_library(<name> SOURCES ... [LIBS ...])
function(vorn_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
endfunction()

# vorn_program(<name> SOURCES ... [LIBS ...])
function(vorn_program name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VORN_BIN_DIR})
  add_dependencies(vorn_programs ${name})
endfunction()

# vorn_test(<name> SOURCES ... [LIBS ...]) - a Qt Test binary run by ctest offscreen.
function(vorn_test name)
  cmake_parse_arguments(A "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE vorn_testsupport Qt6::Test ${A_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${A_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VORN_SOURCE_DIR=${PROJECT_SOURCE_DIR};VORN_REGISTRY_STRICT=1")
endfunction()

# vorn_registers_header(<target> PROGRAM <program> HEADER <file> FUNCTION <name>)
# Writes <file> beside the calling folder's binaries: the inline <name>() that registers what the
# program's main.cpp registers, and closes the registry as it does, read from that main.cpp at every
# configure. The INTERFACE library <target> carries the header's folder and the program's libraries,
# so a test linking it opens what a library added to main.cpp brings, without a change of its own.
function(vorn_registers_header target)
  cmake_parse_arguments(A "" "PROGRAM;HEADER;FUNCTION" "" ${ARGN})
  get_target_property(sources ${A_PROGRAM} SOURCES)
  get_target_property(source_dir ${A_PROGRAM} SOURCE_DIR)
  list(FILTER sources INCLUDE REGEX "main\\.cpp$")
  cmake_path(ABSOLUTE_PATH sources BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE main)
  file(RELATIVE_PATH main_name ${PROJECT_SOURCE_DIR} ${main})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${main})
  file(STRINGS ${main} includes REGEX "^#include \"[a-z]+/.*register_[a-z_]+\\.h\"")
  file(STRINGS ${main} calls REGEX "^[ ]*vorn::([a-z_:]+::register_[a-z_]+|setRegistryComplete)\\(.*\\);")
  string(JOIN "\n" includes ${includes})
  string(JOIN "\n" calls ${calls})
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${A_HEADER}
    CONTENT "#pragma once\n// Made from ${main_name} by CMake.\n#include \"platform/base/registry_complete.h\"\n${includes}\n\ninline void ${A_FUNCTION}()\n{\n${calls}\n}\n")
  get_target_property(libs ${A_PROGRAM} LINK_LIBRARIES)
  add_library(${target} INTERFACE)
  target_include_directories(${target} INTERFACE ${CMAKE_CURRENT_BINARY_DIR})
  target_link_libraries(${target} INTERFACE ${libs})
endfunction()
