# Runs one driver script and checks how it ended:
#   cmake -DBIN=... -DSCRIPT=... -DEXIT=0|1 -P run_scenario.cmake
# Every "# output: REGEX" line ("\n" for a line break) of the script must match somewhere in what the run printed, so a
# scenario that must fail also shows that it failed for the right reason.
execute_process(COMMAND ${BIN} --headless --script ${SCRIPT}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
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
