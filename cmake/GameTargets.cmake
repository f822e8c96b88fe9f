# One place for the defaults of every target of the project.

set(GAME_ROOT ${PROJECT_SOURCE_DIR})
# AddressSanitizer's checks for the tests: a stack frame used after its function returned (a listener left on a
# local), initialisation order between files, and pointer comparisons the string functions make. The leak check
# does not follow the thread-local blocks of libraries opened at run time (the GL driver's): walking them crashed the
# leak checker's own thread at exit on a stale block address. Freed pages stay mapped rather than go back to the
# system every few seconds: the GL driver allocates and frees a frame's buffers every frame, and giving their pages
# back and faulting them in again cost a headless game run several percent of its time (no check depends on it).
set(GAME_ASAN_OPTIONS "detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:strict_string_checks=1:detect_leaks=1:intercept_tls_get_addr=0:allocator_release_to_os_interval_ms=-1")

# Debug sections go out compressed, and archives only name their objects: a full test build takes about 7 GB, not 12.
set(CMAKE_C_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_C_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")

function(game_target_defaults target)
  # The compiler's intermediate files go through pipes, not the temporary folder, which may be small.
  target_compile_options(${target} PRIVATE -Wall -Wextra -ffp-contract=off -pipe)
  if(GAME_SANITIZE AND NOT GAME_FULL_DEBUG_INFO)
    # The sanitizers' reports need only line tables, which take a fifth less compile time than full information.
    target_compile_options(${target} PRIVATE -g1)
  endif()
  target_compile_options(${target} PRIVATE -gz)
  target_link_options(${target} PUBLIC -gz)
  # GCC 12's optimiser reports overlapping copies inside std::string's own concatenation (a known false alarm of
  # -Wrestrict on "text" + string); optimised builds leave that one check out.
  target_compile_options(${target} PRIVATE
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_GREATER_EQUAL:$<CXX_COMPILER_VERSION>,12>,$<NOT:$<CONFIG:Debug>>>:-Wno-restrict>)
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
  if(GAME_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# A unity build: the target's sources compile in groups, one translation unit each, so that the headers and templates
# they share are compiled once per group, not once per source (a third of the compile time of a sanitizer build).
# tools/unity/unity_groups.py makes the groups at configure time, up to GAME_UNITY_WEIGHT lines each and never two
# sources with a file-local name in common. A source that gains such a name later may clash with its group's: rename
# it, or configure again.
function(game_unity_groups target)
  if(NOT GAME_UNITY)
    return()
  endif()
  set(list ${CMAKE_BINARY_DIR}/unity/${target}.txt)
  execute_process(COMMAND ${Python3_EXECUTABLE} ${GAME_ROOT}/tools/unity/unity_groups.py --out ${list}
                          --weight ${GAME_UNITY_WEIGHT} ${ARGN}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "unity groups of ${target}: tools/unity/unity_groups.py failed")
  endif()
  file(STRINGS ${list} lines)
  set(groups)
  set(grouped)
  foreach(line ${lines})
    string(REGEX MATCH "^([0-9]+) (.+)$" unused "${line}")
    set(group ${CMAKE_MATCH_1})
    file(RELATIVE_PATH source ${GAME_ROOT} ${CMAKE_MATCH_2})
    if(NOT group IN_LIST groups)
      list(APPEND groups ${group})
      set(text_${group} "")
    endif()
    string(APPEND text_${group} "#include \"${source}\"\n")
    list(APPEND grouped ${CMAKE_MATCH_2})
  endforeach()
  # Each group's unit names its sources relative to the repository's root, which is on every target's include path,
  # so that a unit compiled in one clone is found in the compiler cache by another.
  set(units)
  foreach(group ${groups})
    set(unit ${CMAKE_BINARY_DIR}/unity/${target}_${group}.cpp)
    file(CONFIGURE OUTPUT ${unit} CONTENT "${text_${group}}" @ONLY)
    list(APPEND units ${unit})
  endforeach()
  get_target_property(sources ${target} SOURCES)
  list(REMOVE_ITEM sources ${grouped})
  set_property(TARGET ${target} PROPERTY SOURCES ${sources} ${units})
  # GCC takes a source included into a group for a header, and warns when a class there (a test fixture's test, say)
  # uses a type of the source's anonymous namespace: inside the group's one unit that is what the source meant.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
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

# Writes the text to the file only when it differs from what the file holds, so that a build step depending on the
# file runs again only when the text changed.
function(game_write_if_changed file text)
  set(old "")
  if(EXISTS ${file})
    file(READ ${file} old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE ${file} "${text}")
  endif()
endfunction()

# A static library made of every source under the given folders of the repository.
# Sources under the folders and the files of FILES, less the files of EXCLUDE and everything under EXCLUDE_DIRS.
function(game_library name)
  cmake_parse_arguments(A "" "" "DIRS;FILES;EXCLUDE;EXCLUDE_DIRS;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  game_collect_sources(srcs ${GAME_ROOT} ${A_DIRS})
  foreach(f ${A_FILES})
    list(APPEND srcs ${GAME_ROOT}/${f})
  endforeach()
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
  game_unity_groups(${name} ${srcs})
  target_link_libraries(${name} PUBLIC ${A_PUBLIC_DEPS} PRIVATE ${A_PRIVATE_DEPS})
endfunction()

# One test executable per library: every source under tests/<folder> for the given folders.
# CTest runs it as SHARDS tests (GoogleTest's own sharding: every test runs in exactly one shard), so that the cores
# stay busy to the end of the run; COST, the suite's seconds in a sanitizer build, lets CTest start the longest
# shards first. COSTS names a table of measured GoogleTest tests (tools/measure/gtest_times.py): each test in it is a
# CTest test of its own with its seconds as COST, and the shards run every test the table does not name.
function(game_test_suite name)
  cmake_parse_arguments(A "" "SHARDS;COST;COSTS" "DIRS;EXCLUDE_DIRS;DEPS" ${ARGN})
  game_collect_sources(srcs ${GAME_ROOT}/tests ${A_DIRS})
  foreach(d ${A_EXCLUDE_DIRS})
    list(FILTER srcs EXCLUDE REGEX "^${GAME_ROOT}/tests/${d}/")
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  game_target_defaults(${name})
  game_unity_groups(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${A_DEPS} testsupport GTest::gtest GTest::gmock)
  add_dependencies(${name} bundle)
  if(NOT A_SHARDS)
    set(A_SHARDS 1)
  endif()
  if(NOT A_COST)
    set(A_COST 1)
  endif()
  # Only failures are printed, so a failing run shows them first. The software GL driver draws in the test's own
  # thread: CTest already runs a test a core, and a driver thread for every core of the machine in every test only
  # made them wait for each other.
  set(environment "GAME_BUNDLE_DIR=${CMAKE_BINARY_DIR}/bundle;GAME_TEST_TMP=${CMAKE_BINARY_DIR}/testtmp;ASAN_OPTIONS=${GAME_ASAN_OPTIONS};LSAN_OPTIONS=suppressions=${GAME_ROOT}/tests/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;GTEST_BRIEF=1;LP_NUM_THREADS=0")
  set(tests)
  set(filter "")
  if(A_COSTS)
    game_measured_tests(${name} ${A_COSTS} "${environment}" measured filter)
    list(APPEND tests ${measured})
  endif()
  math(EXPR last "${A_SHARDS} - 1")
  math(EXPR cost "(${A_COST} + ${A_SHARDS} - 1) / ${A_SHARDS}")
  foreach(shard RANGE ${last})
    if(A_SHARDS EQUAL 1)
      set(test ${name})
    else()
      set(test ${name}.${shard})
    endif()
    if(filter)
      add_test(NAME ${test} COMMAND ${name} --gtest_filter=-${filter})
    else()
      add_test(NAME ${test} COMMAND ${name})
    endif()
    set_tests_properties(${test} PROPERTIES COST ${cost}
      ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${A_SHARDS};GTEST_SHARD_INDEX=${shard}")
    list(APPEND tests ${test})
  endforeach()
  set(${name}_TESTS ${tests} PARENT_SCOPE)
endfunction()

# A CTest test for each GoogleTest test the cost table names ("Suite.Test seconds" a line, # for a comment), with
# its seconds as COST; out_tests gets their names and out_filter the GoogleTest filter that names them all.
function(game_measured_tests name table environment out_tests out_filter)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  file(STRINGS ${table} lines REGEX "^[^#]")
  set(tests)
  set(filter "")
  foreach(line ${lines})
    string(REGEX MATCH "^([^ :*?-]+) +([0-9.]+)$" match "${line}")
    if(NOT match)
      message(FATAL_ERROR "${table}: not a test and its seconds: ${line}")
    endif()
    set(test ${name}.${CMAKE_MATCH_1})
    add_test(NAME ${test} COMMAND ${name} --gtest_filter=${CMAKE_MATCH_1})
    set_tests_properties(${test} PROPERTIES COST ${CMAKE_MATCH_2} ENVIRONMENT "${environment}")
    list(APPEND tests ${test})
    if(filter)
      string(APPEND filter ":")
    endif()
    string(APPEND filter ${CMAKE_MATCH_1})
  endforeach()
  set(${out_tests} ${tests} PARENT_SCOPE)
  set(${out_filter} "${filter}" PARENT_SCOPE)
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
  game_unity_groups(${name} ${srcs})
  target_compile_definitions(${name} PRIVATE GAME_SOURCE_DIR="${GAME_ROOT}")
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark_main)
endfunction()

# The folders under classes/client/view/gui that hold families of screens: every one but the UI framework's own and
# the screen kit's.
function(game_screen_dirs out)
  set(framework boardanimation buttons components framework headers kit scenes shell tabs textinput widgets)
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
