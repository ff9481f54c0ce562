// Windows module loading through the system loader, and the fault guard.
// The fault guard needs the compiler's asynchronous exception model (/EHa): with /EHsc a
// structured exception raised inside the host is not turned into a C++ exception and the
// catch-all of the attachment validity test never sees it.
#include <windows.h>

#include <eh.h>

#include <stdexcept>
#include <string>

#include "platform/Module.h"

namespace QERN::platform {

namespace {

// What a hardware fault becomes on a thread with the fault guard installed.
class HardwareFault : public std::runtime_error {
public:
    explicit HardwareFault(unsigned int code)
        : std::runtime_error("hardware fault"), faultCode(code) {}
    unsigned int Code() const { return faultCode; }

private:
    unsigned int faultCode;
};

void TranslateFault(unsigned int code, EXCEPTION_POINTERS*) {
    throw HardwareFault(code);
}

}  // namespace

std::string MapModulePath(const char* path) {
    return path == nullptr ? std::string() : path;
}

ModuleHandle LoadModule(const char* path) {
    if (path == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<ModuleHandle>(LoadLibraryA(path));
}

void* FindExport(ModuleHandle module, const char* name) {
    if (module == nullptr || name == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

void ReleaseModule(ModuleHandle module) {
    if (module != nullptr) {
        FreeLibrary(static_cast<HMODULE>(module));
    }
}

ModuleHandle FindLoadedModule(const char* name) {
    if (name == nullptr || name[0] == '\0') {
        return nullptr;
    }
    return reinterpret_cast<ModuleHandle>(GetModuleHandleA(name));
}

void InstallFaultGuard() {
    // The translator installed before is replaced for good, never restored.
    _set_se_translator(TranslateFault);
}

}  // namespace QERN::platform
