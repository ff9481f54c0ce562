// The registry's three exports. Every user loads this module by the same path, so the process
// holds one copy of it and of its list.
#include "Orbitersdk.h"
#include "QernPluginFreight.h"
#include "registry/src/RegisteredFreight.h"

namespace {

// Non-owning, in insertion order, duplicates allowed.
QERN::internal::RegisteredFreight registeredFreight;

}  // namespace

DLLCLBK void AddPluginFreight(QERN::PluginFreight* freight) {
    // A null entry could never answer a lookup and would fault the next one.
    if (freight == nullptr) {
        return;
    }
    registeredFreight.Add(freight);
}

DLLCLBK void DeletePluginFreight(QERN::PluginFreight* freight) {
    registeredFreight.Remove(freight);
}

DLLCLBK QERN::PluginFreight* GetPluginFreight(OBJHANDLE vessel) {
    // No vessel is plugin freight; a freight without a vessel must not match a null handle.
    if (vessel == nullptr) {
        return nullptr;
    }
    return registeredFreight.Find(vessel);
}
