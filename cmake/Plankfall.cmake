# Shared build settings and the library helper.
add_library(plankfall_warnings INTERFACE)
option(PLANKFALL_WERROR "Treat warnings in our own code as errors" OFF)
target_compile_options(plankfall_warnings INTERFACE -Wall -Wextra $<$<BOOL:${PLANKFALL_WERROR}>:-Werror>)

# plankfall_library(NAME [RECURSE] DIRS dir... DEPS target...)
# Builds every .cpp of the folders into a static library (an interface library while a folder
# has no sources yet). The project root is the include root: #include "engine/core/Object.h".
function(plankfall_library name)
  cmake_parse_arguments(ARG "RECURSE" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    if(ARG_RECURSE)
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.c)
    else()
      file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.c)
    endif()
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE plankfall_warnings)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# plankfall_embed_content(TARGET DIR dir): builds every dir/**/*.json into TARGET, read back by
# its path in the source tree through content/Embedded.h. Editing a file rebuilds one source;
# adding or removing one re-runs CMake through the glob.
function(plankfall_embed_content target)
  cmake_parse_arguments(ARG "" "DIR" "" ${ARGN})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${ARG_DIR}/*.json)
  set(script ${PROJECT_SOURCE_DIR}/cmake/EmbedContent.cmake)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_embedded.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DDIR=${ARG_DIR} -DOUT=${out} -P ${script}
    DEPENDS ${files} ${script}
    COMMENT "Embedding ${ARG_DIR}/**/*.json"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()

# plankfall_test(NAME DIR dir DEPS target...): one GoogleTest binary per test folder.
function(plankfall_test name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gtest GTest::gmock plankfall_warnings)
  target_compile_definitions(${name} PRIVATE
    PLANKFALL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    PLANKFALL_BINARY="$<TARGET_FILE:plankfall>")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "PLANKFALL_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
