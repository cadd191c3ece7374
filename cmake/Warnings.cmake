# Warnings for the project's own targets; third-party headers come in as SYSTEM includes.
add_library(bc_warnings INTERFACE)
target_compile_options(bc_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual
  -Wimplicit-fallthrough -Wformat=2 -Wmissing-declarations)
# -Wnull-dereference is left out: at -O2 g++ 12 reports it inside libstdc++ stream headers.
# g++ 12 at -O2 reports variables filled through an out-parameter only on success (the save
# decoder's byte readers, say) as maybe-uninitialized where they are read after that success (a
# known false positive of that compiler); uninitialised reads are caught by the sanitizer build
# instead.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(bc_warnings INTERFACE -Wno-maybe-uninitialized)
endif()
if(BC_WERROR)
  target_compile_options(bc_warnings INTERFACE -Werror)
endif()

if(BC_SANITIZE)
  # float-cast-overflow: gcc leaves it out of "undefined" (a NaN or huge double converted to int).
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
  # The suite starts a test program once per test, about a thousand times. The instrumented
  # programs carry two million relocations (the sanitizers' metadata of every global and check):
  # linked position-dependent, none is applied at start, and a start of game_tests costs 0.14 s of
  # CPU instead of 0.20 s.
  add_link_options(-no-pie)
endif()
