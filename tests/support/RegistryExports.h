// The plugin freight registry module as a test reaches it: loaded by its run-time path, the same
// copy every other user of the process holds. Include only where QernPluginFreight.h is on the
// include path.
#pragma once

#include <gtest/gtest.h>

#include "QernPluginFreight.h"
#include "platform/Module.h"

class RegistryExports {
public:
    using ListFunction = void (*)(QERN::PluginFreight*);
    using LookupFunction = QERN::PluginFreight* (*)(OBJHANDLE);

    // Takes a reference on the registry of the open tree; false when it or an export is missing.
    bool Load() {
        module = QERN::platform::LoadModule("Modules/QERN/PluginFreight.dll");
        add =
            reinterpret_cast<ListFunction>(QERN::platform::FindExport(module, "AddPluginFreight"));
        remove = reinterpret_cast<ListFunction>(
            QERN::platform::FindExport(module, "DeletePluginFreight"));
        lookup = reinterpret_cast<LookupFunction>(
            QERN::platform::FindExport(module, "GetPluginFreight"));
        return add != nullptr && remove != nullptr && lookup != nullptr;
    }

    ~RegistryExports() { QERN::platform::ReleaseModule(module); }

    QERN::platform::ModuleHandle module = nullptr;
    ListFunction add = nullptr;
    ListFunction remove = nullptr;
    LookupFunction lookup = nullptr;
};
