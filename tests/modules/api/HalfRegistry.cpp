// A registry that can add and look up freight but offers no DeletePluginFreight, put in place of
// the real one: a freight must not register where it could never deregister.
#include <vector>

#include "Orbitersdk.h"
#include "QernPluginFreight.h"

namespace {

std::vector<QERN::PluginFreight*> added;

}  // namespace

DLLCLBK void AddPluginFreight(QERN::PluginFreight* freight) {
    added.push_back(freight);
}

DLLCLBK QERN::PluginFreight* GetPluginFreight(OBJHANDLE vessel) {
    for (QERN::PluginFreight* freight : added) {
        if (freight->GetFreightHandle() == vessel) {
            return freight;
        }
    }
    return nullptr;
}
