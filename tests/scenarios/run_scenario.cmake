# Runs one driver script and checks how it ended:
#   cmake -DBIN=... -DSCRIPT=... -DEXIT=0|1 -DDATA=<folder> -P run_scenario.cmake
# The run gets a fresh data folder DATA (wiped first). Lines of the script:
#   "# args: ..."          more arguments of the binary ("--demo" for the driver's demo room)
#   "# file: SRC DEST"     copies SRC (relative to tests/data) to DEST inside the data folder first
#                          (quote a DEST with spaces: "Local Store/gamedata.conf")
#   "# serve: ITEM ..."    runs a content server (serve_levels.sh) and points the game at it, with
#                          the settings of the data folder's settings.json (copied by "# file:"):
#                          N is level N (a copy of level 1), doc:SRC=PATH a file of tests/data at
#                          the address path PATH, pkg:SRC=DIR a package folder of tests/data signed
#                          with a key made for the run into the address folder DIR (unsigned:... with
#                          no signature, tampered:... signed, then changed)
# Every "# output: REGEX" line ("\n" for a line break) of the script must match somewhere in what the run printed, so a
# scenario that must fail also shows that it failed for the right reason; every "# log: REGEX" line must match somewhere
# in its standard error (the log and the notices of the desktop stand-ins).
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
get_filename_component(test_data ${CMAKE_CURRENT_LIST_DIR}/../data ABSOLUTE)
set(extra_args)
file(STRINGS ${SCRIPT} arg_lines REGEX "^# args: ")
foreach(line ${arg_lines})
  string(REGEX REPLACE "^# args: " "" line "${line}")
  separate_arguments(words UNIX_COMMAND "${line}")
  list(APPEND extra_args ${words})
endforeach()
file(STRINGS ${SCRIPT} file_lines REGEX "^# file: ")
foreach(line ${file_lines})
  string(REGEX REPLACE "^# file: " "" line "${line}")
  separate_arguments(words UNIX_COMMAND "${line}")
  list(GET words 0 src)
  list(GET words 1 dest)
  get_filename_component(dest_dir ${DATA}/${dest} DIRECTORY)
  file(MAKE_DIRECTORY ${dest_dir})
  file(COPY_FILE ${test_data}/${src} ${DATA}/${dest})
endforeach()
file(STRINGS ${SCRIPT} serve_lines REGEX "^# serve: ")
set(served_levels)
foreach(line ${serve_lines})
  string(REGEX REPLACE "^# serve: " "" line "${line}")
  separate_arguments(words UNIX_COMMAND "${line}")
  list(APPEND served_levels ${words})
endforeach()
set(server_dir ${DATA}-server)
if(served_levels)
  execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/serve_levels.sh start ${server_dir} ${PACK} ${PACKAGES}
                          ${test_data} ${DATA}/settings.json ${served_levels}
                  RESULT_VARIABLE served OUTPUT_VARIABLE served_out ERROR_VARIABLE served_err)
  if(NOT served EQUAL 0)
    message(FATAL_ERROR "the content server did not start: ${served_out}${served_err}")
  endif()
  list(APPEND extra_args --settings ${server_dir}/settings.json)
endif()
execute_process(COMMAND ${BIN} --headless --data ${DATA} ${extra_args} --script ${SCRIPT}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(served_levels)
  execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/serve_levels.sh stop ${server_dir})
endif()
if(NOT code EQUAL EXIT)
  message(FATAL_ERROR "exit code ${code}, expected ${EXIT}\n--- output\n${out}\n--- log\n${err}")
endif()
file(STRINGS ${SCRIPT} wanted REGEX "^# output: ")
foreach(line ${wanted})
  string(REGEX REPLACE "^# output: " "" regex "${line}")
  string(REPLACE "\\n" "\n" regex "${regex}")  # "\n" in a pattern stands for a line break
  if(NOT out MATCHES "${regex}")
    message(FATAL_ERROR "output does not match \"${regex}\"\n--- output\n${out}\n--- log\n${err}")
  endif()
endforeach()
file(STRINGS ${SCRIPT} wanted_log REGEX "^# log: ")
foreach(line ${wanted_log})
  string(REGEX REPLACE "^# log: " "" regex "${line}")
  string(REPLACE "\\n" "\n" regex "${regex}")
  if(NOT err MATCHES "${regex}")
    message(FATAL_ERROR "the log does not match \"${regex}\"\n--- output\n${out}\n--- log\n${err}")
  endif()
endforeach()
