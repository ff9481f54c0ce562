# Runs the goal check program (-DPROGRAM=...) and holds its report to the rules of Goals.h.
execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(expected
    "a goal of a check that passes +1\\.00 +<= 1\\.00 met"
    "a goal of a check that fails +failed +MISSED"
    "CheckFailsWithoutAGoal result check +failed +MISSED"
    "  CheckFails: its result is wrong"
    "  CheckFailsWithoutAGoal: its result is wrong")
foreach(line IN LISTS expected)
    if(NOT out MATCHES "${line}")
        message(FATAL_ERROR "the report lacks \"${line}\":\n${out}${err}")
    endif()
endforeach()
if(NOT status EQUAL 1)
    message(FATAL_ERROR "a failed check must exit 1, not ${status}:\n${out}${err}")
endif()
