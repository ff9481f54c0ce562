/*
 * Loads the registry module, resolves its two exports and adds the freight, keeping in a heap
 * binding what the undoing needs. DeregisterFreight deletes that binding, so each may be passed to
 * it once.
 */
#include "freight/src/RegistryBinding.h"

namespace QERN::internal {

RegistryBinding* RegisterFreight(PluginFreight* owner) {
    RegistryBinding* binding = new RegistryBinding;
    binding->owner = owner;
    binding->module = platform::LoadModule("Modules/QERN/PluginFreight.dll");
    if (binding->module != nullptr) {
        binding->addPluginFreight = reinterpret_cast<FreightListFunction>(
            platform::FindExport(binding->module, "AddPluginFreight"));
        binding->deletePluginFreight = reinterpret_cast<FreightListFunction>(
            platform::FindExport(binding->module, "DeletePluginFreight"));
    }
    // Both exports are required: a freight added with no way to remove it would stay listed after
    // its destruction.
    if (binding->addPluginFreight != nullptr && binding->deletePluginFreight != nullptr) {
        binding->addPluginFreight(owner);
        return binding;
    }
    platform::ReleaseModule(binding->module);
    // Cleared so that DeregisterFreight neither calls the removal nor releases this handle twice.
    binding->module = nullptr;
    binding->addPluginFreight = nullptr;
    binding->deletePluginFreight = nullptr;
    char line[] = "QERN Fatal Error: Couldn't load the custom cargo API";
    oapiWriteLog(line);
    return binding;
}

void DeregisterFreight(RegistryBinding* binding) {
    if (binding == nullptr) {
        return;
    }
    // An object that never registered holds nothing to undo.
    if (binding->deletePluginFreight != nullptr) {
        binding->deletePluginFreight(binding->owner);
    }
    // Must follow the removal, whose code lives in this module.
    platform::ReleaseModule(binding->module);
    delete binding;
}

}  // namespace QERN::internal
