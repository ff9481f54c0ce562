// The packages of this build as a test installs and reads them: a component installed into a
// prefix of the test's own, the files below a folder, the expected list of the add-on's files.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "tests/support/ShellRun.h"

// True when this build may make packages: optimised, without the sanitizers.
constexpr bool kPackageable = QERN_PACKAGEABLE;

// `cmake --install` of the component ("addon" or "kit") of this build into PREFIX; an empty
// component names none, as a bare `cmake --install BUILD` does.
ShellRun InstallPackage(const std::string& component, const std::string& prefix);

// TEXT with every run of blanks and line ends made one blank: a CMake message as one line.
std::string OneLine(const std::string& text);

// The regular files below FOLDER, as paths relative to it with '/' between folders.
std::set<std::string> FilesBelow(const std::string& folder);

// The broken relative links of the documents (.md) in FOLDER, each as "DOCUMENT: LINK: why";
// empty when FOLDER holds no document.
std::vector<std::string> BrokenDocumentLinks(const std::string& folder);

// The add-on's files as tests/packaging/addon-files.txt lists them for this system.
std::set<std::string> AddonFiles();

// The run paths (RUNPATH or RPATH) an ELF file names; empty when it names none.
std::string RunPaths(const std::string& file);
