# One line per test folder: qern_test_suite(<folder> [LIBS <libraries>]).
qern_test_suite(platform LIBS qern_platform)
qern_test_suite(host LIBS qern_platform orbiter_host_internals)
# The runner's picture tests decode what it writes.
find_package(PNG REQUIRED)
qern_test_suite(sim LIBS qern_sim_core PNG::PNG)
qern_test_suite(common LIBS qern_common)
qern_test_suite(api LIBS qern_api_internals qern_sim_core)
qern_test_suite(registry LIBS qern_freight qern_platform)
qern_test_suite(freight LIBS qern_freight qern_api qern_platform)
qern_test_suite(lamp LIBS qern_freight qern_api qern_platform)
qern_test_suite(packaging)
if(TARGET packaging_tests)
    target_compile_definitions(packaging_tests PRIVATE
        QERN_CMAKE="${CMAKE_COMMAND}" QERN_CPACK="${CMAKE_CPACK_COMMAND}"
        QERN_BUILD_DIR="${CMAKE_BINARY_DIR}" QERN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        QERN_SYSTEM_NAME="${CMAKE_SYSTEM_NAME}"
        QERN_MODULE_SUFFIX="${CMAKE_SHARED_LIBRARY_SUFFIX}"
        QERN_STAND_IN_FILES="${QERN_STAND_IN_FILES}")
    add_dependencies(packaging_tests qern_registry)
endif()
qern_test_suite(cargo LIBS qern_api_headers)
qern_test_suite(tools)
qern_test_suite(rack LIBS qern_platform qern_sim_core)
# The runner's tests run the built binary.
if(TARGET sim_tests)
    add_dependencies(sim_tests qern-sim)
endif()
# The tools' tests run the scripts of the source tree.
if(TARGET tools_tests)
    target_compile_definitions(tools_tests PRIVATE QERN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
include(${CMAKE_CURRENT_SOURCE_DIR}/e2e/Suite.cmake)
qern_test_suite(reliability LIBS qern_api_internals)
