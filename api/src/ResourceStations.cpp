#include "api/src/ResourceStations.h"

#include <cstring>

namespace QERN::internal {

namespace {

const char kStationPointId[] = "QERN_ST";
const char kResourcesItem[] = "QERN_Resources";
// The host copies a value of up to 511 characters whole into the caller's buffer.
const size_t kItemBufferSize = 512;
// The list is read as far as this many characters.
const size_t kStationListLength = 256;

bool HasStationPoint(VESSEL* vessel) {
    const DWORD count = vessel->AttachmentCount(true);
    for (DWORD i = 0; i < count; ++i) {
        const char* id = vessel->GetAttachmentId(vessel->GetAttachmentHandle(true, i));
        if (id != nullptr && std::strcmp(id, kStationPointId) == 0) {
            return true;
        }
    }
    return false;
}

// The station's list from its class file; false when the file or the item is missing.
bool ReadStationList(VESSEL* vessel, std::string& list) {
    const char* className = vessel->GetClassNameA();
    if (className == nullptr) {
        return false;
    }
    const std::string path = std::string("Vessels/") + className + ".cfg";
    FILEHANDLE file = oapiOpenFile(path.c_str(), FILE_IN_ZEROONFAIL, CONFIG);
    if (file == nullptr) {
        return false;
    }
    char item[sizeof kResourcesItem];
    std::memcpy(item, kResourcesItem, sizeof kResourcesItem);
    char text[kItemBufferSize] = "";
    const bool found = oapiReadItem_string(file, item, text);
    oapiCloseFile(file, FILE_IN_ZEROONFAIL);
    if (!found) {
        return false;
    }
    text[kItemBufferSize - 1] = '\0';
    list = text;
    if (list.size() > kStationListLength) {
        // The entry the cut runs through is dropped, not read as the piece before the cut: a
        // "fuelcell" cut to "fuel" must not supply fuel.
        const bool cutAtAComma = list[kStationListLength] == ',';
        list.resize(kStationListLength);
        if (!cutAtAComma) {
            const size_t lastComma = list.rfind(',');
            list.resize(lastComma == std::string::npos ? 0 : lastComma);
        }
    }
    return true;
}

// True when `resource` is one of the comma-separated entries of `list`.
bool ListNamesResource(const std::string& list, const std::string& resource) {
    // Every entry ends at a comma, the last one at the comma added here; entries are compared
    // as they stand, blanks and case included.
    const std::string entries = list + ",";
    std::string entry;
    for (char c : entries) {
        if (c != ',') {
            entry += c;
            continue;
        }
        if (entry == resource) {
            return true;
        }
        entry.clear();
    }
    return false;
}

}  // namespace

bool StationSupplies(VESSEL* vessel, const std::string& resource) {
    std::string list;
    return HasStationPoint(vessel) && ReadStationList(vessel, list) &&
           ListNamesResource(list, resource);
}

}  // namespace QERN::internal
