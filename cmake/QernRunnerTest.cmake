# One runner test (qern_runner_test in QernKit.cmake), run with cmake -P: RUNNER on SCENARIO
# with SCRIPT in the tree TREE, its standard output, standard error and exit status compared with
# the file EXPECTED. With the environment variable QERN_UPDATE set it writes EXPECTED instead.
foreach(needed RUNNER TREE SCENARIO SCRIPT EXPECTED)
    if(NOT DEFINED ${needed})
        message(FATAL_ERROR "QernRunnerTest.cmake needs -D${needed}=...")
    endif()
endforeach()

execute_process(COMMAND ${RUNNER} --root ${TREE} ${SCENARIO} ${SCRIPT}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(actual "${out}--- stderr\n${err}--- exit ${status}\n")

if(DEFINED ENV{QERN_UPDATE})
    file(WRITE ${EXPECTED} "${actual}")
    message(STATUS "wrote ${EXPECTED}")
    return()
endif()
if(NOT EXISTS ${EXPECTED})
    message(FATAL_ERROR "no expected output ${EXPECTED}; run the test once with QERN_UPDATE=1 "
                        "set to write it, then read it")
endif()
file(READ ${EXPECTED} wanted)
if(NOT actual STREQUAL wanted)
    message(FATAL_ERROR "the output differs from ${EXPECTED}\n--- expected\n${wanted}"
                        "--- actual\n${actual}(QERN_UPDATE=1 writes the expected file afresh)")
endif()
