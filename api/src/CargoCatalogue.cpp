// The catalogue of cargo types, read once from Config/Vessels/QERN below the working folder, and
// unique vessel names.
#include <filesystem>
#include <system_error>

#include "api/src/CargoApi.h"
#include "common/UniqueName.h"

namespace fs = std::filesystem;

namespace QERN::internal {

void VesselAPI::LoadAvailableCargoes() {
    // Any failure of the file system ends the scan with the entries found so far: the API stays
    // bound, its catalogue possibly empty.
    try {
        std::error_code error;
        fs::path folder = fs::current_path(error);
        if (error) {
            return;
        }
        folder /= "Config/Vessels/QERN";
        fs::directory_iterator entry(folder, error);
        const fs::directory_iterator end;
        for (; !error && entry != end; entry.increment(error)) {
            // Every entry counts, whatever it is; "." and ".." never come from the listing.
            std::string name = entry->path().filename().string();
            std::string::size_type cfg = name.find(".cfg");
            availableCargoes.push_back(cfg == std::string::npos ? name : name.substr(0, cfg));
        }
    } catch (const std::exception&) {
        // A name without a narrow form (or no memory) ends the scan like a listing error.
    }
}

int VesselAPI::GetAvailableCargoCount() {
    return IsBound() ? static_cast<int>(availableCargoes.size()) : 0;
}

const char* VesselAPI::GetAvailableCargoName(int index) {
    if (index < 0 || static_cast<size_t>(index) >= availableCargoes.size()) {
        return nullptr;
    }
    return availableCargoes[static_cast<size_t>(index)].c_str();
}

char* VesselAPI::GetUniqueVesselName(const char* name) {
    return NewUniqueName(name);
}

}  // namespace QERN::internal
