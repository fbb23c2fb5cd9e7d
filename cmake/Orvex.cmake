# Shared build helpers: warnings, libraries, programs and tests of the suite.

add_library(orvex_warnings INTERFACE)
target_compile_options(orvex_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual
  -Wimplicit-fallthrough $<$<BOOL:${ORVEX_WERROR}>:-Werror>
  # GCC 12 reports overlapping copies inside std::string at -O3 that cannot happen, and strings of
  # braced temporaries "maybe uninitialized" once they are inlined there; neither is a real use.
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<CONFIG:Release>,$<BOOL:${ORVEX_BENCHMARKS}>>:-Wno-maybe-uninitialized>)

# orvex_library(NAME [SOURCES...] [DEPS...]) builds a static library whose
# headers are included as "folder/file.h" from src/.
function(orvex_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE orvex_warnings ${ARG_PRIVATE_DEPS})
endfunction()

# Programs carry the C++ runtime in themselves: a command-line program then starts in about half the
# time, as it loads no shared libstdc++. The sanitizer build keeps the shared one.
add_library(orvex_static_runtime INTERFACE)
if(NOT CMAKE_CXX_FLAGS MATCHES "sanitize")
  target_link_options(orvex_static_runtime INTERFACE -static-libstdc++ -static-libgcc)
endif()

# orvex_program(NAME SOURCES... DEPS...) builds a program into bin/ and installs it.
function(orvex_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} orvex_warnings orvex_static_runtime)
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# orvex_test(NAME SOURCES ... DEPS ... [LABELS ...] [PARTS filter ...]): with PARTS, each GoogleTest
# filter runs as a ctest of its own (NAME_part1 ...) beside NAME with the rest, so that long cases
# run in parallel.
function(orvex_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS;PARTS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} orvex_test_support GTest::gtest GTest::gtest_main
                        orvex_warnings)
  set(tests ${name})
  if(ARG_PARTS)
    list(JOIN ARG_PARTS ":" all)
    add_test(NAME ${name} COMMAND ${name} --gtest_filter=-${all})
    set(index 0)
    foreach(part ${ARG_PARTS})
      math(EXPR index "${index} + 1")
      add_test(NAME ${name}_part${index} COMMAND ${name} --gtest_filter=${part})
      list(APPEND tests ${name}_part${index})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${tests} PROPERTIES
    # Each test keeps the drive letters and aliases of its scratch directories to itself, away from
    # the user's own.
    ENVIRONMENT "ORVEX_BIN=${CMAKE_BINARY_DIR}/bin;ORVEX_DATA=${ORVEX_DATA_DIR};ORVEX_SOURCE=${PROJECT_SOURCE_DIR};XDG_STATE_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}.state"
    TIMEOUT 600)
  if(ARG_LABELS)
    set_tests_properties(${tests} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()

# Every folder of src/ and tests/ that has a CMakeLists.txt joins the build.
function(orvex_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
