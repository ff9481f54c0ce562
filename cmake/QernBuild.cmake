# Shared build rules: warnings, sanitizers, module placement and the run-time tree.

include(QernKit)

# The build's simulator tree and its programs. The tree is also a global property, so that a
# module added from a scope that does not see these variables (a project that adds this one
# as a subdirectory) still lands in it.
set(QERN_ROOT_DIR ${PROJECT_BINARY_DIR}/root)
set(QERN_BIN_DIR ${PROJECT_BINARY_DIR}/bin)
set(QERN_SOURCE_ROOT_DIR ${PROJECT_SOURCE_DIR}/root)
set_property(GLOBAL PROPERTY QERN_ROOT_DIR ${QERN_ROOT_DIR})

# The slot validity test catches hardware faults raised inside the simulator as C++ exceptions,
# which MSVC only delivers to catch (...) with asynchronous exception handling.
if(MSVC)
    add_compile_options(/EHa)
endif()

# The fuzz configuration: clang, the sanitizers, and every library and module instrumented for
# the fuzzer's coverage; only the fuzz targets link the fuzzer itself (fuzz/CMakeLists.txt).
if(QERN_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "QERN_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    set(QERN_SANITIZE ON)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# A call into another module goes straight through the calling module's table of addresses, as a
# Windows module calls through its import table, not through a stub that jumps there: every
# interface call of a walk over the vessel list crosses from a module into the host.
if(NOT MSVC AND NOT APPLE)
    add_compile_options(-fno-plt)
endif()

if(QERN_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# The warnings of the project's own code; errors with QERN_WARNINGS_AS_ERRORS.
function(qern_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 $<$<BOOL:${QERN_WARNINGS_AS_ERRORS}>:/WX>)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow
                               -Wno-missing-field-initializers
                               $<$<BOOL:${QERN_WARNINGS_AS_ERRORS}>:-Werror>)
    endif()
endfunction()

# A static library of the system's code, linkable into modules. Nothing of it is visible outside
# the module that links it, whatever visibility that module is built with.
function(qern_static_library target)
    add_library(${target} STATIC ${ARGN})
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    qern_warnings(${target})
endfunction()

# A run-time module, placed at its path under the build's simulator tree:
# qern_module(target "Modules/QERN/Cargo" sources...) builds build/root/Modules/QERN/Cargo.so
# (Cargo.dll against a real SDK, under the SDK's own Modules folder layout).
function(qern_module target path)
    get_property(root GLOBAL PROPERTY QERN_ROOT_DIR)
    if(NOT root)
        message(FATAL_ERROR "qern_module: no simulator tree to place ${target} in; the project's "
                            "top CMakeLists.txt must be configured first")
    endif()
    add_library(${target} SHARED ${ARGN})
    qern_place_module(${target} ${path} ${root})
    qern_warnings(${target})
    if(QERN_ORBITER_SDK)
        target_include_directories(${target} PRIVATE ${QERN_ORBITER_SDK}/include)
        target_link_libraries(${target} PRIVATE ${QERN_ORBITER_SDK}/lib/Orbiter.lib
                              ${QERN_ORBITER_SDK}/lib/Orbitersdk.lib)
    else()
        target_link_libraries(${target} PRIVATE orbiter_host)
    endif()
endfunction()

# The simulator interface for a library of the system's code:
# qern_link_sdk(target [INTERFACE]) passes it on to the target's users (PUBLIC by default).
function(qern_link_sdk target)
    set(scope PUBLIC)
    if(ARGC GREATER 1)
        set(scope ${ARGV1})
    endif()
    if(QERN_ORBITER_SDK)
        target_include_directories(${target} ${scope} ${QERN_ORBITER_SDK}/include)
    else()
        target_link_libraries(${target} ${scope} orbiter_host)
    endif()
endfunction()

# Copies root/ (configuration, scenarios, meshes, sounds) into the build's simulator tree.
function(qern_assemble_root)
    file(GLOB_RECURSE files RELATIVE ${QERN_SOURCE_ROOT_DIR} CONFIGURE_DEPENDS
         ${QERN_SOURCE_ROOT_DIR}/*)
    set(outputs)
    foreach(f IN LISTS files)
        add_custom_command(OUTPUT ${QERN_ROOT_DIR}/${f}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QERN_SOURCE_ROOT_DIR}/${f}
                    ${QERN_ROOT_DIR}/${f}
            DEPENDS ${QERN_SOURCE_ROOT_DIR}/${f})
        list(APPEND outputs ${QERN_ROOT_DIR}/${f})
    endforeach()
    add_custom_target(qern_root ALL DEPENDS ${outputs})
endfunction()
