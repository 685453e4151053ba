# Compiler settings shared by every target of the project.
# Warnings stop the build in the project's presets and CI (which build
# through them); a plain configure keeps them as warnings, so a compiler or
# optimisation level the project does not test cannot stop a build.
option(CLIENT_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wno-missing-field-initializers
  $<$<BOOL:${CLIENT_WARNINGS_AS_ERRORS}>:-Werror>
  $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
  # GCC 12 at -O3 reports std::string concatenation as overlapping memcpy
  # (a known false positive of its -Wrestrict).
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>
  # GCC 12's optimiser takes a string in its own small buffer, or an engaged
  # std::optional, for a read of an uninitialised value wherever it inlines
  # one (libstdc++ tells it otherwise from GCC 13, bug 109299); the debug and
  # sanitizer builds, which CI runs, keep the warning.
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>,$<NOT:$<CONFIG:Debug>>>:-Wno-maybe-uninitialized>)

# Battles must play the same bits in every build: no preset may fuse a
# multiply and an add into one rounding (seeded logs are compared byte for
# byte across builds and machines). GCC fuses only when it optimises, so its
# unoptimised builds compile as they are.
add_compile_options(
  "$<$<NOT:$<AND:$<CXX_COMPILER_ID:GNU>,$<CONFIG:Debug>>>:-ffp-contract=off>")

# A whole-program optimised GCC build inlines the whole program under one
# budget: by default the program may grow by 40 % and the early inliner takes
# calls of up to 14 instructions, which left the engine's small reads (a
# handle's look-up, a kept placement, a span of digits) and the battle's
# helpers called out of line in every frame. The release build takes a
# larger budget: a 2 x 30 battle's steps run 2 % fewer instructions, 4 %
# fewer reads and writes and 4 % fewer instruction-cache misses, and won 9 of
# 10 interleaved runs (docs/game.md). A larger one still (a program twice
# the size) ran no faster. Inlining changes no result: every build plays the
# same bits.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_INTERPROCEDURAL_OPTIMIZATION)
  set(client_inline_budget
    --param=max-inline-insns-auto=60 --param=early-inlining-insns=30 --param=inline-unit-growth=80)
  # The link runs the whole-program inliner, so it takes the budget too.
  # Having inlined std::string's copies across the program, GCC 12 reports
  # their 16-byte in-place buffer as overflowed by the longer branch it
  # cannot rule out (the false positives its -Wrestrict gives at -O3 too);
  # every source still compiles with those warnings on.
  add_compile_options("$<$<CONFIG:Release>:${client_inline_budget}>")
  add_link_options("$<$<CONFIG:Release>:${client_inline_budget};-Wno-stringop-overflow;-Wno-stringop-overread>")
endif()

