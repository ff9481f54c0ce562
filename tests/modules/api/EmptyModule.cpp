// Loads, but offers neither GetQERNVersion nor GetPluginFreight.
#include "Orbitersdk.h"

DLLCLBK int ApiEmptyModuleAnswer() {
    return 1;
}
