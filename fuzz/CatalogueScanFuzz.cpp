// Fuzz target: the catalogue scan over folder entries of generated names, then AddCargo of every
// entry found.
//
// Input: the state of the folder Config/Vessels/QERN (a folder, missing, a plain file, a link
// that loops, a link to nothing), then up to twelve entries, each a kind (empty file,
// sub-folder, link to nothing, link that loops) and a name of any bytes but '/' and NUL.
// Checked: the API is made and bound whatever the folder holds; its catalogue holds exactly the
// names of the entries the folder lists, each cut before its first ".cfg", in any order (none
// when the folder cannot be listed); GetAvailableCargoName answers null just outside the
// catalogue; AddCargo of every entry gives ADD_SUCCESS with one new vessel of class "QERN/" +
// entry in the slot, or ADD_FAILED with nothing made (an entry that is no class file) or with
// that vessel loose (a class without a point to hang by); no sanitizer report, no leak.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Orbitersdk.h"
#include "QernVessel.h"
#include "fuzz/support/FuzzTree.h"
#include "fuzz/support/WorldSnapshot.h"
#include "host/Control.h"
#include "tests/support/TestVessels.h"

namespace fs = std::filesystem;

namespace {

using fuzz::Check;

const char kCatalogue[] = "Config/Vessels/QERN";
const int kMaxEntries = 12;
const size_t kMaxNameLength = 300;  // past the file system's 255, so that some names fail

fuzz::FuzzTree& Tree() {
    static fuzz::FuzzTree* tree = [] {
        auto* t = new fuzz::FuzzTree;
        t->Link("Modules/QERN/Cargo.so");
        t->Link("Modules/QERN/PluginFreight.so");
        t->Write("Config/Vessels/Carrier.cfg",
                 "Size = 5\nMass = 1000\n"
                 "BEGIN_ATTACHMENT\nC 0 0 0  0 1 0  0 0 1  S0\nEND_ATTACHMENT\n");
        t->Open();
        return t;
    }();
    return *tree;
}

// Makes the folder's state; true when it is a folder that entries can go in.
bool MakeFolder(int state, const fs::path& folder) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    switch (state) {
        case 1:
            return false;  // missing
        case 2:
            Tree().Write(kCatalogue, "a file where the folder should be\n");
            return false;
        case 3:
            fs::create_symlink(folder.filename(), folder, ec);  // loops onto itself
            return false;
        case 4:
            fs::create_symlink("nowhere", folder, ec);
            return false;
        default:
            fs::create_directories(folder, ec);
            return !ec;
    }
}

// Makes one entry; false when the file system refuses the name (too long, taken).
bool MakeEntry(int kind, const fs::path& entry) {
    std::error_code ec;
    if (fs::symlink_status(entry, ec).type() != fs::file_type::not_found) {
        return false;
    }
    switch (kind) {
        case 1:
            return fs::create_directory(entry, ec) && !ec;
        case 2:
            fs::create_symlink("nowhere", entry, ec);
            return !ec;
        case 3:
            fs::create_symlink(entry.filename(), entry, ec);
            return !ec;
        default: {
            std::FILE* f = std::fopen(entry.c_str(), "wb");
            if (f == nullptr) {
                return false;
            }
            std::fclose(f);
            return true;
        }
    }
}

std::string CatalogueName(const std::string& entry) {
    const std::string::size_type cfg = entry.find(".cfg");
    return cfg == std::string::npos ? entry : entry.substr(0, cfg);
}

OBJHANDLE MakeCarrier() {
    OBJHANDLE carrier = CreateLandedVessel("Carrier", "Carrier");
    Check(carrier != nullptr, "the carrier was not made");
    return carrier;
}

OBJHANDLE ByName(const std::string& name) {
    std::string copy(name);
    return oapiGetVesselByName(copy.data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzTree& tree = Tree();
    FuzzedDataProvider input(data, size);
    const fs::path folder = fs::path(tree.Path()) / kCatalogue;
    std::vector<std::string> expected;
    if (MakeFolder(input.ConsumeIntegralInRange<int>(0, 7), folder)) {
        const int count = input.ConsumeIntegralInRange<int>(0, kMaxEntries);
        for (int i = 0; i < count; ++i) {
            const int kind = input.ConsumeIntegralInRange<int>(0, 3);
            std::string name = input.ConsumeRandomLengthString(kMaxNameLength);
            name.erase(std::remove_if(name.begin(), name.end(),
                                      [](char c) { return c == '/' || c == '\0'; }),
                       name.end());
            if (name.empty() || name == "." || name == "..") {
                continue;
            }
            if (MakeEntry(kind, folder / name)) {
                expected.push_back(CatalogueName(name));
            }
        }
    }

    host::Reset();
    VESSEL* carrier = oapiGetVesselInterface(MakeCarrier());
    QERN::Vessel* api = QERN::Vessel::CreateInstance(carrier);
    Check(api->GetCargoModuleVersion() != nullptr, "the API is not bound");
    const int count = api->GetAvailableCargoCount();
    std::vector<std::string> found;
    for (int i = 0; i < count; ++i) {
        const char* entry = api->GetAvailableCargoName(i);
        Check(entry != nullptr, "a catalogue index below the count has no name");
        found.emplace_back(entry);
    }
    Check(api->GetAvailableCargoName(-1) == nullptr && api->GetAvailableCargoName(count) == nullptr,
          "GetAvailableCargoName answers outside the catalogue");
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    Check(found == expected, "the catalogue is not the folder's entries",
          std::to_string(found.size()) + " names for " + std::to_string(expected.size()));

    ATTACHMENTHANDLE slot = carrier->GetAttachmentHandle(false, 0);
    Check(api->SetSlotAttachment(0, slot, true), "the slot was refused");
    for (int i = 0; i < count; ++i) {
        const fuzz::WorldSnapshot before = fuzz::TakeSnapshot();
        const QERN::AddResult result = api->AddCargo(i, 0);
        host::EndFrame();
        const fuzz::WorldSnapshot after = fuzz::TakeSnapshot();
        const fuzz::SnapshotDiff diff = fuzz::Compare(before, after);
        Check(result == QERN::ADD_SUCCESS || result == QERN::ADD_FAILED,
              "AddCargo of an entry answered " + std::to_string(result));
        // A class file without a point to hang by gives a vessel that stays loose.
        if (!diff.Empty()) {
            Check(diff.added.size() == 1 && diff.changed.empty() && diff.removed.empty(),
                  "AddCargo did not make exactly one vessel", fuzz::Describe(diff, before, after));
            const fuzz::VesselState& added = after.at(diff.added.front());
            Check(added.className == "QERN/" + std::string(api->GetAvailableCargoName(i)),
                  "AddCargo made another class", added.className);
            Check((result == QERN::ADD_SUCCESS) == (added.parent == "Carrier"),
                  "AddCargo's result does not tell where its cargo is",
                  fuzz::Describe(diff.added.front(), added));
            oapiDeleteVessel(ByName(diff.added.front()), nullptr);
            host::EndFrame();
        } else {
            Check(result == QERN::ADD_FAILED, "AddCargo succeeded and made nothing");
        }
        fuzz::CheckOnePlaceEach();
    }
    delete api;
    host::Reset();
    return 0;
}
