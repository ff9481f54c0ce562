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

ModuleHandle LoadModule(const char* path, std::string* why) {
    if (path == nullptr) {
        return nullptr;
    }
    HMODULE module = LoadLibraryA(path);
    if (module == nullptr && why != nullptr) {
        const DWORD error = GetLastError();
        char text[512] = "";
        const DWORD length =
            FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                           error, 0, text, sizeof text, nullptr);
        *why = length > 0 ? std::string(text, length) : "error " + std::to_string(error);
        while (!why->empty() && (why->back() == '\n' || why->back() == '\r')) {
            why->pop_back();
        }
    }
    return reinterpret_cast<ModuleHandle>(module);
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
