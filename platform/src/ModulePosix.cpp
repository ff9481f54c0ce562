// POSIX module loading: dlopen and friends, with the system's Windows-style module paths mapped
// to the shared objects the build places beside them.
#include <dlfcn.h>
#include <link.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "common/TextCompare.h"
#include "platform/Module.h"
#include "platform/src/ModuleFileCheck.h"

namespace QERN::platform {

namespace {

const char kDll[] = ".dll";
const char kSo[] = ".so";

bool EndsWithIgnoringCase(const std::string& text, const char* suffix) {
    const size_t n = std::strlen(suffix);
    return text.size() >= n &&
           internal::EqualsIgnoringCase(std::string_view(text).substr(text.size() - n), suffix);
}

// "dir/Name.so" -> "Name": the file name after the last separator without its extension, as a
// module name is matched on Windows ("Name.dll" and "Name" both name the module).
std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = base.find_last_of('.');
    if (dot != std::string::npos && dot > 0) {
        base.erase(dot);
    }
    return base;
}

struct LoadedSearch {
    std::string wanted;
    std::string found;  // the loaded object's file name, as the loader knows it
};

int VisitLoadedObject(struct dl_phdr_info* info, size_t, void* data) {
    auto* search = static_cast<LoadedSearch*>(data);
    if (info->dlpi_name == nullptr || info->dlpi_name[0] == '\0') {
        return 0;  // the main program
    }
    if (internal::EqualsIgnoringCase(BaseName(info->dlpi_name), search->wanted)) {
        search->found = info->dlpi_name;
        return 1;
    }
    return 0;
}

// A module's DllMain, as the Windows loader calls it: with the module's handle and the reason.
using DllEntry = int (*)(void* module, uint32_t reason, void* reserved);
constexpr uint32_t kProcessDetach = 0;
constexpr uint32_t kProcessAttach = 1;

// The references LoadModule took on each module: DllMain runs when the first is taken and when
// the last is given back, as the Windows loader runs it once per load of the module.
std::map<ModuleHandle, int>& References() {
    static std::map<ModuleHandle, int> references;
    return references;
}

std::mutex& ReferencesLock() {
    static std::mutex lock;
    return lock;
}

// The module's own DllMain: dlsym on a handle also searches the libraries the module links,
// whose DllMain is theirs.
DllEntry OwnDllMain(ModuleHandle module) {
    void* symbol = dlsym(module, "DllMain");
    struct link_map* map = nullptr;
    Dl_info info;
    if (symbol == nullptr || dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr ||
        dladdr(symbol, &info) == 0 || info.dli_fname == nullptr ||
        std::strcmp(info.dli_fname, map->l_name) != 0) {
        return nullptr;
    }
    return reinterpret_cast<DllEntry>(symbol);
}

}  // namespace

std::string MapModulePath(const char* path) {
    if (path == nullptr) {
        return std::string();
    }
    std::string mapped(path);
    for (char& c : mapped) {
        if (c == '\\') {
            c = '/';
        }
    }
    if (EndsWithIgnoringCase(mapped, kDll)) {
        mapped.replace(mapped.size() - std::strlen(kDll), std::strlen(kDll), kSo);
    }
    // Without a slash dlopen would search the library path; a module path is always relative
    // to the working folder.
    if (!mapped.empty() && mapped.find('/') == std::string::npos) {
        mapped.insert(0, "./");
    }
    return mapped;
}

ModuleHandle LoadModule(const char* path, std::string* why) {
    const std::string mapped = MapModulePath(path);
    if (mapped.empty()) {
        return nullptr;
    }
    std::string reason;
    if (!detail::CheckModuleFile(mapped, reason)) {
        if (why != nullptr) {
            *why = reason;
        }
        return nullptr;
    }
    ModuleHandle module = dlopen(mapped.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        if (why != nullptr) {
            const char* error = dlerror();
            *why = error != nullptr ? error : "the loader gives no reason";
        }
        return nullptr;
    }
    bool first = false;
    {
        std::lock_guard<std::mutex> guard(ReferencesLock());
        first = References()[module]++ == 0;
    }
    DllEntry entry = first ? OwnDllMain(module) : nullptr;
    if (entry != nullptr && entry(module, kProcessAttach, nullptr) == 0) {
        // A module that refuses to attach is not loaded, as on Windows: it is told it detaches
        // and released, so none of its set-up half done is ever called.
        {
            std::lock_guard<std::mutex> guard(ReferencesLock());
            References().erase(module);
        }
        entry(module, kProcessDetach, nullptr);
        dlclose(module);
        if (why != nullptr) {
            *why = "its DllMain refused to attach";
        }
        return nullptr;
    }
    return module;
}

void* FindExport(ModuleHandle module, const char* name) {
    if (module == nullptr || name == nullptr) {
        return nullptr;
    }
    return dlsym(module, name);
}

void ReleaseModule(ModuleHandle module) {
    if (module == nullptr) {
        return;
    }
    bool last = false;
    {
        std::lock_guard<std::mutex> guard(ReferencesLock());
        auto found = References().find(module);
        if (found != References().end() && --found->second == 0) {
            References().erase(found);
            last = true;
        }
    }
    if (last) {
        if (DllEntry entry = OwnDllMain(module)) {
            entry(module, kProcessDetach, nullptr);
        }
    }
    dlclose(module);
}

ModuleHandle FindLoadedModule(const char* name) {
    if (name == nullptr || name[0] == '\0') {
        return nullptr;
    }
    LoadedSearch search;
    search.wanted = BaseName(name);
    if (dl_iterate_phdr(VisitLoadedObject, &search) == 0) {
        return nullptr;
    }
    // RTLD_NOLOAD answers the handle of the object already loaded and takes a reference, which
    // is given back at once: the handle stays valid while the object's other users hold it.
    ModuleHandle handle = dlopen(search.found.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) {
        dlclose(handle);
    }
    return handle;
}

void InstallFaultGuard() {}

}  // namespace QERN::platform
