// The lamp's scenario state: the one item "Unpacked" beside the host's own state lines.
#include <algorithm>
#include <sstream>
#include <string>

#include "lamp/src/LumenCrate.h"

namespace QERN {

namespace {

const char kUnpackedItem[] = "Unpacked";

// Reads the value after the item as 0 or 1; anything else leaves `value` as it was.
void ReadFlag(std::istringstream& words, bool& value) {
    int number = -1;
    if ((words >> number) && (number == 0 || number == 1)) {
        value = number == 1;
    }
}

}  // namespace

void LumenCrate::clbkSaveState(FILEHANDLE scn) {
    VESSEL4::clbkSaveState(scn);
    char item[sizeof kUnpackedItem];
    std::copy(kUnpackedItem, kUnpackedItem + sizeof kUnpackedItem, item);
    oapiWriteScenario_int(scn, item, info.unpacked ? 1 : 0);
}

void LumenCrate::clbkLoadStateEx(FILEHANDLE scn, void* status) {
    char* line = nullptr;
    while (oapiReadScenario_nextline(scn, line)) {
        std::istringstream words(line);
        std::string word;
        if (!(words >> word)) {
            ParseScenarioLineEx(line, status);
            continue;
        }
        if (word == kUnpackedItem) {
            ReadFlag(words, info.unpacked);
        } else {
            ParseScenarioLineEx(line, status);
        }
        // The pose is the scenario's: nothing is re-seated while loading.
        if (info.unpacked) {
            ApplyUnpackedConfiguration(false);
        }
    }
}

}  // namespace QERN
