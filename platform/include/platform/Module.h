// SPDX-License-Identifier: MIT
// Run-time modules and the fault guard, one implementation per operating system.
// Module paths are given as the system writes them ("Modules/QERN/Cargo.dll"); on POSIX
// backslashes become slashes and a trailing ".dll" becomes ".so".
#pragma once

#include <string>

namespace QERN::platform {

using ModuleHandle = void*;

// Loads a module by its path relative to the working folder, every symbol it references
// resolved; null when it does not load, with the reason in `why` when given: the loader's own
// message, or on POSIX what is wrong with the file, which is checked first (a shared object cut
// short would bring the process down inside the loader). A module that defines DllMain gets it
// called with its handle and DLL_PROCESS_ATTACH when its first reference is taken, as on Windows;
// when it answers FALSE the module is released and does not load.
ModuleHandle LoadModule(const char* path, std::string* why = nullptr);

// Finds an exported symbol; null when the module or the symbol is missing.
void* FindExport(ModuleHandle module, const char* name);

// Releases one reference taken by LoadModule; null is ignored. Before the last one goes, the
// module's DllMain is called with DLL_PROCESS_DETACH.
void ReleaseModule(ModuleHandle module);

// An already loaded module whose base file name, without extension and ignoring case, is
// `name`; null when none is loaded. Takes no reference, as the Windows loader does not.
ModuleHandle FindLoadedModule(const char* name);

// Makes hardware faults on the calling thread catchable as C++ exceptions (Windows). On POSIX
// there is nothing to install: the headless host answers a bad handle instead of faulting.
void InstallFaultGuard();

// The POSIX file path a system module path stands for ("Modules\\A.dll" -> "Modules/A.so").
std::string MapModulePath(const char* path);

}  // namespace QERN::platform
