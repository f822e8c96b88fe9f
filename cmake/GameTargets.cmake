# One place for the defaults of every target of the project.

set(GAME_ROOT ${PROJECT_SOURCE_DIR})
# AddressSanitizer's checks for the tests: a stack frame used after its function returned (a listener left on a
# local), initialisation order between files, and pointer comparisons the string functions make. The leak check
# does not follow the thread-local blocks of libraries opened at run time (the GL driver's): walking them crashed the
# leak checker's own thread at exit on a stale block address.
set(GAME_ASAN_OPTIONS "detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:strict_string_checks=1:detect_leaks=1:intercept_tls_get_addr=0")

# Debug sections go out compressed, and archives only name their objects: a full test build takes about 7 GB, not 12.
set(CMAKE_C_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_C_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")

function(game_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -ffp-contract=off -gz)
  # GCC 12's optimiser reports overlapping copies inside std::string's own concatenation (a known false alarm of
  # -Wrestrict on "text" + string); optimised builds leave that one check out.
  target_compile_options(${target} PRIVATE
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_GREATER_EQUAL:$<CXX_COMPILER_VERSION>,12>,$<NOT:$<CONFIG:Debug>>>:-Wno-restrict>)
  target_link_options(${target} PUBLIC -gz)
  if(GAME_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_include_directories(${target} PUBLIC ${GAME_ROOT})
  if(GAME_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=undefined
                                             -fno-omit-frame-pointer -ffunction-sections -fdata-sections)
    # A section per function and per datum lets the linker drop what no one calls. Position-dependent executables
    # need no run-time relocations for the sanitizers' per-check data, a third of each test binary otherwise.
    target_link_options(${target} PUBLIC -fsanitize=address,undefined -no-pie -Wl,--gc-sections)
  endif()
  if(GAME_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

function(game_collect_sources out root)
  set(srcs)
  foreach(d ${ARGN})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${root}/${d}/*.cpp ${root}/${d}/*.c)
    list(APPEND srcs ${s})
  endforeach()
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# Compiles every layout text source under SOURCES (<folder>/<name>.sgbt, at any depth) with the layout compiler
# COMPILER into OUT/<folder>/<name>.sgbi; sub-layout sources are looked up under LAYOUTS (default SOURCES), frames
# checked against art/sheets. Sets the variable named by out to the compiled files.
function(game_compile_layouts out)
  cmake_parse_arguments(A "" "COMPILER;SOURCES;OUT;LAYOUTS" "DEPENDS" ${ARGN})
  if(NOT A_LAYOUTS)
    set(A_LAYOUTS ${A_SOURCES})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${A_SOURCES}/*.sgbt)
  set(outputs)
  foreach(source ${sources})
    file(RELATIVE_PATH name ${A_SOURCES} ${source})
    string(REGEX REPLACE "\\.sgbt$" ".sgbi" name ${name})
    set(output ${A_OUT}/${name})
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:${A_COMPILER}> compile ${source}
              -o ${output} --layouts ${A_LAYOUTS} --sheets ${GAME_ROOT}/art/sheets
      DEPENDS ${A_COMPILER} ${sources} ${A_DEPENDS}
      COMMENT "Compiling layout ${name}"
      VERBATIM)
    list(APPEND outputs ${output})
  endforeach()
  set(${out} ${outputs} PARENT_SCOPE)
endfunction()

# A static library made of every source under the given folders of the repository.
# Sources under the folders, less the files of EXCLUDE and everything under EXCLUDE_DIRS.
function(game_library name)
  cmake_parse_arguments(A "" "" "DIRS;EXCLUDE;EXCLUDE_DIRS;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  game_collect_sources(srcs ${GAME_ROOT} ${A_DIRS})
  foreach(x ${A_EXCLUDE})
    list(REMOVE_ITEM srcs ${GAME_ROOT}/${x})
  endforeach()
  foreach(d ${A_EXCLUDE_DIRS})
    list(FILTER srcs EXCLUDE REGEX "^${GAME_ROOT}/${d}/")
  endforeach()
  if(NOT srcs)
    set(srcs ${GAME_ROOT}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${srcs})
  game_target_defaults(${name})
  target_link_libraries(${name} PUBLIC ${A_PUBLIC_DEPS} PRIVATE ${A_PRIVATE_DEPS})
endfunction()

# One test executable per library: every source under tests/<folder> for the given folders.
function(game_test_suite name)
  cmake_parse_arguments(A "" "" "DIRS;EXCLUDE_DIRS;DEPS" ${ARGN})
  game_collect_sources(srcs ${GAME_ROOT}/tests ${A_DIRS})
  foreach(d ${A_EXCLUDE_DIRS})
    list(FILTER srcs EXCLUDE REGEX "^${GAME_ROOT}/tests/${d}/")
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  game_target_defaults(${name})
  # Committed fixtures (such as the match traces) are read from the source tree.
  target_compile_definitions(${name} PRIVATE GAME_SOURCE_DIR="${GAME_ROOT}")
  target_link_libraries(${name} PRIVATE ${A_DEPS} testsupport GTest::gtest GTest::gmock)
  add_dependencies(${name} bundle)
  add_test(NAME ${name} COMMAND ${name})
  # Only failures are printed, so a failing run shows them first.
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "GAME_BUNDLE_DIR=${CMAKE_BINARY_DIR}/bundle;GAME_TEST_TMP=${CMAKE_BINARY_DIR}/testtmp;ASAN_OPTIONS=${GAME_ASAN_OPTIONS};LSAN_OPTIONS=suppressions=${GAME_ROOT}/tests/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;GTEST_BRIEF=1")
endfunction()

# One benchmark executable per library.
function(game_bench_suite name)
  cmake_parse_arguments(A "" "" "DIRS;EXCLUDE_DIRS;DEPS" ${ARGN})
  game_collect_sources(srcs ${GAME_ROOT}/bench ${A_DIRS})
  foreach(d ${A_EXCLUDE_DIRS})
    list(FILTER srcs EXCLUDE REGEX "^${GAME_ROOT}/bench/${d}/")
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  game_target_defaults(${name})
  target_compile_definitions(${name} PRIVATE GAME_SOURCE_DIR="${GAME_ROOT}")
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark_main)
endfunction()

# The folders under classes/client/view/gui that hold families of screens: every one but the UI framework's own.
function(game_screen_dirs out)
  set(framework boardanimation buttons components framework headers scenes tabs textinput widgets)
  file(GLOB entries LIST_DIRECTORIES true RELATIVE ${GAME_ROOT} CONFIGURE_DEPENDS ${GAME_ROOT}/classes/client/view/gui/*)
  set(dirs)
  foreach(e ${entries})
    get_filename_component(leaf ${e} NAME)
    if(IS_DIRECTORY ${GAME_ROOT}/${e} AND NOT leaf IN_LIST framework)
      list(APPEND dirs ${e})
    endif()
  endforeach()
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()
