# Checks one embedded shader as the effect compiles it: the uniform names inserted, then glslangValidator
# on the result as the given stage. Arguments: TOOL, VALIDATOR, SOURCE (file name), STAGE, OUT.
execute_process(COMMAND ${TOOL} ${SOURCE} OUTPUT_FILE ${OUT} RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "could not prepare ${SOURCE}")
endif()
file(STRINGS ${OUT} first_line LIMIT_COUNT 1)
if(NOT first_line STREQUAL "#version 410 core")
  message(FATAL_ERROR "${SOURCE} must start with '#version 410 core', starts with '${first_line}'")
endif()
execute_process(COMMAND ${VALIDATOR} -S ${STAGE} ${OUT} RESULT_VARIABLE valid
                OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT valid EQUAL 0)
  message(FATAL_ERROR "${SOURCE} does not validate as ${STAGE}:\n${log}")
endif()
