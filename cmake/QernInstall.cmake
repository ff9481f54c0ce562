# The add-on package: `cmake --install` lays the deliverables out as a simulator tree (Modules,
# Config, Scenarios, the sound files, Doc/QERN) and CPack packs that tree as a zip to unpack
# into the simulator's folder. The headless host, the runner, the stand-ins and the tests are
# not part of it.

include(GNUInstallDirs)

# Where the kit installs the simulator tree its runner works in by default.
set(QERN_KIT_ROOT_DESTINATION ${CMAKE_INSTALL_DATADIR}/qern/root)

# Installs a deliverable module made with qern_module at its run-time path in the tree
# (Modules/QERN/PluginFreight.so here, .dll on Windows). Each deliverable's CMakeLists calls it.
function(qern_install_module target)
    get_target_property(dir ${target} LIBRARY_OUTPUT_DIRECTORY)
    if(NOT dir)
        message(FATAL_ERROR "qern_install_module: ${target} is not a module made with qern_module")
    endif()
    file(RELATIVE_PATH path ${QERN_ROOT_DIR} ${dir})
    install(FILES $<TARGET_FILE:${target}> DESTINATION ${path})
endfunction()

# Files of root/ that stand in for an outside product's own, such as the XR-2's class file: the
# package leaves them out, since unpacking it would overwrite the real product's files.
set(QERN_STAND_IN_FILES Config/Vessels/XR2Ravenstar.cfg)

# Installs the tree's configuration, scenarios and sounds from root/ (less the stand-ins' files),
# and docs/ as Doc/QERN.
function(qern_install_tree)
    foreach(folder Config Scenarios XRSound)
        if(NOT EXISTS ${PROJECT_SOURCE_DIR}/root/${folder})
            continue()
        endif()
        set(excluded)
        foreach(file IN LISTS QERN_STAND_IN_FILES)
            if(file MATCHES "^${folder}/(.*)$")
                string(REPLACE "." "\\." pattern "${CMAKE_MATCH_1}")
                list(APPEND excluded REGEX "/${pattern}$" EXCLUDE)
            endif()
        endforeach()
        install(DIRECTORY ${PROJECT_SOURCE_DIR}/root/${folder}/ DESTINATION ${folder} ${excluded})
    endforeach()
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION Doc/QERN)
endfunction()

# cpack -G ZIP --config build/CPackConfig.cmake makes QERN-Cargo-<system>.zip, whose folders
# sit at its top so that it unpacks straight into the simulator's folder.
set(CPACK_PACKAGE_NAME "QERN-Cargo")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "QERN cargo for Orbiter: carrier API, payload rack, lamp crate")
set(CPACK_GENERATOR "ZIP")
set(CPACK_PACKAGE_FILE_NAME "QERN-Cargo-${CMAKE_SYSTEM_NAME}")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
include(CPack)
