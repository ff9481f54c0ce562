# One line per test folder: qern_test_suite(<folder> [LIBS <libraries>]).
qern_test_suite(platform LIBS qern_platform)
qern_test_suite(host LIBS qern_platform)
# The host's tests also reach its internal text side (host/src/ScenarioIO.h).
if(TARGET host_tests)
    target_include_directories(host_tests PRIVATE ${PROJECT_SOURCE_DIR}/host/src)
endif()
