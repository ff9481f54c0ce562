# Vessel modules in a simulator tree: a module built at its run-time path in a tree, files
# placed in a tree, and a test that runs qern-sim on a scenario of the tree and compares what it
# prints with an expected file. The project's own build uses these, and the headless kit
# installs this file with its CMake package (QernCargoConfig.cmake), whose functions build on it.

set(_QERN_KIT_DIR ${CMAKE_CURRENT_LIST_DIR})

# qern_place_module(target path tree): makes the shared library `target` the vessel module at
# `path` below the folder `tree` ("Modules/Hauler" is tree/Modules/Hauler.so, .dll on Windows),
# loaded by its class file's "Module = Hauler". Only what its sources mark for export (the
# module's entry points) is exported.
function(qern_place_module target path tree)
    if(NOT IS_ABSOLUTE "${tree}")
        message(FATAL_ERROR "qern_place_module: the tree of ${target} must be an absolute folder, "
                            "not \"${tree}\"")
    endif()
    get_filename_component(dir ${path} DIRECTORY)
    get_filename_component(name ${path} NAME)
    set_target_properties(${target} PROPERTIES
        PREFIX ""
        OUTPUT_NAME ${name}
        LIBRARY_OUTPUT_DIRECTORY ${tree}/${dir}
        RUNTIME_OUTPUT_DIRECTORY ${tree}/${dir}
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        QERN_MODULE_PATH ${path})
    # Hidden visibility leaves the standard library's template instances exported; the linker's
    # list keeps the module's exports to its plain C entry points, as a Windows module exports
    # only what it declares for export. A module that other modules link (its classes marked
    # DLLEXPORT) sets the property QERN_LINKED_BY_MODULES and keeps what it marks.
    if(NOT WIN32 AND NOT APPLE)
        set(exports ${_QERN_KIT_DIR}/ModuleExports.map)
        set(shared $<BOOL:$<TARGET_PROPERTY:${target},QERN_LINKED_BY_MODULES>>)
        target_link_options(${target} PRIVATE $<$<NOT:${shared}>:-Wl,--version-script=${exports}>)
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${exports})
        # A module that links another finds it beside itself, wherever the build's tree lies.
        set_target_properties(${target} PROPERTIES BUILD_RPATH "$ORIGIN")
    endif()
endfunction()

# qern_case_blind_includes(target): the target's own headers found whatever the case its
# sources write their names in, as on Windows, whose file names ignore case ("matrix.h" for
# Matrix.h). Before the target compiles, a step writes, for each such name, a header of that name
# that includes the file, into a folder searched after the target's own.
function(qern_case_blind_includes target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(dirs)
    foreach(source IN LISTS sources)
        get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
        get_filename_component(dir ${path} DIRECTORY)
        list(APPEND dirs ${dir})
    endforeach()
    list(REMOVE_DUPLICATES dirs)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}-case-blind)
    file(MAKE_DIRECTORY ${out})
    # The folders travel as one argument, joined by "|".
    string(REPLACE ";" "|" dirs "${dirs}")
    add_custom_target(${target}_case_blind
        COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DDIRS=${dirs}
                -P ${_QERN_KIT_DIR}/QernCaseBlindIncludes.cmake
        COMMENT "Finding the includes of ${target} whose case differs" VERBATIM)
    add_dependencies(${target} ${target}_case_blind)
    target_include_directories(${target} PRIVATE ${out})
endfunction()

# qern_tree_files(TREE tree DESTINATION folder FILES file...): copies the files into
# tree/folder (class files into Config/Vessels, scenarios into Scenarios/...), again whenever
# one of them changes.
function(qern_tree_files)
    cmake_parse_arguments(ARG "" "TREE;DESTINATION" "FILES" ${ARGN})
    if(NOT ARG_TREE OR NOT ARG_DESTINATION)
        message(FATAL_ERROR "qern_tree_files: TREE and DESTINATION are needed")
    endif()
    foreach(file IN LISTS ARG_FILES)
        get_filename_component(name ${file} NAME)
        configure_file(${file} ${ARG_TREE}/${ARG_DESTINATION}/${name} COPYONLY)
    endforeach()
endfunction()

# qern_require_keywords(FUNCTION USAGE KEYWORD...): called by a function right after its
# cmake_parse_arguments(ARG ...), stops the configuration when the call gave arguments that are no
# keyword's, a keyword without its value, or lacks one of the KEYWORDs, naming FUNCTION and the
# form it takes, USAGE.
function(qern_require_keywords function usage)
    set(problems)
    if(ARG_UNPARSED_ARGUMENTS)
        list(JOIN ARG_UNPARSED_ARGUMENTS " " unparsed)
        list(APPEND problems "\"${unparsed}\" follow no keyword")
    endif()
    foreach(keyword IN LISTS ARG_KEYWORDS_MISSING_VALUES)
        list(APPEND problems "${keyword} has no value")
    endforeach()
    foreach(keyword IN LISTS ARGN)
        if(NOT DEFINED ARG_${keyword} AND NOT keyword IN_LIST ARG_KEYWORDS_MISSING_VALUES)
            list(APPEND problems "${keyword} is missing")
        endif()
    endforeach()
    if(problems)
        list(JOIN problems "; " problems)
        message(FATAL_ERROR "${function} takes its arguments by keyword: ${usage}; here "
                            "${problems}")
    endif()
endfunction()

# qern_runner_test(NAME name RUNNER program TREE tree SCENARIO scenario SCRIPT script
#                  EXPECTED file): a CTest test that runs the runner on the scenario with the
# script, working in the tree, and compares its standard output, standard error and exit status
# with the expected file (the output, a line "--- stderr", the errors, "--- exit N"); a
# difference fails the test with a unified diff. With QERN_UPDATE=1 in the environment, the test
# writes the expected file instead.
function(qern_runner_test)
    cmake_parse_arguments(ARG "" "NAME;RUNNER;TREE;SCENARIO;SCRIPT;EXPECTED" "" ${ARGN})
    foreach(needed NAME RUNNER TREE SCENARIO SCRIPT EXPECTED)
        if(NOT ARG_${needed})
            message(FATAL_ERROR "qern_runner_test: ${needed} is needed")
        endif()
    endforeach()
    get_filename_component(script ${ARG_SCRIPT} ABSOLUTE)
    get_filename_component(expected ${ARG_EXPECTED} ABSOLUTE)
    add_test(NAME ${ARG_NAME}
             COMMAND ${CMAKE_COMMAND} -DRUNNER=${ARG_RUNNER} -DTREE=${ARG_TREE}
                     -DSCENARIO=${ARG_SCENARIO} -DSCRIPT=${script} -DEXPECTED=${expected}
                     -DACTUAL=${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}.actual
                     -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/QernRunnerTest.cmake)
endfunction()
