# The window build under a virtual X server (Xvfb): a player's progress survives closing the
# window and stop signals; start-up errors and the refusal to run without a display.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BC_X11 REQUIRED IMPORTED_TARGET x11 xfixes)
add_executable(bc-xwin ${CMAKE_CURRENT_LIST_DIR}/x_window_tool.cpp)
target_link_libraries(bc-xwin PRIVATE bc_runtime bc_warnings PkgConfig::BC_X11)
add_test(NAME window.progress_kept
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/window_progress.sh $<TARGET_FILE:brindlecove>
                 $<TARGET_FILE:bc-xwin> ${CMAKE_CURRENT_BINARY_DIR}/window_progress)
set_tests_properties(window.progress_kept PROPERTIES TIMEOUT 900 SKIP_RETURN_CODE 77)
add_test(NAME window.startup_errors
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/startup_errors.sh $<TARGET_FILE:brindlecove>
                 ${CMAKE_CURRENT_BINARY_DIR}/startup_errors)
set_tests_properties(window.startup_errors PROPERTIES TIMEOUT 300)
