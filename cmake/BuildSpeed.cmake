# What keeps a clean build cheap (docs/performance.md, "Build"). A source file costs little; the
# standard library, GoogleTest and nlohmann::json it includes cost the most, parsed and compiled
# again in every file. Two remedies, each with an option to turn it off (to check that every file
# still includes what it uses, say):
# - precompiled headers: those headers parsed once per binary, not once per file;
# - unity builds: a binary's files compiled BC_UNITY_BATCH at a time in one translation unit, so
#   that the templates they share are instantiated and compiled once per batch. A file-local name
#   (a static function, a name in an anonymous namespace) must then be unique within its binary.
option(BC_PCH "Precompiled headers of the standard library and the test framework" ON)
option(BC_UNITY "Compile the libraries and tests in unity batches" ON)
set(BC_UNITY_BATCH 16 CACHE STRING "Source files per unity batch")

# ccache can cache a compile that uses a precompiled header only when told that the header's
# macros and timestamps need not be part of the key (the header's own contents still are).
if(BC_PCH)
  foreach(lang CXX C)
    get_filename_component(launcher "${CMAKE_${lang}_COMPILER_LAUNCHER}" NAME)
    if(launcher STREQUAL "ccache")
      set(CMAKE_${lang}_COMPILER_LAUNCHER
          env "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
          ${CMAKE_${lang}_COMPILER_LAUNCHER})
    endif()
  endforeach()
endif()

# The standard headers most of the project's files include.
set(BC_PCH_STD_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
  <filesystem> <fstream> <functional> <map> <memory> <optional> <set> <span> <sstream> <string>
  <string_view> <unordered_map> <utility> <variant> <vector>)

# bc_speed_up(<target> [TEST]): the target's build settings above; TEST adds the test framework
# and nlohmann::json to its precompiled header.
function(bc_speed_up target)
  cmake_parse_arguments(arg "TEST" "" "" ${ARGN})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  # A precompiled header pays off only where several translation units read it: a target whose
  # sources make one unity batch parses the headers once anyway, and would only wait for the
  # header to be made first.
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.(cpp|cc|cxx)$")
  list(LENGTH sources count)
  set(one_batch FALSE)
  if(BC_UNITY AND count LESS_EQUAL BC_UNITY_BATCH)
    set(one_batch TRUE)
  endif()
  if(BC_PCH AND NOT one_batch)
    set(headers ${BC_PCH_STD_HEADERS})
    if(arg_TEST)
      list(APPEND headers <gtest/gtest.h> <nlohmann/json.hpp>)
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
  endif()
  # The sanitizer build runs the whole test suite on instrumented code: the libraries (the code
  # under test, where the tests spend their time) are optimised a little, the tests are not. -Og
  # inlines the small functions the tests spend their time in, as -O1 does, for a third less
  # compile time; the suite runs within a few per cent of its time at -O1.
  if(BC_SANITIZE AND NOT arg_TEST)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:-Og>)
  endif()
  if(BC_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${BC_UNITY_BATCH})
    # g++ takes a class that a source file defines, when that file is included into a batch, for
    # one of a header, and warns of its members of file-local types; in a unity batch it is not.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()
