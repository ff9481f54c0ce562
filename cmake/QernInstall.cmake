# What reaches users, as two install components and their packages:
# - addon: the add-on package for the simulator, laid out as the simulator's folder: the
#   deliverable modules, the system's own class files, meshes and scenario, the pilot's manual
#   and the developer's guide in Doc/QERN, and for add-on authors Orbitersdk/include/QERN and
#   Orbitersdk/lib/QERN. Never a file of another product (the XR-2, the sound kit, the cargo
#   module) or of the headless world. cpack -G ZIP packs it.
# - kit: the headless kit for add-on authors and testers on Linux: the runner, the host library,
#   the API and freight libraries with their headers, the stand-ins, the simulator tree with the
#   demo under share/qern, and the CMake package QernCargo. cpack -G "TGZ;DEB" packs it.
# Both come from an optimised build without the sanitizers only: `cmake --install BUILD
# --component addon|kit --prefix DIR`. A bare `cmake --install BUILD` installs the platform's own
# package, as packagers expect: the kit on Linux, the add-on in a build against the simulator's
# SDK (Windows), which makes no kit.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(QERN_PACKAGES addon)
if(NOT QERN_ORBITER_SDK)
    list(APPEND QERN_PACKAGES kit)
endif()

# The add-on's folders for add-on authors, as the simulator's SDK lays them out.
set(QERN_ADDON_INCLUDE_DESTINATION Orbitersdk/include/QERN)
set(QERN_ADDON_LIB_DESTINATION Orbitersdk/lib/QERN)
set(QERN_ADDON_DOC_DESTINATION Doc/QERN)
# The kit's folders below its prefix.
set(QERN_KIT_ROOT_DESTINATION ${CMAKE_INSTALL_DATADIR}/qern/root)
set(QERN_KIT_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/qern)
set(QERN_KIT_INCLUDE_DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/qern)
set(QERN_KIT_LIB_DESTINATION ${CMAKE_INSTALL_LIBDIR}/qern)
set(QERN_KIT_CMAKE_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/QernCargo)
set(QERN_KIT_DOC_DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/qern-cargo-kit)

# The files of root/ that are the system's own and go into the add-on. Everything else in root/
# stands in for another product's files (the XR-2's class, the cargo module's classes, the
# sound kit's voices) or belongs to the headless demo, and goes into the kit's tree only.
set(QERN_ADDON_TREE_FILES
    Config/Vessels/PayloadRack.cfg
    Config/Vessels/QERN/LumenCrate.cfg
    Meshes/PayloadRack.msh
    Meshes/QERN/Lamp.msh
    "Scenarios/QERN/Rack at the Cape.scn")
# The documents of docs/ that go into the add-on's Doc/QERN (the kit has them all).
set(QERN_ADDON_DOCS manual.md developer-guide.md cargo-classes.md runner.md)

# The package an install without --component installs.
if("kit" IN_LIST QERN_PACKAGES)
    set(QERN_DEFAULT_PACKAGE kit)
else()
    set(QERN_DEFAULT_PACKAGE addon)
endif()

# ${QERN_IN_<COMPONENT>}: the install options of a package's rules. Every package but the default
# one is EXCLUDE_FROM_ALL, so that an install without --component lays the default package alone,
# never one package over the other.
foreach(package IN ITEMS addon kit)
    string(TOUPPER ${package} name)
    set(QERN_IN_${name} COMPONENT ${package})
    if(NOT package STREQUAL QERN_DEFAULT_PACKAGE)
        list(APPEND QERN_IN_${name} EXCLUDE_FROM_ALL)
    endif()
endforeach()

# qern_install(component ARGS...): install(ARGS... ${QERN_IN_<COMPONENT>}) for the FILES,
# DIRECTORY, CODE and EXPORT forms. install(TARGETS) takes ${QERN_IN_<COMPONENT>} after each kind
# of artifact instead.
macro(qern_install component)
    string(TOUPPER ${component} _qern_install_name)
    install(${ARGN} ${QERN_IN_${_qern_install_name}})
