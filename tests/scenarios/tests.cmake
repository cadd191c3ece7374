# Driver scenarios: each script runs through build/brindlecove --headless (the sanitizer build's
# own binary in that build), each with a fresh data folder of its own. Scripts named fail_*.txt must
# end with exit code 1.
file(GLOB bc_scenarios CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.txt)
foreach(script ${bc_scenarios})
  get_filename_component(name ${script} NAME_WE)
  set(expected_exit 0)
  if(name MATCHES "^fail_")
    set(expected_exit 1)
  endif()
  add_test(NAME scenario.${name}
           COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:brindlecove> -DPACK=$<TARGET_FILE:bc-pack>
                   -DPACKAGES=${BC_ASSETS_DIR}/packages -DSCRIPT=${script} -DEXIT=${expected_exit}
                   -DDATA=${CMAKE_CURRENT_BINARY_DIR}/data/${name}
                   -P ${CMAKE_CURRENT_LIST_DIR}/run_scenario.cmake
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(scenario.${name} PROPERTIES TIMEOUT 120 ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endforeach()
# Virtual time does not depend on the machine's load: dozens of runs at once beside a CPU load all
# reach the title, and level 1's first room, on the same virtual millisecond (stress/).
add_test(NAME scenario_stress.virtual_time
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/stress/virtual_time.sh $<TARGET_FILE:brindlecove>
                 ${CMAKE_CURRENT_BINARY_DIR}/data/stress)
set_tests_properties(scenario_stress.virtual_time PROPERTIES TIMEOUT 120 PROCESSORS 4
                     ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

# Levels 1 to 5 in one data folder, one level's scenario after the other (chain/).
add_test(NAME scenario_chain.levels_1_to_5
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/chain/levels_1_to_5.sh $<TARGET_FILE:brindlecove>
                 ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_BINARY_DIR}/data/chain)
set_tests_properties(scenario_chain.levels_1_to_5 PROPERTIES TIMEOUT 600
                     ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

# The command line's own failures: each ends the run with its exit code and says why.
add_test(NAME scenario.cli_script_is_a_folder
         COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:brindlecove>
                 "-DARGS=--headless;--demo;--script;${CMAKE_CURRENT_LIST_DIR}" -DEXIT=2
                 "-DMATCH=the script .* is a folder, not a file"
                 -P ${CMAKE_CURRENT_LIST_DIR}/run_command_line.cmake)
set_tests_properties(scenario.cli_script_is_a_folder PROPERTIES TIMEOUT 120
                     ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
