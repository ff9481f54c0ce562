# The end-to-end tests: the built qern-sim run on the scripts of e2e/cases with its whole output
# compared with the expected files beside them, the demo's tour, the documents' links, quotes
# and the developer's guide's table of the host's interface, and the runner's manual against its
# command tables.
qern_test_suite(e2e
    SOURCES CasesTest.cpp DocsTest.cpp E2eCase.cpp E2eTree.cpp RunnerDocsTest.cpp TourTest.cpp
    LIBS qern_sim_core)
if(TARGET e2e_tests)
    target_compile_definitions(e2e_tests PRIVATE QERN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        QERN_CXX="${CMAKE_CXX_COMPILER}"
        QERN_HOST_INCLUDE="${PROJECT_SOURCE_DIR}/host/include")
    add_dependencies(e2e_tests qern-sim example_carrier)
endif()