# LLVM's linker links a test binary in about a tenth of the time GNU ld
# takes (seven seconds against seventy), and a build links some fifty. A
# whole-program optimised GCC build keeps GNU ld, which carries GCC's
# link-time plugin.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" CLIENT_HAS_LLD)
if(CLIENT_HAS_LLD AND NOT (CMAKE_INTERPROCEDURAL_OPTIMIZATION AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU"))
  add_link_options(-fuse-ld=lld)
endif()

# A debug link of a test binary takes about three gigabytes, as does a
# sanitizer link; as many links at once as there are cores can exhaust the
# memory of a build machine (the kernel then kills the linker). Links share a
# pool sized by memory instead.
# CLIENT_LINK_JOBS sets the pool's size where several builds share one
# machine.
set(CLIENT_LINK_JOBS "" CACHE STRING "Links at once (empty: one for every 5 GB of memory)")
cmake_host_system_information(RESULT client_memory_mb QUERY TOTAL_PHYSICAL_MEMORY)
math(EXPR client_link_jobs "${client_memory_mb} / 5000")
if(CLIENT_LINK_JOBS)
  set(client_link_jobs ${CLIENT_LINK_JOBS})
endif()
if(client_link_jobs LESS 1)
  set(client_link_jobs 1)
endif()
set_property(GLOBAL APPEND PROPERTY JOB_POOLS client_link=${client_link_jobs})
set(CMAKE_JOB_POOL_LINK client_link)

# Precompiled headers. A debug build spent about half of each source's
# compile time parsing the same standard-library, JSON, GoogleTest and engine
# headers. Each group of targets parses them once instead: KIND names the
# group and its header, cmake/precompiled/KIND.h, which the group's own
# target precompiled_KIND compiles and the group's targets reuse (one
# compiled header of a hundred-odd megabytes per group, not per target).
# A reusing target must define every macro the group's target does, and
# those the headers read the same way: the engine's libraries below the
# renderer (no SDL defines) form `engine`, the game's folders, apps and
# benchmarks `game`, and the test programs above the engine `test`. Sources
# still include what they use; a build with the option off checks that.
# The optimised preset builds without them: there an -O3 build spends its
# time optimising, not parsing, and GCC 12 reports std::string work as a copy
# past its object (-Wstringop-overflow, -Warray-bounds) in sources whose
# standard headers come from a precompiled header, while the same sources
# compile clean parsing their own.
option(CLIENT_PRECOMPILED_HEADERS "Parse the headers every source includes once per group of targets" ON)

# The group KIND, its header compiled with the libraries given.
function(client_precompiled_group kind)
  if(CLIENT_PRECOMPILED_HEADERS)
    add_library(precompiled_${kind} OBJECT ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
    target_include_directories(precompiled_${kind} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(precompiled_${kind} PRIVATE ${ARGN} project_warnings)
    target_precompile_headers(precompiled_${kind} PRIVATE
      ${PROJECT_SOURCE_DIR}/cmake/precompiled/${kind}.h)
  endif()
endfunction()

function(client_precompiled_headers target kind)
  if(CLIENT_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} REUSE_FROM precompiled_${kind})
  endif()
endfunction()

# Adds a library named NAME built from every .cpp in the calling folder.
# Extra arguments are the libraries it links publicly.
function(client_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN} PRIVATE project_warnings)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# Adds one GoogleTest executable NAME from every .cpp in the calling folder;
# each TEST becomes its own ctest entry, so each runs in its own process.
# Its main (tests/main) gives each process a temporary data folder; a test
# of the core alone (CORE_ONLY), which has no data folder, keeps
# GoogleTest's own main so that it links nothing above the core.
# PRECOMPILED names its group of precompiled headers: `test` unless given,
# `engine` for CORE_ONLY.
function(client_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "CORE_ONLY" "PRECOMPILED" "")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  if(arg_CORE_ONLY)
    set(main GTest::gtest_main)
  else()
    set(main client_test_main)
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${arg_UNPARSED_ARGUMENTS} GTest::gmock ${main}
    project_warnings)
  target_compile_definitions(${name} PRIVATE
    CLIENT_ASSETS_DIR="${CLIENT_ASSETS_DIR}")
  if(NOT arg_PRECOMPILED)
    if(arg_CORE_ONLY)
      set(arg_PRECOMPILED engine)
    else()
      set(arg_PRECOMPILED test)
    endif()
  endif()
  client_precompiled_headers(${name} ${arg_PRECOMPILED})
  # A case's time limit guards against a hang, not a slow machine: the
  # runner's cases play whole client runs and take minutes when every core is
  # busy with the rest of the suite.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# The game's folders, under game/: each is an object library of its own .cpp
# files, and all of them form the one `game` library (the subsystems use each
# other's records in both directions). Their headers are included without
# the game/ prefix ("lobby/Page_Main.h"): game/ is on the include path of
# everything that links `game`, and never of the engine's libraries.
set(CLIENT_GAME_FOLDERS shell protocol title rewards cards battle battle_ui campaign lobby story
    card_ui synthesis shop purchase equipment social modes growth tools)

function(client_game_library)
  client_precompiled_group(game engine)
  add_library(game STATIC ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  target_include_directories(game PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/game)
  target_link_libraries(game PUBLIC engine)
  foreach(folder ${CLIENT_GAME_FOLDERS})
    # A folder may group its parts in subfolders (battle/requests, ...).
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/game/${folder}/*.cpp)
    if(sources)
      add_library(game_${folder} OBJECT ${sources})
      target_include_directories(game_${folder} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/game)
      target_link_libraries(game_${folder} PUBLIC engine PRIVATE project_warnings)
      target_compile_definitions(game_${folder} PRIVATE CLIENT_ASSETS_DIR="${CLIENT_ASSETS_DIR}")
      target_sources(game PRIVATE $<TARGET_OBJECTS:game_${folder}>)
      client_precompiled_headers(game_${folder} game)
    endif()
  endforeach()
endfunction()

