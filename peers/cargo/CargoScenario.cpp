// The cargo's state in a scenario: whether it is unpacked and the resource it holds.
#include <string>
#include <string_view>

#include "peers/cargo/Cargo.h"

namespace cargo {

namespace {

const char* const UNPACKED_ITEM = "Unpacked";
const char* const RESOURCE_MASS_ITEM = "ResourceMass";

}  // namespace

void Cargo::clbkSaveState(FILEHANDLE scn) {
    QERN::CargoVessel::clbkSaveState(scn);
    std::string unpacked(UNPACKED_ITEM), resourceMass(RESOURCE_MASS_ITEM);
    oapiWriteScenario_int(scn, unpacked.data(), state.unpacked ? 1 : 0);
    oapiWriteScenario_float(scn, resourceMass.data(), state.resourceMass);
}

void Cargo::clbkLoadStateEx(FILEHANDLE scn, void* status) {
    char* line = nullptr;
    while (oapiReadScenario_nextline(scn, line)) {
        if (!ReadStateLine(line)) {
            ParseScenarioLineEx(line, status);
        }
    }
    // The scenario's pose already is the one of the state read: nothing is re-seated.
    ApplyShape();
}

bool Cargo::ReadStateLine(const char* line) {
    // Most lines are the host's: only the cargo's own are copied.
    const std::string_view text(line);
    const size_t wordEnd = text.find_first_of(" \t");
    const std::string_view word = text.substr(0, wordEnd);
    if (!EqualsNoCase(word, UNPACKED_ITEM) && !EqualsNoCase(word, RESOURCE_MASS_ITEM)) {
        return false;
    }
    const std::string value(wordEnd == std::string_view::npos ? "" : text.substr(wordEnd + 1));
    auto reject = [&](const char* why) {
        WriteLogLine("vessel " + std::string(GetName()) + ": scenario line \"" + std::string(text) +
                     "\" " + why + "; ignored");
    };

    // Keywords in any case, as the simulator reads its own.
    if (EqualsNoCase(word, UNPACKED_ITEM)) {
        int32_t unpacked = 0;
        if (!ParseWhole(value, unpacked) || (unpacked != 0 && unpacked != 1)) {
            reject("is not 0 or 1");
        } else if (unpacked == 1 && !CanUnpack(state.type)) {
            reject("is for a cargo that does not unpack");
        } else {
            state.unpacked = unpacked == 1;
        }
        return true;
    }
    if (EqualsNoCase(word, RESOURCE_MASS_ITEM)) {
        double mass = 0.0;
        if (!ParseNumber(value, mass) || mass < 0.0) {
            reject("is not a mass of zero or more");
        } else {
            state.resourceMass = mass;
        }
        return true;
    }
    return false;
}

}  // namespace cargo
