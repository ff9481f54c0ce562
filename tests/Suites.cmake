# One call per test folder: qern_test_suite(<folder> SOURCES <files> [LIBS <libraries>]).
qern_test_suite(platform
    SOURCES ModuleExportsTest.cpp ModuleTest.cpp WholeFileTest.cpp
    LIBS qern_platform)
qern_test_suite(host
    SOURCES AnimationTest.cpp AttachmentsTest.cpp DockTest.cpp DockedMotionTest.cpp FilesTest.cpp FramesTest.cpp
            InputTest.cpp LifeTest.cpp MotionTest.cpp ScenarioTest.cpp ScenarioTextTest.cpp
            SetupTest.cpp StateLinesTest.cpp ThrustLimitsTest.cpp ThrustTest.cpp FlightModelTest.cpp
            TurningBodiesTest.cpp AtmosphereTest.cpp AirLoadsTest.cpp FlightQueriesTest.cpp
            IntegratorTest.cpp
    LIBS qern_platform orbiter_host_internals)
# The simulator's samples' needs, through the sample-like modules of tests/modules/samples.
qern_test_suite(samples
    SOURCES CockpitTest.cpp FirstGenerationTest.cpp LuaGlueTest.cpp MeshGroupsTest.cpp
            NavRadioTest.cpp OrbitsTest.cpp StackTest.cpp
    LIBS qern_platform orbiter_host qern_lua)
# The runner's picture tests decode what it writes.
find_package(PNG REQUIRED)
qern_test_suite(sim
    SOURCES ApiCommandTest.cpp DrawingTest.cpp InteractiveTest.cpp MapRangeTest.cpp ParsersTest.cpp
            PicturesTest.cpp
            PngRead.cpp ProbeTree.cpp RunnerInputTest.cpp RunnerTest.cpp TerminalTest.cpp
            Tmux.cpp VesselLineTest.cpp FlightKeysTest.cpp
    LIBS qern_sim_core PNG::PNG qern_api_fixture)
qern_test_suite(common
    SOURCES GroundPoseTest.cpp TextCompareTest.cpp UniqueNameTest.cpp
    LIBS qern_common)
qern_test_suite(api
    SOURCES AddCargoTest.cpp BindingTest.cpp BreathableTest.cpp CargoQueriesTest.cpp
            CargoRecognitionTest.cpp CatalogueTest.cpp DeleteCargoTest.cpp GrappleTest.cpp
            PackingTest.cpp ReleaseTest.cpp ResourceTest.cpp SlotCheckTest.cpp SlotTableTest.cpp
    LIBS qern_api_fixture)
qern_test_suite(registry
    SOURCES RegistryTest.cpp
    LIBS qern_freight qern_platform)
qern_test_suite(freight
    SOURCES FreightTest.cpp
    LIBS qern_freight qern_api qern_platform)
qern_test_suite(lamp
    SOURCES LampCargoTest.cpp LampConfigurationTest.cpp LampGroundCaptureTest.cpp LampRackTest.cpp
            LampScenarioTest.cpp LampUnpackingTest.cpp
    LIBS qern_freight qern_api qern_platform)
qern_test_suite(packaging
    SOURCES AddonContentTest.cpp AddonTest.cpp KitTest.cpp Packages.cpp)
if(TARGET packaging_tests)
    # The packages come from an optimised build without the sanitizers; other builds check that
    # they are refused.
    set(packageable 0)
    if(NOT QERN_SANITIZE AND NOT QERN_FUZZ AND CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel|RelWithDebInfo)$")
        set(packageable 1)
    endif()
    set(MODULE_SUFFIX ${CMAKE_SHARED_LIBRARY_SUFFIX})
    set(STATIC_PREFIX ${CMAKE_STATIC_LIBRARY_PREFIX})
    set(STATIC_SUFFIX ${CMAKE_STATIC_LIBRARY_SUFFIX})
    configure_file(packaging/addon-files.txt.in ${CMAKE_CURRENT_BINARY_DIR}/addon-files.txt @ONLY)
    target_compile_definitions(packaging_tests PRIVATE
        QERN_CMAKE="${CMAKE_COMMAND}" QERN_CPACK="${CMAKE_CPACK_COMMAND}"
        QERN_CTEST="${CMAKE_CTEST_COMMAND}" QERN_GENERATOR="${CMAKE_GENERATOR}"
        QERN_BUILD_DIR="${CMAKE_BINARY_DIR}" QERN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        QERN_SYSTEM_NAME="${CMAKE_SYSTEM_NAME}" QERN_VERSION="${PROJECT_VERSION}"
        QERN_PACKAGEABLE=${packageable}
        QERN_ADDON_FILES="${CMAKE_CURRENT_BINARY_DIR}/addon-files.txt")
    add_dependencies(packaging_tests qern-sim)
endif()
qern_test_suite(cargo
    SOURCES CargoClassTest.cpp CargoStateTest.cpp DemoCatalogueTest.cpp
    LIBS qern_api_headers qern_platform)
qern_test_suite(tools
    SOURCES BuildOptionsTest.cpp IncludeSchemeTest.cpp SetupScriptTest.cpp)
qern_test_suite(rack
    SOURCES RackCommandsTest.cpp RackDoorsTest.cpp RackFuelTest.cpp RackHudTest.cpp RackKeysTest.cpp
            RackLinkTest.cpp RackRunnerTest.cpp RackSettleTest.cpp RackSetupTest.cpp
    LIBS qern_platform qern_sim_core qern_rack_world)
# The runner's tests run the built binary.
if(TARGET sim_tests)
    add_dependencies(sim_tests qern-sim)
    target_compile_definitions(sim_tests PRIVATE
                               QERN_MODULE_SUFFIX="${CMAKE_SHARED_LIBRARY_SUFFIX}")
endif()
# The tools' tests run the scripts of the source tree.
if(TARGET tools_tests)
    target_compile_definitions(tools_tests PRIVATE QERN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
include(${CMAKE_CURRENT_SOURCE_DIR}/e2e/Suite.cmake)
qern_test_suite(reliability
    SOURCES AttachmentHandlesTest.cpp ForeignClassTest.cpp LongRunTest.cpp MissingFilesTest.cpp
            ModulesTest.cpp NamesAndTextTest.cpp NonFiniteTest.cpp VesselLifeTest.cpp
    LIBS qern_api_fixture qern_rack_world orbiter_host_internals)
# Its own executable: it replaces operator new for the whole process.
qern_test_suite(memory
    SOURCES EntryPointMemoryTest.cpp FailingAllocation.cpp
    LIBS qern_platform)
qern_test_suite(peers
    SOURCES Xr2Test.cpp)
