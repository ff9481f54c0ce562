# Run at install time, before anything of the package QERN_PACKAGE (addon or kit) is installed:
# refuses a prefix that cannot be written and a build that is not optimised or carries the
# sanitizers (QERN_SANITIZED), each with what to do instead.
set(destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E make_directory "${destination}"
                RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
if(NOT failed)
    set(probe "${destination}/.qern-install-probe")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E touch "${probe}"
                    RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
    file(REMOVE "${probe}")
endif()
if(failed)
    message(FATAL_ERROR "The ${QERN_PACKAGE} package cannot be installed into \"${destination}\": "
                        "the folder cannot be written. Choose a folder of yours with --prefix DIR, "
                        "or install as a user who may write there (sudo).")
endif()

set(optimised "^(Release|MinSizeRel|RelWithDebInfo)$")
if(QERN_SANITIZED OR NOT CMAKE_INSTALL_CONFIG_NAME MATCHES "${optimised}")
    if(QERN_SANITIZED)
        set(build "a build with the sanitizers")
    elseif(CMAKE_INSTALL_CONFIG_NAME)
        set(build "a ${CMAKE_INSTALL_CONFIG_NAME} build")
    else()
        set(build "a build without a build type")
    endif()
    message(FATAL_ERROR "The ${QERN_PACKAGE} package is made from an optimised build without the "
                        "sanitizers only, and this is ${build}. Run tools/package.sh, which builds "
                        "one in build-package/, or configure a build folder of its own with "
                        "-DCMAKE_BUILD_TYPE=Release -DQERN_SANITIZE=OFF.")
endif()
