# The pack tool, end to end (keys, pack, sign, verify).
if(TARGET bc-pack)
  add_test(NAME pack_tool COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/pack_tool_test.sh $<TARGET_FILE:bc-pack>
           ${CMAKE_CURRENT_SOURCE_DIR}/data/web)
  set_tests_properties(pack_tool PROPERTIES TIMEOUT 60)
endif()
