# One runner test (qern_runner_test in QernKit.cmake), run with cmake -P: RUNNER on SCENARIO
# with SCRIPT in the tree TREE, its standard output, standard error and exit status compared with
# the file EXPECTED. A difference is printed as a unified diff of EXPECTED and the actual output,
# kept in the file ACTUAL. With QERN_UPDATE=1 in the environment it writes EXPECTED instead.
foreach(needed RUNNER TREE SCENARIO SCRIPT EXPECTED ACTUAL)
    if(NOT DEFINED ${needed})
        message(FATAL_ERROR "QernRunnerTest.cmake needs -D${needed}=...")
    endif()
endforeach()

execute_process(COMMAND ${RUNNER} --root ${TREE} ${SCENARIO} ${SCRIPT}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(actual "${out}--- stderr\n${err}--- exit ${status}\n")

# Only 1 updates: QERN_UPDATE=0 left in an environment must not rewrite every expected file.
if("$ENV{QERN_UPDATE}" STREQUAL "1")
    file(WRITE ${EXPECTED} "${actual}")
    message(STATUS "wrote ${EXPECTED}")
    return()
endif()
if(NOT EXISTS ${EXPECTED})
    message(FATAL_ERROR "no expected output ${EXPECTED}; run the test once with QERN_UPDATE=1 "
                        "set to write it, then read it")
endif()
file(READ ${EXPECTED} wanted)
if(actual STREQUAL wanted)
    file(REMOVE ${ACTUAL})
    return()
endif()

file(WRITE ${ACTUAL} "${actual}")
find_program(QERN_DIFF diff)
if(QERN_DIFF)
    execute_process(COMMAND ${QERN_DIFF} -u --label "${EXPECTED}" --label "${ACTUAL}" ${EXPECTED}
                            ${ACTUAL})
else()
    message("--- ${EXPECTED}\n${wanted}+++ ${ACTUAL}\n${actual}")
endif()
message(FATAL_ERROR "the output differs from ${EXPECTED} as shown above; QERN_UPDATE=1 writes "
                    "the expected file afresh")
