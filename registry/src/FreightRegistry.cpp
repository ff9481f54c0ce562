// The registry's three exports. Every user loads this module by the same path, so the process
// holds one copy of it and of its list.
#include <algorithm>
#include <vector>

#include "Orbitersdk.h"
#include "QernPluginFreight.h"

namespace {

// Non-owning, in insertion order, duplicates allowed.
std::vector<QERN::PluginFreight*> registeredFreight;

}  // namespace

DLLCLBK void AddPluginFreight(QERN::PluginFreight* freight) {
    // A null entry could never answer a lookup and would fault the next one.
    if (freight == nullptr) {
        return;
    }
    registeredFreight.push_back(freight);
}

DLLCLBK void DeletePluginFreight(QERN::PluginFreight* freight) {
    // Pointer equality only: this runs from destructors, after the derived parts are gone.
    auto found = std::find(registeredFreight.begin(), registeredFreight.end(), freight);
    if (found != registeredFreight.end()) {
        registeredFreight.erase(found);
    }
}

DLLCLBK QERN::PluginFreight* GetPluginFreight(OBJHANDLE vessel) {
    // No vessel is plugin freight; a freight without a vessel must not match a null handle.
    if (vessel == nullptr) {
        return nullptr;
    }
    for (QERN::PluginFreight* freight : registeredFreight) {
        if (freight->GetFreightHandle() == vessel) {
            return freight;
        }
    }
    return nullptr;
}
