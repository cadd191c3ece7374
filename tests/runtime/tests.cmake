# The storage kill test starts this writer and kills it at random points.
add_executable(storage_kill_writer ${CMAKE_CURRENT_LIST_DIR}/storage/kill_writer.cpp)
target_link_libraries(storage_kill_writer PRIVATE bc_runtime bc_warnings)
if(TARGET runtime_tests)
  bc_link_after(runtime_tests storage_kill_writer)
  target_compile_definitions(runtime_tests PRIVATE
    BC_STORAGE_KILL_WRITER="$<TARGET_FILE:storage_kill_writer>")
endif()
