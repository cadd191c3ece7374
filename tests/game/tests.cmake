# The chest kill test starts this game side and kills it at random points.
add_executable(chest_kill_writer ${CMAKE_CURRENT_LIST_DIR}/economy/chest_kill_writer.cpp)
target_link_libraries(chest_kill_writer PRIVATE bc_game bc_services bc_runtime bc_warnings)
target_include_directories(chest_kill_writer PRIVATE ${CMAKE_SOURCE_DIR})
if(TARGET game_tests)
  bc_link_after(game_tests chest_kill_writer)
  target_compile_definitions(game_tests PRIVATE BC_CHEST_KILL_WRITER="$<TARGET_FILE:chest_kill_writer>")
endif()
