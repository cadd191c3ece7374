# Runs the binary with arguments and checks its exit code and what it printed (stdout and stderr):
#   cmake -DBIN=... "-DARGS=a;b" -DEXIT=N -DMATCH=REGEX -P run_command_line.cmake
execute_process(COMMAND ${BIN} ${ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT code EQUAL EXIT)
  message(FATAL_ERROR "exit code ${code}, expected ${EXIT}\n--- output\n${out}\n--- log\n${err}")
endif()
if(NOT "${out}${err}" MATCHES "${MATCH}")
  message(FATAL_ERROR "output does not match \"${MATCH}\"\n--- output\n${out}\n--- log\n${err}")
endif()
