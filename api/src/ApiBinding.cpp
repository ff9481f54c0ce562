// Construction and destruction of the API: binding of the cargo module and the plugin freight
// registry, and the warnings written when either is missing.
#include <cstdlib>

#include "api/src/CargoApi.h"

namespace QERN::internal {

namespace {

using VersionFunction = char* (*)();

void WriteWarning(const char* text) {
    std::string line = std::string("QERN API Warning: ") + text;
    oapiWriteLog(line.data());
}

}  // namespace

VesselAPI::VesselAPI(VESSEL* carrierVessel) : carrier(carrierVessel) {
    // A fault inside the host's attachment lookup must reach the slot validity test's handler.
    platform::InstallFaultGuard();

    // The cargo module is loaded only for its version text, a heap copy that outlives it.
    platform::ModuleHandle cargoModule = platform::LoadModule("Modules/QERN/Cargo.dll");
    if (cargoModule != nullptr) {
        auto version =
            reinterpret_cast<VersionFunction>(platform::FindExport(cargoModule, "GetQERNVersion"));
        if (version != nullptr) {
            cargoModuleVersion = version();
        }
        platform::ReleaseModule(cargoModule);
    }
    if (cargoModuleVersion == nullptr) {
        WriteWarning("Couldn't load the cargo API");
    }

    pluginFreightModule = platform::LoadModule("Modules/QERN/PluginFreight.dll");
    if (pluginFreightModule != nullptr) {
        getPluginFreight = reinterpret_cast<GetPluginFreightFunction>(
            platform::FindExport(pluginFreightModule, "GetPluginFreight"));
    }
    if (getPluginFreight == nullptr) {
        platform::ReleaseModule(pluginFreightModule);
        pluginFreightModule = nullptr;
        WriteWarning("Couldn't load the custom cargo API");
        std::free(cargoModuleVersion);
        cargoModuleVersion = nullptr;
    }

    if (IsBound()) {
        LoadAvailableCargoes();
    }
}

VesselAPI::~VesselAPI() {
    // Cargo stays attached and in the simulation; only the API's own holdings go.
    if (pluginFreightModule != nullptr) {
        platform::ReleaseModule(pluginFreightModule);
    }
    std::free(cargoModuleVersion);
}

const char* VesselAPI::GetCargoModuleVersion() {
    return cargoModuleVersion;
}

}  // namespace QERN::internal

namespace QERN {

Vessel* Vessel::CreateInstance(VESSEL* carrier) {
    return new internal::VesselAPI(carrier);
}

}  // namespace QERN
