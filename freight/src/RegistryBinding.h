// A freight object's registration in the plugin freight registry module.
#pragma once

#include "QernPluginFreight.h"
#include "platform/Module.h"

namespace QERN::internal {

using FreightListFunction = void (*)(PluginFreight* freight);

struct RegistryBinding {
    PluginFreight* owner = nullptr;
    platform::ModuleHandle module = nullptr;
    FreightListFunction addPluginFreight = nullptr;
    FreightListFunction deletePluginFreight = nullptr;
};

// Loads the registry and adds `owner`; on failure writes the fatal log line and returns a binding
// that holds nothing.
RegistryBinding* RegisterFreight(PluginFreight* owner);

// Removes the owner, releases the registry and frees the binding; null is ignored.
void DeregisterFreight(RegistryBinding* binding);

}  // namespace QERN::internal