endmacro()

# First of all, the checks: a prefix that can be written and an optimised build without the
# sanitizers.
function(qern_install_checks)
    set(check ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/QernInstallCheck.cmake)
    set(sanitized OFF)
    if(QERN_SANITIZE OR QERN_FUZZ)
        set(sanitized ON)
    endif()
    foreach(component IN LISTS QERN_PACKAGES)
        qern_install(${component} CODE "set(QERN_PACKAGE ${component})
            set(QERN_SANITIZED ${sanitized})
            include(\"${check}\")")
    endforeach()
endfunction()

# Installs a module made with qern_module at its run-time path: into the add-on's simulator
# folder and the kit's tree (a deliverable), or into the kit's tree only (a stand-in):
# qern_install_module(target addon kit) or qern_install_module(target kit).
function(qern_install_module target)
    get_target_property(path ${target} QERN_MODULE_PATH)
    if(NOT path)
        message(FATAL_ERROR "qern_install_module: ${target} is not a module made with qern_module")
    endif()
    get_filename_component(dir ${path} DIRECTORY)
    foreach(component IN ITEMS ${ARGN})
        if(NOT component IN_LIST QERN_PACKAGES)
            continue()
        endif()
        set(destination ${dir})
        if(component STREQUAL "kit")
            set(destination ${QERN_KIT_ROOT_DESTINATION}/${dir})
        endif()
        string(TOUPPER ${component} name)
        # A module's import library (Windows) serves no one: it stays out of both packages.
        install(TARGETS ${target}
                LIBRARY DESTINATION ${destination} ${QERN_IN_${name}}
                RUNTIME DESTINATION ${destination} ${QERN_IN_${name}}
                ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT qern_unused EXCLUDE_FROM_ALL)
    endforeach()
endfunction()

# The name the API's version export is installed under, beside the headers.
set(QERN_INSTALLED_VERSION_EXPORT QernVersionExport.cpp)

# qern_install_version_export(component destination): the version export that every module
# linking the API compiles in, and the helper it includes, into the package's header folder.
function(qern_install_version_export component destination)
    qern_install(${component} FILES ${PROJECT_SOURCE_DIR}/api/src/VersionExport.cpp
                 DESTINATION ${destination} RENAME ${QERN_INSTALLED_VERSION_EXPORT})
    qern_install(${component} FILES ${PROJECT_SOURCE_DIR}/common/include/common/StringDup.h
                 DESTINATION ${destination}/common)
endfunction()

# The add-on's files besides the modules.
function(qern_install_addon)
    foreach(file IN LISTS QERN_ADDON_TREE_FILES)
        get_filename_component(dir ${file} DIRECTORY)
        qern_install(addon FILES ${PROJECT_SOURCE_DIR}/root/${file} DESTINATION ${dir})
    endforeach()
    list(TRANSFORM QERN_ADDON_DOCS PREPEND ${PROJECT_SOURCE_DIR}/docs/ OUTPUT_VARIABLE docs)
    qern_install(addon FILES ${docs} DESTINATION ${QERN_ADDON_DOC_DESTINATION})
    qern_install(addon FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${QERN_ADDON_DOC_DESTINATION}
                 RENAME LICENSE.txt)
    # For add-on authors: the API's and the freight base's headers and static libraries, and the
    # version export that every module linking the API compiles in.
    qern_install(addon FILES ${PROJECT_SOURCE_DIR}/api/include/QernVessel.h
                 ${PROJECT_SOURCE_DIR}/api/include/QernCargoVessel.h
                 ${PROJECT_SOURCE_DIR}/freight/include/QernPluginFreight.h
                 DESTINATION ${QERN_ADDON_INCLUDE_DESTINATION})
    qern_install_version_export(addon ${QERN_ADDON_INCLUDE_DESTINATION})
    install(TARGETS qern_api qern_freight qern_common qern_platform
            ARCHIVE DESTINATION ${QERN_ADDON_LIB_DESTINATION} ${QERN_IN_ADDON})
endfunction()

# The kit's files besides the modules: the runner, the host, the libraries and headers, the
# simulator tree with the demo and its tour, the documents, the CMake package and the outside
# carrier example.
function(qern_install_kit)
    set_target_properties(orbiter_host PROPERTIES EXPORT_NAME host)
    set_target_properties(qern_api PROPERTIES EXPORT_NAME api)
    set_target_properties(qern_api_headers PROPERTIES EXPORT_NAME api_headers)
    set_target_properties(qern_freight PROPERTIES EXPORT_NAME freight)
    set_target_properties(qern_freight_headers PROPERTIES EXPORT_NAME freight_headers)
    set_target_properties(qern_common PROPERTIES EXPORT_NAME common)
    set_target_properties(qern_platform PROPERTIES EXPORT_NAME platform)
    set_target_properties(xrsound_kit PROPERTIES EXPORT_NAME xrsound)
    # The runner finds the host library beside it wherever the kit is unpacked.
    file(RELATIVE_PATH lib_from_bin /${CMAKE_INSTALL_BINDIR} /${QERN_KIT_LIB_DESTINATION})
    set_target_properties(qern-sim PROPERTIES INSTALL_RPATH "$ORIGIN/${lib_from_bin}")
    install(TARGETS orbiter_host qern_api qern_api_headers qern_freight qern_freight_headers
                    qern_common qern_platform xrsound_kit qern-sim
            EXPORT QernCargoTargets
            RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} ${QERN_IN_KIT}
            LIBRARY DESTINATION ${QERN_KIT_LIB_DESTINATION} ${QERN_IN_KIT}
            ARCHIVE DESTINATION ${QERN_KIT_LIB_DESTINATION} ${QERN_IN_KIT}
            INCLUDES DESTINATION ${QERN_KIT_INCLUDE_DESTINATION})
    foreach(dir host/include api/include freight/include platform/include peers/sound/include)
        qern_install(kit DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}/
                     DESTINATION ${QERN_KIT_INCLUDE_DESTINATION})
    endforeach()
    # ImGui and Lua for the modules' dialogs and script glue, when the build machine had them.
    foreach(optional imgui lua)
        if(TARGET qern_${optional})
            set_target_properties(qern_${optional} PROPERTIES EXPORT_NAME ${optional})
            install(TARGETS qern_${optional} EXPORT QernCargoTargets ${QERN_IN_KIT})
        endif()
    endforeach()
    if(TARGET qern_imgui)
        qern_install(kit DIRECTORY ${PROJECT_SOURCE_DIR}/host/imgui/
                     DESTINATION ${QERN_KIT_INCLUDE_DESTINATION}/imgui)
    endif()
    get_target_property(sdk_spellings orbiter_host QERN_SDK_SPELLINGS)
    qern_install(kit FILES ${sdk_spellings} DESTINATION ${QERN_KIT_INCLUDE_DESTINATION})
    qern_install_version_export(kit ${QERN_KIT_INCLUDE_DESTINATION})

    qern_install(kit DIRECTORY ${PROJECT_SOURCE_DIR}/root/ DESTINATION ${QERN_KIT_ROOT_DESTINATION})
    qern_install(kit FILES ${PROJECT_SOURCE_DIR}/tools/demo.txt
                 DESTINATION ${QERN_KIT_DATA_DESTINATION})
    # The outside project builds the guide's example carrier from the folder beside it.
    qern_install(kit DIRECTORY ${PROJECT_SOURCE_DIR}/examples/carrier
                 ${PROJECT_SOURCE_DIR}/examples/outside
                 DESTINATION ${QERN_KIT_DATA_DESTINATION}/examples)
    qern_install(kit DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${QERN_KIT_DOC_DESTINATION})
    qern_install(kit FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${QERN_KIT_DOC_DESTINATION}
                 RENAME copyright)

    qern_install(kit EXPORT QernCargoTargets NAMESPACE QernCargo::
                 DESTINATION ${QERN_KIT_CMAKE_DESTINATION})
    set(dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
    configure_package_config_file(${dir}/QernCargoConfig.cmake.in
        ${PROJECT_BINARY_DIR}/QernCargoConfig.cmake
        INSTALL_DESTINATION ${QERN_KIT_CMAKE_DESTINATION}
        PATH_VARS QERN_KIT_ROOT_DESTINATION QERN_KIT_DATA_DESTINATION)
    write_basic_package_version_file(${PROJECT_BINARY_DIR}/QernCargoConfigVersion.cmake
        COMPATIBILITY SameMajorVersion)
    qern_install(kit FILES ${PROJECT_BINARY_DIR}/QernCargoConfig.cmake
                 ${PROJECT_BINARY_DIR}/QernCargoConfigVersion.cmake ${dir}/QernKit.cmake
                 ${dir}/QernRunnerTest.cmake ${dir}/QernCaseBlindIncludes.cmake
                 ${dir}/ModuleExports.map DESTINATION ${QERN_KIT_CMAKE_DESTINATION})
endfunction()

# The packages: `cpack -G ZIP` makes the add-on's QERN-Cargo-<version>-<system>.zip, whose
# folders sit at its top so that it unpacks straight into the simulator's folder;
# `cpack -G "TGZ;DEB"` makes the kit's qern-cargo-kit-<version>-<system>-<cpu>.tar.gz (bin/,
# lib/, include/, share/ at its top) and qern-cargo-kit_<version>_<arch>.deb (below /usr).
# tools/package.sh makes all three.
set(CPACK_PACKAGE_NAME "QERN-Cargo")
set(CPACK_PACKAGE_VENDOR "QERN cargo developers")
set(CPACK_PACKAGE_CONTACT "QERN cargo developers <qern-cargo@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "QERN cargo for Orbiter: carrier API, payload rack, lamp crate")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR "ZIP")
set(CPACK_COMPONENTS_ALL ${QERN_PACKAGES})
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_ARCHIVE_ADDON_FILE_NAME "QERN-Cargo-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}")
set(CPACK_ARCHIVE_KIT_FILE_NAME
    "qern-cargo-kit-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_KIT_PACKAGE_NAME "qern-cargo-kit")
set(CPACK_DEBIAN_KIT_PACKAGE_SECTION "devel")
set(CPACK_DEBIAN_KIT_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps finds the kit's own host library in the staged package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_INSTALL_PREFIX}/${QERN_KIT_LIB_DESTINATION})
# The runner's pictures need the font; modules against the kit are built with CMake and g++.
set(CPACK_DEBIAN_KIT_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_KIT_PACKAGE_RECOMMENDS "cmake, g++, ninja-build")
set(QERN_KIT_SUMMARY "Headless kit of the QERN cargo system for Orbiter add-on authors")
set(CPACK_DEBIAN_KIT_DESCRIPTION "The runner qern-sim, the headless host that stands in for the \
simulator, the vessel cargo API and the plugin freight base with their headers, stand-ins for the \
cargo module, the XR-2 and the sound kit, a simulator tree with the demo, and the CMake package \
QernCargo, to build and try vessel modules without the simulator.")
# Each generator packs its own component (cmake/QernCPackOptions.cmake).
configure_file(${CMAKE_CURRENT_LIST_DIR}/QernCPackOptions.cmake.in
               ${PROJECT_BINARY_DIR}/QernCPackOptions.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/QernCPackOptions.cmake)
include(CPack)
cpack_add_component(addon DISPLAY_NAME "QERN cargo add-on"
                    DESCRIPTION "The add-on to unpack into the simulator's folder")
if("kit" IN_LIST QERN_PACKAGES)
    cpack_add_component(kit DISPLAY_NAME "QERN cargo headless kit"
                        DESCRIPTION "The runner, host and libraries for add-on authors")
endif()
